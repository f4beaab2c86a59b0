// The application object and its title.
#pragma once

#include "vcl/core/dialogs.h"
#include "vcl/core/formlist.h"
#include "vcl/core/handler.h"
#include "vcl/core/sysutils.h"

namespace vcl {

class TForm;

// The program's application: creates the forms and shows the first one; the page then runs
// the program on its events for as long as it is open.
class TApplication : public TFormList<TForm>
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Nothing to load: the layer's own texts are German.
    void Initialize() {}
    // The name the desktop knows the program by; the page's manifest says it instead.
    void SetDesktopId(const String & /*Id*/) {}

    // Shows the main form and hands the program to the page's events; it does not return.
    int Run();

    // The application, while it exists.
    static TApplication *Instance() { return s_instance; }

private:
    static inline TApplication *s_instance = nullptr;
};

} // namespace vcl
