// A control of a form: a native child window that the form lays out and whose input it judges.
#include "vcl/control.h"

#include "vcl/form.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cmath>

namespace vcl {

namespace {

// The subclass id under which the layer hooks a control's window procedure, and the window
// property that leads from a native window to its control.
constexpr UINT_PTR SubclassId = 0x5643;
constexpr wchar_t ControlProperty[] = L"Rechenblatt.Control";

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

TWinControl::~TWinControl()
{
    if (m_handle && m_form != this) {
        RemoveWindowSubclass(m_handle, &TWinControl::subclassProc, SubclassId);
        RemovePropW(m_handle, ControlProperty);
        DestroyWindow(m_handle);
    }
    if (m_font)
        DeleteObject(m_font);
}

void TWinControl::CreateControl(TForm *form, const wchar_t *className, DWORD style, DWORD exStyle)
{
    m_form = form;
    m_className = className;
    m_style = style;
    m_exStyle = exStyle;
    form->AddControl(this);
}

HWND TWinControl::Handle() const
{
    // Asking for the window is what makes it, as reading a property never changes one.
    if (!m_handle)
        const_cast<TWinControl *>(this)->HandleNeeded();
    return m_handle;
}

void TWinControl::HandleNeeded()
{
    if (m_handle || m_handleDestroyed || !m_form || m_form == this)
        return;
    // Every move, resize, text and font of a native window is a round trip through the system;
    // made with all of them at once, the window costs one.
    const double factor = m_form->ScaleFactor();
    m_handle = CreateWindowExW(
        m_exStyle, m_className, m_text.c_str(), WS_CHILD | WS_VISIBLE | m_style,
        scaled(m_left, factor), scaled(m_top, factor), scaled(m_width, factor),
        scaled(m_height, factor), m_form->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    m_text = String();
    SetPropW(m_handle, ControlProperty, this);
    SetWindowSubclass(m_handle, &TWinControl::subclassProc, SubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    if (HasOwnFont())
        applyFont(factor);
    else
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_form->FormFont()), FALSE);
    HandleCreated();
}

void TWinControl::AttachHandle(HWND handle)
{
    m_handle = handle;
}

TWinControl *TWinControl::FromHandle(HWND handle)
{
    return handle ? static_cast<TWinControl *>(GetPropW(handle, ControlProperty)) : nullptr;
}

void TWinControl::SetBounds(int Left, int Top, int Width, int Height)
{
    m_left = Left;
    m_top = Top;
    m_width = Width;
    m_height = Height;
    applyBounds(m_form ? m_form->ScaleFactor() : 1.0);
}

void TWinControl::SetFont(const String &Face, int Points)
{
    m_fontFace = Face;
    m_fontPoints = Points;
    applyFont(m_form ? m_form->ScaleFactor() : 1.0);
}

void TWinControl::ApplyScale(double factor)
{
    applyBounds(factor);
    applyFont(factor);
}

void TWinControl::applyBounds(double factor)
{
    if (!m_handle || m_form == this)
        return;
    MoveWindow(m_handle, scaled(m_left, factor), scaled(m_top, factor), scaled(m_width, factor),
               scaled(m_height, factor), IsWindowVisible(m_handle));
}

void TWinControl::applyFont(double factor)
{
    if (!m_handle || m_form == this || m_fontPoints <= 0)
        return;
    // Designed at 96 pixels per inch; the form's factor carries the screen's setting and the
    // real font's size.
    const HFONT old = m_font;
    m_font = CreateFontW(-scaled(m_fontPoints * 96, factor / 72.0), 0, 0, 0, FW_NORMAL, FALSE,
                         FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, m_fontFace.c_str());
    // Nothing is drawn again before the window is shown.
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), IsWindowVisible(m_handle));
    if (old)
        DeleteObject(old);
}

void TWinControl::SetAccessibleName(const String &Name)
{
    m_accessibleName = Name;
}

void TWinControl::PublishAccessibleName(IAccPropServices *Services)
{
    // Controls whose text is their content (the fields, the columns) get their name through
    // the system's annotation service; a screen reader reads it as it reads a label's.
    if (Services && !m_accessibleName.empty())
        Services->SetHwndPropStr(Handle(), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, m_accessibleName.c_str());
}

String TWinControl::Text() const
{
    if (!m_handle && m_form != this)
        return m_text;
    const int length = GetWindowTextLengthW(m_handle);
    String text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(m_handle, text.data(), length + 1)));
    return text;
}

void TWinControl::SetTextRaw(const String &Text)
{
    if (m_handle)
        SetWindowTextW(m_handle, Text.c_str());
    else
        m_text = Text;
}

LRESULT TWinControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultHandling(message, wParam, lParam);
}

LRESULT TWinControl::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefSubclassProc(m_handle, message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::subclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR data)
{
    auto *control = reinterpret_cast<TWinControl *>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, &TWinControl::subclassProc, SubclassId);
        RemovePropW(handle, ControlProperty);
        control->m_handle = nullptr;
        control->m_handleDestroyed = true;
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    // Every control's focus passes the form first: it turns away a control entered without
    // the exit event of the one that held the focus.
    if (control->m_form) {
        LRESULT result = 0;
        if (control->m_form->FilterControlMessage(control, message, wParam, lParam, result))
            return result;
    }
    return control->HandleMessage(message, wParam, lParam);
}

} // namespace vcl
