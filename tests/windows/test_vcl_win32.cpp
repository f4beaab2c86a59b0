// Tests of the layer on Win32: the focus rule on every way Windows has to move the focus.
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

namespace {

// A form with two fields, a button and a column; the first field's exit event can refuse.
class ProbeForm : public TForm
{
public:
    ProbeForm()
    {
        SetClientSize(320, 220);
        SetDesignedPosition(40, 40);
        SetCaption(L"Probe");
        first = new TEdit(this);
        first->SetBounds(10, 10, 100, 26);
        first->SetText(L"first");
        second = new TEdit(this);
        second->SetBounds(10, 50, 100, 26);
        second->SetText(L"second");
        button = new TButton(this);
        button->SetBounds(10, 90, 100, 25);
        button->SetText(L"Knopf");
        column = new TRichEdit(this);
        column->SetBounds(150, 10, 120, 180);
        SetTabOrder({first, second, button, column});
        first->OnExit = [this](TObject *) {
            ++firstExits;
            textsAtFirstExit.push_back(first->Text());
            if (refuseFirst)
                first->SetFocus();
        };
        second->OnExit = [this](TObject *) {
            ++secondExits;
        };
        button->OnClick = [this](TObject *) {
            ++clicks;
        };
        Loaded();
    }

    bool shownWithFocusInFirst()
    {
        Show(SW_SHOWNORMAL);
        SetForegroundWindow(Handle());
        return processUntil([this] { return GetFocus() == first->Handle(); });
    }

    TEdit *first;
    TEdit *second;
    TButton *button;
    TRichEdit *column;
    bool refuseFirst = false;
    int firstExits = 0;
    std::vector<std::wstring> textsAtFirstExit;
    int secondExits = 0;
    int clicks = 0;
};

enum class Move {
    Tab,
    Backtab,
    ClickEdit,
    RightClickEdit,
    MiddleClickEdit,
    DoubleClickEdit,
    ClickColumn,
    ClickButton,
    AssistivePress,
    AssistiveEdit,
    Program,
    ForeignSetFocus,
};

struct MoveCase
{
    const char *name;
    Move move;
    // How often a refusing exit event runs: once for every press that asks for the move.
    int refusals;
};

void PrintTo(const MoveCase &move, std::ostream *out)
{
    *out << move.name;
}

// Whether a context menu was open when the timer looked, which then closes it, its items and
// where it was on the screen.
bool s_menuSeen = false;
std::wstring s_menuItems;
// The items of that menu that could not be chosen.
std::wstring s_menuGrayed;
RECT s_menuRect{};
// Where the control with the focus was while the menu was open.
RECT s_focusRect{};

void closeMenuSoon()
{
    s_menuSeen = false;
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        // A menu that is open shows as a window of the menu class.
        const HWND menu = FindWindowW(L"#32768", nullptr);
        s_menuSeen = menu && IsWindowVisible(menu);
        s_menuItems.clear();
        s_menuRect = {};
        if (s_menuSeen)
            GetWindowRect(menu, &s_menuRect);
        GetWindowRect(GetFocus(), &s_focusRect);
        s_menuGrayed.clear();
        if (const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0))) {
            for (int i = 0; i < GetMenuItemCount(items); ++i) {
                wchar_t text[64] = {};
                if (GetMenuStringW(items, static_cast<UINT>(i), text, 64, MF_BYPOSITION) > 0) {
                    s_menuItems += std::wstring(text) + L";";
                    if (GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED)
                        s_menuGrayed += std::wstring(text) + L";";
                }
            }
        }
        EndMenu();
    });
}

void postClick(HWND target, UINT down, UINT up, WPARAM buttons)
{
    const LPARAM at = MAKELPARAM(5, 5);
    PostMessageW(target, down, buttons, at);
    PostMessageW(target, up, 0, at);
}

