#include "messagelogdialog.h"

#include "ryxpagesupport.h"

#include "access/level/accesslevel.h"
#include "config/systemconfiguration.h"

namespace NRYX {
namespace NRYX4 {

using NCommunication::NCANopen::IRyxCommunicationHandler;

CMessageLogDialog::CMessageLogDialog(QWidget* a_poParent, bool a_bAutoScroll) : QDialog(a_poParent)
{
    setupUi(this);
    // A dialog of its own window: it takes the day or night sheet itself, with buttons a fingertip high.
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet()
                  + QStringLiteral(" QPushButton { min-height: 42px; }"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/ryx4/message_log_dialog");
    setWindowTitle(tr("Actions"));
    cbScrolling->setChecked(a_bAutoScroll);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    connect(btnAlerts, &QAbstractButton::clicked, this, &CMessageLogDialog::onConfirmAlerts);
    connect(btnErrors, &QAbstractButton::clicked, this, &CMessageLogDialog::onConfirmErrors);
    connect(cbScrolling, &QCheckBox::stateChanged, this, &CMessageLogDialog::onScolling);
}

void CMessageLogDialog::onConfirmAlerts()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(1) && m_poRyxHandler)
        m_poRyxHandler->sendCommand21();
}

void CMessageLogDialog::onConfirmErrors()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(1) && m_poRyxHandler)
        m_poRyxHandler->sendCommand2();
}

void CMessageLogDialog::onScolling(int a_eState)
{
    emit evActivateScolling(a_eState != 0);
}

} // namespace NRYX4
} // namespace NRYX
