// Plays every short sequence of user actions against the window on Win32 and against the model
// of its rules, and compares the two after every action.
#include "support_win32.h"

#include "model/walk_cases.h"
#include "model/window_player.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <richedit.h>
#include <richole.h>
#include <tom.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using model::Action;
using model::Observation;
using namespace vcl;

namespace {

std::string utf8(const std::wstring &text)
{
    return Utf8(text);
}

// Every line of a column with the colour it is drawn in.
std::vector<model::Line> columnLines(const TRichEdit *column)
{
    std::vector<model::Line> lines;
    for (auto &[text, colour] : ColumnLines(column->Handle(), column->Text()))
        lines.push_back({std::move(text), std::move(colour)});
    return lines;
}

// Handles every message that is waiting, those that handling them posts included, as the
// program's loop does. Painting waits: under Wine it costs more than all the rest, and nothing
// the check reads depends on it.
void drain()
{
    const UINT waiting = PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
    for (int quiet = 0; quiet < 2;) {
        MSG message{};
        bool handled = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | waiting)) {
            handled = true;
            if (!TForm::PreTranslateForAll(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        quiet = handled ? 0 : quiet + 1;
    }
}

// Whether a context menu opened, and where the focus was then. While an action runs, a timer
// looks every 10 ms for an open menu and closes it, as a user closes it with Esc. The box
// catcher closes a box once it is activated; one that never is would wait for ever, so the
// timer closes that too, and the walk reports the box that went unseen.
bool s_menuOpen = false;
HWND s_menuFocus = nullptr;

BOOL CALLBACK closeUnseenBox(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window) &&
        GetForegroundWindow() != window)
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK closeMenu(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu && IsWindowVisible(menu)) {
        s_menuOpen = true;
        s_menuFocus = GetFocus();
        EndMenu();
    }
    EnumThreadWindows(GetCurrentThreadId(), closeUnseenBox, 0);
}

// Plays actions on one real window through its message queue, as Windows delivers input.
class Driver : public model::Player
{
public:
    explicit Driver(TRechenblatt &form) : m_form(form), m_counts(form) {}

    void reset() override
    {
        model::ResetWindow(m_form);
        drain();
        m_counts.Forget();
    }

    Observation play(Action action) override
    {
        if (std::getenv("SEQUENCE_TRACE"))
            std::printf("%s\n", model::describe(action).c_str());
        const auto started = std::chrono::steady_clock::now();
        struct Timing
        {
            std::chrono::steady_clock::time_point started;
            Action action;
            ~Timing()
            {
                if (std::getenv("SEQUENCE_TIMING"))
                    std::printf("%s: %.1f ms\n", model::describe(action).c_str(),
                                std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - started)
                                    .count());
            }
        } timing{started, action};
        BoxCatcher boxes(model::playedByKey(action) ? BoxCatcher::Close::Escape
                                                    : BoxCatcher::Close::Button);
        std::vector<std::pair<std::string, std::string>> fieldsWhileOpen;
        boxes.whileOpen = [this, &fieldsWhileOpen] {
            fieldsWhileOpen.emplace_back(utf8(m_form.Faktor_eins->Text()),
                                         utf8(m_form.Faktor_zwei->Text()));
        };
        m_boxes = &boxes;
        m_counts.Forget();
        s_menuOpen = false;
        // The menu's own loop runs the timer too.
        const UINT_PTR menuTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, closeMenu);
        act(action);
        drain();
        KillTimer(nullptr, menuTimer);
        m_boxes = nullptr;
        Observation seen = observe();
        for (std::size_t i = 0; i < boxes.boxes.size(); ++i) {
            const BoxCatcher::Box &box = boxes.boxes[i];
            const char *icon = box.systemErrorIcon ? "error" : box.errorIcon ? "other" : "none";
            seen.boxes.push_back({utf8(box.text), utf8(box.title), icon, utf8(box.buttons),
                                  fieldsWhileOpen[i].first, fieldsWhileOpen[i].second});
        }
        if (s_menuOpen)
            seen.menus.push_back(nameOf(s_menuFocus));
        return seen;
    }

    Observation observe() override
    {
        return model::ReadWindow(m_form, nameOf(GetFocus()), m_counts, columnLines);
    }

