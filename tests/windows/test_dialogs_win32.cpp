// Tests of the boxes on Win32: the simple box is a silent dialog of the program's own.
#include "support_win32.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/dialogs.h"
#include "vcl/core/placement.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/formscreen.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <string>

using namespace vcl;

namespace {

// A form with one edit field, which gives the boxes an owner to disable and centre on, and the
// focus a place to return to once a box has closed.
class BoxOwner : public TForm
{
public:
    BoxOwner()
    {
        SetClientSize(300, 120);
        SetDesignedPosition(60, 60);
        SetCaption(L"Probe");
        field = new TEdit(this);
        field->SetBounds(10, 10, 100, 26);
        SetTabOrder({field});
        Loaded();
        Show(SW_SHOWNORMAL);
        SetForegroundWindow(Handle());
        // Activation and focus may need messages handled first, so the loop runs until the field
        // has the focus or the default two seconds are over. Tests that check where the focus
        // returns depend on it being here before a box opens.
        processUntil([this] { return GetFocus() == field->Handle(); });
    }
    TEdit *field;
};

// The box that is open on this thread, or nullptr.
HWND openBox()
{
    HWND found = nullptr;
    // The callback has to convert to a plain function pointer and so captures nothing; the address
    // of found travels through the LPARAM instead.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            // The class is the one Windows gives dialogs, so the program's own box and a system
            // message box both match. Hidden windows are passed over because a dialog exists
            // before it is shown.
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND *>(data) = window;
                // Ends the enumeration, so the first match is the one returned.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring textOf(HWND window)
{
    // Longer texts are cut to 511 characters and the terminating null.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Timer procedures are plain functions without captures, so showMessageAnd shares its callback and
// the outcome with them through these two variables. Only one call can be under way at a time.
std::function<void(HWND)> s_whileOpen;
bool s_closedByForce = false;

// Opens the simple box with Text and runs whileOpen on it once it shows; a box that is still
// open three seconds later is closed by force, so that a fault fails the test, not hangs it.
void showMessageAnd(const std::wstring &text, std::function<void(HWND)> whileOpen)
{
    s_whileOpen = std::move(whileOpen);
    s_closedByForce = false;
    // ShowMessage returns only when the box is closed, so the work on the open box has to come
    // from timers that the box's own message loop dispatches. This one looks for the box every 50
    // ms.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND box = openBox();
        if (!box)
            return;
        // Stopped before the callback runs, so that messages handled inside the callback cannot
        // start it a second time.
        KillTimer(nullptr, id);
        if (s_whileOpen)
            s_whileOpen(box);
    });
    // A timer without a window gets its id from the system, so the returned id is kept for
    // stopping it below.
    const UINT_PTR force = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (const HWND box = openBox()) {
            s_closedByForce = true;
            EndDialog(box, IDOK);
        }
    });
    ShowMessage(text);
    // Left running, the timer would fire during a later test and close that test's box.
    KillTimer(nullptr, force);
    // The callback may hold references to locals of the calling test, so it is dropped before they
    // go.
    s_whileOpen = nullptr;
}

