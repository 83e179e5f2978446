/*
 * Lets the user change the panel's own CANopen node id and bit rate, and send a new pair to a
 * remote device by LSS. The left half is loaded from CSystemConfiguration by onReset() and written
 * back by onSave(), which chains node id, bit rate and file through callbacks that can outlive the
 * page. The right half goes out through onSendCommand(), whose callback has the page as its
 * context. Edits in either half pass wrapNodeId() before they enable their buttons. Both long
 * operations raise the wait cursor and set a flag, from which the destructor knows what to
 * restore.
 */
#include "communicationconfigurationpage.h"

#include "access/level/accesslevel.h"
#include "common/messagebox.h"
#include "common/toolbuttonspinbox.h"
#include "communication/CANopen/canopeninterface.h"
#include "config/model/arrangementhandler.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"

#include <QDebug>
#include <QPointer>

#include <memory>

namespace NConfig {

namespace {
// Bit-rate indexes of the CAN interface.
constexpr int g_i500K = 2;
constexpr int g_i250K = 3;
constexpr int g_i125K = 4;
constexpr int g_i100K = 5;

// Gives the words for the step at which an LSS command failed, for the warning in onSendCommand().
// A free function has no tr() of its own, so it borrows the page's, which also puts the texts into
// the page's translation context.
QString lssStepName(NCommunication::NCANopen::CCanOpenInterface::ELssStep a_eStep)
{
    using NCommunication::NCANopen::CCanOpenInterface;
    switch (a_eStep) {
    case CCanOpenInterface::eLSS_SWITCH_CONFIGURATION:
        return CCommunicationConfigurationPage::tr("switching to configuration mode");
    case CCanOpenInterface::eLSS_NODE_ID:
        return CCommunicationConfigurationPage::tr("configuring the node ID");
    case CCanOpenInterface::eLSS_BIT_TIMING:
        return CCommunicationConfigurationPage::tr("configuring the bit timing");
    case CCanOpenInterface::eLSS_STORE:
        return CCommunicationConfigurationPage::tr("storing the configuration");
    default:
        return CCommunicationConfigurationPage::tr("unknown");
    }
}
} // namespace

CCommunicationConfigurationPage::CCommunicationConfiguration::CCommunicationConfiguration(QWidget* a_poParent)
    : QWidget(a_poParent)
{
    setupUi(this);
}

CCommunicationConfigurationPage::CCommunicationConfigurationPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT)
{
    m_poContent = new CCommunicationConfiguration(this);
    m_poContent->setStyleSheet(setupStyleRules());
    m_poOwnId = new NCommon::CToolbuttonSpinbox(64, 0, m_poContent, tr("Node ID"));
    m_poOwnId->setObjectName(QStringLiteral("ownNodeId"));
    m_poRemoteId = new NCommon::CToolbuttonSpinbox(64, 127, m_poContent, tr("Node ID"));
    m_poRemoteId->setObjectName(QStringLiteral("remoteNodeId"));
    addPageWidget(m_poContent);
    setHeadline(tr("Communication Setup"));
    m_poContent->lblQuillorin->setText(CArrangementHandler::instance().getProductName());
    // The casts need both boxes of the form to carry a QBoxLayout. Index 1 puts each entry behind
    // the first item already there.
    static_cast<QBoxLayout*>(m_poContent->box_ID_QLX->layout())->insertWidget(1, m_poOwnId);
    static_cast<QBoxLayout*>(m_poContent->box_ID_Remote->layout())->insertWidget(1, m_poRemoteId);

    // Needs the form and the own entry to exist. It runs before the connections below, so loading
    // the stored values cannot enable Save or Reset.
    onReset();
    // Send stays off until the remote node id or a remote bit-rate button is touched.
    m_poContent->btnSend->setEnabled(false);

    connect(m_poOwnId, &NCommon::CToolbuttonSpinbox::evValueChanged, this,
            &CCommunicationConfigurationPage::onQLXIdValueChanged);
    connect(m_poRemoteId, &NCommon::CToolbuttonSpinbox::evValueChanged, this,
            &CCommunicationConfigurationPage::onRemoteIdValueChanged);
    connect(m_poContent->btnSave, &QPushButton::clicked, this, &CCommunicationConfigurationPage::onSave);
    connect(m_poContent->btnReset, &QPushButton::clicked, this, &CCommunicationConfigurationPage::onReset);
    connect(m_poContent->btnSend, &QPushButton::clicked, this, &CCommunicationConfigurationPage::onSendCommand);
    // setChecked() does not emit clicked, so the bit rate loaded by onReset() does not count as an
    // edit.
    for (QRadioButton* poButton : {m_poContent->rbtnQLX500k, m_poContent->rbtnQLX250k, m_poContent->rbtnQLX125k,
                                   m_poContent->rbtnQLX100k})
        connect(poButton, &QRadioButton::clicked, this, &CCommunicationConfigurationPage::onQLXIdValueChanged);
    for (QRadioButton* poButton : {m_poContent->rbtnRemote500k, m_poContent->rbtnRemote250k,
                                   m_poContent->rbtnRemote125k, m_poContent->rbtnRemote100k})
        connect(poButton, &QRadioButton::clicked, this, &CCommunicationConfigurationPage::onRemoteIdValueChanged);
}

