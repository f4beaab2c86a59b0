// A text label; it takes no focus.
#include "vcl/label.h"

namespace vcl {

TNativeLabel::TNativeLabel(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TLabel::TLabel(TWinControl *parent) : TNativeLabel(parent) {}

void TLabel::SetText(const String &Text)
{
    setText(Text);
}

} // namespace vcl
