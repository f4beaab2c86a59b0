// A control of a form: an element of the page that the form lays out and whose input it judges.
#pragma once

#include "vcl/core/sysutils.h"

#include <emscripten/val.h>

namespace vcl {

class TForm;

// The base of the form and of every control on it. A control is made with its form as parent
// and owned by it; its element is made at once and goes with it. Positions, sizes and fonts
// are the description's, in CSS pixels: the browser scales them with its zoom and the form
// scales itself as a whole to fit a narrow screen.
class TWinControl : public TObject
{
public:
    ~TWinControl() override;

    const emscripten::val &Element() const { return m_element; }
    // The form the control sits on (a form is its own).
    TForm *Form() const { return m_form; }

    void SetName(const String &Name);
    const String &Name() const { return m_name; }
    // The designed rectangle, in the form's client coordinates.
    void SetBounds(int Left, int Top, int Width, int Height);
    // A font of the control's own, in points as designed for 96 pixels per inch.
    void SetFont(const String &Face, int Points);
    // The hint shown when the pointer rests on the control; empty for none. It is the
    // control's accessible description too.
    void SetHint(const String &Hint);
    const String &Hint() const { return m_hint; }
    // The name assistive technology reads for the control.
    void SetAccessibleName(const String &Name);

    // Whether a press or Tab gives the control the focus.
    virtual bool TakesFocus() const { return true; }
    // Whether the control can be used: enabled and shown.
    bool IsLive() const;

protected:
    TWinControl() = default;
    // Puts the control on the form, as an element with the tag and the classes (separated by
    // spaces; "control" and the kind's own).
    void CreateControl(TForm *form, const char *tag, const char *classes);
    // Makes the form's own element, with the classes.
    void CreateFormElement(const char *classes);

    emscripten::val m_element = emscripten::val::undefined();
    TForm *m_form = nullptr;

private:
    String m_name;
    String m_hint;
};

// The CSS of a font as the description names it: the face, then faces of the same build that a
// browser has, then its sans-serif; the size in pixels for points at 96 pixels per inch.
String FontFamilyOf(const String &Face);
String FontSizeOf(int Points);
// The element's font, as above.
void SetElementFont(const emscripten::val &Element, const String &Face, int Points);

} // namespace vcl
