// Reads the state of the running program from another process in the same Wine prefix, and
// acts on it as an assistive technology would.
// Usage: probe focus | box | boxcentre | window | hint | close | text NAME | where NAME
//        | rect NAME | press NAME
//        | settext NAME TEXT | setfocus NAME | sendpress NAME | sendtext NAME TEXT
//        | pushed NAME | selection NAME | dialog TITLE | loaded LIBRARY | ask NAME
//        | automation NAME
// NAME is a control's name in the form description: Faktor_eins, Faktor_zwei, Button1, RE, RE2,
// RE3. Prints the answer on one line; exits 1 when the window or the control is not there.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

HWND s_form = nullptr;

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring wide(const char *bytes)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, -1, text.data(), length);
    text.resize(text.size() - 1);
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring textOf(HWND window)
{
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    // Paragraphs of a rich edit end with "\r"; the answer shows lines separated by "|".
    std::replace(text.begin(), text.end(), L'\r', L'|');
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
    return text;
}

struct Named
{
    const char *name;
    const wchar_t *className;
    int index; // among the controls of that class, from left to right
};
constexpr Named Controls[] = {
    {"Faktor_eins", L"Edit", 0}, {"Faktor_zwei", L"Edit", 1}, {"Button1", L"Button", 0},
    {"RE", L"RICHEDIT50W", 0},   {"RE2", L"RICHEDIT50W", 1},  {"RE3", L"RICHEDIT50W", 2},
};

std::vector<HWND> childrenOfClass(const wchar_t *className)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(s_form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (lstrcmpiW(classOf(child).c_str(), className) == 0)
            found.push_back(child);
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return found;
}

HWND control(const std::string &name)
{
    for (const Named &named : Controls) {
        if (name != named.name)
            continue;
        const auto found = childrenOfClass(named.className);
        if (static_cast<std::size_t>(named.index) < found.size())
            return found[static_cast<std::size_t>(named.index)];
    }
    return nullptr;
}

std::string nameOf(HWND window)
{
    const auto *named =
        std::find_if(std::begin(Controls), std::end(Controls),
                     [window](const Named &n) { return control(n.name) == window; });
    if (named != std::end(Controls))
        return named->name;
    return window ? "other" : "none";
}

