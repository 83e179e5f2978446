/*
 * Shows the controller's active status messages in a table and keeps it current by polling. A
 * repeating timer asks for the status words; updateStatusWord compares each with its last reading,
 * removes the messages of cleared bits and starts a walk over the set ones. The walk is driven by
 * a short single-shot timer: onUpdateTimer reads one record, its answer stores the message in
 * CStatusMessageList, and findNextStatusBit picks the next bit. Both paths share m_oStatusWords
 * and the position in m_u8Word and m_u8Bit. Nothing is polled until the message catalogue has been
 * loaded.
 */
#include "statuspage.h"

#include "messagelogpage.h"
#include "ryxpagesupport.h"

#include "ryx/data/idvaluelist.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/units.h"

#include "common/messagebox.h"

#include <QBrush>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace NRYX {

using NCommunication::NCANopen::IRyxCommunicationHandler;

namespace NStatusMessageList {

// The catalogue is borrowed: the model neither loads nor deletes it, and data() reads it whenever
// a message text is wanted. It must therefore outlive every view that still paints from this
// model.
CStatusMessageList::CStatusMessageList(const NMessageCatalog::CMessageCatalog* a_poCatalog, QObject* a_poParent)
    : QAbstractItemModel(a_poParent), m_poCatalog(a_poCatalog)
{
    // Cell texts are made afresh in data(), so a change of unit needs no stored text rebuilt, just
    // a signal that makes the views ask again.
    connect(NUnits::CUnits::instance(), &NUnits::CUnits::preferredUnitChanged, this,
            &CStatusMessageList::onPreferredUnitChanged);
}

// TEntry holds a plain pointer and deletes nothing itself, so entries can be copied within the
// list. The items are freed here and in removeMessage, and nowhere else.
CStatusMessageList::~CStatusMessageList()
{
    for (const TEntry& roEntry : m_oEntries)
        delete roEntry.m_poItem;
}

// Scans from the front and returns the list size when every code is lower. With codes 0x003, 0x105
// and 0x200, asking for 0x105 gives row 1, 0x106 gives row 2 and 0x300 gives row 3, which is no
// valid entry.
int CStatusMessageList::lowerBound(TUint a_u32Code) const
{
    int iRow = 0;
    while (iRow < m_oEntries.size() && m_oEntries.at(iRow).m_u32Code < a_u32Code)
        ++iRow;
    return iRow;
}

// The caller must pass the row that keeps the codes ascending, as nothing is checked here. The
// item is copied to the heap, so the caller's may be a temporary.
void CStatusMessageList::insertAt(int a_iRow, TUint a_u32Code, const NMessageLog::CMessageLogItem& a_oItem)
{
    beginInsertRows(QModelIndex(), a_iRow, a_iRow);
    m_oEntries.insert(a_iRow, TEntry{a_u32Code, new NMessageLog::CMessageLogItem(a_oItem)});
    endInsertRows();
}

// Adds, replaces or removes, whichever the code and item call for. The tests against the first and
// last entry settle the ends of the list without a scan, and the first one also catches the empty
// list before last() is called.
void CStatusMessageList::updateMessage(TUint a_u32Code, const NMessageLog::CMessageLogItem& a_oItem)
{
    if (!a_oItem.isValid()) {
        removeMessage(a_u32Code);
        return;
    }
    if (m_oEntries.isEmpty() || a_u32Code < m_oEntries.first().m_u32Code) {
        insertAt(0, a_u32Code, a_oItem);
        return;
    }
    if (a_u32Code > m_oEntries.last().m_u32Code) {
        insertAt(m_oEntries.size(), a_u32Code, a_oItem);
        return;
    }
    // The code now lies between the first and the last entry, both included, so lowerBound is sure
    // to return an existing row and at() needs no range check.
    const int iRow = lowerBound(a_u32Code);
    if (m_oEntries.at(iRow).m_u32Code == a_u32Code) {
        *m_oEntries[iRow].m_poItem = a_oItem;
        emit dataChanged(index(iRow, 0), index(iRow, 2));
    } else {
        insertAt(iRow, a_u32Code, a_oItem);
    }
}

// Removing a code that is not listed does nothing, which lets callers remove every cleared bit
// without asking whether its message was ever shown.
void CStatusMessageList::removeMessage(TUint a_u32Code)
{
    const int iRow = lowerBound(a_u32Code);
    if (iRow >= m_oEntries.size() || m_oEntries.at(iRow).m_u32Code != a_u32Code)
        return;
    beginRemoveRows(QModelIndex(), iRow, iRow);
    delete m_oEntries.takeAt(iRow).m_poItem;
    endRemoveRows();
}

// Returns a copy, so a caller can walk the codes and remove entries from the model as it goes, as
// the page does after a failed reading.
QList<TUint> CStatusMessageList::codes() const
{
    QList<TUint> aCodes;
    for (const TEntry& roEntry : m_oEntries)
        aCodes.append(roEntry.m_u32Code);
    return aCodes;
}

// The empty list is skipped because its last row would be -1, for which index() returns an invalid
// index.
void CStatusMessageList::onPreferredUnitChanged()
{
    if (!m_oEntries.isEmpty())
        emit dataChanged(index(0, 0), index(m_oEntries.size() - 1, 2));
}

// Rows have no children, so a valid parent yields nothing. The index carries no pointer to its
// item; data() finds the entry by row number.
QModelIndex CStatusMessageList::index(int a_iRow, int a_iColumn, const QModelIndex& a_oParent) const
{
    if (a_oParent.isValid() || a_iRow < 0 || a_iRow >= m_oEntries.size() || a_iColumn < 0 || a_iColumn > 2)
        return QModelIndex();
    return createIndex(a_iRow, a_iColumn);
}

QModelIndex CStatusMessageList::parent(const QModelIndex&) const
{
    return QModelIndex();
}

// A flat model must report 0 rows beneath a valid index, or a tree view would take each message to
// have children of its own.
int CStatusMessageList::rowCount(const QModelIndex& a_oParent) const
{
    return a_oParent.isValid() ? 0 : m_oEntries.size();
}

int CStatusMessageList::columnCount(const QModelIndex& a_oParent) const
{
    return a_oParent.isValid() ? 0 : 3;
}

// The titles are merely marked for translation in the static table and translated on each call, so
// they follow the translator installed at that time.
QVariant CStatusMessageList::headerData(int a_iSection, Qt::Orientation a_eOrientation, int a_iRole) const
{
    if (a_eOrientation != Qt::Horizontal || a_iRole != Qt::DisplayRole)
        return QVariant();
    static const char* const s_apcHeaders[] = {
        QT_TRANSLATE_NOOP("NRYX::NStatusMessageList::CStatusMessageList", "Operating Hours"),
        QT_TRANSLATE_NOOP("NRYX::NStatusMessageList::CStatusMessageList", "Time"),
        QT_TRANSLATE_NOOP("NRYX::NStatusMessageList::CStatusMessageList", "Status Message"),
    };
    if (a_iSection < 0 || a_iSection > 2)
        return QVariant();
    return QCoreApplication::translate("NRYX::NStatusMessageList::CStatusMessageList", s_apcHeaders[a_iSection]);
}

QVariant CStatusMessageList::data(const QModelIndex& a_oIndex, int a_iRole) const
{
    if (!a_oIndex.isValid() || a_oIndex.row() >= m_oEntries.size() || a_oIndex.column() > 2)
        return QVariant();
    const NMessageLog::CMessageLogItem& roItem = *m_oEntries.at(a_oIndex.row()).m_poItem;
    switch (a_iRole) {
    case Qt::DisplayRole:
        switch (a_oIndex.column()) {
        case 0: return roItem.getOperatingTimeText() + QLatin1Char(' ');
        case 1: return roItem.getTime().toString(QStringLiteral(" yyyy-MM-dd hh:mm:ss "));
        default: return roItem.getText(m_poCatalog);
        }
    // All cells are aligned to the top because the message column can wrap over several lines;
    // hours and time then stay level with its first line.
    case Qt::TextAlignmentRole:
        return a_oIndex.column() == 0 ? int(Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop);
    case Qt::ForegroundRole:
        // The lowest bit of the fourth value greys the row. Otherwise the empty variant leaves the
        // colour to the view.
        if (roItem.getValue4() & 1)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::WindowText));
        return QVariant();
    default: return QVariant();
    }
}

} // namespace NStatusMessageList

