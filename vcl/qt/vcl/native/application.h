// The application's native part on Qt: the toolkit's application and its German texts.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace vcl {

class TNativeApplication : public QApplication
{
    Q_OBJECT

protected:
    TNativeApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    QTranslator m_toolkitTexts;
};

} // namespace vcl
