// The application object and its title; the boundary around event handlers is the core's
// (vcl/core/handler.h).
#pragma once

#include "vcl/core/dialogs.h"
#include "vcl/core/formlist.h"
#include "vcl/core/handler.h"
#include "vcl/core/sysutils.h"

#include <QApplication>
#include <QTranslator>

#include <exception>
#include <utility>

namespace vcl {

class TForm;

// The program's application: creates the forms, shows the first one and runs the message loop
// until it is closed.
class TApplication : public QApplication, public TFormList<TForm>
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // From now on the toolkit's own texts (its context menus, the names of the actions it
    // offers an assistive technology) are German, whatever the locale.
    void Initialize();

    // The name the desktop knows the program by: its desktop entry's, on Linux.
    void SetDesktopId(const String &Id) { setDesktopFileName(Id); }

    // Shows the main form and processes messages until it is closed; returns the exit code.
    // Returning lets the application's destruction hand what the program put on the clipboard
    // to the desktop's clipboard manager. On Wayland, where the toolkit hands nothing over and
    // its teardown can wait forever on its event thread, the process ends here instead.
    int Run();

private:
    QTranslator m_toolkitTexts;
};

} // namespace vcl
