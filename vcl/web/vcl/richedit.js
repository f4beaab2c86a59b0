// The page's side of the text columns: each keeps its caret while it is left, as on the
// desktop, where the page has one selection for all; a read-only column keeps a caret that the
// keys move, which the engines give no text that cannot be edited, and a screen reader that
// follows the caret reads nothing there.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_richedit_install__deps: ['$Emval'],
    vcl_richedit_install: function(handle) {
        const column = Emval.toValue(handle);
        const readOnly = () => column.getAttribute('contenteditable') === 'false';
        const inside = node => !!node && column.contains(node);
        const end = () => column.childNodes.length;
        // Entered, the column has its caret where it was when it was left, or after its last
        // line where the program wrote since (it forgets the place then), unless a press placed
        // it.
        column.addEventListener('blur', () => {
            const s = getSelection();
            column.vclCaret = inside(s.anchorNode) && inside(s.focusNode)
                                  ? [s.anchorNode, s.anchorOffset, s.focusNode, s.focusOffset]
                                  : null;
        });
        // A press places the caret itself, and so may a script or an assistive technology; the
        // engine gives an editable column a caret at its start when it is entered otherwise.
        let pressed = -Infinity;
        column.addEventListener('pointerdown', () => { pressed = performance.now(); });
        const atStart = s => {
            const before = document.createRange();
            before.setStart(column, 0);
            before.setEnd(s.focusNode, s.focusOffset);
            return s.isCollapsed && before.toString() === '';
        };
        column.addEventListener('focus', () => {
            const s = getSelection();
            if (performance.now() - pressed < 1000 || (inside(s.focusNode) && !atStart(s)))
                return;
            const kept = column.vclCaret;
            try {
                if (kept && inside(kept[0]) && inside(kept[2]))
                    return s.setBaseAndExtent(...kept);
            } catch (e) {
                // The text changed under the place: the end, as after a new line.
            }
            s.collapse(column, end());
        });
        const moves = {
            ArrowUp: ['backward', 'line'],
            ArrowDown: ['forward', 'line'],
            ArrowLeft: ['backward', 'character'],
            ArrowRight: ['forward', 'character'],
            Home: ['backward', 'lineboundary'],
            End: ['forward', 'lineboundary'],
        };
        column.addEventListener('keydown', e => {
            const move = moves[e.key];
            if (!move || e.altKey || e.metaKey || e.isComposing)
                return;
            const selection = getSelection();
            const place = (node, offset) => {
                e.preventDefault();
                return e.shiftKey ? selection.extend(node, offset)
                                  : selection.collapse(node, offset);
            };
            // After the last line is a line of its own, as on the desktop (an editable column's
            // too): Up from there reaches the last line.
            if (e.key === 'ArrowUp' && !e.ctrlKey && selection.focusNode === column &&
                selection.focusOffset === end() && end() > 0)
                return place(column.lastChild, 0);
            if (!readOnly())
                return;
            e.preventDefault();
            if (!inside(selection.focusNode))
                selection.collapse(column, end());
            // Ctrl+Home and Ctrl+End: the column's own start and end, not the page's.
            if (e.ctrlKey && (e.key === 'Home' || e.key === 'End'))
                return place(column, e.key === 'Home' ? 0 : end());
            const was = [selection.anchorNode, selection.anchorOffset, selection.focusNode,
                         selection.focusOffset];
            const granularity = e.ctrlKey && move[1] === 'character' ? 'word' : move[1];
            selection.modify(e.shiftKey ? 'extend' : 'move', move[0], granularity);
            if (!inside(selection.focusNode))
                selection.setBaseAndExtent(...was);
        });
        // What is copied or dragged is what is seen: a line's remark stays behind.
        const carry = (e, data) => {
            const selection = getSelection();
            if (!selection.rangeCount || !inside(selection.anchorNode))
                return;
            const held = document.createElement('div');
            for (let i = 0; i < selection.rangeCount; ++i)
                held.append(selection.getRangeAt(i).cloneContents());
            const remarks = held.querySelectorAll('.remark');
            if (!remarks.length)
                return;
            remarks.forEach(remark => remark.remove());
            // Only the plain text: the page's own markup would show the remark elsewhere.
            data.clearData();
            data.setData('text/plain', [...held.childNodes].map(n => n.textContent).join('\n'));
            if (e.type === 'dragstart')
                return;
            e.preventDefault();
            if (e.type === 'cut' && !readOnly())
                selection.deleteFromDocument();
        };
        column.addEventListener('copy', e => carry(e, e.clipboardData));
        column.addEventListener('cut', e => carry(e, e.clipboardData));
        column.addEventListener('dragstart', e => carry(e, e.dataTransfer));
    },
});
