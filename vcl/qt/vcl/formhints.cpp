// A form's hints: shown where the pointer rests, with the form's delays.
#include "vcl/formhints.h"

#include "vcl/form.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace vcl {

TFormHints::TFormHints(TNativeForm &form) : m_form(form)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(TFormDesign::HintPause);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { show(); });
}

void TFormHints::WindowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton)
            track(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::Enter: {
        // A pointer that jumps into the window may bring no move at all, just its position.
        const auto *enter = static_cast<QEnterEvent *>(event);
        track(enter->position().toPoint(), enter->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
    case QEvent::Leave:
        Hide();
        break;
    default:
        break;
    }
}

void TFormHints::track(QPoint pos, QPoint globalPos)
{
    QWidget *control = m_form.ControlOf(m_form.childAt(pos));
    if (control && control->toolTip().isEmpty())
        control = nullptr;
    if (control != m_control) {
        Hide();
        m_control = control;
    }
    if (!control || m_shown)
        return;
    // Every move restarts the wait: a hint comes once the mouse rests, where it rests.
    m_pos = globalPos;
    m_timer.start();
}

void TFormHints::Hide()
{
    m_timer.stop();
    if (m_shown)
        QToolTip::hideText();
    m_shown = false;
    m_control = nullptr;
}

void TFormHints::show()
{
    if (!m_control || !m_control->isVisible() || !m_form.isActiveWindow())
        return;
    // The position comes from the pointer's own events: on Wayland the toolkit learns the
    // global cursor position only from presses.
    QToolTip::showText(m_pos, m_control->toolTip(), m_control, QRect(), TFormDesign::HintHidePause);
    m_shown = true;
}

} // namespace vcl