CCommunicationConfigurationPage::~CCommunicationConfigurationPage()
{
    // Left while an LSS command runs: its result is dropped, the cursor is not.
    if (m_bLssRunning)
        CShowStatus_X::restoreCursor();
    // Each running operation raised the cursor once, so with both flags set it is restored twice.
    if (m_bSaving)
        CShowStatus_X::restoreCursor();
    // The entries go before the content that holds them: a deleted child leaves its parent, so the
    // content does not delete it again.
    delete m_poOwnId;
    delete m_poRemoteId;
    delete m_poContent;
}

bool CCommunicationConfigurationPage::wrapNodeId(NCommon::CToolbuttonSpinbox* a_poEntry)
{
    // Stepping below 1 gives 0, which becomes 127; stepping above 127 gives 128, which becomes 1.
    // On false the calling slot stops, since the nested call with the corrected value has already
    // enabled the buttons.
    const int iValue = a_poEntry->value();
    if (iValue == 0) {
        a_poEntry->setValue(m_iMAX_NODE_ID);
        return false;
    }
    if (iValue > m_iMAX_NODE_ID || iValue < 0) {
        a_poEntry->setValue(m_iMIN_NODE_ID);
        return false;
    }
    return true;
}

void CCommunicationConfigurationPage::onQLXIdValueChanged()
{
    if (!wrapNodeId(m_poOwnId))
        return;
    m_poContent->btnSave->setEnabled(true);
    m_poContent->btnReset->setEnabled(true);
}

void CCommunicationConfigurationPage::onRemoteIdValueChanged()
{
    if (!wrapNodeId(m_poRemoteId))
        return;
    m_poContent->btnSend->setEnabled(true);
}

// Drops unsaved edits of the left half by loading the configuration again. It runs for the Reset
// button, at construction and after a successful LSS command.
void CCommunicationConfigurationPage::onReset()
{
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    // Shown without marking the page as edited.
    {
        const QSignalBlocker oBlock(m_poOwnId);
        m_poOwnId->setValue(int(poConfig->getNodeId()));
    }
    switch (poConfig->getBaudRate()) {
    case g_i125K: m_poContent->rbtnQLX125k->setChecked(true); break;
    case g_i100K: m_poContent->rbtnQLX100k->setChecked(true); break;
    case g_i500K: m_poContent->rbtnQLX500k->setChecked(true); break;
    // Index 3 has no case of its own: 250k is also what an unknown index shows.
    default: m_poContent->rbtnQLX250k->setChecked(true); break;
    }
    m_poContent->btnSave->setEnabled(false);
    m_poContent->btnReset->setEnabled(false);
}

int CCommunicationConfigurationPage::checkedIndex(QRadioButton* a_po500, QRadioButton* a_po250,
                                                  QRadioButton* a_po125, QRadioButton* a_po100)
{
    if (a_po500->isChecked())
        return g_i500K;
    if (a_po250->isChecked())
        return g_i250K;
    if (a_po125->isChecked())
        return g_i125K;
    if (a_po100->isChecked())
        return g_i100K;
    // 0 is none of the bit-rate indexes. onSave() then leaves the bit rate alone, and
    // onSendCommand() falls back to the panel's own.
    return 0;
}

