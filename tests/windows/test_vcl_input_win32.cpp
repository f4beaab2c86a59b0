// Tests of the layer on Win32: the focus rule on every way Windows has to move the focus, and input
// from outside.
#include "focusmoves.h"
#include "input_win32.h"
#include "probeform_win32.h"
#include "support_win32.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/placement.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/formscreen.h"
#include "vcl/richedit.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>
#include <initguid.h>
#include <oleacc.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vcl;
using namespace win32probe;

namespace {

using focusmoves::Move;
using focusmoves::MoveCase;

// The moves of the shared list that Windows delivers here: no touch (Wine injects none), and
// no focus action of an assistive technology, which on Windows comes down to the focus call
// past the form (NativeFocusCall).
bool playedHere(Move move)
{
    return move != Move::TouchEdit && move != Move::TouchColumn && move != Move::AssistiveFocus;
}

// Makes the move through the tests' input driver; returns the control it aims at.
TWinControl *makeMove(ProbeForm &form, Move move)
{
    if (move == Move::RightClickEdit)
        closeMenuSoon();
    Win32Input input(form);
    return driver::PlayMove(input, {&form, form.second, form.button, form.column}, move);
}

class FocusMove : public testing::TestWithParam<MoveCase>
{};

TEST_P(FocusMove, RunsExitOnceAndMovesOn)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    TWinControl *target = makeMove(form, GetParam().move);
    EXPECT_TRUE(processUntil([&] { return GetFocus() == target->Handle(); }));
    processFor(50);
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(form.secondExits, 0);
    EXPECT_EQ(GetFocus(), target->Handle());
    const bool pressed =
        GetParam().move == Move::ClickButton || GetParam().move == Move::AssistivePress;
    EXPECT_EQ(form.clicks, pressed ? 1 : 0);
    if (GetParam().move == Move::AssistiveEdit) {
        EXPECT_EQ(form.second->Text(), L"5000");
    }
    if (GetParam().move == Move::RightClickEdit) {
        processFor(400);
        EXPECT_TRUE(s_menuSeen) << "the right click opened the field's menu";
        // German, whatever language Windows runs in.
        EXPECT_EQ(s_menuItems, L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&Einf\u00FCgen;"
                               L"&L\u00F6schen;Alles &markieren;");
    }
}

TEST_P(FocusMove, RefusedExitAbandonsTheMove)
{
    ProbeForm form;
    form.refuseFirst = true;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    makeMove(form, GetParam().move);
    processUntil([&] { return form.firstExits >= GetParam().refusals; });
    processFor(100);
    EXPECT_EQ(form.firstExits, GetParam().refusals);
    EXPECT_EQ(form.secondExits, 0) << "the target never held the focus";
    EXPECT_EQ(GetFocus(), form.first->Handle());
    EXPECT_EQ(form.clicks, 0) << "a refused move presses nothing";
    EXPECT_EQ(form.second->Text(), L"second") << "a refused move changes nothing";
    if (GetParam().move == Move::RightClickEdit) {
        processFor(400);
        EXPECT_FALSE(s_menuSeen) << "a refused right press opens no menu";
    }

    // The field still holds the focus the form let in: the next key goes on from there.
    form.refuseFirst = false;
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
}

// Types "12" over the first field's text, and leaves an "a" pending in the input method, as a
// composing input method holds it until the next key.
void typeWithPendingLetter(ProbeForm &form)
{
    SendMessageW(form.first->Handle(), EM_SETSEL, 0, -1);
    PostMessageW(form.first->Handle(), WM_CHAR, L'1', 1);
    PostMessageW(form.first->Handle(), WM_CHAR, L'2', 1);
    processFor(50);
    const HIMC context = ImmGetContext(form.first->Handle());
    ASSERT_NE(context, nullptr);
    ImmSetOpenStatus(context, TRUE);
    ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t *>(L"a"),
                                         sizeof(wchar_t), nullptr, 0));
    processFor(50);
    wchar_t pending[8] = {};
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, pending, sizeof(pending)),
              static_cast<LONG>(sizeof(wchar_t)));
    ImmReleaseContext(form.first->Handle(), context);
}

