/*
 * Holds the panel's current access level and decides whether an action may go ahead, asking for a
 * PIN when the level is too low. A correct PIN in login raises the level; logout, also run on the
 * login timeout, drops it to the minimum level. Each change is stored before its signals go out,
 * so receivers that ask back see the new level. PIN checks are left to CAccessControl, and the
 * timeout comes from CGlobalTimer.
 */
#include "accesslevel.h"

#include "access/level/accesscontrol.h"
#include "access/level/globaltimer.h"
#include "common/base/logfile.h"
#include "common/keypad/pinkeyboard.h"
#include "config/systemconfiguration.h"

// Stays null until getInstance has run once, so code using it directly must come after that first
// call.
NAccess::CAccessLevel* singlton_AccessLevel = nullptr;

namespace NAccess {

namespace {
// The panel's own entries: device type HMI with the panel's node id.
void logEvent(const QString& a_oText)
{
    if (!singlton_LogFile)
        return;
    const TUint16 u16Node = singlton_SystemConfig ? static_cast<TUint16>(singlton_SystemConfig->getNodeId()) : 0;
    singlton_LogFile->Log(a_oText, NConfig::eDeviceType_HMI, u16Node);
}
} // namespace

CAccessLevel::CAccessLevel()
{
    qRegisterMetaType<NAccess::ELevel>("NAccess::ELevel");
    connect(CGlobalTimer::getInstance(), &CGlobalTimer::evLoginTimeout, this, &CAccessLevel::onLoginTimeout);
}

CAccessLevel* CAccessLevel::getInstance()
{
    static CAccessLevel s_oInstance;
    // The comma expression sets the global pointer once, after the instance above is built.
    [[maybe_unused]] static const bool s_bPublished = (singlton_AccessLevel = &s_oInstance, true);
    return &s_oInstance;
}

QString CAccessLevel::getLevelName(int a_i32Level)
{
    switch (a_i32Level) {
    case eOPERATOR:
        return tr("Operator");
    case eSERVICE:
        return tr("Service");
    case eMASTER:
        return tr("Master");
    default:
        return tr("Read Only");
    }
}

QString CAccessLevel::getAccessLevelName() const
{
    return getLevelName(m_i32Level);
}

// May open the PIN dialog and then returns only when it is done. With access control off it agrees
// at once and leaves the timer alone.
bool CAccessLevel::checkAccessLevel(int a_i32Level)
{
    if (!m_bAccessControl)
        return true;
    if (m_i32Level >= a_i32Level) {
        CGlobalTimer::getInstance()->resetGlobalTimer();
        return true;
    }
    return login(a_i32Level);
}

// Never asks for a PIN, so it suits places where no dialog may appear. A positive answer counts as
// use and resets the timer.
bool CAccessLevel::hasAccessLevel(int a_i32Level)
{
    if (m_i32Level < a_i32Level)
        return false;
    CGlobalTimer::getInstance()->resetGlobalTimer();
    return true;
}

bool CAccessLevel::login(int a_i32Level)
{
    const QString oTitle = tr("Enter %1 PIN").arg(getLevelName(a_i32Level));
    for (;;) {
        // Repeats until the PIN fits or the dialog returns nothing. The delay is a member shared
        // by all levels, so leaving the dialog or choosing another level does not clear it; only a
        // correct PIN does.
        const QString oPin = NCommon::CPinKeyboard::getPin(oTitle, m_iPIN_DIGITS, m_i32PinDelay);
        if (oPin.isEmpty())
            return false;
        if (CAccessControl().checkPin(a_i32Level, oPin))
            break;
        // Doubling from 1 s, held at the cap so the count never overflows.
        m_i32PinDelay = m_i32PinDelay <= 0 ? m_iFIRST_PIN_DELAY_MS
                                           : (m_i32PinDelay >= m_iMAX_PIN_DELAY_MS / 2 ? m_iMAX_PIN_DELAY_MS
                                                                                       : m_i32PinDelay * 2);
    }
    m_i32PinDelay = 0;
    m_i32Level = a_i32Level;
    emit evAccessLevelChange();
    CGlobalTimer::getInstance()->resetGlobalTimer();
    logAccessLevel(m_i32Level);
    return true;
}

void CAccessLevel::logout()
{
    // At or below the minimum there is nothing to drop, so no signal or log entry follows.
    if (m_i32Level <= m_i32MinimumLevel)
        return;
    m_i32Level = m_i32MinimumLevel;
    if (m_bAccessControl) {
        emit evAccessLevelReset();
        emit evAccessLevelChange();
    }
    logAccessLevel(m_i32Level);
}

void CAccessLevel::setMinimumLevel(int a_i32Level)
{
    // Values from 4 up are ignored. The current level stays as it is; the new minimum takes effect
    // at the next logout.
    if (a_i32Level < 4)
        m_i32MinimumLevel = a_i32Level;
}

void CAccessLevel::setAccessControl(bool a_bActive)
{
    m_bAccessControl = a_bActive;
    // Switching off clears both levels, so switching on again starts at read only. Switching on
    // leaves them unchanged.
    if (!a_bActive) {
        m_i32Level = eREAD_ONLY;
        m_i32MinimumLevel = eREAD_ONLY;
    }
    emit evAccessLevelReset();
    emit evAccessLevelChange();
    emit evAccessControlSet(a_bActive);
    // Sentence and word stay in English in every language.
    logEvent(QStringLiteral("Access control %1.")
                 .arg(a_bActive ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    // Set at every start: a damaged key file, which no PIN can pass, is said then rather than at a failed login.
    CAccessControl::reportKeyFileDamage();
}

void CAccessLevel::onLoginTimeout()
{
    logout();
    CGlobalTimer::getInstance()->stopGlobalTimer();
}

void CAccessLevel::logAccessLevel(int a_i32Level)
{
    // Only Service and Master are logged, also when a logout falls back to Service as the minimum
    // level.
    if (a_i32Level == eSERVICE || a_i32Level == eMASTER)
        logEvent(tr("Access level set to %1.").arg(getLevelName(a_i32Level)));
}

} // namespace NAccess
