// The application's native part on the page: none, since the page runs the program on its
// events and its manifest names the program to the desktop.
#pragma once

namespace vcl {

class TNativeApplication
{
protected:
    TNativeApplication() = default;
};

} // namespace vcl