namespace NRYX4 {

// Members are initialised in the order of their declaration, so m_poCatalog must stay declared
// ahead of m_poStatusList, which takes its pointer. The catalogue is still empty then and is
// filled later by loadMessageCatalog.
CRyxStatusPage::CRyxStatusPage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, 1), m_poView(new QTreeView(this)),
      m_poCatalog(new NMessageCatalog::CMessageCatalog),
      m_poStatusList(new NStatusMessageList::CStatusMessageList(m_poCatalog, this)), m_poMessageTimer(new QTimer(this)),
      m_poUpdateTimer(new QTimer(this)), m_poRequests(new NCommon::CDeviceRequests(this))
{
    m_poRyxHandler = momentaryRyxHandler("src/ryx/ryx4/status_page");
    setHeadline(tr("State"));
    addPageWidget(m_poView);
    m_poView->setModel(m_poStatusList);
    m_poView->setRootIsDecorated(false);
    // As on the message log: the message column wraps in the width the others leave; nothing is picked here.
    m_poView->setSelectionMode(QAbstractItemView::NoSelection);
    wrapRowsToColumns(m_poView, 2);
    // An empty list says why, rather than showing a blank table.
    m_poEmpty = new QLabel(m_poView->viewport());
    m_poEmpty->setObjectName(QStringLiteral("noMessages"));
    m_poEmpty->setAlignment(Qt::AlignCenter);
    m_poEmpty->setWordWrap(true);
    auto* poEmptyLayout = new QVBoxLayout(m_poView->viewport());
    poEmptyLayout->addWidget(m_poEmpty);
    connect(m_poStatusList, &QAbstractItemModel::rowsInserted, this, &CRyxStatusPage::showListState);
    connect(m_poStatusList, &QAbstractItemModel::rowsRemoved, this, &CRyxStatusPage::showListState);
    connect(m_poStatusList, &QAbstractItemModel::modelReset, this, &CRyxStatusPage::showListState);

    // Single shot, so each timeout reads one record, and the answer decides whether the timer
    // starts again. Reads of records thus never pile up behind a slow controller.
    m_poMessageTimer->setSingleShot(true);
    m_poMessageTimer->setInterval(10);
    connect(m_poMessageTimer, &QTimer::timeout, this, &CRyxStatusPage::onUpdateTimer);
    connect(m_poUpdateTimer, &QTimer::timeout, this, &CRyxStatusPage::updateStatusMessages);
    // The words are read once their messages can be named: until then the page is busy.
    if (m_poRyxHandler) {
        loadMessageCatalog(this, m_poRyxHandler, m_poCatalog, [this] {
            m_bCatalogLoaded = true;
            updateStatusMessages();
        });
    }
    // Without a controller there is nothing to wait for.
    m_bFailed = !m_poRyxHandler;
    showListState();
    m_poUpdateTimer->start(5000);
}

