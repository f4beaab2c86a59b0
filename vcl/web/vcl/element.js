// The page's side of making a form: its elements, their texts, places and styles.
// Linked into the program as an emscripten library; the program declares each function.
mergeInto(LibraryManager.library, {
    vcl_element_create__deps: ['$Emval'],
    vcl_element_create: function(tag, classes) {
        const element = document.createElement(UTF8ToString(tag));
        element.className = UTF8ToString(classes);
        return Emval.toHandle(element);
    },

    // The text is read unit by unit, with its length: any UTF-16, a zero or a lone surrogate
    // included, arrives as it is.
    vcl_element_write__deps: ['$Emval'],
    vcl_element_write: function(handle, how, name, text, length) {
        const element = Emval.toValue(handle);
        const first = text >> 1;
        let value = "";
        for (let i = 0; i < length; i += 4096)
            value += String.fromCharCode.apply(
                null, HEAPU16.subarray(first + i, first + Math.min(length, i + 4096)));
        const key = UTF8ToString(name);
        if (how === 0)
            element[key] = value;
        else if (how === 1)
            element.setAttribute(key, value);
        else
            element.style[key] = value;
    },

    vcl_element_remove_attribute__deps: ['$Emval'],
    vcl_element_remove_attribute: function(handle, name) {
        Emval.toValue(handle).removeAttribute(UTF8ToString(name));
    },

    vcl_element_place__deps: ['$Emval'],
    vcl_element_place: function(handle, moved, left, top, width, height) {
        const style = Emval.toValue(handle).style;
        if (moved) {
            style.left = left + 'px';
            style.top = top + 'px';
        }
        style.width = width + 'px';
        style.height = height + 'px';
    },

    vcl_element_append__deps: ['$Emval'],
    vcl_element_append: function(parent, child) {
        Emval.toValue(parent).appendChild(Emval.toValue(child));
    },
});
