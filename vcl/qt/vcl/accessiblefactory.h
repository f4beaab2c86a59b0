// What assistive technology sees of every widget of one of the layer's classes.
#pragma once

#include <QAccessible>

namespace vcl {

// Makes Interface, made with the widget, what assistive technology sees of every Widget (of
// that class exactly: a derived class's widgets get it as the toolkit looks for their bases);
// where Interface has a static Accepts(Widget *), only of those it accepts. Called by the first
// Widget made; installs once.
template <class Widget, class Interface> void InstallAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className != QLatin1String(Widget::staticMetaObject.className()))
                    return nullptr;
                auto *widget = dynamic_cast<Widget *>(object);
                if (!widget)
                    return nullptr;
                if constexpr (requires { Interface::Accepts(widget); }) {
                    if (!Interface::Accepts(widget))
                        return nullptr;
                }
                return new Interface(widget);
            });
        return true;
    }();
    (void)installed;
}

} // namespace vcl
