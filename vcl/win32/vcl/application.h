// The application object and its title; the boundary around event handlers is the core's
// (vcl/core/handler.h).
#pragma once

#include "vcl/core/dialogs.h"
#include "vcl/core/formlist.h"
#include "vcl/core/handler.h"
#include "vcl/core/sysutils.h"

#include <exception>
#include <utility>

struct tagMSG;
struct HINSTANCE__;

namespace vcl {

class TForm;

// The program's application: creates the forms, shows the first one and runs the message loop
// until it is closed.
class TApplication : public TFormList<TForm>
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Nothing to load: the layer's own texts are German.
    void Initialize() {}
    // The name the desktop knows the program by; on Windows the executable's path serves.
    void SetDesktopId(const String &Id);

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
