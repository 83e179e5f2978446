#pragma once

#include "idvaluelist.h"

#include <QDateTime>
#include <QString>

namespace NRYX {
namespace NMessageCatalog {
class CMessageCatalog;
struct TMessageParameter;
} // namespace NMessageCatalog

namespace NMessageLog {

// One message-log entry or status message, with the texts the pages show.
class CMessageLogItem
{
public:
    CMessageLogItem() = default;
    CMessageLogItem(const CMessageLogItem&) = default;
    CMessageLogItem& operator=(const CMessageLogItem&) = default;
    virtual ~CMessageLogItem() = default;

    // Ids 0 to 4 fill operating time, time, category, code and value 4; all items stay as parameters.
    void setValues(const NIdValueList::CIdValueList& a_oList);
    bool isValid() const { return m_bValid; }

    QString getOperatingTimeText() const;
    quint64 getOperatingTime() const;
    QDateTime getTime() const;
    QString getTimeText() const;
    quint64 getValue4() const { return m_bValid ? m_u64Value4 : 0; }
    QString getCategoryText(const NMessageCatalog::CMessageCatalog* a_poCatalog) const;
    QString getText(const NMessageCatalog::CMessageCatalog* a_poCatalog) const;

    static QString formatParameter(const NIdValueList::TIdValue& a_oValue,
                                   const NMessageCatalog::TMessageParameter& a_oParameter);

private:
    bool m_bValid = false;
    quint64 m_u64OperatingTime = 0;
    bool m_bHasOperatingTime = false;
    qint64 m_i64Time = 0;
    bool m_bHasTime = false;
    quint64 m_u64CategoryId = 0;
    quint64 m_u64Code = 0;
    quint64 m_u64Value4 = 0;
    NIdValueList::CIdValueList m_oParameters;
};

} // namespace NMessageLog
} // namespace NRYX
