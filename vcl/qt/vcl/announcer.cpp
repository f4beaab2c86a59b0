// What a form tells a screen reader's user of its own accord.
#include "vcl/announcer.h"

#include <QAccessibleWidget>

namespace vcl {

namespace {

QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(TAnnouncer::staticMetaObject.className()))
        return nullptr;
    auto *announcer = qobject_cast<TAnnouncer *>(object);
    return announcer ? new QAccessibleWidget(announcer, QAccessible::Notification) : nullptr;
}

// While set, what a widget tells assistive technology of its own changes is not passed on.
void swallowAccessibilityUpdate(QAccessibleEvent * /*event*/) {}

} // namespace

TAnnouncer::TAnnouncer(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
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
