// Tests of what the window gives assistive technology on Win32, and what it costs the others.
#include "support_win32.h"

#include "vcl/button.h"
#include "vcl/control.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleacc.h>
#include <richedit.h>

#include <map>
#include <string>
#include <thread>

using namespace vcl;

namespace {

// The object id under which UI Automation asks a window for its provider.
constexpr LPARAM UiaRootObjectId = -25;

// The names each column was given for UI Automation by its own message, in order.
std::map<HWND, std::vector<std::wstring>> s_automationNames;

LRESULT CALLBACK recordAutomationName(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR)
{
    if (message == EM_SETUIANAME && lParam)
        s_automationNames[window].push_back(reinterpret_cast<const wchar_t *>(lParam));
    return DefSubclassProc(window, message, wParam, lParam);
}

// The name a screen reader reads for a control, through Active Accessibility.
std::wstring accessibleNameOf(HWND window)
{
    // As a screen reader asks for it, from the system's accessibility library.
    using FromWindow = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
    static const auto fromWindow = reinterpret_cast<FromWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    static constexpr GUID accessibleInterface = {
        0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    IAccessible *accessible = nullptr;
    if (!fromWindow ||
        FAILED(fromWindow(window, static_cast<DWORD>(OBJID_CLIENT), accessibleInterface,
                          reinterpret_cast<void **>(&accessible))))
        return L"(no object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::wstring name;
    if (SUCCEEDED(accessible->get_accName(self, &text)) && text) {
        name = text;
        SysFreeString(text);
    }
    accessible->Release();
    return name;
}

// The window as the program shows it, its columns watched for their names.
class Shown : public testing::Test
{
protected:
    void SetUp() override
    {
        s_automationNames.clear();
        for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
            SetWindowSubclass(column->Handle(), recordAutomationName, 7, 0);
        form.Show(SW_SHOWNORMAL);
        SetForegroundWindow(form.Handle());
        ASSERT_TRUE(processUntil([this] { return GetFocus() == form.Faktor_eins->Handle(); }));
        // Everything that follows the window's start has come.
        processFor(300);
    }
    void TearDown() override
    {
        for (const TRichEdit *column : {form.RE, form.RE2, form.RE3})
            RemoveWindowSubclass(column->Handle(), recordAutomationName, 7);
    }

    TRechenblatt form;
};

// First in this program: nothing before it has asked for COM on this thread.
TEST_F(Shown, NoComUntilAnAssistiveTechnologyAsksThenEveryNameAtOnce)
{
    // The rich edit itself starts COM (for drag and drop), also under Wine, so the apartment
    // says nothing; the accessibility library, loaded only for the names, does.
    EXPECT_EQ(GetModuleHandleW(L"oleacc.dll"), nullptr) << "the accessibility library was loaded";
    EXPECT_TRUE(s_automationNames.empty());

    // A screen reader's first question, to a field.
    SendMessageW(form.Faktor_eins->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_NE(GetModuleHandleW(L"oleacc.dll"), nullptr);
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(s_automationNames[form.RE->Handle()], Names{L"Halbierungsspalte"});
    EXPECT_EQ(s_automationNames[form.RE2->Handle()], Names{L"Verdopplungsspalte"});
    EXPECT_EQ(s_automationNames[form.RE3->Handle()], Names{L"Summenspalte"});
    // Wine's annotation service takes the names and keeps none, so only Windows reads them.
    if (!underWine()) {
        EXPECT_EQ(accessibleNameOf(form.Faktor_eins->Handle()), L"1. Faktor");
        EXPECT_EQ(accessibleNameOf(form.RE2->Handle()), L"Verdopplungsspalte");
        EXPECT_EQ(accessibleNameOf(form.Button1->Handle()), L"berechnen");
    }

    // Later questions, to the form or a column, give nothing again.
    SendMessageW(form.Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    SendMessageW(form.RE->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId));
    EXPECT_EQ(s_automationNames[form.RE->Handle()].size(), 1U);
}

// The notifications the program raises for UI Automation, as a screen reader gets them: the
// program looks the function up by name at its first announcement, and the test answers that
// look-up with a recorder of its own.
struct Notification
{
    int kind;
    int processing;
    std::wstring text;
};
std::vector<Notification> s_notifications;
using GetProcAddressFunction = FARPROC(WINAPI *)(HMODULE, LPCSTR);
GetProcAddressFunction s_getProcAddress = nullptr;

HRESULT WINAPI recordNotification(const IUnknown *provider, int kind, int processing, BSTR text,
                                  BSTR)
{
    if (provider)
        s_notifications.push_back({kind, processing, text ? text : L""});
    return S_OK;
}

FARPROC WINAPI lookUp(HMODULE library, LPCSTR name)
{
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) &&
        lstrcmpA(name, "UiaRaiseNotificationEvent") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<ULONG_PTR>(&recordNotification));
    return s_getProcAddress(library, name);
}

const bool s_lookUpReplaced = [] {
    s_getProcAddress = reinterpret_cast<GetProcAddressFunction>(
        replaceImport(L"kernel32.dll", "GetProcAddress", reinterpret_cast<ULONG_PTR>(&lookUp)));
    return s_getProcAddress != nullptr;
}();

// A press of "berechnen" tells the table and its product, politely, once a screen reader has
// asked the window for its objects; before, nothing is told and nothing is loaded for it.
TEST_F(Shown, APressTellsTheProductOnceAScreenReaderListens)
{
    ASSERT_TRUE(s_lookUpReplaced);
    s_notifications.clear();
    SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
    processFor(200);
    EXPECT_TRUE(s_notifications.empty());

    SendMessageW(form.Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
    processFor(200);
    ASSERT_EQ(s_notifications.size(), 1U);
    EXPECT_EQ(s_notifications[0].text, L"Tabelle berechnet: 8 Zeilen, Ergebnis 3576.");
    // An action completed, read after what the screen reader is saying, the latest of its kind.
    EXPECT_EQ(s_notifications[0].kind, 2);
    EXPECT_EQ(s_notifications[0].processing, 3);
    // The focus stays where the press left it.
    EXPECT_EQ(GetFocus(), form.Button1->Handle());
}

// Each window asks once, whichever of its windows is asked first and with whatever object id.
TEST_F(Shown, TheFirstQuestionToAnyOfTheWindowsGivesTheNames)
{
    SendMessageW(form.RE3->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId));
    EXPECT_EQ(s_automationNames[form.RE3->Handle()].size(), 1U)
        << "the column's name came after its own answer";
    EXPECT_EQ(s_automationNames[form.RE->Handle()].size(), 1U);
}

// COM answers RPC_E_CHANGED_MODE to a request for a single-threaded apartment on a thread
// that something else joined to the multithreaded one; the names must not depend on it.
TEST(NameService, IsHadOnAThreadInTheMultithreadedApartment)
{
    bool had = false;
    std::thread other([&had] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (IAccPropServices *services = AccessibleNameService()) {
            had = true;
            services->Release();
        }
        CoUninitialize();
    });
    other.join();
    EXPECT_TRUE(had);
}

} // namespace
