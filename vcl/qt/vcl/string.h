// The platform's text type, the one declaration the core takes from a platform.
#pragma once

#include <QString>

namespace vcl {

// The text of a control or a message.
using String = QString;

} // namespace vcl
