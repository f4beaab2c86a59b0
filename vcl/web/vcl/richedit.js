// The page's side of the text columns: a read-only column keeps a caret that the keys move, as
// on the desktop; the engines give none to text that cannot be edited, and a screen reader that
// follows the caret reads nothing there.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_richedit_install__deps: ['$Emval'],
    vcl_richedit_install: function(handle) {
        const column = Emval.toValue(handle);
        const readOnly = () => column.getAttribute('contenteditable') === 'false';
        const inside = node => !!node && column.contains(node);
        const end = () => column.childNodes.length;
        // Entered, the column has its caret after its last line, unless a press placed it.
        column.addEventListener('focus', () => {
            if (readOnly() && !inside(getSelection().focusNode))
                getSelection().collapse(column, end());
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
            if (!move || !readOnly() || e.altKey || e.metaKey || e.isComposing)
                return;
            e.preventDefault();
            const selection = getSelection();
            if (!inside(selection.focusNode))
                selection.collapse(column, end());
            const place = (node, offset) => e.shiftKey ? selection.extend(node, offset)
                                                       : selection.collapse(node, offset);
            // Ctrl+Home and Ctrl+End: the column's own start and end, not the page's.
            if (e.ctrlKey && (e.key === 'Home' || e.key === 'End'))
                return place(column, e.key === 'Home' ? 0 : end());
            // After the last line is a line of its own, as on the desktop: Up from there
            // reaches the last line.
            if (e.key === 'ArrowUp' && selection.focusNode === column &&
                selection.focusOffset === end() && end() > 0)
                return place(column.lastChild, 0);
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
