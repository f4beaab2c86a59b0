// The simple message box and the error box.
#include "vcl/dialogs.h"

#include "vcl/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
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
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    // The window that was active before gets the keyboard back, as the owner of a box does,
    // whether or not the window manager would choose it.
    if (previous)
        previous->activateWindow();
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
