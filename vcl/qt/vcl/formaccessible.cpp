// What an assistive technology sees of a form: a window, named by its caption.
#include "vcl/formaccessible.h"

#include "vcl/form.h"

namespace vcl {

TFormAccessible::TFormAccessible(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

bool TFormAccessible::Accepts(const TForm *form)
{
    return form->isWindow();
}

QString TFormAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name)
        return widget()->windowTitle();
    return QAccessibleWidget::text(type);
}

} // namespace vcl
