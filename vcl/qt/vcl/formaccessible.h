// What an assistive technology sees of a form: a window, named by its caption.
#pragma once

#include <QAccessibleWidget>

namespace vcl {

class TForm;

// A form is a frame whose name is its caption, so that a screen reader's title command reads
// the caption, and opening the window announces it as a window.
class TFormAccessible : public QAccessibleWidget
{
public:
    explicit TFormAccessible(TForm *form);
    // Only a form that is a window of its own is one for assistive technology.
    static bool Accepts(const TForm *form);

    QString text(QAccessible::Text type) const override;
};

} // namespace vcl