TEST_P(FocusMove, PendingCompositionIsCommittedBeforeExit)
{
    ProbeForm form;
    form.refuseFirst = true;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    typeWithPendingLetter(form);
    if (HasFatalFailure())
        return;

    makeMove(form, GetParam().move);
    processUntil([&] { return form.firstExits >= GetParam().refusals; });
    processFor(100);
    ASSERT_FALSE(form.textsAtFirstExit.empty());
    EXPECT_EQ(form.textsAtFirstExit.front(), L"12a") << "the check sees what was typed";
    EXPECT_EQ(GetFocus(), form.first->Handle());
    EXPECT_EQ(form.first->Text(), L"12a");
    EXPECT_EQ(form.second->Text(), L"second") << "the letter does not follow the focus";
    EXPECT_EQ(form.column->Text(), L"");
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusMove, testing::ValuesIn(focusmoves::MovesWhere(playedHere)),
                         [](const testing::TestParamInfo<MoveCase> &info) {
                             return info.param.name;
                         });

TEST(Composition, PendingLetterStaysWithTheFieldItWasTypedInto)
{
    // The system moves the focus before the form can judge the move.
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    typeWithPendingLetter(form);
    if (HasFatalFailure())
        return;
    SetFocus(form.column->Handle());
    EXPECT_TRUE(processUntil([&] { return GetFocus() == form.column->Handle(); }));
    processFor(50);
    EXPECT_EQ(form.textsAtFirstExit, std::vector<std::wstring>{L"12a"});
    EXPECT_EQ(form.first->Text(), L"12a");
    EXPECT_EQ(form.column->Text(), L"");
}

TEST(ExitContract, HandlerFocusingThirdControlEndsThere)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.first->OnExit = [&form](TObject *) {
        ++form.firstExits;
        form.FocusControl(form.column);
    };
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    processFor(150);
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(GetFocus(), form.column->Handle());
    EXPECT_EQ(form.secondExits, 0);
}

TEST(ExitContract, FocusReturnedByTheSystemDuringTheHandlerIsNoRefusal)
{
    // A box inside the handler takes the focus and gives it back; the move goes on.
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    BoxCatcher boxes;
    form.first->OnExit = [&form](TObject *) {
        ++form.firstExits;
        ShowMessage(L"Hinweis");
    };
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
    EXPECT_EQ(form.firstExits, 1);
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes.front().text, L"Hinweis");
}

TEST(Entering, ByTabSelectsTheWholeTextByClickNot)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(form.first->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0U);
    EXPECT_EQ(end, 5U) << "the first field starts with its text selected";

    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    ASSERT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
    SendMessageW(form.second->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 6U);
}

// Found by the sequence check: a focus request on the second field, then "7" typed, left
// "7second" in the field instead of "7".
TEST(Entering, AtARequestSelectsTheWholeTextFromAnyControl)
{
    for (const bool fromColumn : {false, true}) {
        ProbeForm form;
        ASSERT_TRUE(form.shownWithFocusInFirst());
        if (fromColumn) {
            form.FocusControl(form.column);
            ASSERT_TRUE(processUntil([&] { return GetFocus() == form.column->Handle(); }));
        }
        // What UI Automation's SetFocus does to a native control.
        SetFocus(form.second->Handle());
        ASSERT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
        processFor(50);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(form.second->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U) << (fromColumn ? "from the column" : "from the first field");
        EXPECT_EQ(end, 6U) << (fromColumn ? "from the column" : "from the first field");
    }
}

// Found by the sequence check: Ctrl+A, Delete left the field's text as it was.
TEST(Keyboard, CtrlASelectsTheWholeText)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    SendMessageW(form.first->Handle(), EM_SETSEL, 5, 5);
    setKey(VK_CONTROL, true);
    PostMessageW(GetFocus(), WM_KEYDOWN, 'A', 1);
    PostMessageW(GetFocus(), WM_KEYUP, 'A', 0xC0000001);
    processFor(50);
    setKey(VK_CONTROL, false);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_DELETE, 1);
    processFor(50);
    EXPECT_EQ(form.first->Text(), L"");
}

