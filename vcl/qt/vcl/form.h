// A top-level form: its lifecycle, the description's setters and show; its rooms do the rest.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QWidget>

#include <initializer_list>
#include <optional>

#include "vcl/core/design.h"
#include "vcl/core/sysutils.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"
#include "vcl/formscreen.h"

namespace vcl {

class TAnnouncer;

// What a form's or a control's parent is.
using TWinControl = QWidget;

// Derived forms build their controls from their description and then call Loaded(). The form
// keeps its window and its controls; its input, its hints and its screen each have a room of
// their own (TFormInput, TFormHints, TFormScreen).
//
// Before the keyboard focus moves from a control to another control of the form, the leaving
// control's exit event runs, once. Text an input method still holds pending in the leaving
// control is committed to it first, so the event sees what the user typed.
//
// The contract of the exit event: if its handler sets the focus itself (FocusControl, or a
// field's SetFocus), the move is abandoned. The focus ends where the handler put it: back in
// its own control, which keeps it, or in a third control, which is entered without a second
// exit event. The control the move was heading for is never entered, and the input that
// started the move does nothing else. Focus changes the toolkit makes on its own while the
// handler runs, such as a message box taking the focus and giving it back, are no such call.
//
// This holds whatever moves the focus: Tab and Shift+Tab, a press of any mouse button, a touch
// or a pen, the program, and an assistive technology. Presses and keys are judged before the
// toolkit moves the focus; a move the form did not see coming is turned away as the other
// control is entered, before any input reaches it, and then made the proper way. Whatever acts
// on a control as input (an assistive press of a button, an assistive edit of a field) acts as
// the user would: the focus goes there first, by this rule, and a refused move changes nothing.
class TForm : public QWidget, public TObject, public TFormDesign
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;
    // The window frame the description's outer size was designed with: a thin border and a
    // caption. It stands in for the real one until the window manager has framed the window.
    static constexpr QMargins DesignFrame{4, 23, 4, 4};

    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const { return m_screen.Scale(); }

    // Gives Control the focus as the program asks for it: the exit event of the control that has
    // the focus runs first. Returns false when that event kept the focus where it was. Called
    // from an exit event, it decides where the focus ends and abandons the move that ran it.
    bool FocusControl(QWidget *Control) { return m_input.FocusControl(Control); }

    // Before something acts on Control as the user's input would (an assistive technology's
    // press or edit), the focus goes to Control as a click would take it there. Returns whether
    // Control then holds the focus; when not, the action must change nothing.
    bool PrepareInput(QWidget *Control) { return m_input.PrepareInput(Control); }
    // A click of Button by any input: the focus goes there first, as a press would take it,
    // and the click event runs only once it is there.
    void ClickButton(TButton *Button) { m_input.Click(Button); }

    // Text an input method held pending has just been committed to a field. Input methods
    // that commit it themselves once more when told to stop composing (ibus engines do) send
    // it again a moment later, to whatever control has the focus by then; that echo is
    // dropped.
    void ExpectInputEcho(const QString &text) { m_input.ExpectInputEcho(text); }
    // How long after the commit an echo is looked for; the input method answers at once.
    static constexpr int InputEchoWindow = 500;

    // What the description sets.
    void SetName(const QString &Name) { setObjectName(Name); }
    void SetClientSize(int Width, int Height) { resize(Width, Height); }
    void SetDesignedPosition(int Left, int Top) { m_designedPosition = QPoint(Left, Top); }
    void SetFormFont(const QString &Face, int Points);
    void SetCaption(const QString &Caption) { setWindowTitle(Caption); }
    void SetTabOrder(std::initializer_list<QWidget *> Controls);

    // Tells who uses a screen reader what has just come about (a result the program wrote,
    // say), without moving the focus: it is heard once, as part of what the focused control
    // says, and changes nothing seen.
    void Announce(const String &Text);

    // The control of this form that a widget belongs to (a rich edit's viewport belongs to it),
    // or nullptr.
    QWidget *ControlOf(QWidget *widget) const;

protected:
    // Applies what the description cannot express: the position, scaling and hints.
    void Loaded();

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    TFormInput m_input{*this};
    TFormHints m_hints{*this};
    TFormScreen m_screen{*this};
    bool m_shown = false;
    std::optional<QPoint> m_designedPosition;
    TAnnouncer *m_announcer = nullptr;
};

} // namespace vcl
