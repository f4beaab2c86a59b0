// The form's native part on Qt: its window, which judges the input its controls receive.
#pragma once

#include "vcl/control.h"
#include "vcl/core/sysutils.h"
#include "vcl/formhints.h"
#include "vcl/forminput.h"
#include "vcl/formscreen.h"

#include <QMargins>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace vcl {

class TAnnouncer;

// Presses, touches and keys are looked at by the form's filters on the window and on every
// control before the toolkit moves the focus.
class TNativeForm : public QWidget, public TObject, public TDesigned<TNativeForm>
{
    Q_OBJECT

public:
    // The window frame the description's outer size was designed with: a thin border and a
    // caption. It stands in for the real one until the window manager has framed the window.
    static constexpr QMargins DesignFrame{4, 23, 4, 4};
    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const { return m_screen.Scale(); }
    // Text an input method held pending has just been committed to a field. Input methods
    // that commit it themselves once more when told to stop composing (ibus engines do) send
    // it again a moment later, to whatever control has the focus by then; that echo is
    // dropped.
    void ExpectInputEcho(const QString &text) { m_input.ExpectInputEcho(text); }
    // How long after the commit an echo is looked for; the input method answers at once.
    static constexpr int InputEchoWindow = 500;
    // The control of this form that a widget belongs to (a rich edit's viewport belongs to it),
    // or nullptr.
    QWidget *ControlOf(QWidget *widget) const;

protected:
    explicit TNativeForm(QWidget *parent);
    ~TNativeForm() override;

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void childEvent(QChildEvent *event) override;

    TFormInput m_input{*this};
    TFormHints m_hints{*this};
    TFormScreen m_screen{*this};
    bool m_shown = false;
    std::optional<QPoint> m_designedPosition;
    TAnnouncer *m_announcer = nullptr;
};

} // namespace vcl
