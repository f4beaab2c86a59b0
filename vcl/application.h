// The application object and its title.
#pragma once

#include "vcl/core/applicationbase.h"
#include "vcl/core/sysutils.h"
#include "vcl/native/application.h"

namespace vcl {

class TForm;

// The program's application: creates the forms, shows the first one and runs the program on
// its input until the main form is closed. The platform's native part
// (vcl/native/application.h) is what runs it there.
class TApplication : public TNativeApplication, public TApplicationBase<TForm>
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();

    // From now on the platform's own texts (its context menus, the names of the actions it
    // offers an assistive technology) are German, whatever the locale; where the platform has
    // none of its own to load, there is nothing to do.
    void Initialize();
    // The name the desktop knows the program by, where the desktop asks for one.
    void SetDesktopId(const String &Id);
    // Shows the main form and runs the program until it is closed; returns the exit code.
    int Run();
};

} // namespace vcl