// Makes the move; returns the control it aims at.
TWinControl *makeMove(ProbeForm &form, Move move)
{
    switch (move) {
    case Move::Tab:
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        return form.second;
    case Move::Backtab:
        setKey(VK_SHIFT, true);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        processFor(50);
        setKey(VK_SHIFT, false);
        return form.column;
    case Move::ClickEdit:
        postClick(form.second->Handle(), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        return form.second;
    case Move::RightClickEdit:
        closeMenuSoon();
        postClick(form.second->Handle(), WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
        return form.second;
    case Move::MiddleClickEdit:
        postClick(form.second->Handle(), WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON);
        return form.second;
    case Move::DoubleClickEdit:
        postClick(form.second->Handle(), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        postClick(form.second->Handle(), WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
        return form.second;
    case Move::ClickColumn:
        postClick(form.column->Handle(), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        return form.column;
    case Move::ClickButton:
        postClick(form.button->Handle(), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        return form.button;
    case Move::AssistivePress:
        // What an assistive technology's default action on a button sends.
        PostMessageW(form.button->Handle(), BM_CLICK, 0, 0);
        return form.button;
    case Move::AssistiveEdit:
        SendMessageW(form.second->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5000"));
        return form.second;
    case Move::Program:
        form.FocusControl(form.second);
        return form.second;
    case Move::ForeignSetFocus:
        // Focus set past the form, as another part of the program or a helper might.
        SetFocus(form.second->Handle());
        return form.second;
    }
    return nullptr;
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

INSTANTIATE_TEST_SUITE_P(Windows, FocusMove,
                         testing::Values(MoveCase{"Tab", Move::Tab, 1},
                                         MoveCase{"ShiftTabWrapsAround", Move::Backtab, 1},
                                         MoveCase{"ClickIntoEdit", Move::ClickEdit, 1},
                                         MoveCase{"RightClickIntoEdit", Move::RightClickEdit, 1},
                                         MoveCase{"MiddleClickIntoEdit", Move::MiddleClickEdit, 1},
                                         MoveCase{"DoubleClickIntoEdit", Move::DoubleClickEdit, 2},
                                         MoveCase{"ClickIntoColumn", Move::ClickColumn, 1},
                                         MoveCase{"ClickOnButton", Move::ClickButton, 1},
                                         MoveCase{"AssistivePress", Move::AssistivePress, 1},
                                         MoveCase{"AssistiveEdit", Move::AssistiveEdit, 1},
                                         MoveCase{"ProgramsFocusCall", Move::Program, 1},
                                         MoveCase{"ForeignSetFocus", Move::ForeignSetFocus, 1}),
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

TEST(Column, AppendsLinesInTheColourSetLast)
{
    ProbeForm form;
    form.column->SetSelColor(clRed);
    form.column->AddLine(L"74");
    form.column->SetSelColor(clBlack);
    form.column->AddLine(L"37");
    EXPECT_EQ(form.column->Text(), L"74\n37\n");
    const auto colourAt = [&](LONG position) {
        CHARRANGE range{position, position + 1};
        SendMessageW(form.column->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        SendMessageW(form.column->Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                     reinterpret_cast<LPARAM>(&format));
        return format.crTextColor;
    };
    EXPECT_EQ(colourAt(0), static_cast<COLORREF>(clRed));
    EXPECT_EQ(colourAt(3), static_cast<COLORREF>(clBlack));
    // A coloured line does not keep the system's text colour, which would draw it black.
    CHARRANGE red{0, 1};
    SendMessageW(form.column->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&red));
    CHARFORMAT2W effects{};
    effects.cbSize = sizeof(effects);
    SendMessageW(form.column->Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&effects));
    EXPECT_EQ(effects.dwEffects & CFE_AUTOCOLOR, 0U);
    form.column->Clear();
    EXPECT_EQ(form.column->Text(), L"");
    EXPECT_EQ(SendMessageW(form.column->Handle(), EM_GETMODIFY, 0, 0), 0);
}

// A control's place and font height as the system has them.
struct Placed
{
    RECT rect;
    LONG fontHeight;
};

Placed placed(TWinControl *control)
{
    Placed result{};
    GetWindowRect(control->Handle(), &result.rect);
    MapWindowPoints(nullptr, GetParent(control->Handle()), reinterpret_cast<POINT *>(&result.rect),
                    2);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    result.fontHeight = font.lfHeight;
    return result;
}

// The description is laid out for a form font 13 pixels high; a form font twice as high, as a
// screen with twice the pixels per inch makes it, doubles the layout. A control made before the
// form font changed follows it as well as one made after.
TEST(Scaling, LayoutFollowsTheRealHeightOfTheFormFont)
{
    for (const bool fontFirst : {true, false}) {
        TForm form;
        TEdit *edit = nullptr;
        if (!fontFirst)
            edit = new TEdit(&form);
        form.SetFormFont(L"MS Sans Serif", 16);
        if (fontFirst)
            edit = new TEdit(&form);
        edit->SetBounds(10, 20, 100, 26);
        edit->SetFont(L"MS Sans Serif", 12);
        const double factor = form.ScaleFactor();
        EXPECT_GT(factor, 1.7) << "a 16-point form font is about 26 pixels high";
        const Placed control = placed(edit);
        EXPECT_EQ(control.rect.left, std::lround(10 * factor));
        EXPECT_EQ(control.rect.top, std::lround(20 * factor));
        EXPECT_EQ(control.rect.right - control.rect.left, std::lround(100 * factor));
        EXPECT_EQ(control.rect.bottom - control.rect.top, std::lround(26 * factor));
        EXPECT_EQ(control.fontHeight, -std::lround(16 * factor)) << "12 points, designed 16 px";
    }
}

TEST(Scaling, DesignedFormFontKeepsTheLayoutNearlyAsDesigned)
{
    TForm form;
    form.SetFormFont(L"MS Sans Serif", 8);
    auto *edit = new TEdit(&form);
    edit->SetBounds(24, 8, 113, 28);
    // The font that stands in for the designed one may be a pixel higher or lower.
    EXPECT_NEAR(form.ScaleFactor(), 1.0, 2.0 / TForm::DesignTextHeight);
    const Placed control = placed(edit);
    EXPECT_EQ(control.rect.right - control.rect.left, std::lround(113 * form.ScaleFactor()));
}

// The windows of a form's controls in the system's own order, which Tab in a dialog and
// assistive technology follow.
std::vector<HWND> systemOrder(TForm &form)
{
    std::vector<HWND> order;
    for (HWND child = GetWindow(form.Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    return order;
}

// The tab order given differs from the order the controls were described in; the system's
// order follows it whether the windows are made after it was given or before.
TEST(SystemOrder, FollowsTheTabOrder)
{
    for (const bool madeEarly : {false, true}) {
        TForm form;
        auto *first = new TEdit(&form);
        auto *button = new TButton(&form);
        auto *column = new TRichEdit(&form);
        if (madeEarly) {
            ASSERT_NE(first->Handle(), nullptr);
        }
        form.SetTabOrder({column, first, button});
        form.Show(SW_SHOWNORMAL);
        EXPECT_EQ(systemOrder(form),
                  (std::vector<HWND>{column->Handle(), first->Handle(), button->Handle()}))
            << (madeEarly ? "a window made early" : "windows made when shown");
    }
}

// What the description sets before the windows exist, they are made with.
TEST(Description, ControlsAreMadeWithWhatItSets)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    EXPECT_EQ(form.second->Text(), L"second");
    wchar_t text[16] = {};
    GetWindowTextW(form.button->Handle(), text, 16);
    EXPECT_EQ(std::wstring(text), L"Knopf");
    RECT rect{};
    GetWindowRect(form.second->Handle(), &rect);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT *>(&rect), 2);
    const double factor = form.ScaleFactor();
    EXPECT_EQ(rect.left, std::lround(10 * factor));
    EXPECT_EQ(rect.top, std::lround(50 * factor));
    EXPECT_EQ(rect.right - rect.left, std::lround(100 * factor));
    EXPECT_EQ(SendMessageW(form.column->Handle(), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFF)
        << "room for any table";
}

TEST(Placement, BoxCentredOnTheAreaAndKeptOnIt)
{
    int left = 0;
    int top = 0;
    // The right one of two monitors side by side, its taskbar at the bottom.
    CentreOnScreen(300, 100, {1024, 0, 1024, 728}, left, top);
    EXPECT_EQ(left, 1024 + 362);
    EXPECT_EQ(top, 314);
    // A box larger than the area starts at its top-left corner.
    CentreOnScreen(700, 500, {0, 0, 640, 480}, left, top);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
}

// The text rules are the core's (tests/test_texts.cpp); these are Windows' own pieces.
TEST(Texts, ConversionsAndTitle)
{
    EXPECT_EQ(TitleFromFileName(L"C:\\Programme\\RECHENBLATT.Portable.exe"), L"Rechenblatt");
    EXPECT_EQ(TitleFromFileName(L"D:/Schule/ÜBUNG.exe"), L"Übung");
    EXPECT_EQ(ToUtf8(L"gültig"), "g\xC3\xBCltig");
    EXPECT_EQ(IntToStr(-2147483648LL), L"-2147483648");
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

// The first field's exit event refuses with a box that stays open for a second and a half;
// the sender must have its answer long before.
TEST_P(FromOutside, SenderIsAnsweredBeforeTheRefusalBox)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    std::atomic<bool> boxClosed{false};
    form.first->OnExit = [&](TObject *) {
        ++form.firstExits;
        // A box's own loop, as long as a person takes to read it.
        processFor(1500);
        boxClosed = true;
        form.first->SetFocus();
    };
    const OutsideCase outside = GetParam();
    const HWND target = outside.toButton ? form.button->Handle() : form.second->Handle();
    std::atomic<bool> answered{false};
    std::atomic<bool> answeredBeforeTheBoxClosed{false};
    std::atomic<bool> done{false};
    std::thread sender([&] {
        sendFromOutside(target, outside, answered);
        answeredBeforeTheBoxClosed = !boxClosed;
        done = true;
    });
    EXPECT_TRUE(processUntil([&] { return done.load() && boxClosed.load(); }, 4000));
    sender.join();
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
    form.first->OnExit = [&](TObject *) {
        ++form.firstExits;
        processFor(1500);
        boxClosed = true;
        form.first->SetFocus();
    };
    const DWORD programThread = GetCurrentThreadId();
    const HWND target = form.second->Handle();
    std::atomic<bool> returnedBeforeTheBoxClosed{false};
    std::atomic<bool> done{false};
    std::thread helper([&] {
        AttachThreadInput(GetCurrentThreadId(), programThread, TRUE);
        SetFocus(target);
        returnedBeforeTheBoxClosed = !boxClosed;
        AttachThreadInput(GetCurrentThreadId(), programThread, FALSE);
        done = true;
    });
    EXPECT_TRUE(processUntil([&] { return done.load() && boxClosed.load(); }, 4000));
    helper.join();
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
    std::atomic<bool> done{false};
    std::thread sender([&] {
        sendFromOutside(form.second->Handle(), {"SetText", WM_SETTEXT, false}, answered);
        sendFromOutside(form.button->Handle(), {"Press", BM_CLICK, true}, answered);
        done = true;
    });
    EXPECT_TRUE(processUntil([&] { return done.load(); }, 4000));
    sender.join();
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

// Shift+F10 and the menu key ask for the menu with -1 for both coordinates.
TEST(ContextMenu, FromTheKeyboardOpensAtTheCaret)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    // The window manager may still move the window it has just framed.
    processFor(300);
    form.first->SetText(L"1234567890");
    for (TWinControl *control :
         {static_cast<TWinControl *>(form.first), static_cast<TWinControl *>(form.column)}) {
        form.FocusControl(control);
        // The caret at the end of the text, well away from the control's left edge.
        SendMessageW(control->Handle(), EM_SETSEL, 10, 10);
        processFor(50);
        POINT caret{};
        ASSERT_TRUE(GetCaretPos(&caret));
        ClientToScreen(control->Handle(), &caret);
        closeMenuSoon();
        PostMessageW(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                     MAKELPARAM(-1, -1));
        processFor(450);
        ASSERT_TRUE(s_menuSeen);
        EXPECT_LE(std::abs(s_menuRect.left - caret.x), 10) << "the menu opened at the caret";
        EXPECT_GT(s_menuRect.top, caret.y) << "the menu opened below the caret";
        EXPECT_LE(s_menuRect.top - caret.y, 40);
    }
}

TEST(ContextMenu, ColumnsHaveTheGermanMenu)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.FocusControl(form.column);
    RECT rect{};
    GetWindowRect(form.column->Handle(), &rect);
    const LPARAM at = MAKELPARAM(rect.left + 10, rect.top + 10);
    closeMenuSoon();
    PostMessageW(form.column->Handle(), WM_CONTEXTMENU, 0, at);
    processFor(450);
    EXPECT_EQ(s_menuItems, L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&Einf\u00FCgen;"
                           L"&L\u00F6schen;Alles &markieren;")
        << "an editable column";
    form.column->SetReadOnly(true);
    closeMenuSoon();
    PostMessageW(form.column->Handle(), WM_CONTEXTMENU, 0, at);
    processFor(450);
    EXPECT_EQ(s_menuItems, L"&Kopieren;Alles &markieren;") << "a read-only column";
}

// Whether a menu was still open a second after its item was to be chosen, and was closed.
bool s_menuLeftOpen = false;
UINT_PTR s_menuForceTimer = 0;

// Chooses the open menu's item by its underlined letter once the menu is up. A letter that
// matches no item leaves the menu open, whose loop would hold the test until its time-out: a
// second later it is closed, and s_menuLeftOpen says so.
void chooseMenuItemSoon(wchar_t letter)
{
    static wchar_t s_letter = 0;
    s_letter = letter;
    s_menuLeftOpen = false;
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostMessageW(FindWindowW(L"#32768", nullptr), WM_CHAR, s_letter, 0);
    });
    s_menuForceTimer = SetTimer(nullptr, 0, 1300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_menuForceTimer = 0;
        if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
            s_menuLeftOpen = true;
            EndMenu();
        }
    });
}

std::wstring clipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void setClipboardText(const std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

struct MenuItemCase
{
    const char *name;
    wchar_t letter;
    bool column;
    // Afterwards: the control's text, the clipboard's, and whether anything is selected (a
    // rich edit selects its last paragraph mark with its text).
    const wchar_t *text;
    const wchar_t *clipboard;
    bool selected;
};

void PrintTo(const MenuItemCase &item, std::ostream *out)
{
    *out << item.name;
}

class MenuItem : public testing::TestWithParam<MenuItemCase>
{};

// Each item of the German menu, chosen from the keyboard's menu, does what it says. Before it,
// the control's text is selected whole, but for "Rückgängig", which follows a typed "x", and
// "Alles markieren", which starts with nothing selected; the clipboard holds "neu".
TEST_P(MenuItem, DoesWhatItSays)
{
    const MenuItemCase item = GetParam();
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    TWinControl *control = item.column ? static_cast<TWinControl *>(form.column)
                                       : static_cast<TWinControl *>(form.first);
    if (item.column) {
        form.column->AddLine(L"74");
        form.FocusControl(form.column);
    }
    const HWND handle = control->Handle();
    setClipboardText(L"neu");
    SendMessageW(handle, EM_SETSEL, 0, -1);
    if (item.letter == L'r') {
        SendMessageW(handle, EM_SETSEL, 5, 5);
        PostMessageW(handle, WM_CHAR, L'x', 1);
        processFor(50);
    }
    if (item.letter == L'm')
        SendMessageW(handle, EM_SETSEL, 0, 0);
    chooseMenuItemSoon(item.letter);
    PostMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle), MAKELPARAM(-1, -1));
    processFor(500);
    // A menu closed in time needs no closing later, in another test's menu.
    KillTimer(nullptr, std::exchange(s_menuForceTimer, 0));
    ASSERT_FALSE(s_menuLeftOpen) << "no item of the menu has the letter";
    const std::wstring text = item.column ? form.column->Text() : std::wstring(form.first->Text());
    EXPECT_EQ(text, item.text);
    EXPECT_EQ(clipboardText(), item.clipboard);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end > start, item.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuItem,
    testing::Values(MenuItemCase{"FieldUndo", L'r', false, L"first", L"neu", false},
                    MenuItemCase{"FieldCut", L'a', false, L"", L"first", false},
                    MenuItemCase{"FieldCopy", L'k', false, L"first", L"first", true},
                    MenuItemCase{"FieldPaste", L'e', false, L"neu", L"neu", false},
                    MenuItemCase{"FieldDelete", L'l', false, L"", L"neu", false},
                    MenuItemCase{"FieldSelectAll", L'm', false, L"first", L"neu", true},
                    MenuItemCase{"ColumnCopy", L'k', true, L"74\n", L"74\r\n", true},
                    MenuItemCase{"ColumnPaste", L'e', true, L"neu", L"neu", false},
                    MenuItemCase{"ColumnSelectAll", L'm', true, L"74\n", L"neu", true}),
    [](const testing::TestParamInfo<MenuItemCase> &info) { return info.param.name; });

// Puts a text on the clipboard in rich text and, different, as plain text.
void clipboardWithRichAndPlainText(HWND owner)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const auto put = [](UINT format, const void *data, std::size_t size) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), data, size);
        GlobalUnlock(memory);
        SetClipboardData(format, memory);
    };
    static const char rich[] = "{\\rtf1\\ansi {\\b fett}}";
    static const wchar_t plain[] = L"schlicht";
    put(RegisterClipboardFormatW(L"Rich Text Format"), rich, sizeof(rich));
    put(CF_UNICODETEXT, plain, sizeof(plain));
    CloseClipboard();
}