// Chooses between the table, the busy sign and the text for an empty list. A first reading without
// set bits gives "No messages" at once; with a set bit, the running timer or the open read keeps
// the busy sign until a row appears or the walk ends.
void CRyxStatusPage::showListState()
{
    const bool bEmpty = m_poStatusList->rowCount() == 0;
    // Until the words and the records of their set bits have been read, an empty list means nothing yet.
    const bool bReading = !m_bFailed && (!m_bAnswered || m_bMessageAsked || m_poMessageTimer->isActive());
    m_poEmpty->setText(m_bFailed ? tr("The state could not be read.") : tr("No messages"));
    m_poEmpty->setVisible(bEmpty && !bReading);
    if (bEmpty && bReading) {
        if (m_poBusy == nullptr)
            m_poBusy = new CShowStatus_X(m_poView->viewport());
    } else {
        delete m_poBusy;
        m_poBusy = nullptr;
    }
}

// The view goes before the catalogue because painting it calls data(), which uses the catalogue.
// The empty-list label is a child of the viewport and goes with the view.
CRyxStatusPage::~CRyxStatusPage()
{
    delete m_poMessageTimer;
    delete m_poUpdateTimer;
    delete m_poView;
    delete m_poCatalog;
}

// A tick that comes while the previous words are still unanswered is dropped, not queued; the next
// tick tries again.
void CRyxStatusPage::updateStatusMessages()
{
    // One reading of the words at a time; the list shows what the last one found.
    if (!m_poRyxHandler || m_bCodesAsked || !m_bCatalogLoaded)
        return;
    m_bCodesAsked = true;
    askController<QVector<TUint>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) { return a_poHandler->readStatusCodes(); },
        [this](const QVector<TUint>& a_auWords) {
            m_bCodesAsked = false;
            m_bAnswered = true;
            // Unread words are no state: the messages of the last reading are not shown as if still active.
            m_bFailed = a_auWords.isEmpty();
            if (m_bFailed) {
                m_poMessageTimer->stop();
                // Forgetting the words also settles a record still being read: its answer finds no
                // such word and discards the message. The next good reading starts with nothing to
                // clear.
                m_oStatusWords.clear();
                for (TUint uCode : m_poStatusList->codes())
                    m_poStatusList->removeMessage(uCode);
            }
            for (int i = 0; i < a_auWords.size(); ++i)
                updateStatusWord(i, a_auWords.at(i));
            showListState();
        });
}

