#pragma once

#include "logbuffer.h"
#include "messagelogitem.h"

namespace NRYX {
namespace NMessageCatalog {
class CMessageCatalog;
}

namespace NMessageLog {

// The message-log page's model: operating hours, time, category and message of the newest entries.
class CMessageLogBuffer : public NCommon::NLog::CLogBuffer<CMessageLogItem>
{
    Q_OBJECT

public:
    CMessageLogBuffer(int a_iCapacity, const NMessageCatalog::CMessageCatalog* a_poCatalog, QObject* a_poParent);

    int columnCount(const QModelIndex& a_oParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& a_oIndex, int a_iRole = Qt::DisplayRole) const override;
    QVariant headerData(int a_iSection, Qt::Orientation a_eOrientation, int a_iRole = Qt::DisplayRole) const override;

private:
    const NMessageCatalog::CMessageCatalog* m_poCatalog;
};

} // namespace NMessageLog
} // namespace NRYX