// Found by planting faults: a refused press whose release went to a box's own loop must not
// keep swallowing the pointer's moves once no button is held.
TEST(Press, MoveWithNoButtonEndsARefusedPressWhoseReleaseWasLost)
{
    ProbeForm form;
    form.refuseFirst = true;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const auto message = [&](UINT id, WPARAM buttons) {
        MSG msg{};
        msg.hwnd = form.second->Handle();
        msg.message = id;
        msg.wParam = buttons;
        msg.lParam = MAKELPARAM(5, 5);
        return msg;
    };
    ASSERT_TRUE(form.PreTranslateMessage(message(WM_LBUTTONDOWN, MK_LBUTTON)))
        << "the refused press goes nowhere";
    EXPECT_TRUE(form.PreTranslateMessage(message(WM_MOUSEMOVE, MK_LBUTTON))) << "nor does its drag";
    EXPECT_FALSE(form.PreTranslateMessage(message(WM_MOUSEMOVE, 0)))
        << "a move with no button held is over the press";
    EXPECT_FALSE(form.PreTranslateMessage(message(WM_LBUTTONUP, 0)));
}

TEST(Focus, TheFormItselfPassesItToTheControlThatHeldIt)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.FocusControl(form.button);
    ASSERT_EQ(GetFocus(), form.button->Handle());
    SetFocus(form.Handle());
    processFor(50);
    EXPECT_EQ(GetFocus(), form.button->Handle());
    EXPECT_EQ(form.firstExits, 1) << "only the move to the button ran the exit";
}

TEST(Keyboard, OnlyCtrlASelectsTheWholeText)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    for (const int modifier : {0, VK_MENU, VK_SHIFT}) {
        SendMessageW(form.first->Handle(), EM_SETSEL, 5, 5);
        if (modifier)
            setKey(modifier, true);
        SendMessageW(form.first->Handle(), WM_KEYDOWN, 'A', 1);
        if (modifier)
            setKey(modifier, false);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(form.first->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 5U) << "with modifier " << modifier;
    }
}

TEST(Keyboard, CtrlTabAndAltTabAreNoTab)
{
    for (const int modifier : {VK_CONTROL, VK_MENU}) {
        ProbeForm form;
        ASSERT_TRUE(form.shownWithFocusInFirst());
        setKey(modifier, true);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        processFor(50);
        setKey(modifier, false);
        EXPECT_EQ(GetFocus(), form.first->Handle()) << "with modifier " << modifier;
        EXPECT_EQ(form.firstExits, 0);
    }
}

TEST(Button, EnterPressesOnlyTheFocusedButton)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    processFor(50);
    EXPECT_EQ(form.clicks, 0) << "the button is not the window's default button";
    form.FocusControl(form.button);
    // The keypad's Enter is the same key with the extended flag.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1 << 24);
    processFor(50);
    EXPECT_EQ(form.clicks, 1);
}

// What an assistive technology sends from its own process, waiting for the answer.
struct OutsideCase
{
    const char *name;
    UINT message;
    // The target: the button or the second field.
    bool toButton;
};

void PrintTo(const OutsideCase &outside, std::ostream *out)
{
    *out << outside.name;
}

class FromOutside : public testing::TestWithParam<OutsideCase>
{};

// Sends the case's message from another thread, as another process would, with a second to
// answer; returns whether the answer came in time.
bool sendFromOutside(HWND target, const OutsideCase &outside, std::atomic<bool> &answered)
{
    DWORD_PTR result = 0;
    if (outside.toButton)
        // A screen reader pushes the button in, then presses it.
        SendMessageTimeoutW(target, BM_SETSTATE, TRUE, 0, SMTO_NORMAL, 1000, &result);
    static const wchar_t text[] = L"77";
    const LPARAM lParam = outside.message == WM_SETTEXT || outside.message == EM_REPLACESEL
                              ? reinterpret_cast<LPARAM>(text)
                              : 0;
    const WPARAM wParam = outside.message == EM_REPLACESEL ? TRUE : 0;
    const bool inTime = SendMessageTimeoutW(target, outside.message, wParam, lParam, SMTO_NORMAL,
                                            1000, &result) != 0;
    answered = inTime;
    return inTime;
}

