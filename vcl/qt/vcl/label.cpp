// A text label; it takes no focus.
#include "vcl/label.h"

namespace vcl {

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

} // namespace vcl
