/*
 * Dims the backlight one step per timer tick, then blanks the framebuffer. activate() starts a
 * single-shot timer, and onTimerTimeout() rearms it until the fade ends; deactivate() stops it and
 * restores full brightness and screen power. The two static setters write sysfs attributes and
 * remember the last successful value, so a repeated request costs no write.
 */
#include "screensavermodepowersave.h"

#include "platform/attributefile.h"
#include "platform/paths.h"

#include <QDebug>

#include <algorithm>

namespace NScreenSaver {

const QString CScreenSaverModePowerSave::m_oBRIGHTNESS_FILE =
    QStringLiteral("/sys/class/backlight/pwm-backlight.0/brightness");
const QString CScreenSaverModePowerSave::m_oBLANK_FILE = QStringLiteral("/sys/class/graphics/fb0/blank");
// Assumed at start, not read from the hardware: until another value is written, a request for 255
// returns true without touching the file.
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
    // From 255 the fade takes 245 ticks: 11 still rearms the timer, 10 blanks the screen instead.
    // After a failed write m_iBrightness is unchanged, so the next tick tries the same value
    // again.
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
    // Cleared first, so that a tick arriving later returns early and cannot dim the restored
    // screen.
    m_bActive = false;
    m_oFadeTimer.stop();
    setBrightness(m_iFULL_BRIGHTNESS);
    enableBacklight(true);
}

namespace {
bool writeAttribute(const QString& a_oFile, const QByteArray& a_oValue, const char* a_pcWhere,
                    const char* a_pcWriteFailed)
{
    // Through the attribute door: a FIFO or a device in the file's place is refused instead of waited on.
    const NPlatform::CStoredFile::EResult eResult =
        NPlatform::CAttributeFile::write(NPlatform::path(a_oFile), a_oValue);
    // ReadError gets the caller's own write message; other failures are logged as a failed open,
    // with the reason. Either way false makes the setters keep their remembered value.
    if (eResult == NPlatform::CStoredFile::ReadError) {
        qWarning() << a_pcWhere << a_pcWriteFailed;
        return false;
    }
    if (eResult != NPlatform::CStoredFile::Ok) {
        qWarning() << a_pcWhere << "Failed to open file:" << a_oFile
                   << NPlatform::CStoredFile::describe(eResult, NPlatform::CAttributeFile::PAGE);
        return false;
    }
    return true;
}
} // namespace

bool CScreenSaverModePowerSave::setBrightness(int a_iValue)
{
    if (a_iValue == m_iBrightness)
        return true;
    const int iValue = std::clamp(a_iValue, 0, m_iFULL_BRIGHTNESS);
    if (!writeAttribute(m_oBRIGHTNESS_FILE, QByteArray::number(iValue),
                        "static bool NScreenSaver::CScreenSaverModePowerSave::setBrightness(int)",
                        "Failed to write the new brightness value."))
        return false;
    m_iBrightness = iValue;
    return true;
}

bool CScreenSaverModePowerSave::enableBacklight(bool a_bOn)
{
    if (a_bOn == m_bBacklightEnabled)
        return true;
    // Writing 0 turns the screen on, 4 turns it off.
    if (!writeAttribute(m_oBLANK_FILE, a_bOn ? "0" : "4",
                        "static bool NScreenSaver::CScreenSaverModePowerSave::enableBacklight(bool)",
                        "Failed to write the new screen power value."))
        return false;
    m_bBacklightEnabled = a_bOn;
    return true;
}

} // namespace NScreenSaver