// The first field's exit event refuses with a box that stays open for a second and a half, as
// long as a person takes to read it; boxClosed is set once it has closed.
void refuseWithASlowBox(ProbeForm &form, std::atomic<bool> &boxClosed)
{
    form.first->OnExit = [&form, &boxClosed](TObject *) {
        ++form.firstExits;
        // A box's own loop.
        processFor(1500);
        boxClosed = true;
        form.first->SetFocus();
    };
}

// Runs work on a thread of its own, as another process's helper would, while this thread
// handles its messages until the work is done and until() holds; false on a time-out.
bool fromAnotherThread(
    const std::function<void()> &work, const std::function<bool()> &until = [] { return true; })
{
    std::atomic<bool> done{false};
    std::thread other([&] {
        work();
        done = true;
    });
    const bool inTime = processUntil([&] { return done.load() && until(); }, 4000);
    other.join();
    return inTime;
}

// The first field's exit event refuses with a box that stays open for a second and a half;
// the sender must have its answer long before.
TEST_P(FromOutside, SenderIsAnsweredBeforeTheRefusalBox)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    std::atomic<bool> boxClosed{false};
    refuseWithASlowBox(form, boxClosed);
    const OutsideCase outside = GetParam();
    const HWND target = outside.toButton ? form.button->Handle() : form.second->Handle();
    std::atomic<bool> answered{false};
    std::atomic<bool> answeredBeforeTheBoxClosed{false};
    EXPECT_TRUE(fromAnotherThread(
        [&] {
            sendFromOutside(target, outside, answered);
            answeredBeforeTheBoxClosed = !boxClosed;
        },
        [&] { return boxClosed.load(); }));
    EXPECT_TRUE(answered) << "the sender waited for the box";
    EXPECT_TRUE(answeredBeforeTheBoxClosed);
    processFor(50);
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(GetFocus(), form.first->Handle());
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(form.second->Text(), L"second") << "a refused edit changes nothing";
    if (outside.toButton) {
        EXPECT_EQ(SendMessageW(form.button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0)
            << "the refused press left the button drawn pushed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FromOutside,
    testing::Values(OutsideCase{"Press", BM_CLICK, true}, OutsideCase{"SetText", WM_SETTEXT, false},
                    OutsideCase{"ReplaceSelection", EM_REPLACESEL, false},
                    OutsideCase{"Paste", WM_PASTE, false}, OutsideCase{"Cut", WM_CUT, false},
                    OutsideCase{"Clear", WM_CLEAR, false}, OutsideCase{"Undo", WM_UNDO, false}),
    [](const testing::TestParamInfo<OutsideCase> &info) { return info.param.name; });

// The first control in tab order that cannot take the focus (disabled) is passed over: the
// form is shown with the focus in the next one.
TEST(Keyboard, TheFirstLiveControlInTabOrderStartsFocused)
{
    ProbeForm form;
    EnableWindow(form.first->Handle(), FALSE);
    form.Show(SW_SHOWNORMAL);
    SetForegroundWindow(form.Handle());
    EXPECT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
    EXPECT_EQ(form.firstExits, 0);
}

// A press from outside, then an edit of the focused field: the press moves the focus on first,
// so that the field's exit event sees the text it had; the edit then comes back to the field.
TEST(FromOutside, AnEditNeverOvertakesAPressBeforeIt)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const HWND button = form.button->Handle();
    const HWND first = form.first->Handle();
    EXPECT_TRUE(fromAnotherThread([&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 2000, &result);
        SendMessageTimeoutW(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"neu"), SMTO_NORMAL,
                            2000, &result);
    }));
    processFor(100);
    ASSERT_FALSE(form.textsAtFirstExit.empty());
    EXPECT_EQ(form.textsAtFirstExit.front(), L"first");
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.first->Text(), L"neu");
    EXPECT_EQ(GetFocus(), first);
}

