// The page's side of a form's fit to the screen: the page's size, the pointer, the controls.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_screen_install: function(screen) {
        const fit = () => Module._vcl_form_fit(screen);
        const pointer = matchMedia('(pointer: coarse)');
        addEventListener('resize', fit);
        pointer.addEventListener('change', fit);
        Module.vclScreens = Module.vclScreens || {};
        Module.vclScreens[screen] = () => {
            removeEventListener('resize', fit);
            pointer.removeEventListener('change', fit);
        };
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
