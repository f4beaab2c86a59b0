// The yardstick for start-up: a bare Qt Widgets window with one line edit, nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QLineEdit edit(&window);
    window.show();
    return app.exec();
}