// The word index must fit in 8 bits, as it is kept in m_u8Word and forms the high byte of the
// code. Words beyond the known ones are added as 0, so their first reading clears nothing.
void CRyxStatusPage::updateStatusWord(int a_iWord, TUint a_u32Bits)
{
    if (a_iWord < 0 || a_iWord > 0xFF)
        return;
    if (m_oStatusWords.size() < a_iWord + 1)
        m_oStatusWords.resize(a_iWord + 1);
    // Bits that were set and no longer are. For word 2 going from binary 1011 to 0010 this is
    // 1001, so codes 0x200 and 0x203 are removed.
    const TUint uCleared = m_oStatusWords.at(a_iWord) & ~a_u32Bits;
    for (int k = 0; k < 32; ++k)
        if (uCleared & (1u << k))
            m_poStatusList->removeMessage(TUint(a_iWord) << 8 | TUint(k));
    m_oStatusWords[a_iWord] = a_u32Bits;
    // With the timer idle the walk begins again at the first set bit. If a record is being read at
    // that moment, onUpdateTimer notes it and the answer goes on from this new position. With the
    // timer running, the stored position is moved to the next bit still set, or the timer is
    // stopped if there is none.
    if (!m_poMessageTimer->isActive()) {
        if (findNextStatusBit(0))
            m_poMessageTimer->start();
    } else if (!findNextStatusBit(1)) {
        m_poMessageTimer->stop();
    }
}

// Stores the position of the bit it finds and leaves it alone when it returns false. It does not
// wrap round to the start. From word 0, bit 31, mode 2 begins at bit 32, so the inner loop is
// skipped and the search goes on at word 1, bit 0.
bool CRyxStatusPage::findNextStatusBit(int a_iMode)
{
    int iWord = 0;
    int iBit = 0;
    if (a_iMode == 1) {
        iWord = m_u8Word;
        iBit = m_u8Bit;
    } else if (a_iMode == 2) {
        iWord = m_u8Word;
        iBit = m_u8Bit + 1;
    }
    for (; iWord < m_oStatusWords.size(); ++iWord, iBit = 0) {
        for (; iBit < 32; ++iBit) {
            if (m_oStatusWords.at(iWord) & (1u << iBit)) {
                m_u8Word = TUint8(iWord);
                m_u8Bit = TUint8(iBit);
                return true;
            }
        }
    }
    return false;
}

void CRyxStatusPage::onUpdateTimer()
{
    if (!m_poRyxHandler)
        return;
    // The message under way goes on from where the bits stand when it is answered.
    if (m_bMessageAsked) {
        m_bMessageAgain = true;
        return;
    }
    // Word 2, bit 5 gives 0x205. The lambdas take the code by value because the stored position
    // can move while the record is being read.
    const TUint uCode = TUint(m_u8Word) << 8 | m_u8Bit;
    m_bMessageAsked = true;
    askController<QByteArray>(
        m_poRequests, m_poRyxHandler,
        [uCode](IRyxCommunicationHandler* a_poHandler) { return a_poHandler->readStatusMessage(TUint16(uCode)); },
        [this, uCode](const QByteArray& a_oRecord) {
            m_bMessageAsked = false;
            // A bit that cleared while its record was read has no message any more.
            const int iWord = int(uCode >> 8);
            const bool bSet = iWord < m_oStatusWords.size() && (m_oStatusWords.at(iWord) & (1u << (uCode & 0xFF))) != 0;
            if (a_oRecord.isEmpty() || !bSet) {
                m_poStatusList->removeMessage(uCode);
            } else {
                NIdValueList::CIdValueList oList;
                oList.decode(a_oRecord);
                NMessageLog::CMessageLogItem oItem;
                oItem.setValues(oList);
                m_poStatusList->updateMessage(uCode, oItem);
            }
            // If the timer fired during the read, the stored position has not been read yet and
            // mode 1 includes it. Otherwise it is the bit just answered and mode 2 steps past it.
            // The flag is cleared first so that it counts for one answer.
            const bool bAgain = m_bMessageAgain;
            m_bMessageAgain = false;
            if (bAgain ? findNextStatusBit(1) : findNextStatusBit(2))
                m_poMessageTimer->start();
            showListState();
        });
}

} // namespace NRYX4
} // namespace NRYX
