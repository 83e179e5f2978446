// The anchor of the start-up figures: a bare Qt Widgets program that shows one window of the panel's size and
// ends as soon as it has been drawn once.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication oApp(argc, argv);
    QWidget oWindow;
    oWindow.resize(800, 480);
    oWindow.show();
    QTimer::singleShot(0, &oApp, [] {
        std::puts("shown");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return oApp.exec();
}