TEST(SimpleBox, IsASilentDialogOfTheProgramsOwnThatLooksLikeTheSystems)
{
    BoxOwner owner;
    // All checks on the open box sit in the callback. If no box were found they would be skipped
    // without a failure, which this flag turns into one.
    bool seen = false;
    showMessageAnd(L"Bitte nur Zahlen <= 1000 eingeben", [&](HWND box) {
        seen = true;
        // Every box of the system's plays a sound as it opens; this one's dialog procedure is
        // the program's own.
        const auto procedure = GetWindowLongPtrW(box, DWLP_DLGPROC);
        MEMORY_BASIC_INFORMATION memory{};
        // For code in a loaded module the allocation base is the module's handle. Equality with
        // the handle of the executable therefore places the dialog procedure in this program and
        // not in a system library.
        VirtualQuery(reinterpret_cast<void *>(procedure), &memory, sizeof(memory));
        EXPECT_EQ(memory.AllocationBase, static_cast<void *>(GetModuleHandleW(nullptr)))
            << "the box is the system's message box";
        EXPECT_EQ(textOf(box), ApplicationTitle());
        EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), L"Bitte nur Zahlen <= 1000 eingeben");
        int buttons = 0;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // The low bits of a static control's style hold one kind as a number, not separate
            // flags, so they are masked and compared as a whole.
            EXPECT_FALSE(lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
                << "the box shows an icon";
            if (lstrcmpiW(name, L"Button") == 0) {
                ++buttons;
                EXPECT_EQ(textOf(child), L"OK");
                EXPECT_EQ(GetFocus(), child) << "the button has the focus";
            }
        }
        EXPECT_EQ(buttons, 1);
        // Modal to the window, which takes no input meanwhile.
        EXPECT_EQ(GetWindow(box, GW_OWNER), owner.Handle());
        EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
        // Centred on the work area of the window's monitor.
        RECT frame{};
        GetWindowRect(box, &frame);
        const RECT work = WorkAreaOf(owner.Handle());
        int left = 0;
        int top = 0;
        // The expected place is worked out from the box's actual size, so the test fixes no size
        // of its own. The work area goes in as left, top, width and height, not as the edges a
        // RECT holds.
        CentreOnScreen(frame.right - frame.left, frame.bottom - frame.top,
                       {work.left, work.top, work.right - work.left, work.bottom - work.top}, left,
                       top);
        EXPECT_EQ(frame.left, left);
        EXPECT_EQ(frame.top, top);
        // The whole text is shown.
        RECT textRect{};
        GetClientRect(GetDlgItem(box, 0xFFFF), &textRect);
        EXPECT_GT(textRect.right, 150);
        EXPECT_GT(textRect.bottom, 8);
        // Posted, not sent: the key waits in the queue until the callback has returned, and the
        // box's loop then handles it like a typed one.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(s_closedByForce) << "Enter did not close the box";
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

struct CloseCase
{
    // Also the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    std::function<void(HWND box)> close;
};

// Found by GoogleTest through the argument's type; it prints the case by name where the default
// would dump its bytes.
void PrintTo(const CloseCase &close, std::ostream *out)
{
    *out << close.name;
}

class SimpleBoxClosed : public testing::TestWithParam<CloseCase>
{};

TEST_P(SimpleBoxClosed, ByEveryWayTheSystemsBoxIs)
{
    BoxOwner owner;
    // The case's function is run by the timer while the box is open. If it fails to close the box,
    // the three-second timer does, and the first check below reports it.
    showMessageAnd(L"Hinweis", GetParam().close);
    EXPECT_FALSE(s_closedByForce) << "the box stayed open";
    EXPECT_TRUE(processUntil([&] { return GetFocus() == owner.field->Handle(); }))
        << "the focus is back where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SimpleBoxClosed,
    testing::Values(CloseCase{"Enter",
                              [](HWND) {
                                  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
                              }},
                    CloseCase{"Escape",
                              [](HWND) {
                                  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
                              }},
                    CloseCase{"Space",
                              [](HWND) {
                                  // A button goes down with the space key and clicks only on its
                                  // release, so both messages are needed.
                                  PostMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
                                  PostMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 0);
                              }},
                    CloseCase{"CloseBox",
                              [](HWND box) {
                                  PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                              }}),
    [](const testing::TestParamInfo<CloseCase> &info) { return info.param.name; });

