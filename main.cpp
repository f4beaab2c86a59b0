// Rechenblatt: multiplication by halving and doubling.
#include "vcl/application.h"
#include "window/rechenblatt.h"

int main(int argc, char *argv[])
{
    vcl::TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    return Application.Run();
}
