// Watches for modal message boxes and closes each the way a user would.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // Where the box stood on the screen, frame included.
    QRect frame;
};

// While it lives, every message box that becomes the active modal widget is recorded and closed
// by a key press (Enter or Esc) or a click on its OK button.
class BoxWatcher : public QObject
{
    Q_OBJECT

public:
    enum class Close { Enter, Escape, ClickOk };

    explicit BoxWatcher(Close how = Close::Enter, QObject *parent = nullptr);

    // How the next box is closed; may be changed between boxes.
    Close how;
    QList<SeenBox> boxes;
    // The most boxes that were open at the same time.
    int mostOpen = 0;

private:
    void poll();

    QTimer m_timer;
    QMessageBox *m_closing = nullptr;
};
