// The page's side of a form's hints: a tooltip element, with the form's delays.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_hints_install__deps: ['$Emval'],
    vcl_hints_install: function(hints, formHandle, pause, hidePause) {
        const form = Emval.toValue(formHandle);
        const tip = document.createElement('div');
        tip.className = 'hint';
        tip.setAttribute('role', 'tooltip');
        tip.hidden = true;
        document.body.appendChild(tip);
        let showTimer = 0, hideTimer = 0, resting = null, x = 0, y = 0;
        const hide = () => {
            clearTimeout(showTimer);
            clearTimeout(hideTimer);
            tip.hidden = true;
        };
        const show = () => {
            tip.textContent = resting.getAttribute('aria-description');
            tip.hidden = false;
            // Below the pointer, kept inside the page.
            const width = tip.offsetWidth, height = tip.offsetHeight;
            tip.style.left = Math.max(0, Math.min(x, innerWidth - width)) + 'px';
            tip.style.top = (y + 20 + height > innerHeight ? y - height - 4 : y + 20) + 'px';
            hideTimer = setTimeout(hide, hidePause);
        };
        const on = [
            [form, 'pointermove', e => {
                if (e.pointerType === 'touch' || Module.vclBox)
                    return;
                const el = e.target.closest('[aria-description]');
                x = e.clientX;
                y = e.clientY;
                if (el === resting)
                    return;
                hide();
                resting = el;
                if (el)
                    showTimer = setTimeout(show, pause);
            }],
            [form, 'pointerleave', () => { hide(); resting = null; }],
            [document, 'keydown', hide],
            [document, 'pointerdown', hide],
        ];
        for (const item of on)
            item[0].addEventListener(item[1], item[2], true);
        Module.vclHints = Module.vclHints || {};
        Module.vclHints[hints] = () => {
            hide();
            tip.remove();
            for (const item of on)
                item[0].removeEventListener(item[1], item[2], true);
        };
    },

    vcl_hints_uninstall: function(hints) {
        if (Module.vclHints && Module.vclHints[hints]) {
            Module.vclHints[hints]();
            delete Module.vclHints[hints];
        }
    },
});
