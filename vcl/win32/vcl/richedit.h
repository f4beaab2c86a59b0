// A multi-line text column with coloured lines.
#pragma once

#include "vcl/control.h"
#include "vcl/core/graphics.h"
#include "vcl/core/sysutils.h"

#include <vector>

namespace vcl {

// Right-justified, word-wrapped, with a vertical scroll bar only while the text overflows and
// its selection hidden while it lacks the focus. Tab moves the focus on.
class TRichEdit : public TWinControl
{
public:
    explicit TRichEdit(TWinControl *parent);

    // Empties the whole text and clears the modified flag.
    void Clear();
    // Colours the selection; with nothing selected, the text inserted next at the caret.
    void SetSelColor(TColor Color);
    // Appends Text and a line break at the end, in the colour last set at the caret; the caret
    // ends after it.
    void AddLine(const String &Text);
    void SetReadOnly(bool ReadOnly);
    // The whole text, lines separated by "\n".
    String Text() const;

    // What a line means beyond its text, for who uses a screen reader. The rich edit's own
    // provider gives UI Automation and Active Accessibility its text as shown.
    TLineRemark LineRemark;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A rich edit answers UI Automation itself, which reads no annotation: its name goes to it
    // by its own message (Windows 8 and later; older ones ignore it).
    void PublishAutomationName() override;

protected:
    void HandleCreated() override;
    // A rich edit given a font by WM_SETFONT formats all its text anew: only the face and the
    // size change, so that the lines keep their colours.
    void ApplyNativeFont(HFONT Font) override;

private:
    void pastePlainText();
    void followSystemColours();
    // The colour a line written in Colour is shown in, in the colours the column has now.
    COLORREF shownColour(TColor Colour) const;
    // Each line shown again in its colour, after the column's colours changed.
    void recolourLines();

    bool m_themeColours = false;   // the high-contrast theme's colours
    TColor m_color = clBlack;      // the colour set at the caret
    std::vector<TColor> m_written; // each line's colour as the program wrote it
};

} // namespace vcl
