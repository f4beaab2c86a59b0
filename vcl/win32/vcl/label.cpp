// A text label; it takes no focus.
#include "vcl/label.h"

#include "vcl/form.h"

namespace vcl {

TLabel::TLabel(TWinControl *parent)
{
    CreateControl(parent->Form(), L"STATIC", SS_LEFT | SS_NOPREFIX, 0);
}

void TLabel::SetText(const String &Text)
{
    SetTextRaw(Text);
    if (HandleAllocated())
        fitText();
}

void TNativeLabel::HandleCreated()
{
    fitText();
}

void TNativeLabel::ApplyScale(double factor)
{
    TWinControl::ApplyScale(factor);
    if (HandleAllocated())
        fitText();
}

void TNativeLabel::fitText()
{
    // The label is as large as its text in its font.
    const String text = Text();
    HDC dc = GetDC(m_handle);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(m_handle, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_handle, dc);
    SetWindowPos(m_handle, nullptr, 0, 0, size.cx, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace vcl
