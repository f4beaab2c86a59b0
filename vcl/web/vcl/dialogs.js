// The page's side of the message boxes: the <dialog>, its keys and its focus.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    // Opens the box; the program then places it (vcl_box_fit), again whenever the page's room
    // changes: a turned tablet, a resized window, an on-screen keyboard.
    vcl_box_open__deps: ['$vclBoxGiveBack'],
    vcl_box_open: function(caption, text, error) {
        // A box that has just closed makes room at once.
        if (Module.vclClosedBox)
            Module.vclClosedBox.remove();
        const box = document.createElement('dialog');
        box.className = 'box';
        // What the box shows, scaled as a whole as the window is (vcl_box_size).
        const frame = document.createElement('div');
        frame.className = 'box-frame';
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
        // The box's text is read with its button, which has the focus: screen readers that read
        // a dialog only by what it focuses read it too.
        ok.setAttribute('aria-describedby', 'box-text');
        frame.append(title, body, ok);
        box.appendChild(frame);
        // Closed, the box is no longer modal to assistive technology either.
        const closeBox = () => {
            box.removeAttribute('aria-modal');
            box.close();
        };
        // A key that closes the box first takes the reading point (the selection) to the box's
        // text, and the box closes once the page has told assistive technology so, a frame
        // later. A screen reader that follows the reading point (Orca in WebKitGTK) otherwise
        // still has it in the field the pupil typed in before the box, and takes the focus
        // coming back there as nothing new: the pupil hears nothing.
        let closing = false;
        const readHere = () => getSelection().collapse(message.firstChild, 0);
        const closeByKey = () => {
            if (closing)
                return;
            closing = true;
            readHere();
            const close = () => {
                if (box.open)
                    closeBox();
            };
            requestAnimationFrame(() => setTimeout(close, 0));
            // A page not drawn (hidden, or its frames held back) closes the box all the same.
            setTimeout(close, 100);
        };
        // Enter and Space press OK wherever the focus is in the box; Esc closes it as OK does.
        // The box's only button keeps the focus, as on the desktop: Tab and Shift+Tab (judged by
        // the key's code, which every engine sends) stay on it, and a press on the box or behind
        // it does not take the focus away, so that Enter and Space still close the box.
        box.addEventListener('cancel', e => {
            e.preventDefault();
            closeByKey();
        });
        box.addEventListener('keydown', e => {
            if ((e.key === 'Enter' || e.key === ' ') && !e.isComposing) {
                e.preventDefault();
                closeByKey();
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
        // The focus goes back within the press that closes the box: an engine that opens its
        // on-screen keyboard only for a focus inside the user's gesture opens it for the field.
        ok.addEventListener('click', () => {
            if (closing)
                return;
            closeBox();
            vclBoxGiveBack();
        });
        const fit = () => {
            if (Module.vclBoxElement === box)
                Module._vcl_box_fit();
        };
        addEventListener('resize', fit);
        if (window.visualViewport)
            visualViewport.addEventListener('resize', fit);
        box.addEventListener('close', () => {
            removeEventListener('resize', fit);
            if (window.visualViewport)
                visualViewport.removeEventListener('resize', fit);
        }, {once: true});
        Module.vclBoxElement = box;
        Module.vclBoxReturnFocus = document.activeElement;
        // Until the box is closed, the page's input does not reach the program.
        Module.vclBox = true;
        Module.vclAfterBox = Module.vclAfterBox || [];
        document.body.appendChild(box);
        box.showModal();
        ok.focus();
    },

    // Draws what the box shows at the scale; returns the box's size then, width in the low half
    // and height in the high one.
    vcl_box_size: function(scale) {
        const box = Module.vclBoxElement;
        box.firstChild.style.zoom = scale !== 1 ? String(scale) : '';
        return box.offsetWidth | (box.offsetHeight << 16);
    },

    vcl_box_place: function(left, top) {
        const box = Module.vclBoxElement;
        box.style.margin = '0';
        box.style.left = left + 'px';
        box.style.top = top + 'px';
    },

    // The scale the window is drawn at.
    vcl_window_scale: function() {
        let scale = 1;
        for (const window of document.querySelectorAll('.window'))
            scale = Math.max(scale, parseFloat(window.style.zoom) || 1);
        return scale;
    },

    // The focus back where it was before the box, as when a desktop window is active again, and
    // that control in sight: the page may have scrolled, or turned, while the box was open.
    $vclBoxGiveBack: function() {
        const back = Module.vclBoxReturnFocus;
        if (!back || !back.isConnected)
            return;
        if (document.activeElement !== back)
            back.focus({preventScroll: true});
        const r = back.getBoundingClientRect();
        const view = window.visualViewport;
        const left = view ? view.offsetLeft : 0;
        const top = view ? view.offsetTop : 0;
        const right = left + (view ? view.width : document.documentElement.clientWidth);
        const bottom = top + (view ? view.height : document.documentElement.clientHeight);
        if (r.left < left || r.top < top || r.right > right || r.bottom > bottom)
            back.scrollIntoView({block: 'nearest', inline: 'nearest'});
    },

    vcl_box_wait__deps: ['$Asyncify', '$vclBoxGiveBack'],
    vcl_box_wait: function() {
        return Asyncify.handleAsync(async () => {
            const box = Module.vclBoxElement;
            await new Promise(resolve => box.addEventListener('close', resolve, {once: true}));
            box.removeAttribute('aria-modal');
            vclBoxGiveBack();
            // The closed box, no longer drawn, stays in the page until the focus is back where
            // it was, and assistive technology has been told so: a screen reader that sees the
            // focused button's box leave the page first takes the focus back silently, and the
            // pupil hears nothing of the field.
            Module.vclClosedBox = box;
            setTimeout(() => {
                box.remove();
                if (Module.vclClosedBox === box)
                    Module.vclClosedBox = null;
            }, 500);
            Module.vclBoxElement = null;
            Module.vclBox = false;
            // What waited for the box (a move that was turned away) comes next.
            const after = Module.vclAfterBox.splice(0);
            if (after.length)
                setTimeout(() => after.forEach(f => f()), 0);
        });
    },

    // The room the box is placed in: what the page shows of itself, less an on-screen keyboard
    // over it.
    vcl_page_left: function() {
        return window.visualViewport ? Math.round(visualViewport.offsetLeft) : 0;
    },

    vcl_page_top: function() {
        return window.visualViewport ? Math.round(visualViewport.offsetTop) : 0;
    },

    vcl_page_width: function() {
        return window.visualViewport ? Math.floor(visualViewport.width)
                                     : document.documentElement.clientWidth;
    },

    vcl_page_height: function() {
        return window.visualViewport ? Math.floor(visualViewport.height)
                                     : document.documentElement.clientHeight;
    },
});
