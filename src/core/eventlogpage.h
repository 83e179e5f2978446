#pragma once

#include "common/basepage.h"
#include "core/eventlogfilter.h"

class QLabel;
class QToolButton;

namespace NCommon {
class CColumnList;
class CFingerListWidget;
namespace NLog {
class CLogFileItem;
}
} // namespace NCommon

namespace NCore {

// The event log, newest entry first, narrowed by the page's filter. Opened for new entries it shows what arrived
// since they were last acknowledged and acknowledges them. GUI thread only; the log's signals arrive queued.
class CEventLogPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static const QString m_oCOLUMN_HEADER;

    CEventLogPage(QWidget* a_poParent, bool a_filter, int a_i32MaxRows);
    ~CEventLogPage() override;

    NCommon::CFingerListWidget* list() const { return m_poList; }
    QLabel* columnHeader() const { return m_poHeader; }
    QToolButton* filterButton() const { return m_poFilterButton; }
    QToolButton* autoButton() const { return m_poAutoButton; }
    const TEventLogFilter& filter() const { return m_oFilter; }
    bool isAuto() const { return m_bAuto; }
    // Resource path of the picture each button shows now.
    QString filterIcon() const;
    QString autoIcon() const;

signals:
    void si_NewFilter();

public slots:
    void Rebuild();
    void sl_LogWrite();
    void sl_LogTruncate();
    void sl_Auto();
    void sl_Filter();

private:
    void appendEntries();
    bool matchFilter(const NCommon::NLog::CLogFileItem& a_roEntry);
    void updateIcons();

    TInt m_i32MaxRows;
    int m_iDeviceWidth;
    NCommon::CColumnList* m_poContent;
    QLabel* m_poHeader;
    NCommon::CFingerListWidget* m_poList;
    TInt m_i32NextEntry = 0;
    TEventLogFilter m_oFilter;
    bool m_bAuto = true;
    QToolButton* m_poAutoButton;
    QToolButton* m_poFilterButton;
};

} // namespace NCore
