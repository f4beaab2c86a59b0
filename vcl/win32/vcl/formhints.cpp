// A form's hints: the system's tooltip control, with the form's delays.
#include "vcl/formhints.h"

#include "vcl/control.h"
#include "vcl/core/design.h"

#include <commctrl.h>

namespace vcl {

void TFormHints::Add(HWND form, const std::vector<TWinControl *> &controls)
{
    for (TWinControl *control : controls) {
        if (control->Hint().empty())
            continue;
        if (!m_tooltip) {
            m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
            SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, TFormDesign::HintPause);
            SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, TFormDesign::HintHidePause);
            SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, TFormDesign::HintPause);
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = form;
        tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
        tool.lpszText = const_cast<wchar_t *>(control->Hint().c_str());
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

} // namespace vcl
