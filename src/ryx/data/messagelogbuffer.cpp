/*
 * Presents the ring buffer's entries as a table of four columns. The base class maps a shown row
 * to its entry, and data() asks that entry for its text on each call, passing the catalog along
 * for category and message. The catalog is not owned and must outlive the model's use.
 */
#include "messagelogbuffer.h"

#include <QCoreApplication>

namespace NRYX {
namespace NMessageLog {

CMessageLogBuffer::CMessageLogBuffer(int a_iCapacity, const NMessageCatalog::CMessageCatalog* a_poCatalog,
                                     QObject* a_poParent)
    : NCommon::NLog::CLogBuffer<CMessageLogItem>(a_iCapacity, a_poParent), m_poCatalog(a_poCatalog)
{
}

// The count must agree with the cases in data() and with the header table and its bound below.
int CMessageLogBuffer::columnCount(const QModelIndex& a_oParent) const { return a_oParent.isValid() ? 0 : 4; }

QVariant CMessageLogBuffer::data(const QModelIndex& a_oIndex, int a_iRole) const
{
    // The index may be older than the last removal, so its row is checked against the present
    // size.
    if (!a_oIndex.isValid() || a_oIndex.row() >= rowCount())
        return QVariant();
    if (a_iRole == Qt::DisplayRole) {
        const CMessageLogItem oItem = getMessage(a_oIndex.row());
        switch (a_oIndex.column()) {
        case 0: return oItem.getOperatingTimeText() + QLatin1Char(' ');
        case 1: {
            const QDateTime oTime = oItem.getTime();
            // Date above time: the column stays narrow beside the messages.
            return oTime.isValid() ? oTime.toString(QStringLiteral("yyyy-MM-dd\nhh:mm:ss")) : QString();
        }
        case 2: return oItem.getCategoryText(m_poCatalog);
        case 3: return oItem.getText(m_poCatalog);
        default: return QVariant();
        }
    }
    if (a_iRole == Qt::TextAlignmentRole) {
        switch (a_oIndex.column()) {
        case 0: return int(Qt::AlignRight | Qt::AlignVCenter);
        case 2: return int(Qt::AlignCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return QVariant();
}

QVariant CMessageLogBuffer::headerData(int a_iSection, Qt::Orientation a_eOrientation, int a_iRole) const
{
    if (a_eOrientation != Qt::Horizontal || a_iRole != Qt::DisplayRole)
        return QVariant();
    // QT_TRANSLATE_NOOP just marks the texts for extraction; the lookup happens on each call
    // below, in the same context, and so follows the translator installed at that time.
    static const char* const s_apcHeaders[] = {
        QT_TRANSLATE_NOOP("NRYX::NMessageLog::CMessageLogBuffer", "Operating Hours"),
        QT_TRANSLATE_NOOP("NRYX::NMessageLog::CMessageLogBuffer", "Time"),
        QT_TRANSLATE_NOOP("NRYX::NMessageLog::CMessageLogBuffer", "Category"),
        QT_TRANSLATE_NOOP("NRYX::NMessageLog::CMessageLogBuffer", "Message"),
    };
    if (a_iSection < 0 || a_iSection > 3)
        return QVariant();
    return QCoreApplication::translate("NRYX::NMessageLog::CMessageLogBuffer", s_apcHeaders[a_iSection]);
}

} // namespace NMessageLog
} // namespace NRYX