struct MenuStateCase
{
    const char *name;
    bool column;
    const wchar_t *text;
    bool selectAll;
    // The items that cannot be chosen.
    const wchar_t *grayed;
};

void PrintTo(const MenuStateCase &state, std::ostream *out)
{
    *out << state.name;
}

class MenuStates : public testing::TestWithParam<MenuStateCase>
{};

// What can be chosen follows what there is: nothing to mark in an empty control, nothing to
// copy, cut or delete without a selection, nothing to undo after the program set the text; the
// clipboard holds text to paste.
TEST_P(MenuStates, FollowTheTextAndTheSelection)
{
    const MenuStateCase state = GetParam();
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    TWinControl *control = state.column ? static_cast<TWinControl *>(form.column)
                                        : static_cast<TWinControl *>(form.first);
    if (state.column) {
        if (*state.text)
            form.column->AddLine(state.text);
        form.FocusControl(form.column);
    } else {
        form.first->SetText(state.text);
    }
    const HWND handle = control->Handle();
    setClipboardText(L"neu");
    SendMessageW(handle, EM_SETSEL, 0, state.selectAll ? -1 : 0);
    RECT rect{};
    GetWindowRect(handle, &rect);
    closeMenuSoon();
    PostMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                 MAKELPARAM(rect.left + 5, rect.top + 5));
    processFor(450);
    ASSERT_TRUE(s_menuSeen);
    EXPECT_EQ(s_menuGrayed, state.grayed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuStates,
    testing::Values(
        MenuStateCase{
            "EmptyField", false, L"", false,
            L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&L\u00F6schen;Alles &markieren;"},
        MenuStateCase{"FilledField", false, L"149", false,
                      L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&L\u00F6schen;"},
        MenuStateCase{"FilledFieldSelected", false, L"149", true, L"&R\u00FCckg\u00E4ngig;"},
        MenuStateCase{
            "EmptyColumn", true, L"", false,
            L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&L\u00F6schen;Alles &markieren;"},
        MenuStateCase{"FilledColumn", true, L"74", false,
                      L"&R\u00FCckg\u00E4ngig;&Ausschneiden;&Kopieren;&L\u00F6schen;"},
        MenuStateCase{"FilledColumnSelected", true, L"74", true, L"&R\u00FCckg\u00E4ngig;"}),
    [](const testing::TestParamInfo<MenuStateCase> &info) { return info.param.name; });

std::wstring fileNameOf(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

// A system library comes from the system folder by its full path, also where nothing restricts
// the search to it (a Windows 7 without its update): a library of the same name planted beside
// the program (here "msimg32.dll" beside the tests) is never taken.
TEST(Libraries, ASystemLibraryComesFromTheSystemFolderWhateverTheSearchOrder)
{
    using SetDirectories = BOOL(WINAPI *)(DWORD);
    const auto setDirectories = reinterpret_cast<SetDirectories>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    ASSERT_NE(setDirectories, nullptr);
    // The program's own folder first, as on a system that knows no restriction.
    setDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    const HMODULE system = LoadSystemLibrary(L"msimg32.dll");
    const std::wstring systemPath = fileNameOf(system);
    FreeLibrary(system);
    // The yardstick: by its bare name, the planted one is taken.
    const HMODULE byName = LoadLibraryW(L"msimg32.dll");
    const std::wstring byNamePath = fileNameOf(byName);
    FreeLibrary(byName);
    setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    const std::wstring ownFolder =
        fileNameOf(nullptr).substr(0, fileNameOf(nullptr).find_last_of(L'\\'));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CompareStringOrdinal(systemPath.c_str(), static_cast<int>(lstrlenW(folder)), folder,
                                   -1, TRUE),
              CSTR_EQUAL)
        << "taken from " << ToUtf8(systemPath);
    EXPECT_EQ(CompareStringOrdinal(byNamePath.c_str(), static_cast<int>(ownFolder.size()),
                                   ownFolder.c_str(), -1, TRUE),
              CSTR_EQUAL)
        << "the planted library was not even taken by name, so the check proves nothing: "
        << ToUtf8(byNamePath);
    DeleteFileW((ownFolder + L"\\planted-library-loaded").c_str());
}

TEST(Column, PastesPlainTextOnly)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.FocusControl(form.column);
    const auto pasted = [&](const std::function<void()> &paste) {
        clipboardWithRichAndPlainText(form.Handle());
        form.column->Clear();
        paste();
        processFor(50);
        return form.column->Text();
    };
    EXPECT_EQ(pasted([&] { SendMessageW(form.column->Handle(), WM_PASTE, 0, 0); }), L"schlicht")
        << "by the menu or an assistive technology";
    EXPECT_EQ(pasted([&] {
                  setKey(VK_CONTROL, true);
                  SendMessageW(form.column->Handle(), WM_KEYDOWN, 'V', 1);
                  setKey(VK_CONTROL, false);
              }),
              L"schlicht")
        << "by Ctrl+V";
    EXPECT_EQ(pasted([&] {
                  setKey(VK_SHIFT, true);
                  SendMessageW(form.column->Handle(), WM_KEYDOWN, VK_INSERT, 1);
                  setKey(VK_SHIFT, false);
              }),
              L"schlicht")
        << "by Shift+Insert";
}

// The face a control's font asked Windows for.
std::wstring faceOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font.lfFaceName;
}

TEST(Fonts, TheBitmapFaceIsAskedForInItsTrueTypeForm)
{
    ProbeForm form;
    form.first->SetFont(L"MS Sans Serif", 12);
    ASSERT_TRUE(form.shownWithFocusInFirst());
    EXPECT_EQ(faceOf(form.first->Handle()), L"Microsoft Sans Serif") << "a control's own font";
    EXPECT_EQ(faceOf(form.button->Handle()), L"Microsoft Sans Serif") << "the form's font";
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

// The system's annotation service as the layer uses it: every string it is given, recorded.
class RecordedAnnotations : public IAccPropServices
{
public:
    struct Annotation
    {
        HWND window;
        GUID property;
        std::wstring value;
    };
    std::vector<Annotation> annotations;

    // Whether window has the value for property.
    bool has(HWND window, const GUID &property, const std::wstring &value) const
    {
        return std::any_of(annotations.begin(), annotations.end(), [&](const Annotation &a) {
            return a.window == window && IsEqualGUID(a.property, property) && a.value == value;
        });
    }

    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD, DWORD, MSAAPROPID idProp, LPCWSTR str) override
    {
        annotations.push_back({hwnd, idProp, str});
        return S_OK;
    }
    HRESULT WINAPI QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI SetPropValue(const BYTE *, DWORD, MSAAPROPID, VARIANT) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE *, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE *, DWORD, const MSAAPROPID *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE *, DWORD, HWND *, DWORD *,
                                               DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE *, DWORD, HMENU *, DWORD *) override
    {
        return E_NOTIMPL;
    }
};

