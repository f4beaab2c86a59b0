// A top-level form: it owns the rules for focus moves, exit events, hints and scaling.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vcl {

// Derived forms build their controls from their description and then call Loaded().
//
// Before the keyboard focus moves from a control to another control of the form, by Tab,
// Shift+Tab or a mouse press, the leaving control's exit event runs. If the event handler sets
// the focus itself, the move is abandoned: the other control is never entered, and the mouse
// press that started the move does nothing else.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // The designed text height of the form's font; layouts are scaled by the real one over it.
    static constexpr int DesignTextHeight = 13;
    // Delays of a hint: shown after the mouse rests this long on a control, hidden after.
    static constexpr int HintPause = 500;
    static constexpr int HintHidePause = 2500;

    // The factor by which the layout was scaled to fit the real font (1 when it is as designed).
    double ScaleFactor() const { return m_scale; }

    // A control calls this when the program gives it the focus.
    void FocusSetByProgram();

protected:
    // Applies what the description cannot express: the position, scaling and hints.
    void Loaded();

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool exitControl(QWidget *leaving);
    bool filterWindowMouse(QEvent *event);
    bool filterHint(QWidget *control, QEvent *event);
    QWidget *focusTargetAt(QPoint pos) const;
    void scaleControls(double factor);
    void showHint();

    QWidget *m_exiting = nullptr;
    bool m_focusSetDuringExit = false;
    bool m_swallowRelease = false;
    bool m_shown = false;
    double m_scale = 1.0;

    QTimer m_hintTimer;
    QPointer<QWidget> m_hintControl;
};

} // namespace vcl
