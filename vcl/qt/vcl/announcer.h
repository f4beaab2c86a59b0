// What a form tells a screen reader's user of its own accord.
#pragma once

#include <QWidget>

namespace vcl {

// A notification with no place on the screen: each Announce shows it anew with its text, which
// a screen reader then speaks, without the focus moving. Nothing of it is seen, and it takes no
// input.
class TAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget *parent);

    void Announce(const QString &text);
};

} // namespace vcl
