// The platform's text type, the one declaration the core takes from a platform.
#pragma once

#include <string>

namespace vcl {

// The text of a control or a message, in UTF-16 as the browser keeps it.
using String = std::u16string;

} // namespace vcl
