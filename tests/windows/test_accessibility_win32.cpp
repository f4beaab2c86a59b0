// Tests of what the window gives assistive technology on Win32, and what it costs the others.
#include "support_win32.h"

#include "vcl/button.h"
#include "vcl/control.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"
#include "vcl/textprovider.h"
#include "window/rechenblatt.h"
#include "worked_example.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleacc.h>
#include <richedit.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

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

// The provider each window last gave UI Automation's core, and the events raised for them.
std::map<HWND, IRawElementProviderSimple *> s_providers;
std::vector<std::pair<const IRawElementProviderSimple *, int>> s_events;

LRESULT WINAPI recordProvider(HWND window, WPARAM, LPARAM, IRawElementProviderSimple *provider)
{
    if (!provider)
        return 0;
    provider->AddRef();
    if (IRawElementProviderSimple *before = std::exchange(s_providers[window], provider))
        before->Release();
    return 0;
}

HRESULT WINAPI recordEvent(IRawElementProviderSimple *provider, int event)
{
    s_events.emplace_back(provider, event);
    return S_OK;
}

FARPROC WINAPI lookUp(HMODULE library, LPCSTR name)
{
    const auto answer = [](auto *function) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<ULONG_PTR>(function));
    };
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name))) {
        if (lstrcmpA(name, "UiaRaiseNotificationEvent") == 0)
            return answer(&recordNotification);
        if (lstrcmpA(name, "UiaReturnRawElementProvider") == 0)
            return answer(&recordProvider);
        if (lstrcmpA(name, "UiaRaiseAutomationEvent") == 0)
            return answer(&recordEvent);
    }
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

// What UI Automation reads of the columns after the worked example, through the text pattern
// of each column's provider, as UI Automation's core calls it.
class Read : public Shown
{
protected:
    void SetUp() override
    {
        Shown::SetUp();
        ASSERT_TRUE(s_lookUpReplaced);
        SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
        processFor(100);
    }
    void TearDown() override
    {
        for (auto &[window, provider] : s_providers)
            provider->Release();
        s_providers.clear();
        s_events.clear();
        Shown::TearDown();
    }

    // The column's provider, asked for as UI Automation asks.
    static IRawElementProviderSimple *providerOf(const TRichEdit *column)
    {
        SendMessageW(column->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId));
        return s_providers[column->Handle()];
    }
    // Its text pattern, or nullptr.
    static std::unique_ptr<uia::ITextProvider, void (*)(uia::ITextProvider *)>
    textOf(const TRichEdit *column)
    {
        uia::ITextProvider *text = nullptr;
        IUnknown *pattern = nullptr;
        if (IRawElementProviderSimple *provider = providerOf(column);
            provider && SUCCEEDED(provider->GetPatternProvider(uia::TextPatternId, &pattern)) &&
            pattern) {
            pattern->QueryInterface(uia::IID_ITextProvider, reinterpret_cast<void **>(&text));
            pattern->Release();
        }
        return {text, [](uia::ITextProvider *t) {
                    if (t)
                        t->Release();
                }};
    }
    static std::wstring textOf(uia::ITextRangeProvider *range)
    {
        BSTR text = nullptr;
        if (FAILED(range->GetText(-1, &text)) || !text)
            return L"(no text)";
        std::wstring result(text, SysStringLen(text));
        SysFreeString(text);
        return result;
    }
    // The one range of an array of ranges (the selection, say).
    static uia::ITextRangeProvider *onlyRange(SAFEARRAY *ranges)
    {
        LONG index = 0;
        IUnknown *first = nullptr;
        uia::ITextRangeProvider *range = nullptr;
        if (ranges && ranges->rgsabound[0].cElements == 1 &&
            SUCCEEDED(SafeArrayGetElement(ranges, &index, &first)) && first) {
            first->QueryInterface(uia::IID_ITextRangeProvider, reinterpret_cast<void **>(&range));
            first->Release();
        }
        if (ranges)
            SafeArrayDestroy(ranges);
        return range;
    }

    // Each line as heard: its text, then ", zählt nicht" where its row does not count.
    static std::vector<std::wstring> heardLines(const char *column)
    {
        const std::vector<std::string> sums = fixture::Lines(fixture::Sums);
        std::vector<std::wstring> lines;
        const std::vector<std::string> shown = fixture::Lines(column);
        for (std::size_t row = 0; row < shown.size(); ++row) {
            const std::wstring text = FromUtf8(shown[row]);
            const bool counts = row >= sums.size() || !sums[row].empty();
            lines.push_back(counts         ? text
                            : text.empty() ? L"zählt nicht"
                                           : text + L", zählt nicht");
        }
        return lines;
    }
};

