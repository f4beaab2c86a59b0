// A control of a form: a native child window that the form lays out and whose input it judges.
#include "vcl/control.h"

#include "vcl/application.h"
#include "vcl/form.h"

#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// A control's native window, hooked by the layer: the window procedure it had before, and the
// control, until the control lets go of it.
struct TControlWindow
{
    HWND handle;
    WNDPROC previous;
    TWinControl *control;
};

// The layer's control windows, found by their handle without asking the system. The layer
// replaces each one's window procedure itself, rather than through the common controls'
// subclass chain, which keeps it in a window property: that is a round trip to Wine's server,
// on every message.
std::vector<TControlWindow> &controlWindows()
{
    static std::vector<TControlWindow> windows;
    return windows;
}

TControlWindow *findWindow(HWND handle)
{
    auto &windows = controlWindows();
    const auto found = std::find_if(windows.begin(), windows.end(), [handle](const auto &window) {
        return window.handle == handle;
    });
    return found == windows.end() ? nullptr : &*found;
}

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

HFONT CreateControlFont(const std::wstring &Face, int PixelHeight)
{
    const std::wstring face = Face == L"MS Sans Serif" ? L"Microsoft Sans Serif" : Face;
    return CreateFontW(-PixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       face.c_str());
}

// The system's service that names controls for assistive technology. COM, and the libraries
// behind it, are loaded only when an assistive technology first asks the window for its
// objects; the apartment stays for the rest of the thread's life.
IAccPropServices *AccessibleNameService()
{
    const HMODULE com = LoadSystemLibrary(L"ole32.dll");
    if (!com)
        return nullptr;
    using Initialize = HRESULT(WINAPI *)(void *, DWORD);
    using Create = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, void **);
    // Through a plain function pointer type, as the system's own headers convert them.
    const auto initialize = reinterpret_cast<Initialize>(
        reinterpret_cast<void (*)()>(GetProcAddress(com, "CoInitializeEx")));
    const auto create = reinterpret_cast<Create>(
        reinterpret_cast<void (*)()>(GetProcAddress(com, "CoCreateInstance")));
    if (!initialize || !create)
        return nullptr;
    // A thread that something else already joined to the multithreaded apartment answers
    // RPC_E_CHANGED_MODE; the service serves that apartment as well.
    const HRESULT joined = initialize(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE)
        return nullptr;
    // The service lives in the accessibility library, loaded here from the system folder.
    if (!LoadSystemLibrary(L"oleacc.dll"))
        return nullptr;
    IAccPropServices *services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void **>(&services))))
        return nullptr;
    return services;
}

TWinControl::~TWinControl()
{
    if (m_handle && m_form != this) {
        // Its last messages, up to WM_NCDESTROY, go to the window procedure it had before.
        if (TControlWindow *window = findWindow(m_handle))
            window->control = nullptr;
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
    // Documented subclassing: the previous procedure is called through CallWindowProcW, which
    // also takes the handle the system gives for a procedure of the other character set.
    m_previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_handle, GWLP_WNDPROC));
    controlWindows().push_back({m_handle, m_previousProc, this});
    SetWindowLongPtrW(m_handle, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&TWinControl::controlProc));
    applyFont(factor);
    HandleCreated();
}

void TWinControl::AttachHandle(HWND handle)
{
    m_handle = handle;
}

TWinControl *TWinControl::FromHandle(HWND handle)
{
    if (!handle)
        return nullptr;
    const TControlWindow *window = findWindow(handle);
    return window ? window->control : nullptr;
}

bool TWinControl::AnswerSenderNow(LRESULT Result)
{
    if ((InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_REPLIED)) != ISMEX_SEND)
        return false;
    return ReplyMessage(Result) != FALSE;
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
    if (!m_handle || m_form == this)
        return;
    if (!HasOwnFont()) {
        // The form's font, which the form makes again when the screen's setting changes.
        ApplyNativeFont(m_form->FormFont());
        return;
    }
    // Designed at 96 pixels per inch; the form's factor carries the screen's setting and the
    // real font's size.
    const HFONT old = m_font;
    m_font = CreateControlFont(m_fontFace, scaled(m_fontPoints * 96, factor / 72.0));
    ApplyNativeFont(m_font);
    if (old)
        DeleteObject(old);
}

void TWinControl::ApplyNativeFont(HFONT Font)
{
    // Nothing is drawn again before the window is shown.
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font), IsWindowVisible(m_handle));
}

void TWinControl::SetAccessibleName(const String &Name)
{
    m_accessibleName = Name;
}

void TWinControl::PublishAccessibleName(IAccPropServices *Services)
{
    // Controls whose text is their content (the fields, the columns) get their name through
    // the system's annotation service, which a screen reader reads as it reads a label's, and
    // a hint becomes the control's description. Each is given for Active Accessibility and for
    // UI Automation, whose clients do not all read the first.
    static constexpr GUID NameForAutomation = {
        0xC3A6921B, 0x4A99, 0x44F1, {0xBC, 0xA6, 0x61, 0x18, 0x70, 0x52, 0xC4, 0x31}};
    static constexpr GUID HelpTextForAutomation = {
        0x08555685, 0x0977, 0x45C7, {0xA7, 0xA6, 0xAB, 0xAF, 0x56, 0x84, 0x12, 0x1A}};
    if (!Services)
        return;
    const auto annotate = [&](const GUID &property, const String &value) {
        Services->SetHwndPropStr(Handle(), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                 value.c_str());
    };
    if (!m_accessibleName.empty()) {
        annotate(PROPID_ACC_NAME, m_accessibleName);
        annotate(NameForAutomation, m_accessibleName);
    }
    if (!m_hint.empty()) {
        annotate(PROPID_ACC_DESCRIPTION, m_hint);
        annotate(PROPID_ACC_HELP, m_hint);
        annotate(HelpTextForAutomation, m_hint);
    }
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
    // Kept with the control as well as with its window, so that passing a message on needs no
    // second look-up.
    return m_handle && m_previousProc
               ? CallWindowProcW(m_previousProc, m_handle, message, wParam, lParam)
               : DefWindowProcW(m_handle, message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::controlProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    TControlWindow *window = findWindow(handle);
    if (!window)
        return DefWindowProcW(handle, message, wParam, lParam);
    TWinControl *control = window->control;
    if (message == WM_NCDESTROY || !control) {
        const WNDPROC previous = window->previous;
        if (message == WM_NCDESTROY) {
            // The last message the window gets: the layer forgets it, and the procedure it had
            // before ends it.
            std::erase_if(controlWindows(),
                          [handle](const auto &each) { return each.handle == handle; });
            if (control) {
                control->m_handle = nullptr;
                control->m_handleDestroyed = true;
            }
        }
        return CallWindowProcW(previous, handle, message, wParam, lParam);
    }
    // An assistive technology's first question gives every control its name first.
    if (message == WM_GETOBJECT && control->m_form)
        control->m_form->AccessibilityAsked();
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
