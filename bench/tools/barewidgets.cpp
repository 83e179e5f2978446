// The anchor of the start-up figures: a bare Qt Widgets program that shows one window of the panel's size and
// ends once it has been painted, printing "first frame" on the event-loop turn after the first paint, as the panel
// logs its "First frame".
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class CBareWindow : public QWidget
{
protected:
    bool event(QEvent* a_poEvent) override
    {
        const bool bResult = QWidget::event(a_poEvent);
        if (a_poEvent->type() == QEvent::Paint && !m_bPainted) {
            m_bPainted = true;
            QTimer::singleShot(0, [] {
                std::puts("first frame");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return bResult;
    }

private:
    bool m_bPainted = false;
};

} // namespace

int main(int argc, char** argv)
{
    // A program whose windows are plain raster windows, as the panel's until help is opened: showing the first
    // one loads no OpenGL integration.
    if (qEnvironmentVariableIsSet("BARE_RASTER")) {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    }
    // What a program pays that makes the web view's shared OpenGL context with its application object.
    if (qEnvironmentVariableIsSet("BARE_SHARE_GL")) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    QApplication oApp(argc, argv);
    CBareWindow oWindow;
    oWindow.resize(800, 480);
    oWindow.show();
    return oApp.exec();
}