TEST_F(Read, EachColumnIsReadWithWhatItsLinesMean)
{
    // Each column with its lines as shown.
    const std::pair<const TRichEdit *, const char *> columns[] = {
        {form.RE, fixture::Halving}, {form.RE2, fixture::Doubling}, {form.RE3, fixture::Sums}};
    for (const auto &[column, lines] : columns) {
        const auto text = textOf(column);
        ASSERT_TRUE(text) << "no text pattern";
        uia::ITextRangeProvider *document = nullptr;
        ASSERT_HRESULT_SUCCEEDED(text->get_DocumentRange(&document));
        std::wstring heard;
        for (const std::wstring &line : heardLines(lines))
            heard += line + L"\n";
        EXPECT_EQ(textOf(document), heard);
        document->Release();
    }
}

// Arrowing up the halving column from after its last line, as a screen reader follows the
// caret: each line is heard whole, with its meaning, and the first line is the last one.
TEST_F(Read, ALineAtATimeFromTheCaretUp)
{
    const auto text = textOf(form.RE);
    ASSERT_TRUE(text);
    SAFEARRAY *selection = nullptr;
    ASSERT_HRESULT_SUCCEEDED(text->GetSelection(&selection));
    uia::ITextRangeProvider *caret = onlyRange(selection);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(textOf(caret), L"");
    const std::vector<std::wstring> lines = heardLines(fixture::Halving);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        int moved = 0;
        ASSERT_HRESULT_SUCCEEDED(caret->Move(uia::TextUnit_Line, -1, &moved));
        EXPECT_EQ(moved, -1);
        uia::ITextRangeProvider *whole = nullptr;
        ASSERT_HRESULT_SUCCEEDED(caret->Clone(&whole));
        whole->ExpandToEnclosingUnit(uia::TextUnit_Line);
        EXPECT_EQ(textOf(whole), *line + L"\n");
        whole->Release();
    }
    int moved = 0;
    caret->Move(uia::TextUnit_Line, -1, &moved);
    EXPECT_EQ(moved, 0) << "moved before the first line";
    // Word by word through a line that does not count.
    caret->Move(uia::TextUnit_Line, 1, &moved);
    std::vector<std::wstring> words;
    for (int i = 0; i < 4; ++i) {
        uia::ITextRangeProvider *word = nullptr;
        caret->Clone(&word);
        word->ExpandToEnclosingUnit(uia::TextUnit_Word);
        words.push_back(textOf(word));
        word->Release();
        caret->Move(uia::TextUnit_Word, 1, &moved);
    }
    EXPECT_EQ(words, (std::vector<std::wstring>{L"74, ", L"zählt ", L"nicht\n", L"37\n"}));
    caret->Release();
}

TEST_F(Read, EachLineHasItsColourAndEachColumnSaysWhetherItCanBeEdited)
{
    const auto text = textOf(form.RE);
    ASSERT_TRUE(text);
    uia::ITextRangeProvider *range = nullptr;
    ASSERT_HRESULT_SUCCEEDED(text->get_DocumentRange(&range));
    VARIANT value{};
    // The whole column has lines of two colours.
    ASSERT_HRESULT_SUCCEEDED(range->GetAttributeValue(uia::ForegroundColorAttributeId, &value));
    EXPECT_EQ(value.vt, VT_UNKNOWN);
    VariantClear(&value);
    const std::vector<std::string> colours = fixture::Lines(fixture::Colours);
    int moved = 0;
    range->MoveEndpointByRange(uia::TextPatternRangeEndpoint_End, range,
                               uia::TextPatternRangeEndpoint_Start);
    for (const std::string &colour : colours) {
        range->ExpandToEnclosingUnit(uia::TextUnit_Line);
        ASSERT_HRESULT_SUCCEEDED(range->GetAttributeValue(uia::ForegroundColorAttributeId, &value));
        EXPECT_EQ(value.vt, VT_I4);
        EXPECT_EQ(value.lVal, colour == "red" ? RGB(255, 0, 0) : RGB(0, 0, 0)) << textOf(range);
        range->Move(uia::TextUnit_Line, 1, &moved);
    }
    range->GetAttributeValue(uia::IsReadOnlyAttributeId, &value);
    EXPECT_EQ(value.vt, VT_BOOL);
    EXPECT_EQ(value.boolVal, VARIANT_TRUE);
    range->Release();

    const auto editable = textOf(form.RE2);
    ASSERT_TRUE(editable);
    ASSERT_HRESULT_SUCCEEDED(editable->get_DocumentRange(&range));
    range->GetAttributeValue(uia::IsReadOnlyAttributeId, &value);
    EXPECT_EQ(value.boolVal, VARIANT_FALSE);
    // Nothing else is claimed.
    range->GetAttributeValue(40001 /* font name */, &value);
    EXPECT_EQ(value.vt, VT_UNKNOWN);
    VariantClear(&value);
    range->Release();
}