// What arrives from outside on the program's own thread (an in-process proxy, a hook, UI
// Automation served in process), where no early reply can free its sender.
struct SameThreadCase
{
    const char *name;
    UINT message; // 0: a focus call
    bool toButton;
    // The answer the sender gets, as the control answers that message.
    LRESULT answer;
};

void PrintTo(const SameThreadCase &same, std::ostream *out)
{
    *out << same.name;
}

class FromThisThread : public testing::TestWithParam<SameThreadCase>
{};

// The first field holds a bad text: the exit event opens the refusal box. The send returns
// before the exit event runs at all, with the control's own answer; the work follows.
TEST_P(FromThisThread, ReturnsBeforeTheRefusalBoxWithTheDocumentedAnswer)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    BoxCatcher boxes;
    form.first->OnExit = [&form](TObject *) {
        ++form.firstExits;
        ShowMessage(L"Bitte nur Zahlen <= 1000 eingeben");
        form.first->SetText(L"");
        form.first->SetFocus();
    };
    const SameThreadCase same = GetParam();
    const HWND target = same.toButton ? form.button->Handle() : form.second->Handle();
    LRESULT answer = 0;
    if (same.message == 0) {
        SetFocus(target);
    } else {
        static const wchar_t text[] = L"77";
        const bool bringsText = same.message == WM_SETTEXT || same.message == EM_REPLACESEL;
        answer = SendMessageW(target, same.message, same.message == EM_REPLACESEL ? TRUE : 0,
                              bringsText ? reinterpret_cast<LPARAM>(text) : 0);
    }
    EXPECT_EQ(form.firstExits, 0) << "the exit event ran inside the send";
    EXPECT_TRUE(boxes.boxes.empty()) << "the box kept the sender waiting";
    if (same.message != 0) {
        EXPECT_EQ(answer, same.answer);
    }
    EXPECT_TRUE(processUntil([&] { return form.firstExits == 1; }));
    processFor(100);
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(GetFocus(), form.first->Handle());
    EXPECT_EQ(form.second->Text(), L"second") << "a refused edit changes nothing";
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(form.secondExits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FromThisThread,
    testing::Values(SameThreadCase{"Press", BM_CLICK, true, 0},
                    SameThreadCase{"SetText", WM_SETTEXT, false, TRUE},
                    SameThreadCase{"ReplaceSelection", EM_REPLACESEL, false, 0},
                    SameThreadCase{"Paste", WM_PASTE, false, 0},
                    SameThreadCase{"Cut", WM_CUT, false, 0},
                    SameThreadCase{"Clear", WM_CLEAR, false, 0},
                    SameThreadCase{"Undo", WM_UNDO, false, TRUE},
                    SameThreadCase{"Focus", 0, false, 0}),
    [](const testing::TestParamInfo<SameThreadCase> &info) { return info.param.name; });

// Where no exit event must run first, an edit is taken at once and answered as the field
// answers it, so that its sender reads the new text straight away.
TEST(FromThisThread, EditThatRunsNoExitIsTakenAtOnce)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    ASSERT_TRUE(form.FocusControl(form.second));
    EXPECT_EQ(SendMessageW(form.second->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"9")),
              TRUE);
    EXPECT_EQ(form.second->Text(), L"9");
    EXPECT_EQ(SendMessageW(form.second->Handle(), WM_UNDO, 0, 0), TRUE);
    // From the column, which has no exit event, into the first field.
    ASSERT_TRUE(form.FocusControl(form.column));
    EXPECT_EQ(SendMessageW(form.first->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"8")),
              TRUE);
    EXPECT_EQ(form.first->Text(), L"8");
    EXPECT_EQ(GetFocus(), form.first->Handle());
}

