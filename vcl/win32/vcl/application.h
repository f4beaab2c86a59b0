// The application object and its title.
#pragma once

#include "vcl/core/applicationbase.h"

struct tagMSG;
struct HINSTANCE__;

namespace vcl {

class TForm;

// The program's application: creates the forms, shows the first one and runs the message loop
// until it is closed. It sets no desktop id: Windows groups a program's taskbar buttons by the
// executable's path unless it is given one, which suits a portable program that may be run
// from anywhere, and setting one would load the shell's libraries before the window can show.
class TApplication : public TApplicationBase<TForm>
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Shows the main form and processes messages until it is closed; returns the exit code.
    int Run();
    // Handles the messages waiting now, as the message loop would, and returns.
    void ProcessMessages();

    // The application, while it exists.
    static TApplication *Instance() { return s_instance; }

private:
    static void handleMessage(const tagMSG &message);

    static inline TApplication *s_instance = nullptr;
};

// Loads a library of the system's by name from the system folder only, never from the
// program's own folder or the current one.
HINSTANCE__ *LoadSystemLibrary(const wchar_t *Name);

} // namespace vcl
