// The form's native part on Windows: its window, its controls and its message loop's judge.
#pragma once

#include "vcl/control.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {

class TFormScreen;

// Tab and Shift+Tab, and presses of every mouse button (touch and pen arrive as such), are
// judged in the message loop before the system moves the focus; a move the form did not see
// coming (a program's or an assistive technology's SetFocus) is turned away as the other
// control is entered and then made the proper way.
class TNativeForm : public TWinControl
{
public:
    ~TNativeForm() override;

    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const;
    // Input from outside (an assistive technology's, in this process or another) that would
    // first run an exit event is answered at once and done later, in the order it came, so
    // that a box the exit event opens never keeps its sender waiting.
    bool InputRunsExit(TWinControl *Control) const { return m_input.InputRunsExit(Control); }
    bool InputWaits() const { return m_input.InputWaits(); }
    void DeferInput(std::function<void()> Work) { m_input.DeferInput(std::move(Work)); }
    HFONT FormFont() const;
    // Shows the form as whoever started the program asked (minimised, maximised or normal).
    void Show(int ShowCommand);
    // The message loop hands the form every message before it is dispatched; returns true when
    // the form used it up.
    bool PreTranslateMessage(const MSG &Message) { return m_input.PreTranslateMessage(Message); }
    // Hands the message to every form that exists; returns true when one used it up.
    static bool PreTranslateForAll(const MSG &Message);
    // Used by the controls and the form's rooms.
    void AddControl(TWinControl *Control);
    bool FilterControlMessage(TWinControl *Control, UINT Message, WPARAM WParam, LPARAM LParam,
                              LRESULT &Result);
    // The control that holds the keyboard focus, as the form let it in.
    TWinControl *HeldControl() const { return m_input.HeldControl(); }
    // The control of this form that a native window belongs to, or nullptr.
    TWinControl *ControlOf(HWND handle) const;
    const std::vector<TWinControl *> &TabOrder() const { return m_tabOrder; }
    // An assistive technology asks the form or a control for its objects: the first time, every
    // control's name is given to the system, before the question is answered. A user without
    // assistive technology never has COM or the accessibility library loaded for it.
    void AccessibilityAsked();

protected:
    TNativeForm();

    static LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void makeFormFont();
    void pixelsPerInchChanged(int PixelsPerInch, const RECT &Suggested);
    // The frame's size at PixelsPerInch, for the layout as it would be there.
    SIZE sizeAt(int PixelsPerInch) const;
    void loadIcons();
    void createHandles();
    void orderWindows();
    void finishSetup();

    static inline std::vector<TNativeForm *> s_forms;
    std::vector<TWinControl *> m_controls; // owned, in the order the description made them
    std::vector<TWinControl *> m_tabOrder;
    TFormInput m_input{*this};
    TFormHints m_hints;
    std::unique_ptr<TFormScreen> m_screen;
    String m_fontFace = L"MS Sans Serif";
    int m_fontPoints = 8;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_designedLeft = CW_USEDEFAULT;
    int m_designedTop = CW_USEDEFAULT;
    bool m_shown = false;
    bool m_namesPublished = false;
    // The icons loaded for the monitor's pixels per inch (small and big), when they are the
    // program's own.
    HICON m_icons[2] = {};
};

} // namespace vcl
