// Rechenblatt: multiplication by halving and doubling.
#include "vcl/application.h"
#include "window/rechenblatt.h"

int main(int argc, char *argv[])
{
    vcl::TApplication Application(argc, argv);
    // Lets the desktop match the window with its menu entry and icon.
    Application.SetDesktopId(vcl::Str(u"de.rechenblatt.Rechenblatt"));
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    return Application.Run();
}
