// A form's screen: the layout scaled to the real font, and the window's place on the screen.
#include "vcl/formscreen.h"

#include "vcl/form.h"
#include "vcl/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace vcl {

namespace {

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

TFormScreen::TFormScreen(TNativeForm &form) : m_form(form)
{
    m_frameCheckTimer.setSingleShot(true);
    m_frameCheckTimer.setInterval(50);
    QObject::connect(&m_frameCheckTimer, &QTimer::timeout, &m_frameCheckTimer,
                     [this] { placeByFrame(); });
}

void TFormScreen::ScaleControls(double factor)
{
    m_scale = factor;
    // Point sizes already follow the screen's pixels per inch, which the form font's height
    // includes; what is left to scale them by is the font's own difference.
    const double dpi =
        m_form.logicalDpiY() > 0 ? m_form.logicalDpiY() : TFormDesign::DesignPixelsPerInch;
    const double pointFactor = factor * TFormDesign::DesignPixelsPerInch / dpi;
    const auto children = m_form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        const QRect g = control->geometry();
        control->setGeometry(scaled(g.x(), factor), scaled(g.y(), factor),
                             scaled(g.width(), factor), scaled(g.height(), factor));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont f = control->font();
            if (f.pixelSize() > 0)
                f.setPixelSize(scaled(f.pixelSize(), factor));
            else
                f.setPointSizeF(f.pointSizeF() * pointFactor);
            control->setFont(f);
        }
    }
    const QSize client = m_form.size();
    m_form.resize(scaled(client.width(), factor), scaled(client.height(), factor));
}

void TFormScreen::WindowEvent(QEvent *event)
{
    // Placed once more as soon as the window manager has framed the window.
    if (event->type() == QEvent::Expose && m_frameChecks == 0 && !m_frameCheckTimer.isActive())
        placeByFrame();
}

void TFormScreen::keepOnScreen()
{
    // The designed position is the frame's. Until the window manager has framed the window its
    // frame is not known, and the one the description's outer size was designed with stands in
    // for it; once it is known, the window is placed again by the real one.
    const QWindow *window = m_form.windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const bool framed = !frame.isNull();
    if (!m_designedPosition)
        m_designedPosition = m_form.pos();
    const QRect outer(*m_designedPosition,
                      m_form.size().grownBy(framed ? frame : TNativeForm::DesignFrame));
    const QScreen *onScreen = QGuiApplication::screenAt(outer.topLeft());
    if (!onScreen)
        onScreen = m_form.screen();
    if (!onScreen)
        return;
    const QPoint fitted = KeepOnScreen(outer, onScreen->availableGeometry());
    if (!framed) {
        if (m_form.pos() != fitted)
            m_form.move(fitted);
        return;
    }
    // Placed by the client area, which means the same to every window system once the frame
    // is known.
    const QPoint client = fitted + QPoint(frame.left(), frame.top());
    if (m_form.geometry().topLeft() != client)
        m_form.setGeometry(QRect(client, m_form.size()));
}

void TFormScreen::placeByFrame()
{
    // The window manager frames the window around the time it first shows it; until it has,
    // the frame is looked for again a little later, for a second at the most.
    if (m_form.windowHandle() && !m_form.windowHandle()->frameMargins().isNull()) {
        m_frameChecks = FrameCheckLimit;
        keepOnScreen();
    } else if (++m_frameChecks < FrameCheckLimit) {
        m_frameCheckTimer.start();
    }
}

} // namespace vcl
