// A push button.
#include "vcl/button.h"

#include "vcl/application.h"

#include <QKeyEvent>

namespace vcl {

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this,
            [this] { CallHandler([this] { emit OnClick(this); }); });
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // A focused button is pressed by Enter as well as by Space.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl
