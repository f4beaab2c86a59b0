// Rechenblatt: multiplication by halving and doubling.
#include "vcl/application.h"
#include "window/rechenblatt.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.rechenblatt.Rechenblatt"));
    vcl::TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    const int code = Application.Run();
    // The window is closed and nothing is kept, so the process ends here. Tearing the toolkit
    // down could wait forever on its Wayland event thread, and the program would outlive its
    // window.
    std::fflush(nullptr);
    std::_Exit(code);
}