// A visible top-level window of the program's process, of the given window class.
HWND windowOfProgram(const wchar_t *className)
{
    struct Search
    {
        DWORD process = 0;
        const wchar_t *className;
        HWND found = nullptr;
    } search{0, className, nullptr};
    GetWindowThreadProcessId(s_form, &search.process);
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *state = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != state->process || !IsWindowVisible(window) ||
                lstrcmpiW(classOf(window).c_str(), state->className) != 0)
                return TRUE;
            state->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    if (std::string(argv[1]) == "dialog" && argc >= 3) {
        // The texts of a visible window of any program with that title, and of its controls,
        // "|" after each: what an installer's dialog says.
        const HWND dialog = FindWindowW(nullptr, wide(argv[2]).c_str());
        if (!dialog || !IsWindowVisible(dialog)) {
            std::puts("none");
            return 0;
        }
        std::wstring texts;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsWindowVisible(child))
                texts += textOf(child) + L"|";
        std::puts(utf8(texts).c_str());
        return 0;
    }
    s_form = FindWindowW(L"Rechenblatt.TForm", nullptr);
    if (!s_form) {
        std::puts("no window");
        return 1;
    }
    const std::string command = argv[1];
    if (command == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(s_form, nullptr), &info);
        std::puts(nameOf(info.hwndFocus).c_str());
        return 0;
    }
    if (command == "box") {
        // A visible message box of the program's process: "TITLE: TEXT".
        const HWND box = windowOfProgram(L"#32770");
        if (!box) {
            std::puts("none");
            return 0;
        }
        std::wstring text;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (lstrcmpiW(classOf(child).c_str(), L"Static") == 0 && !textOf(child).empty())
                text = textOf(child);
        std::puts((utf8(textOf(box)) + ": " + utf8(text)).c_str());
        return 0;
    }
    if (command == "hint") {
        // A visible hint of the program's: where it is.
        RECT r{};
        if (const HWND hint = windowOfProgram(L"tooltips_class32"); hint && GetWindowRect(hint, &r))
            std::printf("%ld %ld\n", r.left, r.top);
        else
            std::puts("none");
        return 0;
    }
    if (command == "window") {
        // The window's outer rectangle on the screen: left, top, right, bottom.
        RECT r{};
        GetWindowRect(s_form, &r);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (command == "boxcentre") {
        // The centre of a visible message box of the program's process.
        RECT r{};
        if (const HWND box = windowOfProgram(L"#32770"); box && GetWindowRect(box, &r))
            std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        else
            std::puts("none");
        return 0;
    }
    if (command == "close") {
        PostMessageW(s_form, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "loaded" && argc >= 3) {
        // Whether the program's process has loaded the library named.
        DWORD process = 0;
        GetWindowThreadProcessId(s_form, &process);
        const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
        const std::wstring wanted = wide(argv[2]);
        bool found = false;
        MODULEENTRY32W module{};
        module.dwSize = sizeof(module);
        for (BOOL more = Module32FirstW(modules, &module); more && !found;
             more = Module32NextW(modules, &module))
            found = lstrcmpiW(module.szModule, wanted.c_str()) == 0;
        CloseHandle(modules);
        std::puts(found ? "loaded" : "not loaded");
        return 0;
    }
    if (argc < 3)
        return 2;
    HWND target = control(argv[2]);
    if (!target) {
        std::puts("no such control");
        return 1;
    }
    if (command == "text") {
        std::puts(utf8(textOf(target)).c_str());
    } else if (command == "rect") {
        // The control's rectangle on the screen: left, top, width, height.
        RECT r{};
        GetWindowRect(target, &r);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else if (command == "where") {
        // The control's centre on the screen.
        RECT r{};
        GetWindowRect(target, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == "ask") {
        // A screen reader's first question to a control, sent and waited for.
        DWORD_PTR result = 0;
        const bool answered = SendMessageTimeoutW(target, WM_GETOBJECT, 0, OBJID_CLIENT,
                                                  SMTO_NORMAL, 5000, &result) != 0;
        std::puts(answered ? "answered" : "no answer");
    } else if (command == "automation") {
        // What a UI Automation client in another process reads of the control: its name and
        // its control type. (Wine's client reads no text pattern.)
        using NodeFromHandle = HRESULT(WINAPI *)(HWND, void **);
        using GetProperty = HRESULT(WINAPI *)(void *, int, VARIANT *);
        using NodeRelease = BOOL(WINAPI *)(void *);
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        const auto find = [core](const char *name) {
            return reinterpret_cast<void (*)()>(core ? GetProcAddress(core, name) : nullptr);
        };
        const auto fromHandle = reinterpret_cast<NodeFromHandle>(find("UiaNodeFromHandle"));
        const auto property = reinterpret_cast<GetProperty>(find("UiaGetPropertyValue"));
        const auto release = reinterpret_cast<NodeRelease>(find("UiaNodeRelease"));
        void *node = nullptr;
        if (!fromHandle || !property || !release || FAILED(fromHandle(target, &node)) || !node) {
            std::puts("no node");
            return 1;
        }
        std::string answer;
        for (const int id : {30005, 30003}) {
            VARIANT value{};
            if (!answer.empty())
                answer += '|';
            if (FAILED(property(node, id, &value)))
                answer += "(failed)";
            else if (value.vt == VT_BSTR)
                answer += utf8(value.bstrVal ? value.bstrVal : L"");
            else if (value.vt == VT_I4)
                answer += std::to_string(value.lVal);
            else if (value.vt == VT_BOOL)
                answer += value.boolVal ? "true" : "false";
            else
                answer += "(none)";
            VariantClear(&value);
        }
        release(node);
        std::puts(answer.c_str());
    } else if (command == "press") {
        // What an assistive technology's "press" does to a button.
        PostMessageW(target, BM_CLICK, 0, 0);
    } else if (command == "settext" && argc >= 4) {
        // An assistive technology's edit of the whole text.
        const std::wstring text = wide(argv[3]);
        SendMessageW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    } else if (command == "sendpress") {
        // A screen reader's press as UI Automation makes it: the button pushed in, then
        // clicked, each sent and waited for, a second at the most. Prints whether the program
        // answered in time.
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(target, BM_SETSTATE, TRUE, 0, SMTO_NORMAL, 1000, &result) &&
            SendMessageTimeoutW(target, BM_CLICK, 0, 0, SMTO_NORMAL, 1000, &result);
        std::puts(answered ? "answered" : "no answer");
    } else if (command == "sendtext" && argc >= 4) {
        // A screen reader's edit of the whole text, sent and waited for a second at the most.
        const std::wstring text = wide(argv[3]);
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                SMTO_NORMAL, 1000, &result) != 0;
        std::puts(answered ? "answered" : "no answer");
    } else if (command == "pushed") {
        const auto state = SendMessageW(target, BM_GETSTATE, 0, 0);
        std::puts((state & BST_PUSHED) != 0 ? "pushed" : "up");
    } else if (command == "selection") {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(target, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        std::printf("%lu %lu\n", start, end);
    } else if (command == "setfocus") {
        // Another thread's focus call, joined to the program's input as a helper joins it.
        const DWORD thread = GetWindowThreadProcessId(s_form, nullptr);
        AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
        SetFocus(target);
        AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    } else {
        return 2;
    }
    return 0;
}
