// A top-level form: its window, its controls and what its description sets.
#include "vcl/form.h"

#include "vcl/application.h"
#include "vcl/automation.h"
#include "vcl/button.h"
#include "vcl/core/placement.h"
#include "vcl/formscreen.h"

#include <oleacc.h>
#include <uiautomationcore.h>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace vcl {

namespace {

constexpr wchar_t FormClassName[] = L"Rechenblatt.TForm";
// WM_GETDPISCALEDSIZE (Windows 10, 1703), which the headers name for newer targets only; older
// systems never send it.
constexpr UINT GetDpiScaledSizeMessage = 0x02E4;
// Posted by Loaded(): what is needed only once the window is up comes after it is shown.
constexpr UINT FinishSetupMessage = WM_APP + 2;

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

} // namespace

TForm::TForm(TWinControl * /*parent*/)
{
    registerFormClass();
    m_form = this;
    m_handle = CreateWindowExW(0, FormClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_handle, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<TNativeForm *>(this)));
    SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TNativeForm::windowProc));
    m_screen = std::make_unique<TFormScreen>(m_handle);
    makeFormFont();
    s_forms.push_back(this);
}

TNativeForm::TNativeForm() = default;

TNativeForm::~TNativeForm() = default;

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
    for (HICON icon : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

void TNativeForm::AddControl(TWinControl *Control)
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
    // The window is shown there: it is laid out for that monitor's pixels per inch, not for
    // those of the monitor where Windows made it.
    if (m_screen->PixelsPerInchChanged(PixelsPerInchAt(POINT{Left, Top}, m_handle)))
        makeFormFont();
}

void TForm::SetFormFont(const String &Face, int Points)
{
    // The description names the font the form starts with: nothing to make twice.
    if (Face == m_fontFace && Points == m_fontPoints)
        return;
    m_fontFace = Face;
    m_fontPoints = Points;
    makeFormFont();
}

double TNativeForm::ScaleFactor() const
{
    return m_screen->Scale();
}

HFONT TNativeForm::FormFont() const
{
    return m_screen->Font();
}

void TNativeForm::makeFormFont()
{
    // The description names the form's font before its first control, so nothing is laid out
    // twice.
    m_screen->MakeFont(m_fontFace, m_fontPoints, [this](double scale) {
        for (TWinControl *control : m_controls)
            control->ApplyScale(scale);
    });
}

void TNativeForm::pixelsPerInchChanged(int PixelsPerInch, const RECT &Suggested)
{
    // The window moved to a monitor with another setting, or the setting changed: the fonts
    // are made again for it and the layout follows them, and the window takes the place and
    // size that Windows suggests, which keep it under the pointer that moved it. A window laid
    // out for that monitor already (moved to its designed place on it) keeps its size.
    if (!m_screen->PixelsPerInchChanged(PixelsPerInch))
        return;
    makeFormFont();
    loadIcons();
    SetWindowPos(m_handle, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

SIZE TNativeForm::sizeAt(int PixelsPerInch) const
{
    // The layout follows the font's real height, not the pixels per inch: Windows' linear
    // suggestion would cut the columns off on a monitor with fewer, and leave a margin on one
    // with more.
    RECT client{};
    GetClientRect(m_handle, &client);
    const double scale = m_screen->Scale();
    const double newScale = m_screen->ScaleAt(m_fontFace, m_fontPoints, PixelsPerInch);
    const RECT outer = FrameForClient(
        ScaledClientSide(client.right - client.left, m_clientWidth, scale, newScale),
        ScaledClientSide(client.bottom - client.top, m_clientHeight, scale, newScale),
        static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_EXSTYLE)), PixelsPerInch);
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

void TNativeForm::loadIcons()
{
    // The program's icon at the sizes Windows shows it at on this monitor (the caption's and
    // the taskbar's), where the executable carries one; else the system's.
    const int pixelsPerInch = m_screen->PixelsPerInch();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto &[which, width, height] : {std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON},
                                               std::tuple{ICON_BIG, SM_CXICON, SM_CYICON}}) {
        const int cx = SystemMetricFor(width, pixelsPerInch);
        const int cy = SystemMetricFor(height, pixelsPerInch);
        auto icon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
        const bool own = icon != nullptr;
        if (!icon)
            icon = static_cast<HICON>(
                LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, cx, cy, LR_SHARED));
        SendMessageW(m_handle, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        HICON &kept = m_icons[which == ICON_BIG ? 1 : 0];
        if (kept)
            DestroyIcon(kept);
        kept = own ? icon : nullptr;
    }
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

void TNativeForm::orderWindows()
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

void TNativeForm::createHandles()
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
    // Hints are needed only once the window is up: they follow as soon as it is shown. The
    // names for assistive technology wait until one asks (AccessibilityAsked).
    createHandles();
    PostMessageW(m_handle, FinishSetupMessage, 0, 0);
}

void TNativeForm::finishSetup()
{
    m_hints.Add(m_handle, m_controls);
}

