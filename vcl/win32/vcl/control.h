// A control of a form: a native child window that the form lays out and whose input it judges.
#pragma once

#include "vcl/core/sysutils.h"

#include <windows.h>

struct IAccPropServices;

namespace vcl {

class TForm;

// A font of the layer's, PixelHeight pixels high (the height of its characters). A face that
// Windows has only as a bitmap font is asked for in its TrueType form of the same measures,
// which is smoothed on screen and scales to any size.
HFONT CreateControlFont(const std::wstring &Face, int PixelHeight);

// The system's service that names controls for assistive technology, with COM started for
// it on this thread if it was not; nullptr where it cannot be had. The caller releases it.
IAccPropServices *AccessibleNameService();

// The base of the form and of every control on it. A control is made with its form as parent
// and owned by it. Its native window is made when it is first needed, and at the latest when
// the form has read its description: once, at its place, with its text and its font. Positions,
// sizes and fonts are given as the description designs them and scaled by the form.
class TWinControl : public TObject
{
public:
    ~TWinControl() override;

    // The native window, made now if it does not exist yet.
    HWND Handle() const;
    bool HandleAllocated() const { return m_handle != nullptr; }
    void HandleNeeded();
    // The form the control sits on (a form is its own).
    TForm *Form() const { return m_form; }

    void SetName(const String &Name) { m_name = Name; }
    const String &Name() const { return m_name; }
    // The designed rectangle, in the form's client coordinates.
    void SetBounds(int Left, int Top, int Width, int Height);
    // A font of the control's own, in points as designed.
    void SetFont(const String &Face, int Points);
    bool HasOwnFont() const { return m_fontPoints > 0; }
    // The hint shown when the mouse rests on the control; empty for none.
    void SetHint(const String &Hint) { m_hint = Hint; }
    const String &Hint() const { return m_hint; }
    // The name an assistive technology reads for the control; the form publishes it, with the
    // hint as the control's description.
    void SetAccessibleName(const String &Name);
    const String &AccessibleName() const { return m_accessibleName; }
    void PublishAccessibleName(IAccPropServices *Services);
    // The name for UI Automation where the control answers it itself, without the annotation
    // service (a rich edit); nothing for the others.
    virtual void PublishAutomationName() {}

    String Text() const;
    // Whether a click or Tab gives the control the focus.
    virtual bool TakesFocus() const { return true; }
    // The form scales the design once it knows its font, and again when its font changes (a
    // screen with other pixels per inch): positions, sizes and the control's font.
    virtual void ApplyScale(double factor);

    // The control's own handling of its messages, before the system's; the default passes
    // each message on.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The control of a form that a native window belongs to, or nullptr.
    static TWinControl *FromHandle(HWND handle);
    // A message sent from another thread or process (an assistive technology's) keeps its
    // sender waiting until it is answered, and the work it asks for may run an exit event whose
    // box has a loop of its own. Answers such a message now with Result, so that the sender
    // goes on at once; the work follows. Returns whether it answered.
    static bool AnswerSenderNow(LRESULT Result);

protected:
    TWinControl() = default;
    // Puts the control on the form, with the class and the style its native window will have.
    void CreateControl(TForm *form, const wchar_t *className, DWORD style, DWORD exStyle);
    // What a control sets on its native window once it exists.
    virtual void HandleCreated() {}
    // Gives the native window the font it shows (made again when the screen's setting changes).
    virtual void ApplyNativeFont(HFONT Font);
    // Passes a message on to the system's handling of the control.
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
    void SetTextRaw(const String &Text);
    // The window procedure that a form's own window uses.
    void AttachHandle(HWND handle);

    HWND m_handle = nullptr;
    TForm *m_form = nullptr;
    HFONT m_font = nullptr;
    // The style the native window is made with.
    DWORD m_style = 0;

private:
    void applyBounds(double factor);
    void applyFont(double factor);
    static LRESULT CALLBACK controlProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    String m_name;
    String m_hint;
    String m_accessibleName;
    String m_fontFace;
    int m_fontPoints = 0;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    const wchar_t *m_className = nullptr;
    DWORD m_exStyle = 0;
    // The text, until the native window holds it.
    String m_text;
    // Set once the native window is gone with its form: it is not made again.
    bool m_handleDestroyed = false;
    // The native window's procedure before the layer's, for the messages the layer passes on.
    WNDPROC m_previousProc = nullptr;
};

} // namespace vcl
