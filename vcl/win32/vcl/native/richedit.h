// The column's native part on Windows: a rich edit that keeps each line's colour through a
// change of the system's colours, and answers UI Automation with what each line means.
#pragma once

#include "vcl/control.h"
#include "vcl/core/graphics.h"
#include "vcl/core/spokenlines.h"

#include <richedit.h>

#include <vector>

namespace vcl {

class TRichEditAutomation;

class TNativeRichEdit : public TWinControl
{
public:
    ~TNativeRichEdit() override;

    // The text a screen reader is told: each line followed by what it means (UI Automation
    // reads it with the line; Active Accessibility has the text as shown); Lines, when given,
    // learns where each line stands.
    String Spoken(TSpokenLines *Lines) const;
    bool ReadOnly() const;
    // The colour line Line is shown in now.
    COLORREF ShownLineColour(int Line) const;
    // The height of a line of text, in pixels.
    int LineHeight() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A rich edit answers UI Automation itself, which reads no annotation: its name goes to it
    // by its own message (Windows 8 and later; older ones ignore it).
    void PublishAutomationName() override;

protected:
    TNativeRichEdit() = default;

    void HandleCreated() override;
    // A rich edit given a font by WM_SETFONT formats all its text anew: only the face and the
    // size change, so that the lines keep their colours.
    void ApplyNativeFont(HFONT Font) override;
    // The colour a line written in Colour is shown in, in the colours the column has now.
    COLORREF shownColour(TColor Colour) const;

    TColor m_color = clBlack;      // the colour set at the caret
    std::vector<TColor> m_written; // each line's colour as the program wrote it

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void giveUpAutomation();
    void pastePlainText();
    void followSystemColours();
    // Each line shown again in its colour, after the column's colours changed.
    void recolourLines();
    // After a message: tells UI Automation's listeners where the caret or the text moved.
    // Whether the text and the selection changed since they were last noted; notes them.
    struct TChanges
    {
        bool text;
        bool selection;
    };
    TChanges noteChanges();
    // Tells who listens what changed since it was last noted.
    void tellChanges();

    bool m_themeColours = false; // the high-contrast theme's colours
    // Made at UI Automation's first question; what it last told of the selection and the text.
    TRichEditAutomation *m_automation = nullptr;
    CHARRANGE m_toldSelection{};
    LRESULT m_toldLength = 0;
};

} // namespace vcl
