// What a control's native part is made of on Qt: a widget, with the description's setters.
#pragma once

#include "vcl/designed.h"

#include <QWidget>

namespace vcl {

// What a form's or a control's parent is.
using TWinControl = QWidget;

} // namespace vcl
