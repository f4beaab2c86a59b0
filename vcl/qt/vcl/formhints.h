// A form's hints: shown where the pointer rests, with the form's delays.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QEvent;

namespace vcl {

class TNativeForm;

// Shows a control's hint once the pointer has rested on it for the designed pause, where it
// rests, and hides it after the designed time or at a key, a press, a touch or when the pointer
// leaves. The form shows hints itself: the toolkit's own are suppressed.
class TFormHints
{
public:
    explicit TFormHints(TNativeForm &form);

    // What the form's window receives, before anything else looks at it.
    void WindowEvent(QEvent *event);
    void Hide();

private:
    void track(QPoint pos, QPoint globalPos);
    void show();

    TNativeForm &m_form;
    QTimer m_timer;
    QPointer<QWidget> m_control;
    QPoint m_pos;
    bool m_shown = false;
};

} // namespace vcl
