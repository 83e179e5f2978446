#include "messagelogpage.h"

#include "messagelogdialog.h"
#include "ryxpagesupport.h"
#include "statuspage.h"

#include "ryx/data/idvaluelist.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogbuffer.h"

#include "common/keypad/dialoghook.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTimer>
#include <QTreeView>

namespace NRYX {

using NCommunication::NCANopen::IRyxCommunicationHandler;

CMessageFactory::CMessageFactory(QWidget* a_poParent) : NCommon::IAbstractSubpageFactory(a_poParent, 2, 0) {}

NCommon::CAbstractSubpage* CMessageFactory::createPage()
{
    if (m_iIndex == 1)
        return new NRYX4::CMessageLogPage(m_poParent);
    m_iIndex = 0;
    return new NRYX4::CRyxStatusPage(m_poParent);
}

QString messageCatalogFile(const IRyxCommunicationHandler* a_poHandler)
{
    const bool bRyx6 = a_poHandler
                       && (a_poHandler->getDeviceType() == NConfig::eDeviceType_RYX6
                           || a_poHandler->getDeviceType() == NConfig::eDeviceType_RYX6Plus);
    return bRyx6 ? QStringLiteral(":/message_catalogs/ryx6.xml") : QStringLiteral(":/message_catalogs/ryx4.xml");
}

namespace NRYX4 {

namespace {

// The headings of the narrow columns take one word a line, so a long heading does not widen its column beyond
// its values and the messages keep the width.
class CStackedHeadings : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int a_iSection, Qt::Orientation a_eOrientation, int a_iRole) const override
    {
        QVariant oValue = QIdentityProxyModel::headerData(a_iSection, a_eOrientation, a_iRole);
        if (a_eOrientation == Qt::Horizontal && a_iRole == Qt::DisplayRole && a_iSection < 3)
            oValue = oValue.toString().replace(QLatin1Char(' '), QLatin1Char('\n'));
        return oValue;
    }
};

} // namespace

CMessageLogPage::CMessageLogPage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, true, 1), m_poView(new QTreeView(this)),
      m_poCatalog(new NMessageCatalog::CMessageCatalog), m_poBuffer(new NMessageLog::CMessageLogBuffer(m_iMAX_ITEMS, m_poCatalog, this)),
      m_poFetchTimer(new QTimer(this)), m_poRangeTimer(new QTimer(this)), m_poInitTimer(new QTimer(this))
{
    m_poRyxHandler = momentaryRyxHandler("src/ryx/ryx4/message_log_page");
    m_poCatalog->load(messageCatalogFile(m_poRyxHandler));
    addPageWidget(m_poView);
    setHeadline(tr("Message Log"));

    m_poView->setRootIsDecorated(false);
    m_poView->setAllColumnsShowFocus(true);
    auto* poHeadings = new CStackedHeadings(m_poView);
    poHeadings->setSourceModel(m_poBuffer);
    m_poView->setModel(poHeadings);
    // Long messages wrap in the message column, which takes the width the other columns leave, so nothing is cut
    // at the panel's edge; the log is read, not picked from.
    m_poView->setSelectionMode(QAbstractItemView::NoSelection);
    wrapRowsToColumns(m_poView, 3);

    m_poFetchTimer->setSingleShot(true);
    m_poFetchTimer->setInterval(5);
    m_poRangeTimer->setInterval(1000);
    m_poInitTimer->setSingleShot(true);
    m_poInitTimer->setInterval(5);
    // The range is polled from the start, so a log that is empty or unreadable now is followed once it fills.
    m_poRangeTimer->start();

    const TUint uRange = m_poRyxHandler ? m_poRyxHandler->readMessageLogRange() : 0;
    qDebug() << "CMessageLogPage"
             << "Log Range" << uRange;
    if (uRange != 0)
        setRange(uRange);

    if (m_poRyxHandler) {
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evConnectionLost, this,
                &CMessageLogPage::onConnectionClosed);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evConnectionRestored, this,
                &CMessageLogPage::onConnectionEstablished);
    }
    connect(m_poFetchTimer, &QTimer::timeout, this, &CMessageLogPage::onFetchMessageTimer);
    connect(m_poRangeTimer, &QTimer::timeout, this, &CMessageLogPage::onUpdateRangeTimer);
    connect(m_poInitTimer, &QTimer::timeout, this, &CMessageLogPage::onInitialization);
    connect(this, &NCommon::CBasePage::evHeadlineClicked, this, &CMessageLogPage::onHeadingClicked);
}

CMessageLogPage::~CMessageLogPage()
{
    delete m_poView;
    delete m_poCatalog;
}

void CMessageLogPage::setRange(TUint a_u32Range)
{
    const TUint16 u16First = TUint16(a_u32Range >> 16);
    const TUint16 u16End = TUint16(a_u32Range & 0xFFFF);
    if (m_bInitialization)
        setInitialRange(u16First, u16End);
    else
        setCurrentRange(u16First, u16End);
}

void CMessageLogPage::setInitialRange(TUint16 a_u16First, TUint16 a_u16End)
{
    if (a_u16First == m_u16FirstIndex && a_u16End == m_u16EndIndex)
        return;
    const bool bWasEmpty = m_u16FirstIndex == m_u16EndIndex;
    m_u16FirstIndex = a_u16First;
    m_u16EndIndex = a_u16End;
    if (!bWasEmpty)
        return;
    m_u16SavedIndex = a_u16End;
    m_u16CurrentIndex = TUint16(a_u16End - 1);
    m_poInitTimer->start();
}