private:
    std::string nameOf(HWND handle) const
    {
        const std::pair<TWinControl *, const char *> controls[] = {
            {m_form.Faktor_eins, "Faktor_eins"},
            {m_form.Faktor_zwei, "Faktor_zwei"},
            {m_form.Button1, "Button1"},
            {m_form.RE, "RE"},
            {m_form.RE2, "RE2"},
            {m_form.RE3, "RE3"}};
        for (const auto &[control, name] : controls) {
            if (control->Handle() == handle)
                return name;
        }
        return handle == m_form.Handle() ? "Rechenblatt" : "nothing";
    }

    // Where the pointer lands in a control: in a field right of its text, so that the caret
    // goes to the end; in a column at the right edge of its first line, which is right-aligned
    // and ends close to that edge. A rich
    // edit counts clicks at one spot within the double-click time as a double and a triple
    // click; a person's clicks of two actions lie further apart, so the spot in a column moves
    // a little from one click to the next.
    LPARAM spot(const TWinControl *target, bool column)
    {
        RECT client{};
        GetClientRect(target->Handle(), &client);
        if (column) {
            m_columnSpotLower = !m_columnSpotLower;
            return MAKELPARAM(client.right - 1, m_columnSpotLower ? 10 : 4);
        }
        return MAKELPARAM(client.right - 6, client.bottom / 2);
    }

    static LPARAM centre(const TWinControl *target)
    {
        RECT client{};
        GetClientRect(target->Handle(), &client);
        return MAKELPARAM(client.right / 2, client.bottom / 2);
    }

    // A press and its release, posted as the system posts them. A press whose box opens is
    // followed by nothing of the gesture: the rest of it goes to the box, which is modal.
    bool click(HWND target, LPARAM at, UINT down, UINT up, WPARAM held)
    {
        const std::size_t before = m_boxes->boxes.size();
        PostMessageW(target, down, held, at);
        drain();
        // The box catcher's hook adds to the boxes while the messages are handled.
        // cppcheck-suppress knownConditionTrueFalse
        if (m_boxes->boxes.size() != before)
            return false;
        PostMessageW(target, up, 0, at);
        drain();
        return true;
    }

    void leftClick(const TWinControl *target, LPARAM at)
    {
        click(target->Handle(), at, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    }

    // A key's press and release; the message loop makes its character, as for a real key.
    void key(UINT virtualKey)
    {
        const HWND focus = GetFocus();
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
        drain();
    }

    void type(const wchar_t *text)
    {
        for (; *text; ++text)
            PostMessageW(GetFocus(), WM_CHAR, *text, 1);
        drain();
    }

    void act(Action action)
    {
        switch (action) {
        case Action::Tab:
            key(VK_TAB);
            break;
        case Action::ShiftTab:
            setKey(VK_SHIFT, true);
            key(VK_TAB);
            setKey(VK_SHIFT, false);
            break;
        case Action::ClickFaktorEins:
            leftClick(m_form.Faktor_eins, spot(m_form.Faktor_eins, false));
            break;
        case Action::ClickFaktorZwei:
            leftClick(m_form.Faktor_zwei, spot(m_form.Faktor_zwei, false));
            break;
        case Action::ClickButton1:
            leftClick(m_form.Button1, centre(m_form.Button1));
            break;
        case Action::ClickLabel1: {
            // A static text is transparent to the mouse: the window under it gets the click.
            RECT label{};
            GetWindowRect(m_form.Label1->Handle(), &label);
            POINT at{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
            ScreenToClient(m_form.Handle(), &at);
            click(m_form.Handle(), MAKELPARAM(at.x, at.y), WM_LBUTTONDOWN, WM_LBUTTONUP,
                  MK_LBUTTON);
            break;
        }
        case Action::ClickRE:
            leftClick(m_form.RE, spot(m_form.RE, true));
            break;
        case Action::ClickRE2:
        case Action::TouchTapRE2:
            // Windows gives a program that does not ask for touch a tap as a left click.
            leftClick(m_form.RE2, spot(m_form.RE2, true));
            break;
        case Action::ClickRE3:
            leftClick(m_form.RE3, spot(m_form.RE3, true));
            break;
        case Action::DoubleClickFaktorZwei: {
            const HWND field = m_form.Faktor_zwei->Handle();
            const LPARAM at = spot(m_form.Faktor_zwei, false);
            if (click(field, at, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON))
                click(field, at, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
            break;
        }
        case Action::RightClickFaktorZwei:
            click(m_form.Faktor_zwei->Handle(), spot(m_form.Faktor_zwei, false), WM_RBUTTONDOWN,
                  WM_RBUTTONUP, MK_RBUTTON);
            break;
        case Action::AssistiveFocusFaktorZwei:
            // What UI Automation's SetFocus does to a native control.
            SetFocus(m_form.Faktor_zwei->Handle());
            break;
        case Action::DropAbcOnFaktorZwei:
            // Windows offers a drop only to a window that registered as a drop target, or
            // one that accepts dropped files; a field is neither, so the drop goes nowhere.
            // Were it one, it would take the text, and so it does here.
            if (GetPropW(m_form.Faktor_zwei->Handle(), L"OleDropTargetInterface") ||
                (GetWindowLongW(m_form.Faktor_zwei->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
                m_form.Faktor_zwei->SetText(m_form.Faktor_zwei->Text() + L"abc");
            break;
        case Action::Type7:
        case Action::TypeAbc:
        case Action::Type1000:
        case Action::Type1001:
        case Action::Type2:
        case Action::TypeMinus5:
        case Action::TypeHex3E8: {
            const std::string text = model::typedText(action);
            type(std::wstring(text.begin(), text.end()).c_str());
            break;
        }
        case Action::Enter:
            key(VK_RETURN);
            break;
        case Action::PendingLetter:
            break; // not in this platform's alphabet
        case Action::EmptyField:
            setKey(VK_CONTROL, true);
            key('A');
            setKey(VK_CONTROL, false);
            key(VK_DELETE);
            break;
        case Action::Space:
            key(VK_SPACE);
            break;
        case Action::AssistivePressButton1:
            // What UI Automation's Invoke sends to a native button.
            PostMessageW(m_form.Button1->Handle(), BM_CLICK, 0, 0);
            break;
        }
        drain();
    }

    TRechenblatt &m_form;
    model::HandlerCounts m_counts;
    BoxCatcher *m_boxes = nullptr;
    bool m_columnSpotLower = false;
};

// Every action but two: Windows has no input method to drive here, so the pending letter is
// left out, and typing "2" stands for a digit typed.
std::vector<Action> windowsAlphabet()
{
    std::vector<Action> actions = model::allActions();
    std::erase(actions, Action::PendingLetter);
    std::erase(actions, Action::Type7);
    return actions;
}

// One action of each kind, for the longer sequences that the whole alphabet would make too many
// under Wine: keys that move the focus and press, a click on a field, on the button and on a
// column (a touch tap is one on Windows), a double and a right click, an assistive focus and
// press, typing that is refused, a factor typed, and emptying a field. A click on the label and
// a drop change nothing on Windows; the pairs take them.
std::vector<Action> smallWindowsAlphabet()
{
    return {Action::Tab,
            Action::Enter,
            Action::ClickFaktorZwei,
            Action::ClickButton1,
            Action::ClickRE2,
            Action::DoubleClickFaktorZwei,
            Action::RightClickFaktorZwei,
            Action::AssistiveFocusFaktorZwei,
            Action::AssistivePressButton1,
            Action::TypeAbc,
            Action::Type2,
            Action::EmptyField};
}

// The system's edit control keeps its selection when the focus leaves it, and text put into it
// leaves the caret at its start; the boxes' caption is the test program's file name.
const model::Platform windowsFields{/*keepsSelectionWhenLeft=*/true, /*caretAtEndOfSetText=*/false,
                                    /*punctuationEndsWords=*/false, "test_sequences_win32"};

// The window manager answers a window that comes or goes in its own time: the activation it
// sends back may arrive after the window is already active and take the focus in the middle of
// the next click. It is over once nothing has come for a while.
void settle()
{
    const UINT input = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        drain();
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, input) == WAIT_TIMEOUT)
            return;
    } while (std::chrono::steady_clock::now() < deadline);
}

// A window of the walk: shown, active, with the focus in the first field, once the window
// manager's answers are in.
class Win32Window : public model::WalkWindow
{
public:
    Win32Window()
    {
        m_form.Show(SW_SHOWNORMAL);
        SetForegroundWindow(m_form.Handle());
        processUntil([this] { return GetFocus() == m_form.Faktor_eins->Handle(); }, 10000);
        settle();
        m_driver.emplace(m_form);
    }
    model::Player &player() override { return *m_driver; }
    void activate() override
    {
        SetForegroundWindow(m_form.Handle());
        processUntil(
            [this] { return GetForegroundWindow() == m_form.Handle() && GetFocus() != nullptr; });
        settle();
    }

private:
    TRechenblatt m_form;
    std::optional<Driver> m_driver;
};

} // namespace

// Wine makes a new window slowly: the reset is proved on every pair.
const model::WalkPlatform &model::walkPlatform()
{
    static const WalkPlatform platform{
        [] { return std::unique_ptr<WalkWindow>(std::make_unique<Win32Window>()); },
        windowsFields,
        windowsAlphabet(),
        smallWindowsAlphabet(),
        4,
        2,
        {Action::ClickRE2, Action::TypeAbc, Action::ClickButton1, Action::ClickFaktorZwei,
         Action::TypeAbc}};
    return platform;
}
