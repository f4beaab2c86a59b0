// The simple message box and the error box.
#include "vcl/core/dialogs.h"

#include "vcl/application.h"
#include "vcl/core/texts.h"
#include "vcl/form.h"
#include "vcl/screen.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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
        return w->isVisible() && dynamic_cast<const TForm *>(w);
    });
    return form != windows.cend() ? *form : nullptr;
}

// A box centred on the screen that shows the program's window, not the one the pointer is on:
// on a projector beside a laptop, the class must see the box where it sees the window.
class CentredBox : public QMessageBox
{
public:
    CentredBox(Icon icon, const QString &text, QWidget *owner)
        : QMessageBox(icon, ApplicationTitle(), text, QMessageBox::Ok), m_owner(owner)
    {}

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box has its final size once the message box has laid itself out, and is not on
        // the screen yet.
        QMessageBox::showEvent(event);
        QScreen *screen = m_owner ? m_owner->screen() : nullptr;
        if (!screen)
            return;
        move(CentreOnScreen(frameGeometry().size(), screen->availableGeometry()));
    }

private:
    QPointer<QWidget> m_owner;
};

void runBox(QMessageBox::Icon icon, const QString &text)
{
    const QPointer<QWidget> previous = boxOwner();
    // No parent, and application modality: every window of the program is kept from taking
    // input while the box is open.
    CentredBox box(icon, text, previous);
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

} // namespace vcl
