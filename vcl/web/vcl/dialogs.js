// The page's side of the message boxes: the <dialog>, its keys and its focus.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    // Opens the box; returns its size, width in the low half and height in the high one.
    vcl_box_open: function(caption, text, error) {
        const box = document.createElement('dialog');
        box.className = 'box';
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-modal', 'true');
        const title = document.createElement('div');
        title.className = 'box-caption';
        title.id = 'box-caption';
        title.textContent = UTF16ToString(caption);
        const body = document.createElement('div');
        body.className = 'box-body';
        if (error) {
            const icon = document.createElement('div');
            icon.className = 'box-icon-error';
            icon.setAttribute('role', 'img');
            icon.setAttribute('aria-label', 'Fehler');
            body.appendChild(icon);
        }
        const message = document.createElement('div');
        message.className = 'box-text';
        message.id = 'box-text';
        message.textContent = UTF16ToString(text);
        body.appendChild(message);
        const ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'box-ok';
        ok.textContent = 'OK';
        box.setAttribute('aria-labelledby', 'box-caption');
        box.setAttribute('aria-describedby', 'box-text');
        box.append(title, body, ok);
        // Enter presses OK wherever the focus is in the box; Esc closes it as OK does. The box's
        // only button keeps the focus, as on the desktop: Tab and Shift+Tab (judged by the key's
        // code, which every engine sends) stay on it, and a press on the box or behind it does not
        // take the focus away, so that Enter and Space still close the box.
        box.addEventListener('keydown', e => {
            if (e.key === 'Enter' && !e.isComposing) {
                e.preventDefault();
                box.close();
            } else if ((e.key === 'Tab' || e.code === 'Tab') && !e.isComposing) {
                e.preventDefault();
                ok.focus();
            }
        });
        box.addEventListener('mousedown', e => {
            if (e.target !== ok)
                e.preventDefault();
        });
        // Whatever still moves the focus (an assistive tool, a script) finds it brought back.
        ok.addEventListener('blur', () => setTimeout(() => {
            if (box.open && document.activeElement !== ok)
                ok.focus();
        }, 0));
        ok.addEventListener('click', () => box.close());
        Module.vclBoxElement = box;
        Module.vclBoxReturnFocus = document.activeElement;
        // Until the box is closed, the page's input does not reach the program.
        Module.vclBox = true;
        Module.vclAfterBox = Module.vclAfterBox || [];
        document.body.appendChild(box);
        box.showModal();
        ok.focus();
        return box.offsetWidth | (box.offsetHeight << 16);
    },

    vcl_box_place: function(left, top) {
        const box = Module.vclBoxElement;
        box.style.margin = '0';
        box.style.left = left + 'px';
        box.style.top = top + 'px';
    },

    vcl_box_wait__deps: ['$Asyncify'],
    vcl_box_wait: function() {
        return Asyncify.handleAsync(async () => {
            const box = Module.vclBoxElement;
            await new Promise(resolve => box.addEventListener('close', resolve, {once: true}));
            box.remove();
            // The focus is back where it was before the box, as when a desktop window is active
            // again.
            const back = Module.vclBoxReturnFocus;
            if (back && back.isConnected)
                back.focus({preventScroll: true});
            Module.vclBoxElement = null;
            Module.vclBox = false;
            // What waited for the box (a move that was turned away) comes next.
            const after = Module.vclAfterBox.splice(0);
            if (after.length)
                setTimeout(() => after.forEach(f => f()), 0);
        });
    },

    vcl_page_width: function() {
        return document.documentElement.clientWidth;
    },

    vcl_page_height: function() {
        return document.documentElement.clientHeight;
    },
});
