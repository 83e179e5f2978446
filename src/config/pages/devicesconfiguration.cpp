/*
 * Shows the dialog for the type and node id of one device. The list holds the selectable types
 * with the type number in each item, and selecting a row or stepping the node id writes into the
 * caller's record at once. Discard does not undo these writes, so a caller that needs the old
 * values must pass a copy and look at the result of run(). The constructor ends by selecting a
 * row, which runs onSelectDeviceType() and brings entry, record and Save button into line. User
 * actions also restart the global timer.
 */
#include "devicesconfiguration.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/deviceinfo.h"
#include "common/keypad/dialoghook.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"

#include <QListWidgetItem>

namespace NConfig {

CDevicesConfiguration::CDevicesConfiguration(CDeviceInfo* a_poDevice, QWidget* a_poParent)
    : QDialog(a_poParent), m_poDevice(a_poDevice)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(setupStyleSheet());
    setupUi(this);
    // An unknown type marks a device that is being added; otherwise the title names the one being
    // edited.
    if (m_poDevice->m_eType != eDeviceType_Unknown)
        setWindowTitle(tr("Edit Device %1 : %2").arg(m_poDevice->getName()).arg(m_poDevice->m_u16NodeId));
    else
        setWindowTitle(tr("Add Device"));

    listType->setViewMode(QListView::ListMode);
    listType->setSpacing(7);
    listType->setItemDelegate(new CTouchRows(listType));
    for (int iType = 0; iType < eDeviceType_Count; ++iType) {
        if (CDeviceInfo::getClassOfType(iType) == eDeviceClass_Unknown || !CDeviceInfo::isSelectable(iType))
            continue;
        auto* poItem = new QListWidgetItem(CDeviceInfo::getDeviceName(iType), listType);
        // The type number travels with the item, because skipped types make row and type differ.
        poItem->setData(Qt::UserRole, iType);
    }
    // A type the list does not offer (an older controller variant) is still shown for its own device, so an edit
    // of its node id does not turn it into another type.
    if (m_poDevice->m_eType != eDeviceType_Unknown && CDeviceInfo::getClassOfType(m_poDevice->m_eType) != 0
        && !CDeviceInfo::isSelectable(m_poDevice->m_eType)) {
        auto* poItem = new QListWidgetItem(CDeviceInfo::getDeviceName(m_poDevice->m_eType), listType);
        poItem->setData(Qt::UserRole, int(m_poDevice->m_eType));
    }
    // The selection at the end of the constructor enables it again.
    btnSave->setEnabled(false);

    // Flags 17: buttons beside the display, no title; the dialog wraps the value itself.
    m_poNodeId = new NCommon::CLcdToolbuttonSpinbox(17, m_poDevice->m_u16NodeId, boxNode, 3, QString());
    m_poNodeId->setObjectName(QStringLiteral("nodeIdEntry"));
    m_poNodeId->setMaximumHeight(56);
    boxNode->layout()->addWidget(m_poNodeId);

    connect(listType, &QListWidget::itemSelectionChanged, this, &CDevicesConfiguration::onSelectDeviceType);
    connect(m_poNodeId, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CDevicesConfiguration::onNodeIdChanged);
    // When the access level is reset the dialog closes without accepting, so the caller drops the
    // change.
    if (NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance())
        connect(poLevel, &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnDiscard, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSave, &QPushButton::clicked, this, &CDevicesConfiguration::resetGlobalTimer);
    connect(btnDiscard, &QPushButton::clicked, this, &CDevicesConfiguration::resetGlobalTimer);
    connect(listType, &QListWidget::itemSelectionChanged, this, &CDevicesConfiguration::resetGlobalTimer);
    connect(m_poNodeId, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CDevicesConfiguration::resetGlobalTimer);

    // A new device starts on the first row. The connections above must exist by now, since the
    // selection below is what first fills in the record.
    int iRow = 0;
    if (m_poDevice->m_eType != eDeviceType_Unknown) {
        const QString oName = CDeviceInfo::getDeviceName(m_poDevice->m_eType);
        for (int i = 0; i < listType->count(); ++i) {
            if (listType->item(i)->text() == oName) {
                iRow = i;
                break;
            }
        }
    }
    if (listType->count() > 0)
        listType->setCurrentRow(iRow);
}

CDevicesConfiguration::~CDevicesConfiguration()
{
    // Deleted ahead of the form that holds it; it leaves its parent, so it is not deleted twice.
    delete m_poNodeId;
}

int CDevicesConfiguration::run()
{
    // The hook can answer in place of the user; the dialog is then never shown.
    int iResult = Rejected;
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return exec();
}

void CDevicesConfiguration::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

void CDevicesConfiguration::onSelectDeviceType()
{
    QListWidgetItem* poItem = listType->currentItem();
    if (!poItem)
        return;
    if (!poItem->isSelected())
        poItem->setSelected(true);
    const int iType = poItem->data(Qt::UserRole).toInt();
    // Selecting the type the record already has leaves it untouched, as happens when the dialog
    // opens on an existing device.
    if (iType != m_poDevice->m_eType)
        m_poDevice->setType(iType);
    // Asked after setType(), since the answer must fit the new type. Other devices show dashes and
    // a locked entry.
    if (m_poDevice->isCANopenDevice()) {
        m_poNodeId->setEnabled(true);
        m_poNodeId->setValue(m_poDevice->m_u16NodeId);
    } else {
        m_poNodeId->display(QStringLiteral("---"));
        m_poNodeId->setEnabled(false);
    }
    btnSave->setEnabled(true);
}

void CDevicesConfiguration::onNodeIdChanged()
{
    const int iValue = m_poNodeId->intValue();
    // Wraps within 5..127: 4 becomes 127 and 128 becomes 5. Both branches leave before the record
    // is written, so it takes no value outside the range from here.
    if (iValue < m_iMIN_NODE_ID) {
        m_poNodeId->setValue(m_iMAX_NODE_ID);
        return;
    }
    if (iValue > m_iMAX_NODE_ID) {
        m_poNodeId->setValue(m_iMIN_NODE_ID);
        return;
    }
    m_poDevice->m_u16NodeId = static_cast<TUint16>(iValue);
    btnSave->setEnabled(true);
}

} // namespace NConfig
