#pragma once

#include "screensaver/screensavermode.h"

#include <QString>
#include <QTimer>

namespace NScreenSaver {

// Fades the backlight out step by step and then powers the screen down; gives both back at once on deactivate.
// The two backlight functions are shared with the Game-of-Life mode.
class CScreenSaverModePowerSave : public CScreenSaverMode
{
    Q_OBJECT

public:
    static const QString m_oBRIGHTNESS_FILE;
    static const QString m_oBLANK_FILE;
    static constexpr int m_iFADE_STEP_MS = 50;
    static constexpr int m_iFULL_BRIGHTNESS = 255;
    static constexpr int m_iFADE_END = 10;

    // The values last written successfully; shared by every user of the backlight.
    static int m_iBrightness;
    static bool m_bBacklightEnabled;

    explicit CScreenSaverModePowerSave(QObject* a_poParent = nullptr);
    ~CScreenSaverModePowerSave() override;

    void activate() override;
    void deactivate() override;
    bool isActive() const { return m_bActive; }

    // True when the hardware now has the requested value.
    static bool setBrightness(int a_iValue);
    static bool enableBacklight(bool a_bOn);

public slots:
    void onTimerTimeout();

private:
    bool m_bActive = false;
    QTimer m_oFadeTimer;
};

} // namespace NScreenSaver
