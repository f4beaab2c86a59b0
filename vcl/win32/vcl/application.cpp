// The application object and its title.
#include "vcl/application.h"

#include "vcl/form.h"

#include <windows.h>

#include <commctrl.h>

namespace vcl {

namespace {

// A portable program runs from wherever it was saved, a downloads folder among them: a library
// that someone put beside it must never be loaded in place of the system's. Windows searches
// the program's own folder first for every library that is not one of its known ones.
void restrictLibrarySearch()
{
    using SetDirectories = BOOL(WINAPI *)(DWORD);
    // Looked up, since a Windows 7 without its update KB2533623 lacks it.
    const auto setDirectories = reinterpret_cast<SetDirectories>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDirectories)
        setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

HMODULE LoadSystemLibrary(const wchar_t *Name)
{
    // By its full path in the system folder, which no search order can lead elsewhere.
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((String(folder, length) + L"\\" + Name).c_str());
}

TApplication::TApplication(int & /*argc*/, char ** /*argv*/)
{
    restrictLibrarySearch();
    s_instance = this;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The rich edit control's window class.
    LoadSystemLibrary(L"Msftedit.dll");
}

TApplication::~TApplication()
{
    DestroyForms();
    s_instance = nullptr;
}

void TApplication::Initialize()
{
    // The system's own texts are in the language Windows runs in; the layer's own are German.
}

void TApplication::SetDesktopId(const String & /*Id*/)
{
    // Windows groups a program's taskbar buttons by the executable's path unless it is given an
    // id, which suits a portable program that may be run from anywhere; setting one would load
    // the shell's libraries before the window can show.
}

int TApplication::Run()
{
    if (!MainForm())
        return 0;
    // Honours a minimised or maximised start that whoever launched the program asked for.
    MainForm()->Show(SW_SHOWDEFAULT);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        handleMessage(message);
    return static_cast<int>(message.wParam);
}

void TNativeApplication::ProcessMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the message loop, which ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        handleMessage(message);
    }
}

void TNativeApplication::handleMessage(const MSG &message)
{
    if (TForm::PreTranslateForAll(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

String TitleFromFileName(const String &FileName)
{
    return TitleText(
        FileName, [](wchar_t c) { return c == L'\\' || c == L'/'; },
        [](String text) {
            CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
            return text;
        });
}

String ApplicationTitle()
{
    static const String title = [] {
        String path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(path.size() * 2);
        }
        return TitleFromFileName(path);
    }();
    return title;
}

} // namespace vcl
