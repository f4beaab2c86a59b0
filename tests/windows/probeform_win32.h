// What the layer's Win32 tests share: a small form with the kinds of controls the program uses,
// and a look at a context menu while it is open.
#pragma once

#include "support_win32.h"

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/richedit.h"

#include <windows.h>

#include <string>

namespace win32probe {

using namespace vcl;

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

// Whether a context menu was open when the timer looked, which then closes it, its items and
// where it was on the screen.
inline bool s_menuSeen = false;
inline std::wstring s_menuItems;
// The items of that menu that could not be chosen.
inline std::wstring s_menuGrayed;
inline RECT s_menuRect{};
// Where the control with the focus was while the menu was open.
inline RECT s_focusRect{};

inline void closeMenuSoon()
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

} // namespace win32probe
