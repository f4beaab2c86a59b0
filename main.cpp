// Rechenblatt: multiplication by halving and doubling.
#include "vcl/application.h"
#include "window/rechenblatt.h"

int main(int argc, char *argv[])
{
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.rechenblatt.Rechenblatt"));
    vcl::TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    return Application.Run();
}
