// The application object and its title.
#pragma once

#include "vcl/core/applicationbase.h"

#include <QApplication>
#include <QTranslator>

namespace vcl {

class TForm;

// The program's application: creates the forms, shows the first one and runs the message loop
// until it is closed.
class TApplication : public QApplication, public TApplicationBase<TForm>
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
