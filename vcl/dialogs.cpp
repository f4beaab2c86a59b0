// The simple message box and the error box.
#include "vcl/dialogs.h"

#include "vcl/application.h"
#include "vcl/form.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vcl {

namespace {

// A window manager may offer to minimise a box although the box asks for no such button. A
// minimised modal box would leave the window visible but dead, with nothing to say why, so the
// box comes straight back.
class KeepBoxShown : public QObject
{
public:
    explicit KeepBoxShown(QWidget *box) : m_box(box)
    {
        m_restore.setSingleShot(true);
        m_restore.setInterval(0);
        connect(&m_restore, &QTimer::timeout, this, &KeepBoxShown::restore);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange &&
            (m_box->windowState() & Qt::WindowMinimized))
            m_restore.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void restore()
    {
        m_box->setWindowState(m_box->windowState() & ~Qt::WindowMinimized);
        m_box->show();
        m_box->raise();
        m_box->activateWindow();
    }

    QWidget *m_box;
    QTimer m_restore;
};

// The window a box belongs to: the active one, or, while the activation of a window is still
// on its way (right after another box closed), the program's form.
QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    const auto form = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && qobject_cast<const TForm *>(w);
    });
    return form != windows.cend() ? *form : nullptr;
}

void runBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box centres itself on the screen, and application modality keeps every
    // window of the program from taking input while it is open.
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Just the word: some styles put an icon on a dialog's buttons.
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    // Lives as long as the box is open.
    // cppcheck-suppress unreadVariable
    const KeepBoxShown keepShown(&box);
    const QPointer<QWidget> previous = boxOwner();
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