TEST_F(Read, TheNameAndTheHintAreTheColumnsAndItIsAnEditField)
{
    IRawElementProviderSimple *provider = providerOf(form.RE3);
    ASSERT_NE(provider, nullptr);
    VARIANT value{};
    provider->GetPropertyValue(uia::NamePropertyId, &value);
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_STREQ(value.bstrVal, L"Summenspalte");
    VariantClear(&value);
    provider->GetPropertyValue(uia::HelpTextPropertyId, &value);
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_STREQ(value.bstrVal, L"Summations - Feld");
    VariantClear(&value);
    provider->GetPropertyValue(uia::ControlTypePropertyId, &value);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, uia::EditControlTypeId);
    IRawElementProviderSimple *host = nullptr;
    EXPECT_HRESULT_SUCCEEDED(provider->get_HostRawElementProvider(&host));
    if (host)
        host->Release();
}

// A place inside a line's meaning stands for the end of the line's text on the screen; the
// selection the control has is told in the spoken text.
TEST_F(Read, ASelectionGoesToWhereItStandsOnTheScreen)
{
    const auto text = textOf(form.RE);
    ASSERT_TRUE(text);
    uia::ITextRangeProvider *found = nullptr;
    uia::ITextRangeProvider *document = nullptr;
    ASSERT_HRESULT_SUCCEEDED(text->get_DocumentRange(&document));
    BSTR sought = SysAllocString(L"zählt");
    ASSERT_HRESULT_SUCCEEDED(document->FindText(sought, FALSE, FALSE, &found));
    SysFreeString(sought);
    ASSERT_NE(found, nullptr);
    ASSERT_HRESULT_SUCCEEDED(found->Select());
    CHARRANGE selection{};
    SendMessageW(form.RE->Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMin, 6); // after "149\r74"
    EXPECT_EQ(selection.cpMax, 6);
    found->Release();
    // The line "37" selected in the control is the line "37" told.
    CHARRANGE line{7, 9};
    SendMessageW(form.RE->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&line));
    SAFEARRAY *ranges = nullptr;
    ASSERT_HRESULT_SUCCEEDED(text->GetSelection(&ranges));
    uia::ITextRangeProvider *selected = onlyRange(ranges);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(textOf(selected), L"37");
    SAFEARRAY *rectangles = nullptr;
    ASSERT_HRESULT_SUCCEEDED(selected->GetBoundingRectangles(&rectangles));
    ASSERT_NE(rectangles, nullptr);
    EXPECT_EQ(rectangles->rgsabound[0].cElements, 4U) << "one rectangle";
    SafeArrayDestroy(rectangles);
    selected->Release();
    document->Release();
}

// Who listens hears the caret move and the text change, from a column UI Automation asked for.
TEST_F(Read, TheCaretAndTheTextAreToldAsTheyChange)
{
    s_events.clear();
    IRawElementProviderSimple *provider = providerOf(form.RE2);
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(s_events.empty()) << "a provider just made has nothing to tell yet";
    s_events.clear();
    const auto told = [](const IRawElementProviderSimple *source, int event) {
        return std::count(s_events.begin(), s_events.end(), std::make_pair(source, event));
    };
    CHARRANGE start{0, 0};
    SendMessageW(form.RE2->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    EXPECT_EQ(told(provider, uia::TextSelectionChangedEventId), 1);
    EXPECT_EQ(told(provider, uia::TextChangedEventId), 0);
    SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
    processFor(100);
    EXPECT_GE(told(provider, uia::TextChangedEventId), 1);
    // The columns nobody asked for tell nothing.
    for (const auto &[source, event] : s_events)
        EXPECT_EQ(source, provider);
}

// Gone with its window, the provider answers that its element is no longer there.
TEST(Automation, AProviderOutlivingItsColumnAnswersThatItIsGone)
{
    ASSERT_TRUE(s_lookUpReplaced);
    IRawElementProviderSimple *provider = nullptr;
    uia::ITextRangeProvider *range = nullptr;
    {
        TRechenblatt form;
        form.Show(SW_SHOWNORMAL);
        processFor(100);
        SendMessageW(form.RE->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId));
        provider = std::exchange(s_providers[form.RE->Handle()], nullptr);
        s_providers.erase(form.RE->Handle());
        ASSERT_NE(provider, nullptr);
        IUnknown *pattern = nullptr;
        provider->GetPatternProvider(uia::TextPatternId, &pattern);
        ASSERT_NE(pattern, nullptr);
        uia::ITextProvider *text = nullptr;
        pattern->QueryInterface(uia::IID_ITextProvider, reinterpret_cast<void **>(&text));
        pattern->Release();
        ASSERT_NE(text, nullptr);
        text->get_DocumentRange(&range);
        text->Release();
    }
    IUnknown *pattern = nullptr;
    EXPECT_EQ(provider->GetPatternProvider(uia::TextPatternId, &pattern), uia::ElementNotAvailable);
    BSTR text = nullptr;
    EXPECT_EQ(range->GetText(-1, &text), uia::ElementNotAvailable);
    range->Release();
    provider->Release();
}

} // namespace
