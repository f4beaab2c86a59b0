// A top-level form: it owns the rules for focus moves, exit events, hints and scaling.
#include "vcl/form.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/placement.h"
#include "vcl/edit.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vcl {

namespace {

constexpr wchar_t FormClassName[] = L"Rechenblatt.TForm";
// Posted to make a move that was turned away, once the system is done with the one it began.
constexpr UINT TurnedAwayMessage = WM_APP + 1;
// Posted by Loaded(): what is needed only once the window is up comes after it is shown.
constexpr UINT FinishSetupMessage = WM_APP + 2;

constexpr WPARAM AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

TWinControl *widgetOf(TFormCore::Control control)
{
    return static_cast<TWinControl *>(const_cast<void *>(control));
}

TFormCore::Control ruleControl(TWinControl *control)
{
    return control;
}

void registerFormClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The program's icon, where the executable carries one.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        if (!windowClass.hIcon)
            windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = FormClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// What Windows 10 offers a program that follows each monitor's pixels per inch; looked up,
// since older systems lack it.
struct MonitorScaling
{
    using ForWindow = UINT(WINAPI *)(HWND);
    using AdjustRect = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    ForWindow pixelsPerInchOf = nullptr;
    AdjustRect adjustWindowRect = nullptr;
};

const MonitorScaling &monitorScaling()
{
    static const MonitorScaling scaling = [] {
        const HMODULE user = GetModuleHandleW(L"user32.dll");
        const auto lookUp = [user](const char *name) {
            return reinterpret_cast<void (*)()>(GetProcAddress(user, name));
        };
        MonitorScaling found;
        found.pixelsPerInchOf =
            reinterpret_cast<MonitorScaling::ForWindow>(lookUp("GetDpiForWindow"));
        found.adjustWindowRect =
            reinterpret_cast<MonitorScaling::AdjustRect>(lookUp("AdjustWindowRectExForDpi"));
        return found;
    }();
    return scaling;
}

// The pixels per inch of the monitor that shows the window, or the system's where Windows
// knows only one setting.
int pixelsPerInchOf(HWND window)
{
    if (const auto forWindow = monitorScaling().pixelsPerInchOf) {
        if (const UINT dpi = forWindow(window); dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : TForm::DesignPixelsPerInch;
}

// The system's service that names controls for assistive technology. COM, and the libraries
// behind it, load only when it is first asked for, once the window is up; the apartment stays
// for the rest of the thread's life.
IAccPropServices *accessibleNameService()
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
    if (!initialize || !create || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
        return nullptr;
    IAccPropServices *services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void **>(&services))))
        return nullptr;
    return services;
}

bool isButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool isButtonUp(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
           message == WM_XBUTTONUP;
}

} // namespace

TForm::TForm(TWinControl * /*parent*/)
{
    registerFormClass();
    m_form = this;
    m_handle = CreateWindowExW(0, FormClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm::windowProc));
    m_pixelsPerInch = pixelsPerInchOf(m_handle);
    makeFormFont();
    s_forms.push_back(this);
}

TForm::~TForm()
{
    s_forms.erase(std::remove(s_forms.begin(), s_forms.end(), this), s_forms.end());
    // The controls go first, while the form's window still holds them.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        delete *it;
    m_controls.clear();
    if (m_handle) {
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        DestroyWindow(m_handle);
    }
    if (m_formFont)
        DeleteObject(m_formFont);
}

void TForm::AddControl(TWinControl *Control)
{
    m_controls.push_back(Control);
    if (Control->TakesFocus())
        m_tabOrder.push_back(Control);
}

void TForm::SetClientSize(int Width, int Height)
{
    m_clientWidth = Width;
    m_clientHeight = Height;
}

void TForm::SetDesignedPosition(int Left, int Top)
{
    m_designedLeft = Left;
    m_designedTop = Top;
}

void TForm::SetFormFont(const String &Face, int Points)
{
    // The description names the font the form starts with: nothing to make twice.
    if (m_formFont && Face == m_fontFace && Points == m_fontPoints)
        return;
    m_fontFace = Face;
    m_fontPoints = Points;
    makeFormFont();
}

