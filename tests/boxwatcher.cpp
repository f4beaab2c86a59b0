// Watches for modal message boxes and closes each the way a user would.
#include "boxwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

BoxWatcher::BoxWatcher(Close how, QObject *parent) : QObject(parent), how(how)
{
    // The timer fires inside the nested event loop that a modal box runs.
    connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::poll);
    m_timer.start(5);
}

void BoxWatcher::poll()
{
    int open = 0;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (qobject_cast<QMessageBox *>(w) && w->isVisible())
            ++open;
    }
    mostOpen = std::max(mostOpen, open);

    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == m_closing)
        return;
    m_closing = box;

    SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, box->frameGeometry()};
    const auto buttons = box->buttons();
    for (QAbstractButton *b : buttons)
        seen.buttons << b->text();
    boxes << seen;

    // While the button whose press opened the box is still held, the window it was pressed in
    // keeps the pointer, so a click cannot reach OK: the watcher uses the keyboard then.
    const Close close = how == Close::ClickOk && QGuiApplication::mouseButtons() != Qt::NoButton
                            ? Close::Enter
                            : how;
    switch (close) {
    case Close::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Close::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Close::ClickOk:
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        break;
    }
    m_closing = nullptr;
}
