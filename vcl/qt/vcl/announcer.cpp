// What a form tells a screen reader's user of its own accord.
#include "vcl/announcer.h"

#include "vcl/accessiblefactory.h"

#include <QAccessibleWidget>

namespace vcl {

namespace {

// A notification, named by what it tells.
class TAnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit TAnnouncerAccessible(TAnnouncer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}
};

// While set, what a widget tells assistive technology of its own changes is not passed on.
void swallowAccessibilityUpdate(QAccessibleEvent * /*event*/) {}

} // namespace

TAnnouncer::TAnnouncer(QWidget *parent) : QWidget(parent)
{
    InstallAccessibleInterface<TAnnouncer, TAnnouncerAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::Announce(const QString &text)
{
    // Hidden and named without a word to assistive technology, then shown: a screen reader
    // speaks a notification as it appears, with its name.
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler(swallowAccessibilityUpdate);
    hide();
    setAccessibleName(text);
    QAccessible::installUpdateHandler(previous);
    show();
}

} // namespace vcl