// Wine's annotation service keeps nothing, so what is tested is what the layer gives it: the
// name for Active Accessibility and for UI Automation, and the hint as the description and the
// help text of both.
TEST(Accessibility, NamesAndHintsReachBothInterfaces)
{
    static constexpr GUID NameForAutomation = {
        0xC3A6921B, 0x4A99, 0x44F1, {0xBC, 0xA6, 0x61, 0x18, 0x70, 0x52, 0xC4, 0x31}};
    static constexpr GUID HelpTextForAutomation = {
        0x08555685, 0x0977, 0x45C7, {0xA7, 0xA6, 0xAB, 0xAF, 0x56, 0x84, 0x12, 0x1A}};
    ProbeForm form;
    form.first->SetAccessibleName(L"1. Faktor");
    form.first->SetHint(L"Eingabefeld");
    RecordedAnnotations service;
    form.first->PublishAccessibleName(&service);
    form.second->PublishAccessibleName(&service);
    const HWND first = form.first->Handle();
    EXPECT_TRUE(service.has(first, PROPID_ACC_NAME, L"1. Faktor"));
    EXPECT_TRUE(service.has(first, NameForAutomation, L"1. Faktor"));
    EXPECT_TRUE(service.has(first, PROPID_ACC_DESCRIPTION, L"Eingabefeld"));
    EXPECT_TRUE(service.has(first, PROPID_ACC_HELP, L"Eingabefeld"));
    EXPECT_TRUE(service.has(first, HelpTextForAutomation, L"Eingabefeld"));
    EXPECT_EQ(std::count_if(service.annotations.begin(), service.annotations.end(),
                            [&](const auto &a) { return a.window == form.second->Handle(); }),
              0)
        << "a control without name or hint is left as the system names it";
}

