// The simple message box and the error box.
#include "vcl/dialogs.h"

#include "vcl/application.h"

#include <QMessageBox>
#include <QPushButton>

namespace vcl {

namespace {

void runBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box centres itself on the screen, and application modality keeps every
    // window of the program from taking input while it is open.
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace

void ShowMessage(const QString &Msg)
{
    runBox(QMessageBox::NoIcon, Msg);
}

void ShowException(const QString &Message)
{
    runBox(QMessageBox::Critical, MessageWithFullStop(Message));
}

QString MessageWithFullStop(const QString &Message)
{
    if (!Message.isEmpty() && Message.back().unicode() > u'.')
        return Message + u'.';
    return Message;
}

} // namespace vcl
