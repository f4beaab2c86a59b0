// Plays the sequence check's actions on the window in this page, as the steps of a person's
// input that the native check gives for each (cases/gestures.h), and reads what it shows.
//
// The events are the page's own (dispatched by this script), in the order a browser sends them
// for the gesture: they reach the program's listeners exactly as real input does, and where
// the program leaves an event's default to the browser, the default is done here as the
// browser does it for real input (a press focuses, a click places the caret, typing inserts).
'use strict';

(() => {
    const names = ['Faktor_eins', 'Faktor_zwei', 'Button1', 'RE', 'RE2', 'RE3'];
    const byId = id => document.getElementById(id);
    const tick = () => new Promise(resolve => setTimeout(resolve, 0));

    let boxes = [];
    let menus = [];

    // A box that opened is seen whole, then closed as OK, Enter or Esc close it.
    function closeBoxes() {
        const box = document.querySelector('dialog.box[open]');
        if (!box)
            return false;
        boxes.push({text: box.querySelector('.box-text').textContent,
                    caption: box.querySelector('.box-caption').textContent,
                    icon: box.querySelector('.box-icon-error') ? 'error' : 'none',
                    buttons: [...box.querySelectorAll('button')].map(b => b.textContent).join(','),
                    faktorEins: byId('Faktor_eins').value,
                    faktorZwei: byId('Faktor_zwei').value});
        box.close();
        return true;
    }

    // Until the program is done: no box open, nothing waiting for the next turn.
    async function settle() {
        for (let quiet = 0; quiet < 3;) {
            await tick();
            quiet = closeBoxes() || Module.vclBox ? 0 : quiet + 1;
        }
    }

    function send(target, type, init, Kind) {
        const event = new (Kind || MouseEvent)(type, Object.assign(
            {bubbles: true, cancelable: true, composed: true, view: window}, init));
        return target.dispatchEvent(event);
    }

    const focusable = el => el.tabIndex >= 0 && !el.disabled;

    // Where the pointer lands: in a field right of its text, so that the caret goes to the end;
    // in a column right of its first line.
    function placeCaret(el) {
        if (el.tagName === 'INPUT') {
            el.setSelectionRange(el.value.length, el.value.length);
        } else if (el.classList.contains('richedit') && el.isContentEditable) {
            const first = el.firstChild;
            const selection = getSelection();
            if (first) {
                const range = document.createRange();
                range.selectNodeContents(first);
                range.collapse(false);
                selection.removeAllRanges();
                selection.addRange(range);
            }
        }
    }

    function pointerAway() {
        send(document.documentElement, 'pointermove', {pointerType: 'mouse', buttons: 0},
             PointerEvent);
    }

    // A press and release of a mouse button, as the browser sends it; clicks counts them for a
    // double click.
    function mouseClick(el, button, count) {
        pointerAway();
        const buttons = button === 0 ? 1 : button === 2 ? 2 : 4;
        for (let detail = 1; detail <= count; ++detail) {
            // Whether this press enters the control: the program may move the focus there
            // itself while the press goes on.
            const entering = focusable(el) && document.activeElement !== el;
            const down = send(el, 'pointerdown',
                              {pointerType: 'mouse', button, buttons, detail}, PointerEvent);
            const mouseDown = send(el, 'mousedown', {button, buttons, detail});
            if (down && mouseDown && !Module.vclBox) {
                // A press of any button that enters a field places its caret where it lands; in
                // a control that has the focus already, only the left button's does.
                if (focusable(el) && document.activeElement !== el)
                    el.focus();
                if (document.activeElement === el &&
                    (button === 0 || (entering && el.tagName === 'INPUT')))
                    placeCaret(el);
            }
            if (button === 2 && send(el, 'contextmenu', {button, buttons, detail}))
                menus.push(el.id);
            send(el, 'pointerup', {pointerType: 'mouse', button, buttons: 0, detail}, PointerEvent);
            send(el, 'mouseup', {button, buttons: 0, detail});
            if (button === 0)
                send(el, 'click', {pointerType: 'mouse', button, buttons: 0, detail}, PointerEvent);
        }
        if (count === 2 && send(el, 'dblclick', {button, detail: 2}) && !Module.vclBox &&
            el.tagName === 'INPUT' && document.activeElement === el) {
            // The word at the end: a run of letters and digits.
            const text = el.value;
            let start = text.length;
            while (start > 0 && /[\p{L}\p{N}_]/u.test(text[start - 1]))
                --start;
            el.setSelectionRange(start, text.length);
        }
    }

    function touchTap(el) {
        const touch = new InputDeviceCapabilities({firesTouchEvents: true});
        const init = {pointerType: 'touch', button: 0, buttons: 1, isPrimary: true};
        send(el, 'pointerdown', init, PointerEvent);
        send(el, 'pointerup', Object.assign({}, init, {buttons: 0}), PointerEvent);
        const down = send(el, 'mousedown', {button: 0, buttons: 1, detail: 1,
                                            sourceCapabilities: touch});
        if (down && !Module.vclBox) {
            if (focusable(el) && document.activeElement !== el)
                el.focus();
            if (document.activeElement === el)
                placeCaret(el);
        }
        send(el, 'mouseup', {button: 0, detail: 1, sourceCapabilities: touch});
        send(el, 'click', {pointerType: 'touch', button: 0, detail: 1}, PointerEvent);
    }

    function key(key, code, init) {
        const target = document.activeElement || document.body;
        return send(target, 'keydown', Object.assign({key, code}, init), KeyboardEvent);
    }

    // What the browser does with a key that the page leaves alone: edit where the focus is, if
    // it can be edited there.
    const editable = () => {
        const el = document.activeElement;
        return !Module.vclBox && el && (el.tagName === 'INPUT' || el.isContentEditable);
    };
    function edit(command, value) {
        if (editable())
            document.execCommand(command, false, value);
    }

    function type(text) {
        for (const ch of text) {
            if (key(ch, ''))
                edit('insertText', ch);
        }
    }

    function drop(field, text) {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        send(field, 'dragenter', {dataTransfer: data}, DragEvent);
        send(field, 'dragover', {dataTransfer: data}, DragEvent);
        if (send(field, 'drop', {dataTransfer: data}, DragEvent)) {
            field.focus();
            edit('insertText', text);
        }
    }

    function pressKey(name) {
        switch (name) {
        case 'Tab': key('Tab', 'Tab'); break;
        case 'Backtab': key('Tab', 'Tab', {shiftKey: true}); break;
        case 'SelectAll':
            if (key('a', 'KeyA', {ctrlKey: true}))
                edit('selectAll');
            break;
        case 'Delete':
            if (key('Delete', 'Delete'))
                edit('delete');
            break;
        case 'Space': {
            const target = document.activeElement;
            if (key(' ', 'Space') && !Module.vclBox) {
                if (target.tagName === 'BUTTON')
                    send(target, 'click', {detail: 0, pointerType: ''}, PointerEvent);
                else
                    edit('insertText', ' ');
            }
            break;
        }
        case 'Enter':
            if (key('Enter', 'Enter') && document.activeElement.isContentEditable)
                edit('insertParagraph');
            break;
        default: throw new Error('no key ' + name);
        }
    }

    const mouseButtons = {left: 0, middle: 1, right: 2};

    function perform(gesture) {
        const el = gesture.target && byId(gesture.target);
        switch (gesture.kind) {
        // No input method composes in this page: a page's script cannot make one.
        case 'commit': break;
        case 'press':
            if (gesture.pointer === 'touch')
                touchTap(el);
            else
                mouseClick(el, mouseButtons[gesture.pointer], gesture.clicks);
            break;
        case 'key': pressKey(gesture.key); break;
        case 'type': type(gesture.text); break;
        case 'drop': drop(el, gesture.text); break;
        case 'assistiveFocus': el.focus(); break;
        case 'assistivePress': el.click(); break;
        default: throw new Error('the page cannot play ' + gesture.kind);
        }
    }

    // The lines of a column: each block a line, the inline text between blocks one line too;
    // the colour each is drawn in, "mixed" for more than one, none for spaces alone.
    function columnLines(column) {
        const lines = [];
        let pending = null;
        // What is seen of a node: what a line means is read, not seen.
        const seen = node => {
            if (node.nodeType !== Node.ELEMENT_NODE)
                return node.textContent;
            const copy = node.cloneNode(true);
            copy.querySelectorAll('.remark').forEach(remark => remark.remove());
            return copy.classList.contains('remark') ? '' : copy.textContent;
        };
        const colours = node => {
            const found = new Set();
            const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
            if (node.nodeType === Node.TEXT_NODE)
                found.add(getComputedStyle(node.parentElement).color);
            for (let text = walker.nextNode(); text; text = walker.nextNode()) {
                if (text.textContent.length && !text.parentElement.closest('.remark'))
                    found.add(getComputedStyle(text.parentElement).color);
            }
            return found;
        };
        const finish = line => {
            const names = [...line.colours].map(c => c === 'rgb(0, 0, 0)' ? 'black'
                                                      : c === 'rgb(255, 0, 0)' ? 'red' : c);
            const colour = line.text.trim() === '' ? '' : names.length > 1 ? 'mixed'
                                                                            : names[0] || 'black';
            lines.push({text: line.text, colour});
        };
        for (const node of column.childNodes) {
            const block = node.nodeType === Node.ELEMENT_NODE &&
                          getComputedStyle(node).display === 'block';
            if (block) {
                if (pending)
                    finish(pending);
                pending = null;
                finish({text: seen(node), colours: colours(node)});
            } else if (node.nodeName === 'BR') {
                finish(pending || {text: '', colours: new Set()});
                pending = null;
            } else {
                pending = pending || {text: '', colours: new Set()};
                pending.text += seen(node);
                colours(node).forEach(c => pending.colours.add(c));
            }
        }
        if (pending && pending.text.length)
            finish(pending);
        // An empty last line is where the caret may stand after a line break, no line of text.
        if (lines.length && lines[lines.length - 1].text === '')
            lines.pop();
        return lines;
    }

    function observe() {
        const active = document.activeElement;
        const counts = Module._walk_counts();
        return {focus: active && names.includes(active.id) ? active.id : 'nothing',
                faktorEins: byId('Faktor_eins').value,
                faktorZwei: byId('Faktor_zwei').value,
                columns: ['RE', 'RE2', 'RE3'].map(id => columnLines(byId(id))),
                pressed: (counts & 0xFF) !== 0,
                exitsEins: (counts >> 8) & 0xFF,
                exitsZwei: (counts >> 16) & 0xFF};
    }

    window.walk = {
        ready: () => document.activeElement && document.activeElement.id === 'Faktor_eins',
        async reset() {
            await settle();
            Module._walk_reset();
            await settle();
            Module._walk_counts();
            return observe();
        },
        async play(gestures) {
            boxes = [];
            menus = [];
            Module._walk_counts();
            gestures.forEach(perform);
            closeBoxes();
            await settle();
            return Object.assign(observe(), {boxes, menus});
        },
        observe,
        // What the window's driver reads of a column, as the walk reads it.
        columnLines,
    };
})();
