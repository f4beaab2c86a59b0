// The application object and its title.
#include "vcl/application.h"

#include "vcl/form.h"

#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>

namespace vcl {

TApplication::TApplication(int &argc, char **argv) : TNativeApplication(argc, argv) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    // Loaded now, not with the first context menu: an assistive technology reads the toolkit's
    // texts without opening one. Where the translations are missing, the texts stay English.
    if (m_toolkitTexts.load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_toolkitTexts);
}

void TApplication::SetDesktopId(const String &Id)
{
    setDesktopFileName(Id);
}

int TApplication::Run()
{
    // Returning lets the application's destruction hand what the program put on the clipboard
    // to the desktop's clipboard manager. On Wayland, where the toolkit hands nothing over and
    // its teardown can wait forever on its event thread, the process ends here instead.
    if (!MainForm())
        return 0;
    MainForm()->show();
    const int code = exec();
    if (platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

QString TitleFromFileName(const QString &FileName)
{
    return TitleText(
        FileName, [](QChar c) { return c == u'/'; },
        [](const QString &text) { return text.toLower(); });
}

QString ApplicationTitle()
{
    static const QString title = TitleFromFileName(QCoreApplication::applicationFilePath());
    return title;
}

} // namespace vcl
