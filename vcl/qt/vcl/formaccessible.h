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

    QString text(QAccessible::Text type) const override;
};

// Makes TFormAccessible the interface of every TForm; the first form made calls it.
void InstallFormAccessibility();

} // namespace vcl