void CMessageLogPage::onInitialization()
{
    // A burst scheduled before a restart finds the reading done or the range gone.
    if (!m_bInitialization || m_u16FirstIndex == m_u16EndIndex) {
        scrollIfWanted();
        return;
    }
    QElapsedTimer oWatch;
    oWatch.start();
    for (;;) {
        fetch(m_u16CurrentIndex, true);
        if (m_u16CurrentIndex == m_u16FirstIndex) {
            m_bInitialization = false;
            m_u16CurrentIndex = m_u16SavedIndex;
            m_poRangeTimer->start();
            // Entries that arrived while reading backwards (the range poll only stored them) follow at once.
            if (m_u16CurrentIndex != m_u16EndIndex)
                m_poFetchTimer->start();
            break;
        }
        --m_u16CurrentIndex;
        if (oWatch.elapsed() > m_iBURST_MS) {
            m_poInitTimer->start();
            break;
        }
    }
    scrollIfWanted();
}

void CMessageLogPage::setCurrentRange(TUint16 a_u16First, TUint16 a_u16End)
{
    const bool bWasEmpty = m_u16FirstIndex == m_u16EndIndex;
    const bool bReading = m_u16CurrentIndex != m_u16EndIndex;
    if (a_u16First == m_u16FirstIndex) {
        if (a_u16End == m_u16EndIndex)
            return;
        if (bWasEmpty) {
            m_u16CurrentIndex = a_u16First;
            m_u16EndIndex = a_u16End;
            m_poFetchTimer->start();
        } else if (bReading) {
            m_u16EndIndex = a_u16End;
        } else {
            m_u16EndIndex = a_u16End;
            m_poFetchTimer->start();
        }
        return;
    }
    if (bWasEmpty) {
        m_u16CurrentIndex = a_u16First;
        m_u16FirstIndex = a_u16First;
        m_u16EndIndex = a_u16End;
        m_poFetchTimer->start();
    } else if (bReading) {
        m_u16FirstIndex = a_u16First;
        m_u16EndIndex = a_u16End;
    } else if (a_u16End == m_u16CurrentIndex) {
        m_u16FirstIndex = a_u16First;
    } else {
        m_u16FirstIndex = a_u16First;
        m_u16EndIndex = a_u16End;
        m_poFetchTimer->start();
    }
}

void CMessageLogPage::onFetchMessageTimer()
{
    if (m_u16FirstIndex == m_u16EndIndex || m_u16CurrentIndex == m_u16EndIndex) {
        scrollIfWanted();
        return;
    }
    QElapsedTimer oWatch;
    oWatch.start();
    for (;;) {
        fetch(m_u16CurrentIndex, false);
        ++m_u16CurrentIndex;
        if (m_u16CurrentIndex == m_u16EndIndex) {
            m_poRangeTimer->start();
            break;
        }
        if (oWatch.elapsed() > m_iBURST_MS) {
            m_poFetchTimer->start();
            m_poRangeTimer->stop();
            break;
        }
    }
    scrollIfWanted();
}

void CMessageLogPage::fetch(TUint16 a_u16Index, bool a_bAtFront)
{
    if (!m_poRyxHandler)
        return;
    const QByteArray oEntry = m_poRyxHandler->readMessageLogEntry(a_u16Index);
    if (oEntry.isEmpty())
        return;
    NIdValueList::CIdValueList oList;
    oList.decode(oEntry);
    NMessageLog::CMessageLogItem oItem;
    oItem.setValues(oList);
    m_poBuffer->addItem(oItem, a_bAtFront);
}

void CMessageLogPage::scrollIfWanted()
{
    if (m_bAutoScroll)
        m_poView->scrollToBottom();
}

void CMessageLogPage::onUpdateRangeTimer()
{
    const TUint uRange = m_poRyxHandler ? m_poRyxHandler->readMessageLogRange() : 0;
    if (uRange != 0)
        setRange(uRange);
}

void CMessageLogPage::onConnectionClosed()
{
    m_u16FirstIndex = 0;
    m_u16EndIndex = 0;
    m_u16CurrentIndex = 0;
    m_poFetchTimer->stop();
}

void CMessageLogPage::onConnectionEstablished()
{
    m_bInitialization = true;
    clearLog();
    onUpdateRangeTimer();
}

void CMessageLogPage::clearLog()
{
    m_u16FirstIndex = 0;
    m_u16EndIndex = 0;
    m_u16CurrentIndex = 0;
    m_poBuffer->clear();
}

void CMessageLogPage::onHeadingClicked()
{
    CMessageLogDialog oDialog(nullptr, m_bAutoScroll);
    connect(&oDialog, &CMessageLogDialog::evActivateScolling, this, &CMessageLogPage::onAutoScroll);
    int iResult = 0;
    if (!NCommon::CDialogHook::answer(oDialog, &iResult))
        oDialog.exec();
}

void CMessageLogPage::onAutoScroll(bool a_bActive)
{
    m_bAutoScroll = a_bActive;
}

} // namespace NRYX4
} // namespace NRYX