// Input put off is done in the order it came: the whole text, then an addition at the caret.
TEST(FromThisThread, InputPutOffIsDoneInTheOrderItCame)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    SendMessageW(form.second->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"7"));
    SendMessageW(form.second->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"8"));
    EXPECT_EQ(form.second->Text(), L"second");
    processFor(200);
    EXPECT_EQ(form.second->Text(), L"78");
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(GetFocus(), form.second->Handle());
}

// A helper's focus call from its own thread, joined to the program's input as helpers join it:
// the call returns at once, and the exit event it causes runs afterwards.
TEST(FromOutside, FocusCallReturnsBeforeTheRefusalBox)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    std::atomic<bool> boxClosed{false};
    refuseWithASlowBox(form, boxClosed);
    const DWORD programThread = GetCurrentThreadId();
    const HWND target = form.second->Handle();
    std::atomic<bool> returnedBeforeTheBoxClosed{false};
    EXPECT_TRUE(fromAnotherThread(
        [&] {
            AttachThreadInput(GetCurrentThreadId(), programThread, TRUE);
            SetFocus(target);
            returnedBeforeTheBoxClosed = !boxClosed;
            AttachThreadInput(GetCurrentThreadId(), programThread, FALSE);
        },
        [&] { return boxClosed.load(); }));
    processFor(50);
    EXPECT_TRUE(returnedBeforeTheBoxClosed);
    EXPECT_EQ(form.firstExits, 1);
    EXPECT_EQ(GetFocus(), form.first->Handle());
    EXPECT_EQ(form.secondExits, 0);
}

TEST(FromOutside, AcceptedPressAndTextArriveWithTheCaretAfterTheText)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    std::atomic<bool> answered{false};
    EXPECT_TRUE(fromAnotherThread([&] {
        sendFromOutside(form.second->Handle(), {"SetText", WM_SETTEXT, false}, answered);
        sendFromOutside(form.button->Handle(), {"Press", BM_CLICK, true}, answered);
    }));
    processFor(100);
    EXPECT_TRUE(answered);
    EXPECT_EQ(form.second->Text(), L"77");
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(SendMessageW(form.button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

    // The edit from outside leaves the caret where typing goes on: after the new text.
    form.FocusControl(form.second);
    SendMessageW(form.second->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"123"));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(form.second->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3U);
    EXPECT_EQ(end, 3U);
}

// The characters that reach the system's own edit control, under everything the layer does:
// recorded by a subclass hooked in as the control's window is made, before the layer's own.
std::vector<WPARAM> s_charsReachingTheSystem;
HHOOK s_creationHook = nullptr;

LRESULT CALLBACK recordChars(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR)
{
    if (message == WM_CHAR)
        s_charsReachingTheSystem.push_back(wParam);
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK hookEditsAsTheyAreMade(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (lstrcmpiW(className, L"Edit") == 0)
            SetWindowSubclass(window, recordChars, 2, 0);
    }
    return CallNextHookEx(s_creationHook, code, wParam, lParam);
}

std::vector<std::string> s_pressesSeen;

LRESULT CALLBACK recordPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        s_pressesSeen.emplace_back("left");
        break;
    case WM_RBUTTONDOWN:
        s_pressesSeen.emplace_back("right");
        break;
    case WM_MBUTTONDOWN:
        s_pressesSeen.emplace_back("middle");
        break;
    case WM_LBUTTONDBLCLK:
        s_pressesSeen.emplace_back("double left");
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

struct PointerCase
{
    const char *name;
    bool onColumn;
    driver::Pointer pointer;
    int clicks;
    std::vector<std::string> seen;
};

void PrintTo(const PointerCase &each, std::ostream *out)
{
    *out << each.name;
}

class DriverPointer : public testing::TestWithParam<PointerCase>
{};

