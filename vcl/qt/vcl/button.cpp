// A push button.
#include "vcl/button.h"

#include "vcl/application.h"
#include "vcl/core/handler.h"
#include "vcl/form.h"

#include <QKeyEvent>

namespace vcl {

TNativeButton::TNativeButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

TButton::TButton(TWinControl *parent) : TNativeButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TButton::SetText(const String &Text)
{
    setText(Text);
}

void TButton::Click()
{
    if (auto *form = dynamic_cast<TForm *>(window()))
        form->ClickButton(this);
    else
        CallHandler([this] { DoClick(); });
}

void TNativeButton::keyPressEvent(QKeyEvent *event)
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