void TForm::makeFormFont()
{
    const HFONT old = m_formFont;
    m_formFont = CreateControlFont(m_fontFace, MulDiv(m_fontPoints, m_pixelsPerInch, 72));
    // The description is laid out for a form font 13 pixels high. The font that stands in for
    // the designed one rarely is, and a screen with more pixels per inch makes it higher: the
    // positions, the sizes and the controls' own fonts follow its real height. The description
    // names the form's font before its first control, so nothing is laid out twice.
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, m_formFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    m_scale = metrics.tmHeight > 0 ? static_cast<double>(metrics.tmHeight) / DesignTextHeight : 1.0;
    // The controls that show the form's font take the new one before the old one goes.
    for (TWinControl *control : m_controls)
        control->ApplyScale(m_scale);
    if (old)
        DeleteObject(old);
}

void TForm::pixelsPerInchChanged(int PixelsPerInch, const RECT &Suggested)
{
    // The window moved to a monitor with another setting, or the setting changed: the fonts
    // are made again for it and the layout follows them, and the window takes the place and
    // size that Windows suggests, which keep it under the pointer that moved it.
    if (PixelsPerInch > 0 && PixelsPerInch != m_pixelsPerInch) {
        m_pixelsPerInch = PixelsPerInch;
        makeFormFont();
    }
    SetWindowPos(m_handle, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

void TForm::SetCaption(const String &Caption)
{
    SetTextRaw(Caption);
}

void TForm::SetTabOrder(std::initializer_list<TWinControl *> Controls)
{
    m_tabOrder.assign(Controls.begin(), Controls.end());
    if (std::any_of(m_tabOrder.begin(), m_tabOrder.end(),
                    [](const TWinControl *control) { return control->HandleAllocated(); }))
        orderWindows();
}

void TForm::orderWindows()
{
    // The system's own order (the z-order) follows the tab order, for assistive technology
    // that walks it.
    HWND previous = HWND_TOP;
    for (TWinControl *control : m_tabOrder) {
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

void TForm::createHandles()
{
    // A child window made after its siblings stands after them in the system's order, so the
    // controls are made in tab order; only windows made early, before the others, need moving
    // into it.
    const auto made = [](const TWinControl *control) {
        return control->HandleAllocated();
    };
    const bool madeEarly = std::any_of(m_controls.begin(), m_controls.end(), made) &&
                           !std::all_of(m_controls.begin(), m_controls.end(), made);
    for (TWinControl *control : m_tabOrder)
        control->HandleNeeded();
    for (TWinControl *control : m_controls)
        control->HandleNeeded();
    if (madeEarly)
        orderWindows();
}

void TForm::Loaded()
{
    // The description has been read: the controls' windows are made at their scaled places.
    // Hints and the names for assistive technology are needed only once the window is up:
    // they follow as soon as it is shown.
    createHandles();
    PostMessageW(m_handle, FinishSetupMessage, 0, 0);
}

void TForm::finishSetup()
{
    addHints();
    IAccPropServices *services = accessibleNameService();
    for (TWinControl *control : m_controls)
        control->PublishAccessibleName(services);
    if (services)
        services->Release();
}

void TForm::addHints()
{
    // The system's tooltip control shows them, with the form's delays, where the mouse rests.
    for (TWinControl *control : m_controls) {
        if (control->Hint().empty())
            continue;
        if (!m_hints) {
            m_hints = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_handle,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
            SendMessageW(m_hints, TTM_SETDELAYTIME, TTDT_INITIAL, HintPause);
            SendMessageW(m_hints, TTM_SETDELAYTIME, TTDT_AUTOPOP, HintHidePause);
            SendMessageW(m_hints, TTM_SETDELAYTIME, TTDT_RESHOW, HintPause);
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_handle;
        tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
        tool.lpszText = const_cast<wchar_t *>(control->Hint().c_str());
        SendMessageW(m_hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TForm::Show(int ShowCommand)
{
    createHandles();
    if (!m_shown) {
        m_shown = true;
        keepOnScreen();
    }
    ShowWindow(m_handle, ShowCommand);
    // No dialog manager tells the controls when to draw their focus rectangles: hidden while
    // the window was opened by the mouse, shown once the keyboard is used.
    SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0);
    // No active control is set: the first control in tab order gets the focus.
    m_core.Shown();
}

void TForm::keepOnScreen()
{
    // The designed position is the frame's; the client area has the designed size, scaled.
    RECT outer{0, 0, static_cast<LONG>(std::lround(m_clientWidth * m_scale)),
               static_cast<LONG>(std::lround(m_clientHeight * m_scale))};
    if (const auto adjust = monitorScaling().adjustWindowRect)
        adjust(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0, static_cast<UINT>(m_pixelsPerInch));
    else
        AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    POINT designed{m_designedLeft, m_designedTop};
    if (m_designedLeft == CW_USEDEFAULT) {
        RECT now{};
        GetWindowRect(m_handle, &now);
        designed = {now.left, now.top};
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(designed, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    int left = 0;
    int top = 0;
    KeepOnScreen({designed.x, designed.y, width, height},
                 {work.left, work.top, work.right - work.left, work.bottom - work.top}, left, top);
    SetWindowPos(m_handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TWinControl *TForm::controlOf(HWND handle) const
{
    // A control's own child windows (a combo's edit, say) belong to it.
    for (HWND h = handle; h && h != m_handle; h = GetParent(h)) {
        if (TWinControl *control = FromHandle(h); control && control->Form() == this)
            return control;
    }
    return nullptr;
}

TWinControl *TForm::HeldControl() const
{
    return widgetOf(m_core.Held());
}

TFormCore::Control TForm::FocusedControl() const
{
    return ruleControl(controlOf(GetFocus()));
}

bool TForm::HasExit(Control control) const
{
    return dynamic_cast<TEdit *>(widgetOf(control)) != nullptr;
}

bool TForm::IsLive(Control control) const
{
    const HWND handle = widgetOf(control)->Handle();
    return IsWindowEnabled(handle) && IsWindowVisible(handle);
}

TFormCore::Control TForm::FirstInTabOrder() const
{
    const auto first = std::find_if(m_tabOrder.begin(), m_tabOrder.end(),
                                    [this](TWinControl *control) { return IsLive(control); });
    return first == m_tabOrder.end() ? nullptr : ruleControl(*first);
}

bool TForm::RunExit(Control field)
{
    auto *edit = dynamic_cast<TEdit *>(widgetOf(field));
    // What an input method still holds pending was typed into this field: the check sees it.
    edit->CommitPendingInput();
    return CallHandler([edit] { edit->DoExit(); });
}

void TForm::SetNativeFocus(Control control, TFocusCause cause)
{
    TWinControl *target = widgetOf(control);
    ::SetFocus(target->Handle());
    if (auto *edit = dynamic_cast<TEdit *>(target); edit && TFocusRule::SelectsOnEntry(cause))
        edit->SelectAll();
}

void TForm::ReturnNativeFocus(Control control)
{
    ::SetFocus(widgetOf(control)->Handle());
}

void TForm::MoveLater()
{
    PostMessageW(m_handle, TurnedAwayMessage, 0, 0);
}

void TForm::TellFocus(Control control)
{
    NotifyWinEvent(EVENT_OBJECT_FOCUS, widgetOf(control)->Handle(), OBJID_CLIENT, CHILDID_SELF);
}

bool TForm::FocusControl(TWinControl *Control)
{
    return m_core.FocusControl(ruleControl(Control));
}

bool TForm::PrepareInput(TWinControl *Control)
{
    return m_core.PrepareInput(ruleControl(Control));
}

TWinControl *TForm::nextInTabOrder(TWinControl *from, bool backward) const
{
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    if (count == 0)
        return nullptr;
    const auto at = std::find(m_tabOrder.begin(), m_tabOrder.end(), from);
    std::ptrdiff_t index = at == m_tabOrder.end() ? (backward ? 0 : -1) : at - m_tabOrder.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (backward ? count - 1 : 1)) % count;
        TWinControl *candidate = m_tabOrder[static_cast<std::size_t>(index)];
        if (IsWindowEnabled(candidate->Handle()) && IsWindowVisible(candidate->Handle()))
            return candidate;
    }
    return nullptr;
}

void TForm::moveByTab(bool backward)
{
    // The keyboard is in use: the focus is shown from now on.
    SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    TWinControl *target = nextInTabOrder(controlOf(GetFocus()), backward);
    if (!target)
        return;
    m_core.Rule().Move(ruleControl(target), [&] {
        SetNativeFocus(ruleControl(target), backward ? TFocusCause::Backtab : TFocusCause::Tab);
    });
}

bool TForm::PreTranslateForAll(const MSG &Message)
{
    // A copy: a handler run from here may make or destroy forms.
    const std::vector<TForm *> forms = s_forms;
    return std::any_of(forms.begin(), forms.end(),
                       [&Message](TForm *form) { return form->PreTranslateMessage(Message); });
}

bool TForm::PreTranslateMessage(const MSG &Message)
{
    if (!m_handle || (Message.hwnd != m_handle && !IsChild(m_handle, Message.hwnd)))
        return false;
    TWinControl *control = controlOf(Message.hwnd);

    if (isButtonDown(Message.message)) {
        // A press of any button moves the focus to the pressed control through the exit rule;
        // a refused move takes the whole press with it.
        TWinControl *target = control && control->TakesFocus() && IsWindowEnabled(control->Handle())
                                  ? control
                                  : nullptr;
        return m_core.PressBegins(ruleControl(target));
    }
    if (isButtonUp(Message.message))
        return m_core.PressReleased((Message.wParam & AnyButton) != 0);
    if (Message.message == WM_MOUSEMOVE) {
        if ((Message.wParam & AnyButton) == 0)
            m_core.PointerFree();
        return m_core.Swallows();
    }
    if (Message.message == WM_KEYDOWN) {
        const bool ctrlOrAlt = (GetKeyState(VK_CONTROL) < 0) || (GetKeyState(VK_MENU) < 0);
        if (Message.wParam == VK_TAB && !ctrlOrAlt) {
            moveByTab(GetKeyState(VK_SHIFT) < 0);
            return true;
        }
        // A focused button is pressed by either Enter key as well as by Space.
        if (Message.wParam == VK_RETURN && !ctrlOrAlt && GetKeyState(VK_SHIFT) >= 0) {
            if (auto *button = dynamic_cast<TButton *>(control)) {
                button->Click();
                return true;
            }
        }
    }
    // The keys the system would turn into characters for Tab are gone with their key-down.
    if (Message.message == WM_CHAR && Message.wParam == L'\t')
        return true;
    return false;
}

bool TForm::FilterControlMessage(TWinControl *Control, UINT Message, WPARAM /*WParam*/,
                                 LPARAM /*LParam*/, LRESULT &Result)
{
    if (Message == WM_KILLFOCUS && m_core.HidesFocusOut(ruleControl(Control))) {
        // The control being turned away never had the focus, so it does not lose it either.
        Result = 0;
        return true;
    }
    // A control entered unasked is turned away and entered later, as the program asks for it.
    if (Message == WM_SETFOCUS &&
        m_core.ControlEntered(ruleControl(Control), TFocusCause::Program)) {
        Result = 0;
        return true;
    }
    return false;
}

LRESULT CALLBACK TForm::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<TForm *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(handle, message, wParam, lParam);
    return form->formMessage(message, wParam, lParam);
}

LRESULT TForm::formMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            if (auto *button = dynamic_cast<TButton *>(FromHandle(reinterpret_cast<HWND>(lParam))))
                button->Click();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC: {
        // Labels stand on the form's own face.
        auto dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        // Coming back to the window (after a box, or from another program), the control that
        // held the focus has it again; switching away and back runs no exit event.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            if (TWinControl *held = HeldControl())
                ::SetFocus(held->Handle());
            else
                ::SetFocus(m_handle);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (TWinControl *held = HeldControl())
            ::SetFocus(held->Handle());
        return 0;
    case WM_DPICHANGED:
        pixelsPerInchChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case TurnedAwayMessage:
        m_core.MakeTurnedAwayMove();
        return 0;
    case FinishSetupMessage:
        finishSetup();
        return 0;
    case WM_DESTROY:
        if (TApplication *application = TApplication::Instance();
            application && application->MainForm() == this)
            PostQuitMessage(0);
        break;
    case WM_NCDESTROY: {
        const HWND handle = std::exchange(m_handle, nullptr);
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

} // namespace vcl
