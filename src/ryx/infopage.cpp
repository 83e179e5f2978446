/*
 * Shows the controller's identification and coil data in eight read-only fields, laid out in three
 * groups. The constructor creates the fields and ends with getHwInfo(), which sends the reads as
 * one request and fills the fields when the answer arrives. While the handler has not got past its
 * identify step, the fields say "not available" and a timer repeats the call. forgetDeviceValues()
 * cancels the request and puts the fields back to "---", and readDeviceValues() starts the same
 * reading again.
 */
#include "infopage.h"

#include "ryxpagesupport.h"

#include "communication/CANopen/node.h"
#include "ryx/data/formatting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace NRYX {

using namespace NCommunication::NCANopen;

namespace {

QLineEdit* newField()
{
    // Created without a parent; the grid layout in addGroup gives the field its group box as
    // parent, which then owns it.
    auto* poField = new QLineEdit(g_oNO_VALUE);
    poField->setReadOnly(true);
    poField->setFocusPolicy(Qt::NoFocus);
    return poField;
}

// The text field of the record up to its first zero byte.
QString recordText(const char* a_pcText, int a_iSize)
{
    // The length is limited by the array as well as by the zero byte, so a text that fills the
    // array without a terminator is read to its end and no further.
    return QString::fromLatin1(a_pcText, int(qstrnlen(a_pcText, uint(a_iSize))));
}

} // namespace

CWidgetInfoPage::CWidgetInfoPage(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    // The fields must exist before addGroup copies their pointers into the rows and before
    // getHwInfo() writes to them.
    m_poDeviceId = newField();
    m_poRevision = newField();
    m_poSerialNumber = newField();
    m_poArrangement = newField();
    m_poBootloader = newField();
    m_poFirmware = newField();
    m_poCoilVersion = newField();
    m_poCoilName = newField();
    setHeadline(tr("Information"));

    auto* poContent = new QWidget(this);
    auto* poLayout = new QVBoxLayout(poContent);
    struct TRow
    {
        // The labels are kept untranslated: QT_TR_NOOP only marks them for the translation files,
        // and tr() in the loop looks them up.
        const char* m_pcLabel1;
        QLineEdit* m_poField1;
        const char* m_pcLabel2;
        QLineEdit* m_poField2;
    };
    const auto addGroup = [&](const QString& a_oName, std::initializer_list<TRow> a_aRows) {
        auto* poBox = new QGroupBox(poContent);
        auto* poGrid = new QGridLayout(poBox);
        // Labels and fields share the width 4 to 7, the same in each group, so the columns of the
        // three boxes line up.
        const int aiStretch[4] = {4, 7, 4, 7};
        for (int i = 0; i < 4; ++i)
            poGrid->setColumnStretch(i, aiStretch[i]);
        poGrid->addWidget(new QLabel(QStringLiteral("<b>") + a_oName + QStringLiteral("</b>"), poBox), 0, 0, 1, 4);
        // Row 0 holds the group's title across all four columns.
        int iRow = 1;
        for (const TRow& roRow : a_aRows) {
            poGrid->addWidget(new QLabel(tr(roRow.m_pcLabel1), poBox), iRow, 0);
            poGrid->addWidget(roRow.m_poField1, iRow, 1);
            poGrid->addWidget(new QLabel(tr(roRow.m_pcLabel2), poBox), iRow, 2);
            poGrid->addWidget(roRow.m_poField2, iRow, 3);
            ++iRow;
        }
        poLayout->addWidget(poBox);
    };
    addGroup(tr("Hardware"), {{QT_TR_NOOP("Device ID"), m_poDeviceId, QT_TR_NOOP("Revision"), m_poRevision},
                              {QT_TR_NOOP("Serial Number"), m_poSerialNumber, QT_TR_NOOP("Arrangement"),
                               m_poArrangement}});
    addGroup(tr("Software Version"), {{QT_TR_NOOP("Bootloader"), m_poBootloader, QT_TR_NOOP("Firmware"), m_poFirmware}});
    addGroup(tr("Coil Data"), {{QT_TR_NOOP("Name"), m_poCoilName, QT_TR_NOOP("Version"), m_poCoilVersion}});
    poLayout->addStretch(5);
    addPageWidget(poContent);
    // Comes last, since it writes to the fields at once, before an answer is there.
    getHwInfo();
}

