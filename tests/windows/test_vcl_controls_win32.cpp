// Tests of the layer on Win32: the columns, the fields' menus, the system order, the libraries,
// fonts and names.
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

} // namespace
