// The application object.
#pragma once

#include "vcl/core/applicationbase.h"

namespace vcl {

class TForm;

// The program's application: creates the forms and shows the first one; the page then runs
// the program on its events for as long as it is open. The page's manifest names the program
// to the desktop.
class TApplication : public TApplicationBase<TForm>
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Shows the main form and hands the program to the page's events; it does not return.
    int Run();
};

} // namespace vcl