void CWidgetInfoPage::getHwInfo()
{
    const QPointer<IRyxCommunicationHandler> poHandler = momentaryRyxHandler("CWidgetInfoPage");
    const QString oNotAvailable = tr("not available");
    if (!poHandler || poHandler->getState() <= CNode::eStep_Identify) {
        for (QLineEdit* poField : {m_poDeviceId, m_poRevision, m_poSerialNumber, m_poArrangement, m_poBootloader,
                                   m_poFirmware, m_poCoilVersion, m_poCoilName})
            poField->setText(oNotAvailable);
        // Without a handler no retry is started; the next attempt then comes from
        // readDeviceValues(). With the page as the timer's receiver, a retry that falls due after
        // the page is deleted does not run.
        if (poHandler)
            QTimer::singleShot(m_iRETRY_MS, this, &CWidgetInfoPage::getHwInfo);
        return;
    }
    struct TInfo
    {
        // Each value carries its own read flag, so one failed read does not hide the other two.
        TRead<TIdentification> m_oId;
        TRead<TUint> m_oCoilVersion;
        TRead<QString> m_oCoilName;
    };
    // "---" until the controller's answer arrives.
    for (QLineEdit* poField : {m_poDeviceId, m_poRevision, m_poSerialNumber, m_poArrangement, m_poBootloader,
                               m_poFirmware, m_poCoilVersion, m_poCoilName})
        poField->setText(g_oNO_VALUE);
    // The first function only reads and touches no widget; the second alone writes to the fields.
    // It takes oNotAvailable by value because it runs after getHwInfo() has returned.
    askController<TInfo>(
        m_poRequests, poHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TInfo oInfo;
            oInfo.m_oId.m_bRead = a_poHandler->readIdentification(oInfo.m_oId.m_tValue);
            oInfo.m_oCoilVersion.m_bRead = a_poHandler->readCoilDataVersion(oInfo.m_oCoilVersion.m_tValue);
            oInfo.m_oCoilName.m_bRead = a_poHandler->readCoilDataName(oInfo.m_oCoilName.m_tValue);
            return oInfo;
        },
        [this, oNotAvailable](const TInfo& a_roInfo) {
            // If this read failed, its six fields keep the "---" set before the request.
            if (a_roInfo.m_oId.m_bRead) {
                const TIdentification& oId = a_roInfo.m_oId.m_tValue;
                const auto text = [&oNotAvailable](const char* a_pcText, int a_iSize) {
                    const QString oText = recordText(a_pcText, a_iSize);
                    // A text that was read but begins with a zero byte is empty and is shown as
                    // "not available".
                    return oText.isEmpty() ? oNotAvailable : oText;
                };
                m_poDeviceId->setText(formatShortVersion(oId.m_u32DeviceId));
                m_poRevision->setText(formatVersion(oId.m_u64ControllerHardwareVersion));
                m_poSerialNumber->setText(text(oId.m_acSerialNumber, int(sizeof(oId.m_acSerialNumber))));
                m_poArrangement->setText(text(oId.m_acArrangementNumber, int(sizeof(oId.m_acArrangementNumber))));
                m_poBootloader->setText(formatVersion(oId.m_u64BootloaderVersion));
                m_poFirmware->setText(formatVersion(oId.m_u64FirmwareVersion));
            }
            // A failed read says "---" as every unread value; "not available" is what the controller holds no
            // value for.
            m_poCoilVersion->setText(a_roInfo.m_oCoilVersion.m_bRead ? QString::number(a_roInfo.m_oCoilVersion.m_tValue)
                                                                     : g_oNO_VALUE);
            m_poCoilName->setText(a_roInfo.m_oCoilName.m_bRead ? a_roInfo.m_oCoilName.m_tValue : g_oNO_VALUE);
        });
}

void CWidgetInfoPage::forgetDeviceValues()
{
    // Cancelled first, so that an answer still under way does not fill the cleared fields with
    // values of the lost controller.
    m_poRequests->cancel();
    for (QLineEdit* poField : {m_poDeviceId, m_poRevision, m_poSerialNumber, m_poArrangement, m_poBootloader,
                               m_poFirmware, m_poCoilVersion, m_poCoilName})
        poField->setText(g_oNO_VALUE);
}

void CWidgetInfoPage::readDeviceValues()
{
    getHwInfo();
}

} // namespace NRYX
