#include "messagelogdialog.h"

#include "ryxpagesupport.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QCoreApplication>

namespace NRYX {
namespace NRYX4 {

using NCommunication::NCANopen::IRyxCommunicationHandler;

namespace {
// The acknowledgements outlive the dialog: the user may close it before the controller has taken them.
NCommon::CDeviceRequests* commandRequests()
{
    static QPointer<NCommon::CDeviceRequests> s_poRequests;
    if (!s_poRequests)
        s_poRequests = new NCommon::CDeviceRequests(QCoreApplication::instance());
    return s_poRequests;
}
} // namespace

CMessageLogDialog::CMessageLogDialog(QWidget* a_poParent, bool a_bAutoScroll) : QDialog(a_poParent)
{
    setupUi(this);
    // A dialog of its own window: it takes the day or night sheet itself, with buttons a fingertip high.
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet()
                  + QStringLiteral(" QPushButton { min-height: 42px; }"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/ryx4/message_log_dialog");
    setWindowTitle(tr("Actions"));
    // What its keys send answers what the screen showed as it opened, whenever they are pressed.
    m_u64Opened = NCommon::CDeviceRequests::sessionCount();
    cbScrolling->setChecked(a_bAutoScroll);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    connect(btnAlerts, &QAbstractButton::clicked, this, &CMessageLogDialog::onConfirmAlerts);
    connect(btnErrors, &QAbstractButton::clicked, this, &CMessageLogDialog::onConfirmErrors);
    connect(cbScrolling, &QCheckBox::stateChanged, this, &CMessageLogDialog::onScolling);
}

void CMessageLogDialog::onConfirmAlerts()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(1))
        send(btnAlerts, &IRyxCommunicationHandler::sendCommand21);
}

void CMessageLogDialog::onConfirmErrors()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(1))
        send(btnErrors, &IRyxCommunicationHandler::sendCommand2);
}

void CMessageLogDialog::send(QAbstractButton* a_poButton, bool (IRyxCommunicationHandler::*a_pCommand)())
{
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    if (poHandler == nullptr)
        return;
    // The button waits for its command: a second touch does not send it twice.
    a_poButton->setEnabled(false);
    QPointer<QAbstractButton> poButton = a_poButton;
    // Said even when the dialog has been closed meanwhile: the user must not take the alarms as acknowledged.
    const QString oRefused = tr("The controller did not take the acknowledgement.");
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(m_u64Opened);
    commandRequests()->request<bool>(
        poHandler, [poHandler, a_pCommand] { return (poHandler->*a_pCommand)(); },
        [poButton, oRefused](const bool& a_rbTaken) {
            if (poButton)
                poButton->setEnabled(true);
            if (!a_rbTaken)
                CMessageBox::warning(oRefused);
        });
}

void CMessageLogDialog::onScolling(int a_eState)
{
    emit evActivateScolling(a_eState != 0);
}

} // namespace NRYX4
} // namespace NRYX
