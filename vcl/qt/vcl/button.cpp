// A push button.
#include "vcl/button.h"

#include "vcl/application.h"
#include "vcl/core/handler.h"
#include "vcl/form.h"

#include <QKeyEvent>

namespace vcl {

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto *form = qobject_cast<TForm *>(window()))
            form->ClickButton(this);
        else
            CallHandler([this] { DoClick(); });
    });
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // A focused button is pressed by Enter as well as by Space; the keypad's Enter is the same
    // key to the user.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl
