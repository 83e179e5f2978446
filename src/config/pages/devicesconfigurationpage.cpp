/*
 * Lists the attached devices and lets the user add, edit, delete and log them, and also switches
 * the binary outputs and the demo mode. Add, edit and delete follow one path: beginChange() locks
 * the page, CSystemConfiguration works on and calls back, and endChange() reloads the list. The
 * callbacks hold the page by QPointer, because a change goes on when the page is closed.
 * Temperature modules own a file named after their node id, so it is set aside, moved or put back
 * together with the device. m_oDevices is a copy whose order matches the list rows.
 */
#include "devicesconfigurationpage.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/ledwidget.h"
#include "common/messagebox.h"
#include "communication/digitaloutputhandler.h"
#include "config/model/arrangementhandler.h"
#include "config/pages/devicesconfiguration.h"
#include "config/pages/setupstyle.h"
#include "config/pages/testoutputpopup.h"
#include "config/systemconfiguration.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace NConfig {

namespace {
using NCommunication::NDigitalIO::CDigitalOutputHandler;

// %NODEID is replaced by the node id in scannerConfigurationFile().
const QString g_oSCANNER_FILE_PATTERN = QStringLiteral("/usr/local/share/quillorin/Varnotek%NODEID.xml");

QPushButton* newButton(const QString& a_oText, QWidget* a_poParent, const char* a_pcName)
{
    auto* poButton = new QPushButton(a_oText, a_poParent);
    poButton->setObjectName(QLatin1String(a_pcName));
    // Without focus, a press on the button does not take the focus away from the device list.
    poButton->setFocusPolicy(Qt::NoFocus);
    return poButton;
}

// What the page offers for a device class: "Edit", "Logging".
bool canEdit(int a_iClass)
{
    // onSelectDevice() switches the Edit button by this, so a class left out here can still be
    // deleted but not edited.
    return a_iClass == eDeviceClass_IgnitionController || a_iClass == eDeviceClass_DetonationController
           || a_iClass == eDeviceClass_TemperatureModule || a_iClass == eDeviceClass_Profile;
}
bool canLog(int a_iClass)
{
    // Narrower than canEdit(): a profile can be edited but not logged.
    return a_iClass == eDeviceClass_IgnitionController || a_iClass == eDeviceClass_DetonationController
           || a_iClass == eDeviceClass_TemperatureModule;
}
} // namespace

QString CDevicesConfigurationPage::scannerConfigurationFile(int a_iNodeId)
{
    // A copy, since replace() changes the string in place. Node id 12 gives "Varnotek12.xml" in
    // the product folder, passed through NPlatform::path().
    QString oPath = g_oSCANNER_FILE_PATTERN;
    return NPlatform::path(oPath.replace(QStringLiteral("%NODEID"), QString::number(a_iNodeId)));
}

