#include "messagelogpage.h"

#include "messagelogdialog.h"
#include "ryxpagesupport.h"
#include "statuspage.h"

#include "ryx/data/idvaluelist.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogbuffer.h"

#include "common/base/devicerequests.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "platform/backgroundcall.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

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

void loadMessageCatalog(QObject* a_poPage, const IRyxCommunicationHandler* a_poHandler,
                        NMessageCatalog::CMessageCatalog* a_poCatalog, std::function<void()> a_fnLoaded)
{
    // Made here, on the GUI thread, with what it takes from there; only the parse runs beside it.
    auto poLoaded = std::make_shared<NMessageCatalog::CMessageCatalog>();
    const QString oFile = messageCatalogFile(a_poHandler);
    NPlatform::CBackgroundCall::run(
        a_poPage,
        [poLoaded, oFile] {
            poLoaded->load(oFile);
            return poLoaded;
        },
        [a_poCatalog, fnLoaded = std::move(a_fnLoaded)](
            const std::shared_ptr<NMessageCatalog::CMessageCatalog>& a_poLoaded) {
            a_poCatalog->swap(*a_poLoaded);
            fnLoaded();
        });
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
      m_poFetchTimer(new QTimer(this)), m_poRangeTimer(new QTimer(this)), m_poInitTimer(new QTimer(this)),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    m_poRyxHandler = momentaryRyxHandler("src/ryx/ryx4/message_log_page");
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
    m_poUnread = new QLabel(tr("The message log could not be read."), m_poView->viewport());
    m_poUnread->setObjectName(QStringLiteral("unread"));
    m_poUnread->setAlignment(Qt::AlignCenter);
    m_poUnread->setWordWrap(true);
    m_poUnread->hide();
    (new QVBoxLayout(m_poView->viewport()))->addWidget(m_poUnread);

    m_poFetchTimer->setSingleShot(true);
    m_poFetchTimer->setInterval(5);
    m_poRangeTimer->setInterval(1000);
    m_poInitTimer->setSingleShot(true);
    m_poInitTimer->setInterval(5);
    // The range is polled from the start, so a log that is empty or unreadable now is followed once it fills.
    m_poRangeTimer->start();

    // The log is read once its messages can be named: until then the page is busy.
    if (m_poRyxHandler) {
        showBusy(true);
        loadMessageCatalog(this, m_poRyxHandler, m_poCatalog, [this] {
            m_bCatalogLoaded = true;
            askRange();
        });
    }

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
    // Rows grow with their text after a burst has been taken, once the columns are measured again: the bottom
    // follows them.
    connect(m_poView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CMessageLogPage::scrollIfWanted);
}

CMessageLogPage::~CMessageLogPage()
{
    // The requests go with the page, unanswered; the view goes before the buffer it shows.
    delete m_poRequests;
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
    // The burst under way schedules the next one when it is answered.
    if (m_bBurstAsked)
        return;
    askBurst(m_u16CurrentIndex, m_u16FirstIndex, true);
}

void CMessageLogPage::askBurst(TUint16 a_u16From, TUint16 a_u16Stop, bool a_bBackwards)
{
    if (!m_poRyxHandler)
        return;
    m_bBurstAsked = true;
    const int iBurstMs = m_iBURST_MS;
    NCommon::CDeviceRequests* poRequests = m_poRequests;
    askController<QVector<QByteArray>>(
        poRequests, m_poRyxHandler,
        [a_u16From, a_u16Stop, a_bBackwards, iBurstMs](IRyxCommunicationHandler* a_poHandler) {
            QVector<QByteArray> aEntries;
            QElapsedTimer oWatch;
            oWatch.start();
            TUint16 u16Index = a_u16From;
            for (;;) {
                if (!a_bBackwards && u16Index == a_u16Stop)
                    break;
                aEntries.append(a_poHandler->readMessageLogEntry(u16Index));
                if (a_bBackwards && u16Index == a_u16Stop)
                    break;
                u16Index = a_bBackwards ? TUint16(u16Index - 1) : TUint16(u16Index + 1);
                if (oWatch.elapsed() > iBurstMs || !NCommon::CDeviceRequests::goOn())
                    break;
            }
            return aEntries;
        },
        [this, a_u16From, a_bBackwards](const QVector<QByteArray>& a_raEntries) {
            m_bBurstAsked = false;
            if (a_bBackwards)
                takeBackward(a_u16From, a_raEntries);
            else
                takeForward(a_u16From, a_raEntries);
        });
}