void TNativeForm::AccessibilityAsked()
{
    // Once, for every control at once, before the question is answered; the flag also turns
    // away a question asked again while the names are being given.
    if (m_namesPublished)
        return;
    m_namesPublished = true;
    // The names that need no COM first: a failed COM costs only the others.
    for (TWinControl *control : m_controls)
        control->PublishAutomationName();
    IAccPropServices *services = AccessibleNameService();
    for (TWinControl *control : m_controls)
        control->PublishAccessibleName(services);
    if (services)
        services->Release();
}

namespace {

// UI Automation's notification, as Windows declares it: its kind, how a screen reader treats
// it beside others, the text and an id for notifications of the same sort.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingMostRecent = 3;

} // namespace

void TForm::Announce(const String &Text)
{
    if (!m_namesPublished)
        return;
    // Where the system has no notifications, nothing is told.
    const TAutomationCalls *calls = AutomationCalls();
    if (!calls || !calls->RaiseNotificationEvent)
        return;
    // From the control the screen reader is on: it speaks the notification there.
    HWND source = GetFocus();
    if (!source || (source != m_handle && !IsChild(m_handle, source)))
        source = m_handle;
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(calls->HostProviderFromHwnd(source, &provider)) || !provider)
        return;
    static constexpr wchar_t Activity[] = L"Rechenblatt.Announcement";
    BSTR text = calls->SysAllocStringLen(Text.c_str(), static_cast<UINT>(Text.size()));
    BSTR activity = calls->SysAllocStringLen(Activity, static_cast<UINT>(std::size(Activity) - 1));
    calls->RaiseNotificationEvent(provider, NotificationKindActionCompleted,
                                  NotificationProcessingMostRecent, text, activity);
    calls->SysFreeString(activity);
    calls->SysFreeString(text);
    provider->Release();
}

void TNativeForm::Show(int ShowCommand)
{
    createHandles();
    if (!m_shown) {
        m_shown = true;
        POINT designed{m_designedLeft, m_designedTop};
        if (m_designedLeft == CW_USEDEFAULT) {
            RECT now{};
            GetWindowRect(m_handle, &now);
            designed = {now.left, now.top};
        }
        m_screen->Place(m_handle, m_clientWidth, m_clientHeight, designed);
        loadIcons();
    }
    ShowWindow(m_handle, ShowCommand);
    // No dialog manager tells the controls when to draw their focus rectangles: hidden while
    // the window was opened by the mouse, shown once the keyboard is used.
    SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0);
    // No active control is set: the first control in tab order gets the focus.
    m_input.Shown();
}

TWinControl *TNativeForm::ControlOf(HWND handle) const
{
    // A control's own child windows (a combo's edit, say) belong to it.
    for (HWND h = handle; h && h != m_handle; h = GetParent(h)) {
        if (TWinControl *control = FromHandle(h); control && control->Form() == this)
            return control;
    }
    return nullptr;
}

bool TNativeForm::PreTranslateForAll(const MSG &Message)
{
    // A copy: a handler run from here may make or destroy forms.
    const std::vector<TNativeForm *> forms = s_forms;
    return std::any_of(forms.begin(), forms.end(), [&Message](TNativeForm *form) {
        return form->PreTranslateMessage(Message);
    });
}

bool TNativeForm::FilterControlMessage(TWinControl *Control, UINT Message, WPARAM /*WParam*/,
                                       LPARAM /*LParam*/, LRESULT &Result)
{
    return m_input.FilterControlMessage(Control, Message, Result);
}

LRESULT CALLBACK TNativeForm::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<TNativeForm *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(handle, message, wParam, lParam);
    return form->formMessage(message, wParam, lParam);
}

LRESULT TNativeForm::formMessage(UINT message, WPARAM wParam, LPARAM lParam)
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
    case WM_SETTINGCHANGE:
        // High contrast turned on or off: the colours to draw in change with it.
        if (wParam != SPI_SETHIGHCONTRAST)
            break;
        [[fallthrough]];
    case WM_SYSCOLORCHANGE:
        // Windows tells only top-level windows; the controls learn it from them.
        for (TWinControl *control : m_controls) {
            if (control->HandleAllocated())
                SendMessageW(control->Handle(), WM_SYSCOLORCHANGE, 0, 0);
        }
        InvalidateRect(m_handle, nullptr, TRUE);
        break;
    case GetDpiScaledSizeMessage:
        // Asked before WM_DPICHANGED: its suggested rectangle then has this size.
        if (const int pixelsPerInch = LOWORD(wParam); pixelsPerInch > 0) {
            *reinterpret_cast<SIZE *>(lParam) = sizeAt(pixelsPerInch);
            return TRUE;
        }
        return FALSE;
    case WM_DPICHANGED:
        pixelsPerInchChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case TFormInput::LaterMessage:
        m_input.MakeLaterMove();
        return 0;
    case TFormInput::InputMessage:
        m_input.RunDeferredInput();
        return 0;
    case FinishSetupMessage:
        finishSetup();
        return 0;
    case WM_GETOBJECT:
        AccessibilityAsked();
        break;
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
