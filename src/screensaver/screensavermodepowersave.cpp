#include "screensavermodepowersave.h"

#include "platform/paths.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace NScreenSaver {

const QString CScreenSaverModePowerSave::m_oBRIGHTNESS_FILE =
    QStringLiteral("/sys/class/backlight/pwm-backlight.0/brightness");
const QString CScreenSaverModePowerSave::m_oBLANK_FILE = QStringLiteral("/sys/class/graphics/fb0/blank");
int CScreenSaverModePowerSave::m_iBrightness = CScreenSaverModePowerSave::m_iFULL_BRIGHTNESS;
bool CScreenSaverModePowerSave::m_bBacklightEnabled = true;

CScreenSaverModePowerSave::CScreenSaverModePowerSave(QObject* a_poParent) : CScreenSaverMode(a_poParent)
{
    m_oFadeTimer.setSingleShot(true);
    m_oFadeTimer.setInterval(m_iFADE_STEP_MS);
    connect(&m_oFadeTimer, &QTimer::timeout, this, &CScreenSaverModePowerSave::onTimerTimeout);
}

CScreenSaverModePowerSave::~CScreenSaverModePowerSave()
{
    deactivate();
}

void CScreenSaverModePowerSave::activate()
{
    if (m_bActive)
        return;
    m_bActive = true;
    m_oFadeTimer.start(scaled(m_iFADE_STEP_MS));
}

void CScreenSaverModePowerSave::onTimerTimeout()
{
    if (!m_bActive)
        return;
    const int iNext = m_iBrightness - 1;
    setBrightness(iNext);
    if (iNext > m_iFADE_END)
        m_oFadeTimer.start(scaled(m_iFADE_STEP_MS));
    else
        enableBacklight(false);
}

void CScreenSaverModePowerSave::deactivate()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_oFadeTimer.stop();
    setBrightness(m_iFULL_BRIGHTNESS);
    enableBacklight(true);
}

bool CScreenSaverModePowerSave::setBrightness(int a_iValue)
{
    if (a_iValue == m_iBrightness)
        return true;
    QFile oFile(NPlatform::path(m_oBRIGHTNESS_FILE));
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "static bool NScreenSaver::CScreenSaverModePowerSave::setBrightness(int)"
                   << "Failed to open file:" << m_oBRIGHTNESS_FILE;
        return false;
    }
    const int iValue = std::clamp(a_iValue, 0, m_iFULL_BRIGHTNESS);
    QTextStream oStream(&oFile);
    oStream << iValue;
    oStream.flush();
    if (oStream.status() != QTextStream::Ok || !oFile.flush()) {
        qWarning() << "static bool NScreenSaver::CScreenSaverModePowerSave::setBrightness(int)"
                   << "Failed to write the new brightness value.";
        return false;
    }
    m_iBrightness = iValue;
    return true;
}

bool CScreenSaverModePowerSave::enableBacklight(bool a_bOn)
{
    if (a_bOn == m_bBacklightEnabled)
        return true;
    QFile oFile(NPlatform::path(m_oBLANK_FILE));
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "static bool NScreenSaver::CScreenSaverModePowerSave::enableBacklight(bool)"
                   << "Failed to open file:" << m_oBLANK_FILE;
        return false;
    }
    QTextStream oStream(&oFile);
    oStream << (a_bOn ? '0' : '4');
    oStream.flush();
    if (oStream.status() != QTextStream::Ok || !oFile.flush()) {
        qWarning() << "static bool NScreenSaver::CScreenSaverModePowerSave::enableBacklight(bool)"
                   << "Failed to write the new screen power value.";
        return false;
    }
    m_bBacklightEnabled = a_bOn;
    return true;
}

} // namespace NScreenSaver