TEST(SimpleBox, CtrlCCopiesCaptionAndTextAsTheSystemsBoxDoes)
{
    BoxOwner owner;
    showMessageAnd(L"Bitte nur Zahlen <= 1000 eingeben", [](HWND) {
        // A key message does not change the keyboard state, so Ctrl is set by hand. The C is sent,
        // not posted, so that it is handled before Ctrl is released again.
        setKey(VK_CONTROL, true);
        SendMessageW(GetFocus(), WM_KEYDOWN, 'C', 0);
        setKey(VK_CONTROL, false);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    ASSERT_TRUE(OpenClipboard(nullptr));
    std::wstring copied;
    // The handle belongs to the clipboard, so the text is copied out before the clipboard is
    // closed and the handle is not freed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        copied = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    const std::wstring rule = L"---------------------------\r\n";
    EXPECT_EQ(copied, rule + ApplicationTitle() + L"\r\n" + rule +
                          L"Bitte nur Zahlen <= 1000 eingeben\r\n" + rule + L"OK   \r\n" + rule);
}

TEST(SimpleBox, ScreenReadersFindADialogNamedByItsCaption)
{
    BoxOwner owner;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Zero is not a role, so a failed query shows up as a mismatch in the checks after the box has
    // closed.
    long role = 0;
    std::wstring name;
    // As a screen reader asks for it, from the system's accessibility library.
    using FromWindow = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
    const auto fromWindow = reinterpret_cast<FromWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    ASSERT_NE(fromWindow, nullptr);
    static constexpr GUID accessibleInterface = {
        0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    showMessageAnd(L"Hinweis", [&](HWND box) {
        IAccessible *accessible = nullptr;
        if (SUCCEEDED(fromWindow(box, static_cast<DWORD>(OBJID_CLIENT), accessibleInterface,
                                 reinterpret_cast<void **>(&accessible)))) {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            VARIANT value{};
            // A role may also come back as a string; only the numeric form can be compared with
            // the constants.
            if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
                role = value.lVal;
            BSTR text = nullptr;
            if (SUCCEEDED(accessible->get_accName(self, &text)) && text) {
                // The caller owns the returned string, so it is copied and then freed.
                name = text;
                SysFreeString(text);
            }
            accessible->Release();
        }
        // Outside the condition, so the box is closed even when no accessible object was had.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(name, ApplicationTitle());
    // Windows gives the client area of a window of the dialog class the dialog's role; Wine's
    // accessibility library calls every client area a client.
    if (!underWine())
        EXPECT_EQ(role, ROLE_SYSTEM_DIALOG);
    else
        EXPECT_EQ(role, ROLE_SYSTEM_CLIENT);
    CoUninitialize();
}

// A box moved to a monitor with twice the pixels per inch lays itself out for it: its text in
// the larger font, the box larger, where Windows suggests (which keeps it under the pointer
// that drags it). Wine never sends this, so the test does.
TEST(SimpleBox, FollowsTheMonitorsPixelsPerInch)
{
    BoxOwner owner;
    SIZE before{};
    SIZE after{};
    POINT suggestedAt{};
    POINT at{};
    showMessageAnd(L"Bitte nur Zahlen <= 1000 eingeben", [&](HWND box) {
        RECT r{};
        GetWindowRect(box, &r);
        before = {r.right - r.left, r.bottom - r.top};
        const int now = PixelsPerInchOf(box);
        RECT suggested{r.left - 37, r.top + 23, r.left - 37 + 2 * before.cx,
                       r.top + 23 + 2 * before.cy};
        suggestedAt = {suggested.left, suggested.top};
        SendMessageW(box, WM_DPICHANGED, MAKEWPARAM(2 * now, 2 * now),
                     reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(box, &r);
        after = {r.right - r.left, r.bottom - r.top};
        at = {r.left, r.top};
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_GT(after.cx, before.cx * 3 / 2);
    EXPECT_GT(after.cy, before.cy * 3 / 2);
    EXPECT_EQ(at.x, suggestedAt.x);
    EXPECT_EQ(at.y, suggestedAt.y);
}

// A character typed while the box is open reaches its button, which does nothing with it,
// rather than the dialog manager, which on Windows answers a character no control wants with a
// beep. Wine's dialog manager neither beeps nor keeps the character, so the test also asks the
// button as the dialog manager asks it before each character.
int s_charsAtTheButton = 0;
bool s_buttonWantsChars = false;

LRESULT CALLBACK countChars(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR)
{
    if (message == WM_CHAR)
        ++s_charsAtTheButton;
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST(SimpleBox, ACharacterTypedReachesTheButtonNotTheDialogManager)
{
    BoxOwner owner;
    s_charsAtTheButton = 0;
    showMessageAnd(L"Bitte nur Zahlen <= 1000 eingeben", [](HWND) {
        const HWND button = GetFocus();
        MSG typed{button, WM_CHAR, L'x', 0, 0, {0, 0}};
        s_buttonWantsChars =
            (SendMessageW(button, WM_GETDLGCODE, L'x', reinterpret_cast<LPARAM>(&typed)) &
             DLGC_WANTCHARS) != 0;
        SetWindowSubclass(button, countChars, 7, 0);
        PostMessageW(button, WM_CHAR, L'x', 0);
        SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            RemoveWindowSubclass(GetFocus(), countChars, 7);
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    });
    EXPECT_TRUE(s_buttonWantsChars);
    EXPECT_EQ(s_charsAtTheButton, 1);
    EXPECT_FALSE(s_closedByForce);
}

// The text rules are the core's (tests/test_texts.cpp); these are Windows' own pieces.
TEST(Texts, ConversionsAndTitle)
{
    EXPECT_EQ(TitleFromFileName(L"C:\\Programme\\RECHENBLATT.Portable.exe"), L"Rechenblatt");
    EXPECT_EQ(TitleFromFileName(L"D:/Schule/ÜBUNG.exe"), L"Übung");
    EXPECT_EQ(ToUtf8(L"gültig"), "g\xC3\xBCltig");
    EXPECT_EQ(IntToStr(-2147483648LL), L"-2147483648");
}

} // namespace