void CMessageLogPage::takeBackward(TUint16 a_u16From, const QVector<QByteArray>& a_raEntries)
{
    // The log was cleared or read anew meanwhile: this answer is stale, the reading goes on from where it now is.
    if (!m_bInitialization || m_u16FirstIndex == m_u16EndIndex || a_u16From != m_u16CurrentIndex) {
        if (m_bInitialization)
            m_poInitTimer->start();
        scrollIfWanted();
        return;
    }
    // The range poll may have moved the first index meanwhile: the reading ends where it now lies.
    for (const QByteArray& roEntry : a_raEntries) {
        add(roEntry, true);
        if (m_u16CurrentIndex == m_u16FirstIndex) {
            m_bInitialization = false;
            showBusy(false);
            m_u16CurrentIndex = m_u16SavedIndex;
            m_poRangeTimer->start();
            // Entries that arrived while reading backwards (the range poll only stored them) follow at once.
            if (m_u16CurrentIndex != m_u16EndIndex)
                m_poFetchTimer->start();
            scrollIfWanted();
            return;
        }
        --m_u16CurrentIndex;
    }
    m_poInitTimer->start();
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
    if (m_bBurstAsked)
        return;
    // No range poll while reading forwards: the burst's answer restarts it.
    m_poRangeTimer->stop();
    askBurst(m_u16CurrentIndex, m_u16EndIndex, false);
}

void CMessageLogPage::takeForward(TUint16 a_u16From, const QVector<QByteArray>& a_raEntries)
{
    if (a_u16From == m_u16CurrentIndex && m_u16FirstIndex != m_u16EndIndex) {
        for (const QByteArray& roEntry : a_raEntries) {
            if (m_u16CurrentIndex == m_u16EndIndex)
                break;
            add(roEntry, false);
            ++m_u16CurrentIndex;
        }
    }
    if (m_u16FirstIndex == m_u16EndIndex || m_u16CurrentIndex == m_u16EndIndex)
        m_poRangeTimer->start();
    else
        m_poFetchTimer->start();
    scrollIfWanted();
}

void CMessageLogPage::add(const QByteArray& a_roEntry, bool a_bAtFront)
{
    if (a_roEntry.isEmpty())
        return;
    NIdValueList::CIdValueList oList;
    oList.decode(a_roEntry);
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
    askRange();
}

void CMessageLogPage::askRange()
{
    // One poll at a time: a controller that does not answer is not asked again and again.
    if (m_bRangeAsked || !m_poRyxHandler || !m_bCatalogLoaded)
        return;
    m_bRangeAsked = true;
    askController<QPair<bool, TUint>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TUint uRange = 0;
            const bool bRead = a_poHandler->readMessageLogRange(uRange);
            return qMakePair(bRead, uRange);
        },
        [this](const QPair<bool, TUint>& a_roRange) {
            m_bRangeAsked = false;
            // Entries already read stay on show; an empty view of a log that could not be read says so.
            m_poUnread->setVisible(!a_roRange.first && m_poBuffer->rowCount() == 0);
            if (a_roRange.first && a_roRange.second != 0)
                setRange(a_roRange.second);
            // An empty or unreadable log has nothing to read back: the page is no longer busy.
            if (m_u16FirstIndex == m_u16EndIndex)
                showBusy(false);
        });
}

void CMessageLogPage::dropReading()
{
    m_poRequests->cancel();
    m_bRangeAsked = false;
    m_bBurstAsked = false;
}

void CMessageLogPage::showBusy(bool a_bBusy)
{
    if (!a_bBusy) {
        delete m_poBusy;
        m_poBusy = nullptr;
    } else if (m_poBusy == nullptr) {
        m_poBusy = new CShowStatus_X(m_poView->viewport());
    }
}

void CMessageLogPage::onConnectionClosed()
{
    dropReading();
    showBusy(false);
    m_u16FirstIndex = 0;
    m_u16EndIndex = 0;
    m_u16CurrentIndex = 0;
    m_poFetchTimer->stop();
}

void CMessageLogPage::onConnectionEstablished()
{
    dropReading();
    m_bInitialization = true;
    clearLog();
    showBusy(true);
    askRange();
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
