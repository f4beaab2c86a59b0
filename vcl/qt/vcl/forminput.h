// A form's input: the toolkit's events that can move the focus, turned into the core's calls.
#pragma once

#include "vcl/button.h"
#include "vcl/core/forminputbase.h"
#include "vcl/edit.h"

#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace vcl {

class TNativeForm;

// Everything that enters the focus rule on the toolkit enters here: the window's presses,
// touches and pointer moves, Tab and Shift+Tab, a control's focus events (which also carry the
// focus set from anywhere else: an assistive technology, another part of the program), and the
// program's and assistive technology's requests. It also drops the echo with which some input
// methods commit text a second time.
class TFormInput : public TFormInputBase<QWidget, TEdit, TButton>
{
public:
    explicit TFormInput(TNativeForm &form);
    TFormInput(const TFormInput &) = delete;
    TFormInput &operator=(const TFormInput &) = delete;

    // The program's and assistive technology's requests, for the control Control is part of.
    bool FocusControl(QWidget *Control);
    bool PrepareInput(QWidget *Control);
    void ExpectInputEcho(const QString &text);

    // The mouse events the platform makes of a touch whose move was refused.
    bool SwallowsTouchMouse(const QEvent *event) const;
    // What the form's window receives; true when the event is used up.
    bool FilterWindowInput(QEvent *event);
    // What a control (or a part of one) receives; true when the event is used up.
    bool FilterControlEvent(QWidget *widget, QWidget *control, QEvent *event);
    // Tab or Shift+Tab, which toolkitMove carries out; returns whether the key was used.
    bool TabMove(const std::function<bool()> &toolkitMove);
    // A control goes away.
    void Forget(const QObject *control) { m_core.Input(TInput::Gone, control); }

private:
    Control FocusedControl() const override;
    bool IsLive(Control control) const override;
    Control FirstInTabOrder() const override;
    void SetNativeFocus(Control control, TFocusCause cause) override;
    bool MoveByTab(Control target, bool backward) override;
    void ReturnNativeFocus(Control control) override;
    void MoveLater() override;
    void TellFocus(Control control) override;

    Control pressTargetAt(QPoint pos) const;
    bool filterControlFocus(QWidget *control, QEvent *event);
    bool isInputEcho(QEvent *event);

    TNativeForm &m_form;
    // The toolkit's own move of the Tab being judged.
    const std::function<bool()> *m_tabMove = nullptr;
    // The move that was turned away is made once the toolkit is done with its own.
    QTimer m_turnedAwayTimer;
    // The text an input method may send once more, until the timer runs out.
    QString m_inputEcho;
    QTimer m_inputEchoTimer;
};

} // namespace vcl