// Which windows heard of a change of the system's colours.
std::vector<HWND> s_colourChanges;

LRESULT CALLBACK recordColourChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR)
{
    if (message == WM_SYSCOLORCHANGE)
        s_colourChanges.push_back(window);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The colour of text that nothing coloured in a column, and whether it is the system's.
std::pair<COLORREF, bool> defaultTextColour(HWND column)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(column, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return {format.crTextColor, (format.dwEffects & CFE_AUTOCOLOR) != 0};
}

// The column's background, read as the control answers a new one (the same one again).
COLORREF backgroundOf(HWND column, COLORREF assumed)
{
    const auto previous =
        static_cast<COLORREF>(SendMessageW(column, EM_SETBKGNDCOLOR, FALSE, assumed));
    SendMessageW(column, EM_SETBKGNDCOLOR, FALSE, previous);
    return previous;
}

// A dark window colour (high contrast black, a dark scheme) while the program runs: the lines
// the handlers write black would be black on black, so the columns keep a light background
// with black text, and follow the system again when it is light again.
TEST(Colours, ColumnsStayReadableUnderADarkWindowColour)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const HWND column = form.column->Handle();
    EXPECT_EQ(defaultTextColour(column).second, true) << "a light scheme's column follows it";
    s_colourChanges.clear();
    SetWindowSubclass(column, recordColourChange, 3, 0);
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    const COLORREF before[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    const COLORREF dark[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    ASSERT_TRUE(SetSysColors(2, elements, dark));
    processFor(200);
    const auto [text, automatic] = defaultTextColour(column);
    const COLORREF background = backgroundOf(column, RGB(1, 2, 3));
    const bool heard = s_colourChanges.size() == 1;
    SetSysColors(2, elements, before);
    processFor(200);
    const bool followsAgain = defaultTextColour(column).second;
    RemoveWindowSubclass(column, recordColourChange, 3);
    EXPECT_TRUE(heard) << "the form did not pass the change on to its column";
    EXPECT_FALSE(automatic);
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(background, RGB(255, 255, 255));
    EXPECT_TRUE(followsAgain);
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

// Windows tells a window that follows each monitor's setting that it moved to a monitor with
// twice the pixels per inch; Wine never does, so the test sends it.
// The font messages a column gets: WM_SETFONT, and the character formats set for all its text.
std::vector<UINT> s_fontMessages;
std::vector<DWORD> s_allTextMasks;

LRESULT CALLBACK recordFontMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR)
{
    if (message == WM_SETFONT)
        s_fontMessages.push_back(message);
    if (message == EM_SETCHARFORMAT && wParam == SCF_ALL)
        s_allTextMasks.push_back(reinterpret_cast<const CHARFORMAT2W *>(lParam)->dwMask);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The width of the icon the window shows in its caption (small) or the taskbar (big).
int iconWidth(HWND window, WPARAM which)
{
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(Scaling, AnotherMonitorsPixelsPerInchScalesControlsAndFonts)
{
    ProbeForm form;
    form.first->SetFont(L"MS Sans Serif", 12);
    ASSERT_TRUE(form.shownWithFocusInFirst());
    form.column->SetSelColor(clRed);
    form.column->AddLine(L"74");
    s_fontMessages.clear();
    s_allTextMasks.clear();
    SetWindowSubclass(form.column->Handle(), recordFontMessages, 5, 0);
    const int smallIcon = iconWidth(form.Handle(), ICON_SMALL);
    EXPECT_EQ(smallIcon, SystemMetricFor(SM_CXSMICON, PixelsPerInchOf(form.Handle())));
    const double before = form.ScaleFactor();
    const Placed field = placed(form.first);
    LOGFONTW buttonFont{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(form.button->Handle(), WM_GETFONT, 0, 0)),
               sizeof(buttonFont), &buttonFont);

    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    processFor(50);

    const double after = form.ScaleFactor();
    EXPECT_GT(after / before, 1.8);
    EXPECT_LT(after / before, 2.2);
    const Placed scaled = placed(form.first);
    EXPECT_EQ(scaled.rect.left, std::lround(10 * after));
    EXPECT_EQ(scaled.rect.right - scaled.rect.left, std::lround(100 * after));
    EXPECT_EQ(scaled.fontHeight, -std::lround(16 * after)) << "the field's own font, made again";
    EXPECT_LT(scaled.fontHeight, field.fontHeight * 18 / 10);
    LOGFONTW buttonAfter{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(form.button->Handle(), WM_GETFONT, 0, 0)),
               sizeof(buttonAfter), &buttonAfter);
    EXPECT_LT(buttonAfter.lfHeight, buttonFont.lfHeight * 18 / 10) << "the form's font, made again";
    RECT now{};
    GetWindowRect(form.Handle(), &now);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left) << "the suggested size";
    EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top);
    // The column's lines keep their colours.
    CHARRANGE first{0, 1};
    SendMessageW(form.column->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(form.column->Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, static_cast<COLORREF>(clRed));
    // Its font changed face and size only, never by WM_SETFONT, which would format all its
    // text anew on Windows.
    RemoveWindowSubclass(form.column->Handle(), recordFontMessages, 5);
    EXPECT_TRUE(s_fontMessages.empty());
    ASSERT_EQ(s_allTextMasks.size(), 1U);
    EXPECT_EQ(s_allTextMasks.front(), static_cast<DWORD>(CFM_FACE | CFM_SIZE));
    // The icons are loaded again for the new monitor.
    EXPECT_EQ(iconWidth(form.Handle(), ICON_SMALL), SystemMetricFor(SM_CXSMICON, 192));
    EXPECT_EQ(iconWidth(form.Handle(), ICON_BIG), SystemMetricFor(SM_CXICON, 192));
}

// Windows tells a window the pixels per inch of the monitor it was moved to, also when it was
// laid out for them already (moved from where Windows made it to its designed place): its size
// stays as laid out.
TEST(Scaling, TheMonitorsOwnPixelsPerInchKeepTheSize)
{
    ProbeForm form;
    ASSERT_TRUE(form.shownWithFocusInFirst());
    const double before = form.ScaleFactor();
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    RECT suggested{frame.left + 10, frame.top, frame.left + 10 + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    const int now = PixelsPerInchOf(form.Handle());
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(now, now),
                 reinterpret_cast<LPARAM>(&suggested));
    processFor(50);
    RECT after{};
    GetWindowRect(form.Handle(), &after);
    EXPECT_EQ(after.right - after.left, frame.right - frame.left);
    EXPECT_EQ(after.bottom - after.top, frame.bottom - frame.top);
    EXPECT_EQ(form.ScaleFactor(), before);
}

} // namespace
