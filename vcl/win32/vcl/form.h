// A top-level form: its lifecycle, the description's setters and show; its rooms do the rest.
#pragma once

#include "vcl/control.h"
#include "vcl/core/design.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {

class TFormScreen;

// Derived forms build their controls from their description and then call Loaded(). The form
// keeps its window, its controls and what the description sets; its input, its hints and its
// screen each have a room of their own (TFormInput, TFormHints, TFormScreen).
//
// Before the keyboard focus moves from a control to another control of the form, the leaving
// control's exit event runs, once; the contract is the layer's focus rule (vcl/core/focusrule.h),
// the same on every platform. Tab and Shift+Tab, and presses of every mouse button (touch and
// pen arrive as such), are judged in the message loop before the system moves the focus; a
// move the form did not see coming (a program's or an assistive technology's SetFocus) is
// turned away as the other control is entered and then made the proper way. Whatever acts on a
// control as input (an assistive press of a button, an assistive edit of a field) moves the
// focus there first, by the same rule, and a refused move changes nothing.
class TForm : public TWinControl, public TFormDesign
{
public:
    explicit TForm(TWinControl *parent = nullptr);
    ~TForm() override;

    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const;

    // Gives Control the focus as the program asks for it: the exit event of the control that has
    // the focus runs first. Returns false when that event kept the focus where it was. Called
    // from an exit event, it decides where the focus ends and abandons the move that ran it.
    bool FocusControl(TWinControl *Control) { return m_input.FocusControl(Control); }
    // Before something acts on Control as the user's input would, the focus goes to Control as a
    // click would take it there. Returns whether Control then holds the focus.
    bool PrepareInput(TWinControl *Control) { return m_input.PrepareInput(Control); }
    // A click of Button by any input: the focus goes there first, as a press would take it,
    // and the click event runs only once it is there.
    void ClickButton(TButton *Button) { m_input.Click(Button); }
    // Input from outside (an assistive technology's, in this process or another) that would
    // first run an exit event is answered at once and done later, in the order it came, so
    // that a box the exit event opens never keeps its sender waiting.
    bool InputRunsExit(TWinControl *Control) const { return m_input.InputRunsExit(Control); }
    bool InputWaits() const { return m_input.InputWaits(); }
    void DeferInput(std::function<void()> Work) { m_input.DeferInput(std::move(Work)); }

    // What the description sets.
    void SetClientSize(int Width, int Height);
    void SetDesignedPosition(int Left, int Top);
    void SetFormFont(const String &Face, int Points);
    void SetCaption(const String &Caption);
    void SetTabOrder(std::initializer_list<TWinControl *> Controls);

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
    // Tells who uses a screen reader what has just come about (a result the program wrote,
    // say), politely, without moving the focus: a notification of UI Automation from the
    // focused control, where the system has them (Windows 10 1709 and later). Nothing happens
    // while no assistive technology has asked the window for its objects.
    void Announce(const String &Text);

protected:
    // Applies what the description cannot express: the hints and the accessible names.
    void Loaded();

private:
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

    static inline std::vector<TForm *> s_forms;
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