CDevicesConfigurationPage::CDevicesConfigurationPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT)
{
    setHeadline(tr("Device Setup"));
    auto* poContent = new QWidget(this);
    poContent->setStyleSheet(setupStyleRules());
    auto* poColumns = new QHBoxLayout(poContent);
    poColumns->setContentsMargins(0, 0, 0, 0);

    auto* poLeft = new QGroupBox(poContent);
    poLeft->setWhatsThis(tr("Select one device from the list. The configuration of the device previously selected "
                            "is shown beneath. You may also add a new device here or change the selected one."));
    auto* poLeftLayout = new QVBoxLayout(poLeft);
    m_poDeviceList = new QListWidget(poLeft);
    m_poDeviceList->setObjectName(QStringLiteral("deviceList"));
    m_poDeviceList->setSpacing(4);
    m_poDeviceList->setItemDelegate(new CTouchRows(m_poDeviceList));
    poLeftLayout->addWidget(m_poDeviceList, 1);

    auto* poDetails = new QGroupBox(poLeft);
    auto* poForm = new QFormLayout(poDetails);
    poForm->setContentsMargins(6, 2, 6, 2);
    // A name and its value are texts side by side: apart by more than a word space.
    poForm->setHorizontalSpacing(12);
    m_poClass = new QLabel(poDetails);
    m_poNodeId = new QLabel(poDetails);
    m_poLogging = new QLabel(poDetails);
    poForm->addRow(tr("Class"), m_poClass);
    poForm->addRow(tr("Node Id"), m_poNodeId);
    poForm->addRow(tr("Logging"), m_poLogging);
    poLeftLayout->addWidget(poDetails);

    auto* poActions = new QGroupBox(poLeft);
    auto* poGrid = new QGridLayout(poActions);
    poGrid->setContentsMargins(6, 4, 6, 4);
    m_poEdit = newButton(tr("Edit"), poActions, "edit");
    m_poLoggingButton = newButton(tr("Logging"), poActions, "logging");
    m_poAdd = newButton(tr("Add"), poActions, "add");
    m_poDelete = newButton(tr("Delete"), poActions, "delete");
    poGrid->addWidget(m_poEdit, 0, 0);
    poGrid->addWidget(m_poLoggingButton, 0, 1);
    poGrid->addWidget(m_poAdd, 1, 0);
    poGrid->addWidget(m_poDelete, 1, 1);
    poLeftLayout->addWidget(poActions);
    poColumns->addWidget(poLeft, 3);

    auto* poRight = new QVBoxLayout();
    poRight->addWidget(createDigitalOutputsBox(poContent));
    poRight->addItem(new QSpacerItem(200, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    auto* poDemoBox = new QGroupBox(poContent);
    poDemoBox->setWhatsThis(tr("Toggles the demo/exhibition mode."));
    auto* poDemoGrid = new QGridLayout(poDemoBox);
    m_poDemo = newButton(tr("Demo"), poDemoBox, "demo");
    poDemoGrid->addWidget(m_poDemo, 0, 0);
    poRight->addWidget(poDemoBox);
    poColumns->addLayout(poRight, 2);
    addPageWidget(poContent);

    connect(m_poAdd, &QPushButton::clicked, this, &CDevicesConfigurationPage::onAddDevice);
    connect(m_poEdit, &QPushButton::clicked, this, &CDevicesConfigurationPage::onEditDevice);
    connect(m_poDelete, &QPushButton::clicked, this, &CDevicesConfigurationPage::onDelDevice);
    connect(m_poLoggingButton, &QPushButton::clicked, this, &CDevicesConfigurationPage::onLogging);
    connect(m_poDemo, &QPushButton::clicked, this, &CDevicesConfigurationPage::onToggleDemoModus);
    // Comes last, as it fills labels and switches buttons that must exist by then.
    updateDeviceList();
}

// Restores the cursor that beginChange() raised; endChange() will not run for a page that is gone.
CDevicesConfigurationPage::~CDevicesConfigurationPage()
{
    // A change that runs on finishes its settings without the page.
    if (m_bChanging)
        CShowStatus_X::restoreCursor();
}

void CDevicesConfigurationPage::beginChange()
{
    // From here until endChange() the slots for add, edit, delete and logging return at once.
    m_bChanging = true;
    CShowStatus_X::showWaitCursor();
    // The panel shows no cursor, and the other devices' releases take seconds when one of them does not answer.
    m_poBusy = new CShowStatus_X(this);
    m_poBusy->setGeometry(rect());
    m_poBusy->raise();
    // A selection made during the change would run onSelectDevice(), which enables Edit and
    // Logging again.
    disconnectList();
    for (QPushButton* poButton : {m_poAdd, m_poEdit, m_poDelete, m_poLoggingButton})
        poButton->setEnabled(false);
}

void CDevicesConfigurationPage::endChange()
{
    // Without a change running there is no cursor to restore and no overlay to delete.
    if (!m_bChanging)
        return;
    m_bChanging = false;
    delete m_poBusy;
    m_poBusy = nullptr;
    m_poAdd->setEnabled(true);
    // Reloads from the configuration whatever the outcome, so the list shows what really came of
    // the change. It also connects the list again and sets the other three buttons.
    updateDeviceList();
    CShowStatus_X::restoreCursor();
}

QGroupBox* CDevicesConfigurationPage::createDigitalOutputsBox(QWidget* a_poParent)
{
    auto* poBox = new QGroupBox(a_poParent);
    poBox->setWhatsThis(tr("<p>Enable or disable the binary outputs of the Quillorin for genaral use.</p>"
                           "<p><span style=\"font-weight:600; color:#ff0000;\">Caution!</span> Don't use the "
                           "outputs for system critical functions.</p>"));
    auto* poLayout = new QVBoxLayout(poBox);
    auto* poStateRow = new QHBoxLayout();
    poStateRow->setSpacing(12);
    poStateRow->addWidget(new QLabel(tr("Binary Outputs"), poBox));
    m_poOutputState = new QLabel(poBox);
    m_poOutputState->setObjectName(QStringLiteral("outputState"));
    poStateRow->addWidget(m_poOutputState);
    poLayout->addLayout(poStateRow);
    m_poEnable = newButton(QString(), poBox, "enableOutputs");
    poLayout->addWidget(m_poEnable);
    connect(m_poEnable, &QPushButton::clicked, this, &CDevicesConfigurationPage::onDigitalOutputsEnable);

    auto* poLedRow = new QHBoxLayout();
    m_poWarningLed = new NCommon::CLedWidget(poBox, NCommon::CLedWidget::eYELLOW);
    m_poErrorLed = new NCommon::CLedWidget(poBox, NCommon::CLedWidget::eRED);
    poLedRow->addWidget(m_poWarningLed);
    poLedRow->addWidget(new QLabel(tr("Warning"), poBox));
    poLedRow->addWidget(m_poErrorLed);
    poLedRow->addWidget(new QLabel(tr("Error"), poBox));
    m_poTest = newButton(tr("Test"), poBox, "test");
    poLedRow->addWidget(m_poTest);
    poLayout->addLayout(poLedRow);
    connect(m_poTest, &QPushButton::clicked, this, &CDevicesConfigurationPage::onDigitalOutputsTest);

    CDigitalOutputHandler* poOutputs = CDigitalOutputHandler::getInstance();
    // The signals below report changes only from now on, so the present states are fetched once.
    m_poWarningLed->setState(poOutputs->getWarningOutput());
    m_poErrorLed->setState(poOutputs->getErrorOutput());
    connect(poOutputs, &CDigitalOutputHandler::evWarning, this, &CDevicesConfigurationPage::onDigitalOutputsWarning);
    connect(poOutputs, &CDigitalOutputHandler::evError, this, &CDevicesConfigurationPage::onDigitalOutputsError);
    updateDigitalOutputsState();
    return poBox;
}

void CDevicesConfigurationPage::disconnectList()
{
    // Null for the signal and the slot cuts every connection from the list to this page.
    disconnect(m_poDeviceList, nullptr, this, nullptr);
}

void CDevicesConfigurationPage::updateDeviceList()
{
    // Cut before clear(), which would otherwise report selections while rows and m_oDevices do not
    // match.
    disconnectList();
    m_oDevices = CSystemConfiguration::instance()->getAttachedDevices();
    m_poDeviceList->clear();
    for (int i = 0; i < m_oDevices.size(); ++i)
        m_poDeviceList->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(m_oDevices.at(i).getName()));
    const bool bAny = !m_oDevices.isEmpty();
    if (!bAny) {
        m_poLogging->setText(tr("None"));
        m_poClass->setText(tr("None"));
        m_poNodeId->setText(tr("None"));
        // No valid row, so edit and delete return early while the list is empty.
        m_iSelectedRow = -1;
    }
    // A first, rough setting by whether there are devices at all; the selection below narrows Edit
    // and Logging to the class of the first one.
    m_poEdit->setEnabled(bAny);
    m_poDelete->setEnabled(bAny);
    m_poLoggingButton->setEnabled(bAny);
    connect(m_poDeviceList, &QListWidget::itemSelectionChanged, this, &CDevicesConfigurationPage::onSelectDevice);
    // Must follow the connect, since onSelectDevice() fills in the details. After each reload the
    // first device is selected, not the one chosen before.
    m_poDeviceList->setCurrentRow(0);
}

void CDevicesConfigurationPage::onSelectDevice()
{
    if (m_oDevices.isEmpty())
        return;
    QListWidgetItem* poItem = m_poDeviceList->currentItem();
    const int iRow = m_poDeviceList->currentRow();
    // The row is used as an index into m_oDevices, so it is checked against that list and not just
    // against the widget.
    if (!poItem || iRow < 0 || iRow >= m_oDevices.size())
        return;
    if (!poItem->isSelected())
        poItem->setSelected(true);
    // Edit and delete work on this row, not on the one the widget shows at the time.
    m_iSelectedRow = iRow;
    const CDeviceInfo oDevice = m_oDevices.at(iRow);
    const int iClass = oDevice.getClass();
    m_poClass->setText(oDevice.getClassName());
    m_poEdit->setEnabled(canEdit(iClass));
    m_poLoggingButton->setEnabled(canLog(iClass));
    m_poNodeId->setText(QString::number(oDevice.m_u16NodeId));
    // The button was just set by class, so its state tells whether logging exists for this device.
    if (!m_poLoggingButton->isEnabled())
        m_poLogging->setText(tr("Not Available"));
    else
        m_poLogging->setText(oDevice.m_bLogging ? tr("On") : tr("Off"));
}

void CDevicesConfigurationPage::onAddDevice()
{
    if (m_bChanging || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    // Stays as constructed and stands for "no previous device"; checkOldConfigurationFile() acts
    // only when its node id is 0.
    CDeviceInfo oOld;
    CDeviceInfo oNew;
    CDevicesConfiguration oDialog(&oNew, nullptr);
    if (oDialog.run() != QDialog::Accepted)
        return;
    beginChange();
    // Asked before the add starts, so that a file the user does not want is out of the way when
    // the scanner is added.
    const QString oUnused = checkOldConfigurationFile(oOld, oNew);
    const QPointer<CDevicesConfigurationPage> poPage(this);
    auto oDone = [poPage, oUnused, oNew](bool a_bAdded) {
        finishOldConfigurationFile(oUnused, oNew, a_bAdded);
        if (poPage)
            poPage->endChange();
    };
    // If the change is not started, the callback is run by hand: it puts the file back and unlocks
    // the page.
    if (!CSystemConfiguration::instance()->addDeviceLater(oNew, oDone))
        oDone(false);
}

void CDevicesConfigurationPage::onEditDevice()
{
    if (m_bChanging || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    if (m_iSelectedRow < 0 || m_iSelectedRow >= m_oDevices.size())
        return;
    const CDeviceInfo oPrevious = m_oDevices.at(m_iSelectedRow);
    // The dialog writes into its record at once, so it gets a copy and oPrevious stays as the way
    // back.
    CDeviceInfo oEdited = oPrevious;
    CDevicesConfiguration oDialog(&oEdited, nullptr);
    if (oDialog.run() != QDialog::Accepted)
        return;
    beginChange();
    checkOldConfigurationFile(oPrevious, oEdited);
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    // Asked before the removal, as afterwards the device is gone in any case. It decides which of
    // the two is kept when the add fails.
    const bool bHeld = poConfig->holdsDevice(oPrevious);
    const QPointer<CDevicesConfigurationPage> poPage(this);
    auto oFinish = [poPage] {
        if (poPage)
            poPage->endChange();
    };
    // Remove, then add the edited device, each a change of its own; the settings follow the device manager, and
    // the steps go on when the page has gone meanwhile.
    auto oRemoved = [poConfig, oPrevious, oEdited, bHeld, oFinish](bool a_bRemoved) {
        // The previous device was not removed, so no file has been touched and reloading the list
        // is enough.
        if (!a_bRemoved) {
            oFinish();
            return;
        }
        // The scanner reads its file while it is added, so the file moves first.
        auto poStale = std::make_shared<QString>();
        const bool bMoved = moveConfigurationFile(oPrevious, oEdited, poStale.get());
        auto oAdded = [poConfig, oPrevious, oEdited, bHeld, bMoved, poStale, oFinish](bool a_bAdded) {
            // Example: a scanner goes from node id 10 to 12 while an unused "Varnotek12.xml"
            // exists. That file becomes "Varnotek12.xml.old" and "Varnotek10.xml" becomes
            // "Varnotek12.xml". If the add fails, the scanner's file returns to "Varnotek10.xml"
            // first, which frees the name for the ".old" file to take back.
            if (!a_bAdded && bHeld) {
                // The previous device ran: it comes back with its file, and stays listed should it fail now; a
                // file set aside for the move goes back where it was.
                if (bMoved && moveConfigurationFile(oEdited, oPrevious) && !poStale->isEmpty())
                    QFile::rename(*poStale, scannerConfigurationFile(oEdited.m_u16NodeId));
                // endChange() has to wait for this second add, so that the list is read after the
                // old device is back.
                auto oBack = [poConfig, oPrevious, oFinish](bool a_bBack) {
                    if (!a_bBack)
                        poConfig->keepDevice(oPrevious);
                    oFinish();
                };
                if (!poConfig->addDeviceLater(oPrevious, oBack))
                    oBack(false);
                return;
            }
            if (!a_bAdded) {
                // Nothing ran before either: the edited entry and its file stay for the next fix.
                poConfig->keepDevice(oEdited);
            }
            oFinish();
        };
        if (!poConfig->addDeviceLater(oEdited, oAdded))
            oAdded(false);
    };
    if (!poConfig->removeDeviceLater(oPrevious, oRemoved, &oEdited))
        oFinish();
}

// Returns the path of a file set aside, or an empty string when there is nothing to finish later.
// Empty covers several cases: another class, a device that had a node id before, no file, a file
// in use by an attached device, a user who wants to keep the file, and a failed rename.
QString CDevicesConfigurationPage::checkOldConfigurationFile(const CDeviceInfo& a_roOld, const CDeviceInfo& a_roNew)
{
    if (a_roNew.getClass() != eDeviceClass_TemperatureModule || a_roOld.m_u16NodeId != 0)
        return QString();
    const QString oFile = scannerConfigurationFile(a_roNew.m_u16NodeId);
    if (!QFile::exists(oFile))
        return QString();
    // The file of an attached device is that device's; the add will be refused anyway.
    for (const CDeviceInfo& roDevice : CSystemConfiguration::instance()->getAttachedDevices())
        if (roDevice.m_eBus == a_roNew.m_eBus && roDevice.m_u16NodeId == a_roNew.m_u16NodeId)
            return QString();
    if (CMessageBox::question(tr("An old configuration file has been found for this device."),
                              tr("Do you want to use it?")))
        return QString();
    const QString oUnused = oFile + QStringLiteral(".unused");
    // QFile::rename() does not replace an existing file, so a leftover from an earlier add has to
    // go first.
    QFile::remove(oUnused);
    return QFile::rename(oFile, oUnused) ? oUnused : QString();
}

// Second half of checkOldConfigurationFile(): once the device is added the unwanted file is
// deleted, and after a failed add it gets its old name back.
void CDevicesConfigurationPage::finishOldConfigurationFile(const QString& a_oUnused, const CDeviceInfo& a_roNew,
                                                           bool a_bAdded)
{
    if (a_oUnused.isEmpty())
        return;
    if (a_bAdded)
        QFile::remove(a_oUnused);
    else
        QFile::rename(a_oUnused, scannerConfigurationFile(a_roNew.m_u16NodeId));
}

// Renames the file of a temperature module to fit its new node id, and returns true only when the
// file has really moved. False also covers the cases with nothing to do, such as an unchanged node
// id or no file. a_poStale receives the new name of a file that was in the way and is empty
// otherwise.
bool CDevicesConfigurationPage::moveConfigurationFile(const CDeviceInfo& a_roOld, const CDeviceInfo& a_roNew,
                                                      QString* a_poStale)
{
    if (a_poStale)
        a_poStale->clear();
    if (a_roNew.getClass() != eDeviceClass_TemperatureModule || a_roOld.m_u16NodeId == 0
        || a_roOld.m_u16NodeId == a_roNew.m_u16NodeId)
        return false;
    const QString oFrom = scannerConfigurationFile(a_roOld.m_u16NodeId);
    const QString oTo = scannerConfigurationFile(a_roNew.m_u16NodeId);
    if (!QFileInfo::exists(oFrom))
        return false;
    // A file left under the new name belongs to no attached scanner: it goes aside, never deleted, so the moved
    // scanner reads its own file and not that one.
    const QFileInfo oStale(oTo);
    // exists() follows a link, so a link whose target is gone counts as missing although it
    // occupies the name; isSymLink() catches it.
    if (oStale.exists() || oStale.isSymLink()) {
        const QString oAside = keepAsOld(oTo);
        if (oAside.isEmpty()) {
            qWarning() << "CDevicesConfigurationPage::moveConfigurationFile" << "cannot set aside" << oTo;
            // Nothing has been renamed at this point, so both files are still where they were.
            return false;
        }
        if (a_poStale)
            *a_poStale = oAside;
    }
    if (QFile::rename(oFrom, oTo))
        return true;
    // The move failed after the other file was set aside, so that one goes back. Its name is
    // cleared only if this works; otherwise the caller can still see where it is.
    if (a_poStale && !a_poStale->isEmpty() && QFile::rename(*a_poStale, oTo))
        a_poStale->clear();
    return false;
}

QString CDevicesConfigurationPage::keepAsOld(const QString& a_oPath)
{
    // The first free name of "<name>.old", "<name>.old.1", ...; a hard link takes it without replacing anything.
    const QByteArray oPath = QFile::encodeName(a_oPath);
    for (int i = 0; i < 1000; ++i) {
        const QString oName = a_oPath + QStringLiteral(".old") + (i == 0 ? QString() : QStringLiteral(".%1").arg(i));
        const QFileInfo oInfo(oName);
        if (oInfo.exists() || oInfo.isSymLink())
            continue;
        if (::rename(oPath.constData(), QFile::encodeName(oName).constData()) == 0)
            return oName;
        return QString();
    }
    // All names from ".old" to ".old.999" are taken. The empty result makes
    // moveConfigurationFile() give up the move.
    return QString();
}

void CDevicesConfigurationPage::onDelDevice()
{
    if (m_bChanging || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    if (m_iSelectedRow < 0 || m_iSelectedRow >= m_oDevices.size())
        return;
    beginChange();
    const QPointer<CDevicesConfigurationPage> poPage(this);
    // The result is not needed: the reloaded list shows whether the device is still there.
    auto oDone = [poPage](bool) {
        if (poPage)
            poPage->endChange();
    };
    if (!CSystemConfiguration::instance()->removeDeviceLater(m_oDevices.at(m_iSelectedRow), oDone))
        oDone(false);
}

void CDevicesConfigurationPage::onLogging()
{
    // Operator level is enough here, while the other device changes ask for service level.
    if (m_bChanging || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eOPERATOR))
        return;
    m_iSelectedRow = m_poDeviceList->currentRow();
    if (m_iSelectedRow < 0 || m_iSelectedRow >= m_oDevices.size())
        return;
    // A reference, so the change lands in m_oDevices. The list is not reloaded here, and the next
    // press must see the new state to switch back.
    CDeviceInfo& roDevice = m_oDevices[m_iSelectedRow];
    if (roDevice.m_bLogging) {
        m_poLogging->setText(tr("Off"));
        roDevice.m_bLogging = false;
        // The configuration finds the device by its node id, not by the row.
        CSystemConfiguration::instance()->setLogging(roDevice.m_u16NodeId, false);
    } else {
        m_poLogging->setText(tr("On"));
        roDevice.m_bLogging = true;
        CSystemConfiguration::instance()->setLogging(roDevice.m_u16NodeId, true);
    }
}

void CDevicesConfigurationPage::onDigitalOutputsEnable()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    // The state wanted after the press: outputs that are off now are to be released.
    const bool bRelease = !poConfig->getGPO();
    // Just a hint when the product has no outputs of its own; the release goes on afterwards.
    // Locking shows nothing.
    if (bRelease && !CArrangementHandler::instance().hasOwnOutputs())
        CMessageBox::information(tr("Make sure that the functionalities '<b>Output Error</b>' and '<b>Output "
                                    "Warning</b>' are set to I/O modules."),
                                 5000);
    poConfig->setGPO(bRelease);
    updateDigitalOutputsState();
}

void CDevicesConfigurationPage::updateDigitalOutputsState()
{
    const bool bOn = CSystemConfiguration::instance()->getGPO();
    // The button names what a press will do, the label what is true now: with the outputs on they
    // read "Lock" and "On".
    m_poEnable->setText(bOn ? tr("Lock") : tr("Unlock"));
    m_poOutputState->setText(bOn ? tr("On") : tr("Off"));
}

void CDevicesConfigurationPage::onDigitalOutputsWarning(bool a_bOn)
{
    m_poWarningLed->setState(a_bOn);
}

void CDevicesConfigurationPage::onDigitalOutputsError(bool a_bOn)
{
    m_poErrorLed->setState(a_bOn);
}

void CDevicesConfigurationPage::onDigitalOutputsTest()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    CTestOutputPopup oPopup(nullptr);
    oPopup.move(20, 40);
    CDigitalOutputHandler* poOutputs = CDigitalOutputHandler::getInstance();
    // Noted before the handler is switched off for the test and put back after run(), so outputs
    // that were disabled stay disabled.
    const bool bWasEnabled = poOutputs->isEnabled();
    poOutputs->setEnabled(false);
    // The popup lives on the stack, so these connections end with it when the slot returns.
    connect(&oPopup, &CTestOutputPopup::onWarning, this, &CDevicesConfigurationPage::onTestToggleWarning);
    connect(&oPopup, &CTestOutputPopup::onError, this, &CDevicesConfigurationPage::onTestToggleError);
    oPopup.run();
    poOutputs->setEnabled(bWasEnabled);
}

void CDevicesConfigurationPage::onTestToggleWarning()
{
    CDigitalOutputHandler::getInstance()->toggleWarningOutput();
}

void CDevicesConfigurationPage::onTestToggleError()
{
    CDigitalOutputHandler::getInstance()->toggleErrorOutput();
}

void CDevicesConfigurationPage::onToggleDemoModus()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    QString oWord;
    // Leaving demo mode needs a notice only, while entering it needs a yes. Without one the slot
    // returns before the mode, the logo or the log is touched.
    if (poConfig->isDemoMode()) {
        CMessageBox::notification(tr("You now exit demo mode."), 0);
        poConfig->setDemoMode(false);
        oWord = QStringLiteral("off");
    } else {
        if (!CMessageBox::confirmation(tr("You are entering demo mode. This allows you to demonstrate and configure "
                                          "devices that are not connected.<br><b>This is not a regular operating "
                                          "state!</b>"),
                                       QString()))
            return;
        poConfig->setDemoMode(true);
        oWord = QStringLiteral("on");
    }
    // Called after the mode has been set in either branch, so the logo is updated with the new
    // state in place.
    updateLogo(poConfig->isNightMode());
    // Sentence and word stay in English in every language.
    NCommon::NLog::CLogFile::instance()->Log(QStringLiteral("Demo mode switched %1").arg(oWord),
                                             eDeviceType_HMI, TUint16(poConfig->getNodeId()));
}

} // namespace NConfig
