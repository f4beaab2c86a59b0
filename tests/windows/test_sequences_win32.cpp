// Plays every short sequence of user actions against the window on Win32 and against the model
// of its rules, and compares the two after every action.
#include "input_win32.h"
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
        DrainMessages();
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
        m_input.boxesCaught = [&boxes] {
            return boxes.boxes.size();
        };
        m_counts.Forget();
        s_menuOpen = false;
        // The menu's own loop runs the timer too.
        const UINT_PTR menuTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, closeMenu);
        driver::PlayAction(m_input, m_form, action);
        DrainMessages();
        KillTimer(nullptr, menuTimer);
        m_input.boxesCaught = nullptr;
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

    TRechenblatt &m_form;
    model::HandlerCounts m_counts;
    Win32Input m_input{m_form};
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
        DrainMessages();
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
