// What the form compiler sets on every control, on Qt's widgets.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace vcl {

// The font a description names: its face, at its size in points.
QFont DesignedFont(const QString &Face, int Points);

// The description's setters of every control. Control is the control's class, a QWidget
// derived from this.
template <class Control> class TDesigned
{
public:
    void SetName(const QString &Name) { widget()->setObjectName(Name); }
    void SetFont(const QString &Face, int Points) { widget()->setFont(DesignedFont(Face, Points)); }
    void SetBounds(int Left, int Top, int Width, int Height)
    {
        widget()->setGeometry(Left, Top, Width, Height);
    }
    // The hint the form shows after a pause (see TFormHints).
    void SetHint(const QString &Hint) { widget()->setToolTip(Hint); }
    void SetAccessibleName(const QString &Name) { widget()->setAccessibleName(Name); }

private:
    QWidget *widget() { return static_cast<Control *>(this); }
};

} // namespace vcl