// The driver plays every test's input: a middle click played as a left one would pass the tests
// of what each does while testing none of it.
TEST_P(DriverPointer, DeliversEachPressAsNamed)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    TWinControl *target = GetParam().onColumn ? static_cast<TWinControl *>(form.column)
                                              : static_cast<TWinControl *>(form.second);
    if (GetParam().pointer == driver::Pointer::Right)
        closeMenuSoon();
    s_pressesSeen.clear();
    SetWindowSubclass(target->Handle(), recordPresses, 3, 0);
    Win32Input input(form);
    input.Press(target, GetParam().pointer, GetParam().clicks);
    RemoveWindowSubclass(target->Handle(), recordPresses, 3);
    EXPECT_EQ(s_pressesSeen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DriverPointer,
    testing::Values(PointerCase{"Left", false, driver::Pointer::Left, 1, {"left"}},
                    PointerCase{"Right", false, driver::Pointer::Right, 1, {"right"}},
                    PointerCase{"Middle", false, driver::Pointer::Middle, 1, {"middle"}},
                    PointerCase{"Double", false, driver::Pointer::Left, 2, {"left", "double left"}},
                    // Windows gives a program that does not ask for touch a tap as a left click.
                    PointerCase{"TouchOnTheColumn", true, driver::Pointer::Touch, 1, {"left"}},
                    PointerCase{"ClickOnTheColumn", true, driver::Pointer::Left, 1, {"left"}}),
    [](const testing::TestParamInfo<PointerCase> &info) { return info.param.name; });

// A single-line edit answers Enter and Esc with a beep (Wine's stays silent, so what is tested
// is that the layer keeps them from the system's control).
TEST(Keyboard, EnterAndEscGoNowhereInAField)
{
    s_charsReachingTheSystem.clear();
    s_creationHook =
        SetWindowsHookExW(WH_CBT, hookEditsAsTheyAreMade, nullptr, GetCurrentThreadId());
    ProbeForm form;
    UnhookWindowsHookEx(s_creationHook);
    ASSERT_TRUE(form.shownWithFocusInFirst());
    SendMessageW(form.first->Handle(), EM_SETSEL, 5, 5);
    for (const WPARAM character : {WPARAM{L'\r'}, WPARAM{L'\n'}, WPARAM{0x1B}, WPARAM{L'5'}})
        PostMessageW(form.first->Handle(), WM_CHAR, character, 1);
    processFor(50);
    EXPECT_EQ(s_charsReachingTheSystem, std::vector<WPARAM>{L'5'});
    EXPECT_EQ(form.first->Text(), L"first5");
    EXPECT_EQ(form.clicks, 0);
}

// What the form asks of Windows' keyboard cues, which Windows hands down to the controls.
std::vector<WPARAM> s_cueRequests;

LRESULT CALLBACK recordCueRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR)
{
    if (message == WM_CHANGEUISTATE)
        s_cueRequests.push_back(wParam);
    return DefSubclassProc(window, message, wParam, lParam);
}

// Without a dialog manager nothing else tells the controls to draw their focus rectangles:
// hidden when the window opens after a click, shown once the keyboard is used. Wine draws the
// rectangles whatever the state says, so what is tested is what the form asks for.
TEST(KeyboardCues, FocusIsShownOnceTabIsUsed)
{
    ProbeForm form;
    s_cueRequests.clear();
    SetWindowSubclass(form.Handle(), recordCueRequests, 1, 0);
    ASSERT_TRUE(form.shownWithFocusInFirst());
    ASSERT_FALSE(s_cueRequests.empty());
    EXPECT_EQ(LOWORD(s_cueRequests.front()), UIS_INITIALIZE) << "as the last input shows";
    EXPECT_NE(HIWORD(s_cueRequests.front()) & UISF_HIDEFOCUS, 0);
    s_cueRequests.clear();
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    ASSERT_TRUE(processUntil([&] { return GetFocus() == form.second->Handle(); }));
    ASSERT_FALSE(s_cueRequests.empty());
    EXPECT_EQ(LOWORD(s_cueRequests.back()), UIS_CLEAR);
    EXPECT_NE(HIWORD(s_cueRequests.back()) & UISF_HIDEFOCUS, 0);
    RemoveWindowSubclass(form.Handle(), recordCueRequests, 1);
}

} // namespace
