// The page's side of a form's input: the listeners that hand the page's events to the program.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    // The listeners. A call that opens a box suspends the program until the box is closed; the
    // listener then finds Module.vclBox set and takes the event as used up: the program goes on
    // with it once the box is closed. The events' numbers are the core's TInput.
    vcl_input_install__deps: ['$vclInputEvent'],
    vcl_input_install: function(input, formKey, swallowing) {
        const form = document.querySelector('[data-vcl-form="' + UTF8ToString(formKey) + '"]');
        const E = vclInputEvent;
        const controlOf = node => {
            const el = node && node.closest ? node.closest('[data-vcl]') : null;
            return el && form.contains(el) ? el : null;
        };
        // The answer, or null when the call opened a box and the program waits for it.
        const ask = (event, el, flag) => {
            const answer = Module._vcl_form_input(input, event, el ? Number(el.dataset.vcl) : 0,
                                                  flag ? 1 : 0);
            return Module.vclBox ? null : answer !== 0;
        };
        // Whether the event is used up: it is while a box it opened is open.
        const call = (event, el, flag) => ask(event, el, flag) !== false;
        // While a box is open the window takes no input: what is aimed at it goes nowhere, the
        // rest of a press that opened the box included.
        const boxOpen = e => {
            if (!Module.vclBox)
                return false;
            if (form.contains(e.target))
                e.preventDefault();
            return true;
        };
        const touch = e => e.pointerType === 'touch' ||
                           !!(e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents);
        // Whether the rest of the last press of a mouse and of a touch goes nowhere, read from the
        // form's own state (a byte for the mouse, then one for a touch), so that a press crosses
        // into the program once (twice for a button's click), and a move of a free pointer not at
        // all.
        const swallows = isTouch => HEAPU8[swallowing + (isTouch ? 1 : 0)] !== 0;
        let releaseSwallowed = false;
        const on = [
            [form, 'keydown', e => {
                if (boxOpen(e) || e.ctrlKey || e.altKey || e.metaKey)
                    return;
                const el = controlOf(e.target);
                // WebKit sends Shift+Tab with the key "Unidentified"; every engine sends the code.
                if ((e.key === 'Tab' || e.code === 'Tab') && !e.isComposing) {
                    e.preventDefault();
                    call(E.Tab, el, e.shiftKey);
                } else if (e.key === 'Enter' && !e.shiftKey && !e.isComposing && el &&
                           el.tagName === 'BUTTON') {
                    e.preventDefault();
                    call(E.Click, el, false);
                }
            }],
            [document, 'pointerdown', e => {
                if (boxOpen(e))
                    return;
                const el = controlOf(e.target);
                if (ask(E.PressBegins, el, touch(e)) !== false)
                    e.preventDefault();
            }],
            [document, 'mousedown', e => {
                if (boxOpen(e))
                    return;
                // A press aimed at nothing that takes the focus leaves the focus where it is.
                const el = controlOf(e.target);
                if (!el || el.classList.contains('label') || swallows(touch(e)))
                    e.preventDefault();
            }],
            [document, 'pointerup', e => {
                if (boxOpen(e) || touch(e))
                    return;
                // A release ends a press that went nowhere, in the form too; the rest of one that
                // went somewhere needs no word.
                releaseSwallowed =
                    swallows(false) && call(E.PressReleased, controlOf(e.target), e.buttons !== 0);
                if (releaseSwallowed)
                    e.preventDefault();
            }],
            [document, 'pointermove', e => {
                if (!Module.vclBox && e.buttons === 0 && !touch(e) && swallows(false))
                    call(E.PointerFree, null, false);
            }],
            [document, 'click', e => {
                if (boxOpen(e))
                    return;
                const el = controlOf(e.target);
                // A pointer's click follows its press; a click with no pointer (Space, assistive
                // technology, another script) is a press of its own.
                const swallowed = touch(e) ? swallows(true)
                                           : e.detail > 0 ? releaseSwallowed : false;
                releaseSwallowed = false;
                if (swallowed) {
                    e.preventDefault();
                    e.stopPropagation();
                } else if (el && el.tagName === 'BUTTON') {
                    call(E.Click, el, false);
                }
            }],
            [document, 'dblclick', e => {
                if (!boxOpen(e) && swallows(touch(e)))
                    e.preventDefault();
            }],
            [document, 'contextmenu', e => {
                if (!boxOpen(e) && swallows(touch(e)))
                    e.preventDefault();
            }],
            [document, 'focusin', e => {
                // An entry the form made itself is known to it already.
                const el = controlOf(e.target);
                if (!Module.vclBox && el && !Module.vclFocusing)
                    call(E.Entered, el, false);
            }],
            [form, 'beforeinput', e => {
                const el = controlOf(e.target);
                // The edit goes on only where the focus could be moved to its control first.
                if (boxOpen(e) ||
                    (el && document.activeElement !== el && ask(E.Prepare, el) !== true))
                    e.preventDefault();
            }],
            [form, 'dragover', e => {
                if (e.target.tagName === 'INPUT') {
                    e.preventDefault();
                    e.dataTransfer.dropEffect = 'none';
                }
            }],
            [form, 'drop', e => {
                if (e.target.tagName === 'INPUT')
                    e.preventDefault();
            }],
            [form, 'compositionstart', e => { e.target.vclComposing = true; }],
            [form, 'compositionend', e => { e.target.vclComposing = false; }],
        ];
        for (const item of on)
            item[0].addEventListener(item[1], item[2], true);
        Module.vclInputs = Module.vclInputs || {};
        Module.vclInputs[input] = {
            remove: () => {
                for (const item of on)
                    item[0].removeEventListener(item[1], item[2], true);
            },
            later: () => setTimeout(function later() {
                if (!Module.vclInputs[input])
                    return;
                if (Module.vclBox)
                    Module.vclAfterBox.push(later);
                else
                    call(E.LaterMove, null, false);
            }, 0),
        };
    },

    vcl_input_uninstall: function(input) {
        if (Module.vclInputs && Module.vclInputs[input]) {
            Module.vclInputs[input].remove();
            delete Module.vclInputs[input];
        }
    },

    vcl_input_focusing: function(focusing) {
        Module.vclFocusing = focusing !== 0;
    },

    vcl_input_later: function(input) {
        Module.vclInputs[input].later();
    },
});
