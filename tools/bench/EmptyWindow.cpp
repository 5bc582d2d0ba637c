// The yardstick of the application's first frame: an empty Qt Widgets window of the same size,
// which runs until it is closed.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    window.show();
    return QApplication::exec();
}
