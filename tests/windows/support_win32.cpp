// Helpers of the Windows tests: running the message loop for a while, and reading boxes.
#include "support_win32.h"

#include "vcl/application.h"

#include <richedit.h>
#include <richole.h>
#include <tom.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

// Lets a test drive windows on its own thread: it pumps messages until a condition holds, sets key
// states, reads a rich edit's lines with their colours, catches dialogs and swaps an imported
// function. Each round of processUntil handles what is waiting, asks done(), checks the deadline
// and only then sleeps, for 10 ms or until input comes, so done() is asked at least once even with
// a time of 0. BoxCatcher's hook is static and finds its object through s_current, so one catcher
// at a time collects boxes.
bool processUntil(const std::function<bool()> &done, int milliseconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        vcl::TApplication::Instance()->ProcessMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void processFor(int milliseconds)
{
    // The condition never holds, so the deadline alone ends the loop.
    processUntil([] { return false; }, milliseconds);
}

void setKey(int key, bool down)
{
    // SetKeyboardState replaces all 256 entries, so the current ones are read first and the other
    // keys keep their state.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit means held; the low toggle bit is cleared either way. The key is used as an
    // index and must lie in 0 to 255.
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

std::string Utf8(const std::wstring &text)
{
    // WideCharToMultiByte fails for a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    // Without a buffer the call only returns the bytes needed. The length is passed, so no
    // terminator is counted: "zä" gives 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

namespace {

std::string colourName(COLORREF colour)
{
    if (colour == RGB(0, 0, 0))
        return "black";
    if (colour == RGB(255, 0, 0))
        return "red";
    // Seven characters and the terminator fill it exactly. A COLORREF keeps red in its lowest
    // byte, so 0x00FF8000 becomes "#0080ff".
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return name;
}

// The rich edit's text object model, which reads a range's colour without selecting it.
const GUID textDocumentId = {
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

std::string rangeColour(ITextDocument *document, LONG start, LONG end)
{
    ITextRange *range = nullptr;
    if (FAILED(document->Range(start, end, &range)))
        return "?";
    ITextFont *font = nullptr;
    // The object model also answers tomUndefined for a range of several colours, so a font that
    // can't be had reads as "mixed" too.
    LONG colour = tomUndefined;
    if (SUCCEEDED(range->GetFont(&font))) {
        font->GetForeColor(&colour);
        font->Release();
    }
    range->Release();
    if (colour == tomUndefined)
        return "mixed";
    // Text without a colour of its own is drawn in the system's window text colour, which is
    // "black" only where that colour is.
    if (colour == tomAutoColor)
        return colourName(GetSysColor(COLOR_WINDOWTEXT));
    return colourName(static_cast<COLORREF>(colour));
}

} // namespace

std::vector<std::pair<std::string, std::string>> ColumnLines(HWND column, const std::wstring &text)
{
    if (text.empty())
        return {};
    IRichEditOle *ole = nullptr;
    SendMessageW(column, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    ITextDocument *document = nullptr;
    if (ole) {
        ole->QueryInterface(textDocumentId, reinterpret_cast<void **>(&document));
        // The document holds its own reference. If it could not be had it stays null, and lines
        // with visible text get "?".
        ole->Release();
    }
    std::vector<std::pair<std::string, std::string>> lines;
    // Counts positions in the control, where a line break is one character: in "149\n74" the
    // second line runs from 4 to 6.
    LONG start = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        // The last line has no break, so npos is cut to the size. Text ending in a break gives no
        // extra empty line.
        const std::size_t end = std::min(text.find(L'\n', from), text.size());
        const std::wstring line = text.substr(from, end - from);
        std::string colour;
        if (line.find_first_not_of(L' ') != std::wstring::npos)
            colour = document ? rangeColour(document, start, start + static_cast<LONG>(line.size()))
                              : "?";
        lines.emplace_back(Utf8(line), colour);
        start += static_cast<LONG>(line.size()) + 1;
        from = end + 1;
    }
    if (document)
        document->Release();
    return lines;
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

BoxCatcher::BoxCatcher(Close how)
    : m_hook(SetWindowsHookExW(WH_CBT, &BoxCatcher::hook, nullptr, GetCurrentThreadId())),
      m_how(how)
{
    // The hook runs only for boxes opened later on this thread, when this is set.
    s_current = this;
}

BoxCatcher::~BoxCatcher()
{
    UnhookWindowsHookEx(m_hook);
    s_current = nullptr;
}

LRESULT CALLBACK BoxCatcher::hook(int code, WPARAM wParam, LPARAM lParam)
{
    // On activation the box already has its controls, so they can be read.
    if (code == HCBT_ACTIVATE && s_current) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        // This is the class of dialogs in general, so other dialogs on the thread that use it are
        // caught as well.
        if (std::wstring(className) == L"#32770") {
            Box box;
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            box.title = text;
            // The message of a message box is its static control 0xFFFF; its icon is a static
            // control of the icon kind that holds one.
            GetDlgItemTextW(window, 0xFFFF, text, 512);
            box.text = text;
            for (HWND child = GetWindow(window, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                const auto style = GetWindowLongW(child, GWL_STYLE);
                GetClassNameW(child, className, 16);
                if (std::wstring(className) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                    const auto icon =
                        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                    box.errorIcon = box.errorIcon || icon;
                    // With a null instance LoadIconW returns the shared system icon, so comparing
                    // handles is enough.
                    box.systemErrorIcon = icon && icon == LoadIconW(nullptr, IDI_ERROR);
                } else if (std::wstring(className) == L"Button" && (style & WS_VISIBLE)) {
                    GetWindowTextW(child, text, 512);
                    std::wstring button = text;
                    // Drops the mnemonic marks: "&Ja" and "&Nein" end up as "Ja,Nein".
                    std::erase(button, L'&');
                    box.buttons += (box.buttons.empty() ? L"" : L",") + button;
                }
            }
            // Stored before whileOpen runs, so the callback can already read this box.
            s_current->boxes.push_back(box);
            if (s_current->whileOpen)
                s_current->whileOpen();
            // Closed once it runs its loop: with its one button, or with Esc, which the box's
            // dialog manager turns into its cancel command.
            if (s_current->m_how == Close::Escape)
                PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
            else
                PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
    }
    // A nonzero result would stop the activation, so the rest of the chain decides.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

ULONG_PTR replaceImport(const wchar_t *library, const char *function, ULONG_PTR with)
{
    // The module handle is the address the program is mapped at, and the header offsets count from
    // it. Only the program's own imports are searched, not those of its DLLs.
    auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    const auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // Slots are matched by address, not by name, so the library must already be loaded. A function
    // not found gives 0, which no slot visited below holds, so the result is 0.
    const auto wanted =
        reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleW(library), function));
    for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name; ++entry) {
        for (auto *thunk = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
             thunk->u1.Function; ++thunk) {
            ULONG_PTR &slot = thunk->u1.Function;
            if (slot != wanted)
                continue;
            DWORD protection = 0;
            // Import slots may be read-only once the program is loaded, and writing would then
            // fault. The old protection is put back afterwards.
            VirtualProtect(&slot, sizeof(slot), PAGE_READWRITE, &protection);
            const ULONG_PTR had = slot;
            slot = with;
            VirtualProtect(&slot, sizeof(slot), protection, &protection);
            // The caller needs this address to reach the real function from its replacement, as
            // lookUp does.
            return had;
        }
    }
    return 0;
}
