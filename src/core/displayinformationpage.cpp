/*
 * Fills the page once, in the constructor, with the values read from the process handler and the
 * system configuration at that moment; nothing here refreshes the rows later. Rows appear in the
 * order of the addInfoRow calls, and the layout those calls use has to be created before the first
 * of them. The serial number and board support rows are left out when their query fails, while the
 * other rows are added whatever their value. In demo mode an address label follows, filled in
 * later by a background call.
 */
#include "displayinformationpage.h"

#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "platform/backgroundcall.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace NCore {

CDisplayInformationPage::CDisplayInformationPage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_PRODUCT)
{
    setHeadline(tr("Display Information"));
    auto* poBox = new QGroupBox(this);
    poBox->setWhatsThis(tr("Information on this device.", "WhatsThis"));
    m_poLayout = new QVBoxLayout(poBox);
    addPageWidget(poBox);

    QString oSerial;
    if (NConfig::CProcessHandler::getHWSerialNumber(oSerial))
        addInfoRow(tr("Display ID"), oSerial, QString());

    // The list is padded to two entries so that at(0) and at(1) below stay in range: one id gives
    // that id and an empty string, and the empty one shows the placeholder.
    QStringList oIds;
    NConfig::CProcessHandler::getVendorIds(oIds);
    while (oIds.size() < 2)
        oIds.append(QString());
    addInfoRow(tr("VELDANTIK S/N"), oIds.at(1), tr("-?-"));
    addInfoRow(tr("Arrangement No."), oIds.at(0), tr("-?-"));

    QString oBsp;
    if (NConfig::CProcessHandler::getBspVersion(oBsp))
        addInfoRow(tr("Board Support Package"), oBsp, tr("-?-"));

    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    addInfoRow(tr("Software"), poConfig->m_oVersion,
               tr("<p>Installed Version</p><p><table><tr><td><b>Revision:</b></td>   <td>This is a version with "
                  "fixes.</td></tr><tr><td><b>Debug:</b></td>      <td>This is a debug version and should not be "
                  "on any customer device.</td></tr></table></p>"));

    if (poConfig->isDemoMode()) {
        // "ip" runs beside the GUI thread; the label shows "---" until it answers.
        auto* poAddress = new QLabel(QStringLiteral("---"), poBox);
        poAddress->setObjectName(QStringLiteral("infoAddress"));
        m_poLayout->addWidget(poAddress);
        NPlatform::CBackgroundCall::run(
            poAddress, []() { return NConfig::CProcessHandler::getIpInfo(); },
            [poAddress](const QString& a_oAddress) { poAddress->setText(a_oAddress); });
    }
    // The stretch comes last and takes the spare height, so the rows stay together at the top.
    m_poLayout->addStretch(1);
}

CDisplayInformationPage::~CDisplayInformationPage() = default;

void CDisplayInformationPage::addInfoRow(const QString& a_oLabel, const QString& a_oValue, const QString& a_oHelp)
{
    auto* poRow = new QGroupBox(m_poLayout->parentWidget());
    poRow->setWhatsThis(a_oHelp);
    auto* poRowLayout = new QHBoxLayout(poRow);
    poRowLayout->setContentsMargins(6, 2, 6, 2);
    auto* poLabel = new QLabel(a_oLabel, poRow);
    poLabel->setFixedWidth(m_iLABEL_WIDTH);
    auto* poValue = new QLineEdit(poRow);
    // The name contains the translated label, so a lookup by object name depends on the active
    // language.
    poValue->setObjectName(QStringLiteral("info:") + a_oLabel);
    poValue->setReadOnly(true);
    poValue->setAlignment(Qt::AlignCenter);
    poValue->setPlaceholderText(tr("not available"));
    // A two-character value such as "00" leaves the field empty and the placeholder visible;
    // "1.0", with three, is shown.
    if (a_oValue.length() > m_iMIN_VALUE_LENGTH)
        poValue->setText(a_oValue);
    poRowLayout->addWidget(poLabel);
    poRowLayout->addWidget(poValue);
    m_poLayout->addWidget(poRow);
}

} // namespace NCore
