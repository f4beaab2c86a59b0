// A top-level form: it owns the rules for focus moves, exit events, hints and scaling.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "vcl/core/design.h"
#include "vcl/core/formcore.h"

#include <optional>

class QFocusEvent;

namespace vcl {

// What a form's or a control's parent is.
using TWinControl = QWidget;

// Derived forms build their controls from their description and then call Loaded().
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
class TForm : public QWidget, public TFormDesign, private TFormCore::Platform
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;
    // The window frame the description's outer size was designed with: a thin border and a
    // caption. It stands in for the real one until the window manager has framed the window.
    static constexpr QMargins DesignFrame{4, 23, 4, 4};

    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const { return m_scale; }

    // Gives Control the focus as the program asks for it: the exit event of the control that has
    // the focus runs first. Returns false when that event kept the focus where it was. Called
    // from an exit event, it decides where the focus ends and abandons the move that ran it.
    bool FocusControl(QWidget *Control);

    // Before something acts on Control as the user's input would (an assistive technology's
    // press or edit), the focus goes to Control as a click would take it there. Returns whether
    // Control then holds the focus; when not, the action must change nothing.
    bool PrepareInput(QWidget *Control);

    // Text an input method held pending has just been committed to a field. Input methods
    // that commit it themselves once more when told to stop composing (ibus engines do) send
    // it again a moment later, to whatever control has the focus by then; that echo is
    // dropped.
    void ExpectInputEcho(const QString &text);
    // How long after the commit an echo is looked for; the input method answers at once.
    static constexpr int InputEchoWindow = 500;

protected:
    // Applies what the description cannot express: the position, scaling and hints.
    void Loaded();

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    // What the form's core asks of the toolkit.
    using Control = TFormCore::Control;
    Control FocusedControl() const override;
    bool HasExit(Control control) const override;
    bool IsLive(Control control) const override;
    Control FirstInTabOrder() const override;
    bool RunExit(Control field) override;
    void SetNativeFocus(Control control, TFocusCause cause) override;
    void ReturnNativeFocus(Control control) override;
    void MoveLater() override;
    void TellFocus(Control control) override;

    Control pressTargetAt(QPoint pos) const;
    bool filterWindowInput(QEvent *event);
    bool filterControlFocus(QWidget *control, QEvent *event);
    bool isInputEcho(QEvent *event);
    QWidget *focusTargetAt(QPoint pos) const;
    void scaleControls(double factor);
    void keepOnScreen();
    void placeByFrame();
    void trackHint(QPoint pos, QPoint globalPos);
    void hideHint();
    void showHint();

    static QWidget *widgetOf(Control control);

    TFormCore m_core{*this};
    // The move that was turned away is made once the toolkit is done with its own.
    QTimer m_turnedAwayTimer;
    // The text an input method may send once more, until the timer runs out.
    QString m_inputEcho;
    QTimer m_inputEchoTimer;
    bool m_shown = false;
    // Where the description places the window's frame, and how often the frame the window
    // manager gives the window has been looked for.
    std::optional<QPoint> m_designedPosition;
    static constexpr int FrameCheckLimit = 20;
    int m_frameChecks = 0;
    QTimer m_frameCheckTimer;
    double m_scale = 1.0;

    QTimer m_hintTimer;
    QPointer<QWidget> m_hintControl;
    QPoint m_hintPos;
    bool m_hintShown = false;
};

} // namespace vcl
