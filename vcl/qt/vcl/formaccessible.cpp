// What an assistive technology sees of a form: a window, named by its caption.
#include "vcl/formaccessible.h"

#include "vcl/form.h"

namespace vcl {

namespace {

QAccessibleInterface *formFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(TForm::staticMetaObject.className()))
        return nullptr;
    auto *form = qobject_cast<TForm *>(object);
    return form && form->isWindow() ? new TFormAccessible(form) : nullptr;
}

} // namespace

TFormAccessible::TFormAccessible(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

QString TFormAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name)
        return widget()->windowTitle();
    return QAccessibleWidget::text(type);
}

void InstallFormAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vcl
