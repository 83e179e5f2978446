/*
 * Connects a settings service with the access level, the screen saver and the message boxes, so
 * that the service itself reaches them only through an interface and a signal. attachSettings()
 * installs the access adapter and routes evMessage to showMessage().
 */
#include "settingslink.h"

#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "common/messagebox.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "screensaver/screensaver.h"

#include <QObject>

namespace NCore {

namespace {

// Access control as the settings service sees it; lives as long as the service it serves.
class CAccessService : public QObject, public NConfig::IAccessService
{
public:
    // The service becomes the QObject parent and deletes this adapter, so m_poConfig stays valid
    // for the adapter's whole life.
    explicit CAccessService(NConfig::CSystemConfiguration* a_poConfig) : QObject(a_poConfig), m_poConfig(a_poConfig)
    {
    }

    void setAccessControl(bool a_bActive) override
    {
        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        poAccess->setAccessControl(a_bActive);
        // Connected after the set, so a signal raised by the first call does not come back to the
        // service. UniqueConnection keeps repeated calls from adding further connections.
        connect(poAccess, &NAccess::CAccessLevel::evAccessControlSet, m_poConfig,
                &NConfig::CSystemConfiguration::onAccessControl, Qt::UniqueConnection);
    }

    bool hasCustomPins() override { return NAccess::CAccessControl().hasCustomPins(); }

    void logOutOnActivation(NScreenSaver::CScreenSaver* a_poSaver) override
    {
        connect(a_poSaver, &NScreenSaver::CScreenSaver::activated, NAccess::CAccessLevel::getInstance(),
                &NAccess::CAccessLevel::onLoginTimeout);
    }

private:
    NConfig::CSystemConfiguration* m_poConfig;
};

// The timeout counts for notifications only; the other kinds ignore it.
void showMessage(NConfig::EMessageKind a_eKind, const QString& a_oText, int a_iTimeoutMs)
{
    switch (a_eKind) {
    case NConfig::eMessage_Notification: CMessageBox::notification(a_oText, a_iTimeoutMs); break;
    case NConfig::eMessage_Warning: CMessageBox::warning(a_oText); break;
    case NConfig::eMessage_Error: CMessageBox::error(a_oText); break;
    case NConfig::eMessage_FileError: CMessageBox::fileerror(a_oText); break;
    }
}

} // namespace

void attachSettings(NConfig::CSystemConfiguration* a_poConfig)
{
    // Wired once: the access service marks a service that is.
    if (a_poConfig->getAccessService())
        return;
    a_poConfig->setAccessService(new CAccessService(a_poConfig));
    QObject::connect(a_poConfig, &NConfig::CSystemConfiguration::evMessage, a_poConfig, &showMessage);
}

} // namespace NCore
