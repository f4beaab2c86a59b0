// The application object, its title, and the boundary around every event handler.
#include "vcl/application.h"

#include "vcl/form.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shobjidl.h>

namespace vcl {

TApplication::TApplication(int & /*argc*/, char ** /*argv*/)
{
    s_instance = this;
    // The system's annotations of accessible names need COM on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The rich edit control's window class.
    LoadLibraryW(L"Msftedit.dll");
}

TApplication::~TApplication()
{
    m_forms.clear();
    CoUninitialize();
    s_instance = nullptr;
}

void TApplication::SetDesktopId(const String &Id)
{
    SetCurrentProcessExplicitAppUserModelID(Id.c_str());
}

void TApplication::addForm(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.push_back(std::move(form));
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    // Honours a minimised or maximised start that whoever launched the program asked for.
    m_mainForm->Show(SW_SHOWDEFAULT);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        handleMessage(message);
    return static_cast<int>(message.wParam);
}

void TApplication::ProcessMessages()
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

void TApplication::handleMessage(const MSG &message)
{
    if (TForm::PreTranslateForAll(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

String TitleFromFileName(const String &FileName)
{
    String name = FileName.substr(FileName.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    if (name.size() > 1)
        CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return name;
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
