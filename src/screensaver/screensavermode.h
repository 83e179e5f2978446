#pragma once

#include <QObject>

namespace NScreenSaver {

// One way of taking over the display while the panel is idle. activate and deactivate are idempotent.
class CScreenSaverMode : public QObject
{
    Q_OBJECT

public:
    explicit CScreenSaverMode(QObject* a_poParent = nullptr) : QObject(a_poParent) {}
    ~CScreenSaverMode() override = default;

    virtual void activate() = 0;
    virtual void deactivate() = 0;

    // Scales every period of the modes (fade steps, generations, slides); 1.0 on the panel, shorter in tests.
    static void setTimeScale(double a_dScale);
    static int scaled(int a_iMs);
};

} // namespace NScreenSaver
