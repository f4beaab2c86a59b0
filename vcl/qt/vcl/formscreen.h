// A form's screen: the layout scaled to the real font, and the window's place on the screen.
#pragma once

#include <QPoint>
#include <QTimer>

#include <optional>

class QEvent;

namespace vcl {

class TNativeForm;

// Scales the description's layout by the form font's real height, places the window at its
// designed position on the screen there, and places it again by its real frame once the window
// manager has framed it.
class TFormScreen
{
public:
    explicit TFormScreen(TNativeForm &form);

    // The factor by which the layout was scaled (1 when it is as designed).
    double Scale() const { return m_scale; }
    // Scales the positions, the sizes and the controls' own fonts.
    void ScaleControls(double factor);
    // The form is first shown: placed on the screen.
    void Shown() { keepOnScreen(); }
    // What the form's window receives: it is placed again once it has its frame.
    void WindowEvent(QEvent *event);

private:
    void keepOnScreen();
    void placeByFrame();

    TNativeForm &m_form;
    // Where the description places the window's frame, and how often the frame the window
    // manager gives the window has been looked for.
    std::optional<QPoint> m_designedPosition;
    static constexpr int FrameCheckLimit = 20;
    int m_frameChecks = 0;
    QTimer m_frameCheckTimer;
    double m_scale = 1.0;
};

} // namespace vcl
