// A multi-line text column with coloured lines.
#pragma once

#include "vcl/control.h"
#include "vcl/core/graphics.h"
#include "vcl/core/spokenlines.h"
#include "vcl/core/sysutils.h"

#include <richedit.h>

#include <vector>

namespace vcl {

class TRichEditAutomation;

// Right-justified, word-wrapped, with a vertical scroll bar only while the text overflows and
// its selection hidden while it lacks the focus. Tab moves the focus on.
class TRichEdit : public TWinControl
{
public:
    explicit TRichEdit(TWinControl *parent);
    ~TRichEdit() override;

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

    // What a line means beyond its text, for who uses a screen reader: UI Automation reads it
    // with the line (Active Accessibility has the text as shown).
    TLineRemark LineRemark;
    // The text a screen reader is told: each line followed by what it means; Lines, when given,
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
    void HandleCreated() override;
    // A rich edit given a font by WM_SETFONT formats all its text anew: only the face and the
    // size change, so that the lines keep their colours.
    void ApplyNativeFont(HFONT Font) override;

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void giveUpAutomation();
    void pastePlainText();
    void followSystemColours();
    // The colour a line written in Colour is shown in, in the colours the column has now.
    COLORREF shownColour(TColor Colour) const;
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

    bool m_themeColours = false;   // the high-contrast theme's colours
    TColor m_color = clBlack;      // the colour set at the caret
    std::vector<TColor> m_written; // each line's colour as the program wrote it
    // Made at UI Automation's first question; what it last told of the selection and the text.
    TRichEditAutomation *m_automation = nullptr;
    CHARRANGE m_toldSelection{};
    LRESULT m_toldLength = 0;
};

} // namespace vcl
