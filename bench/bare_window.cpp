// An empty main window and nothing else, at the program's client size: what
// any Qt Widgets program costs to start, the yardstick of bench/startup.sh.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(592, 399);
    window.show();
    return application.exec();
}