void CCommunicationConfigurationPage::onSave()
{
    // An edit made while a save runs enables the button again, so it is the flag that keeps out a
    // second save.
    if (m_bSaving || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    m_poContent->btnSave->setEnabled(false);
    m_poContent->btnReset->setEnabled(false);

    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    const QString oProduct = CArrangementHandler::instance().getProductName();
    // The widgets are read now, as the callbacks may run when the page is gone.
    const int iNodeId = m_poOwnId->value();
    const int iIndex = checkedIndex(m_poContent->rbtnQLX500k, m_poContent->rbtnQLX250k, m_poContent->rbtnQLX125k,
                                    m_poContent->rbtnQLX100k);
    // Each change resets the stack after the devices released their PDOs off the GUI thread: the node id, then
    // the bit rate, then the file. The settings go on when the page has gone meanwhile.
    struct TSave
    {
        QStringList m_oFailures;
        int m_iResult = 0;
    };
    // Shared by the copies of the callbacks, so that a failure noted in one step is seen by the
    // last one.
    auto poSave = std::make_shared<TSave>();
    const QPointer<CCommunicationConfigurationPage> poPage(this);
    m_bSaving = true;
    CShowStatus_X::showWaitCursor();
    auto oFinish = [poConfig, poSave, poPage] {
        bool bSaved = false;
        // The file is written only when no step reported an error; a failed change therefore does
        // not reach it from here.
        if (poSave->m_iResult == 0)
            bSaved = poConfig->save();
        // With the page gone, its destructor has already restored the cursor. The messages still
        // appear, since they need nothing of the page.
        if (poPage) {
            poPage->m_bSaving = false;
            CShowStatus_X::restoreCursor();
        }
        if (poSave->m_iResult != 0)
            CMessageBox::warning(poSave->m_oFailures.join(QStringLiteral("<br/>")));
        else if (!bSaved)
            CMessageBox::fileerror(tr("The configuration could not be saved."));
    };
    auto oBaudrate = [poConfig, poSave, oProduct, iIndex, oFinish] {
        if (iIndex == 0) {
            oFinish();
            return;
        }
        auto oDone = [poSave, oProduct, oFinish](int a_iResult) {
            if (a_iResult != 0)
                poSave->m_oFailures
                    << tr("The bit rate could not be set for %1 (error %2).").arg(oProduct).arg(a_iResult);
            // Or-ing keeps a failure of either step: 5 from the node id and 0 from the bit rate
            // give 5. After two failures the sum of bits is just a non-zero mark.
            poSave->m_iResult |= a_iResult;
            oFinish();
        };
        // False is taken as "not started", so the callback is called here; otherwise the chain
        // would stop and the page would stay in its saving state.
        if (!poConfig->setBaudRateLater(iIndex, oDone))
            oDone(int(kCopBusy));
    };
    // An unchanged node id goes straight to the bit rate, which is set without such a comparison.
    if (iNodeId == int(poConfig->getNodeId())) {
        oBaudrate();
        return;
    }
    auto oDone = [poSave, oProduct, iNodeId, oBaudrate](int a_iResult) {
        if (a_iResult != 0)
            poSave->m_oFailures << tr("Invalid node ID %1 could not be set for %2.").arg(iNodeId).arg(oProduct);
        poSave->m_iResult |= a_iResult;
        // The bit rate is tried even after the node id failed, so one message can name both
        // failures.
        oBaudrate();
    };
    if (!poConfig->setNodeIdLater(iNodeId, oDone))
        oDone(int(kCopBusy));
}

void CCommunicationConfigurationPage::onSendCommand()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eMASTER))
        return;
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    int iIndex = checkedIndex(m_poContent->rbtnRemote500k, m_poContent->rbtnRemote250k,
                              m_poContent->rbtnRemote125k, m_poContent->rbtnRemote100k);
    if (iIndex == 0)
        iIndex = poConfig->getBaudRate();
    const int iNodeId = m_poRemoteId->value();
    // Checked before the cast to TUint8, which would cut a larger value: 300 would go out as 44.
    if (iNodeId < m_iMIN_NODE_ID || iNodeId > m_iMAX_NODE_ID) {
        qWarning() << "CCommunicationConfigurationPage::onSendCommand() invalid node ID" << iNodeId;
        return;
    }
    using NCommunication::NCANopen::CCanOpenInterface;
    // Each LSS answer may take a second: the requests run off the GUI thread, one command at a time.
    CShowStatus_X::showWaitCursor();
    m_bLssRunning = true;
    m_poContent->btnSend->setEnabled(false);
    CCanOpenInterface::getInstance()->configureRemoteNodeLater(
        iIndex, TUint8(iNodeId), this, [this](int a_iResult, CCanOpenInterface::ELssStep a_eFailed) {
            CShowStatus_X::restoreCursor();
            m_bLssRunning = false;
            m_poContent->btnSend->setEnabled(true);
            if (a_iResult == 0) {
                // The left half shows the stored values again, and its unsaved edits are dropped.
                onReset();
                return;
            }
            CMessageBox::warning(
                tr("Was not able to set remote CAN via LSS. Please check the connection, make sure only one "
                   "device is active, able to process LSS commands, and ready for configuration.")
                + QStringLiteral("<br/><br/>")
                + tr("Failed step: %1 (error %2).").arg(lssStepName(a_eFailed)).arg(a_iResult));
        });
}

} // namespace NConfig
