// The page's side of a form's fit to the screen: the page's size, the pointer, the controls.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_screen_install__deps: ['$vclTextProbe'],
    vcl_screen_install: function(screen) {
        const fit = () => Module._vcl_form_fit(screen);
        const pointer = matchMedia('(pointer: coarse)');
        addEventListener('resize', fit);
        pointer.addEventListener('change', fit);
        // A text-only zoom changes no size of the page, but the probe's.
        let seen = vclTextProbe().offsetHeight;
        const text = new ResizeObserver(() => {
            if (vclTextProbe().offsetHeight !== seen) {
                seen = vclTextProbe().offsetHeight;
                fit();
            }
        });
        text.observe(vclTextProbe());
        Module.vclScreens = Module.vclScreens || {};
        Module.vclScreens[screen] = () => {
            removeEventListener('resize', fit);
            pointer.removeEventListener('change', fit);
            text.disconnect();
        };
    },

    // A text the page never shows, of a known size: the browser draws it as it draws all text.
    $vclTextProbe: function() {
        if (!Module.vclTextProbe) {
            const probe = document.createElement('span');
            probe.className = 'text-probe';
            probe.setAttribute('aria-hidden', 'true');
            probe.textContent = 'M';
            document.body.appendChild(probe);
            Module.vclTextProbe = probe;
        }
        return Module.vclTextProbe;
    },

    // How much larger than its size the browser draws text (1 unless it zooms text alone).
    vcl_screen_text_zoom__deps: ['$vclTextProbe'],
    vcl_screen_text_zoom: function() {
        return parseFloat(getComputedStyle(vclTextProbe()).fontSize) / 100 || 1;
    },

    vcl_screen_touch: function() {
        return matchMedia("(pointer: coarse)").matches ? 1 : 0;
    },

    // Whether the focus is in a control that takes typing, which an on-screen keyboard opens for.
    vcl_screen_typing: function() {
        const focused = document.activeElement;
        return focused && (focused.tagName === 'INPUT' || focused.isContentEditable) ? 1 : 0;
    },

    // The shorter side of the smallest control a finger may aim at, as laid out unscaled. Each
    // one's height is kept from then on: a field sized by its text would not shrink exactly with
    // the window's scale (the text's size is rounded), and could come out under a finger's width.
    vcl_screen_smallest_target__deps: ['$Emval'],
    vcl_screen_smallest_target: function(windowHandle) {
        let least = 0;
        const controls = Emval.toValue(windowHandle).querySelectorAll('.edit, .button, .richedit');
        for (const control of controls) {
            const side = Math.min(control.offsetWidth, control.offsetHeight);
            control.style.minHeight = control.offsetHeight + 'px';
            if (side > 0 && (least === 0 || side < least))
                least = side;
        }
        return least;
    },

    vcl_screen_uninstall: function(screen) {
        if (Module.vclScreens && Module.vclScreens[screen]) {
            Module.vclScreens[screen]();
            delete Module.vclScreens[screen];
        }
    },
});
