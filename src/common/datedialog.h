#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QToolButton;

namespace NCommon {

// The modal calendar for picking one day, paged by month and by year. The caller builds it on its stack, calls
// setDate, runs exec() and reads getDate() only after Accepted. An access-level reset closes it as rejected.
class CDateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CDateDialog(QWidget* a_poParent);
    ~CDateDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    void setDate(const QDate& a_oDate);
    QDate getDate() const;

public slots:
    void resetTimer();
    void onCalendarCurrentPageChanged(int a_iYear, int a_iMonth);

private:
    QCalendarWidget* m_poCalendar = nullptr;
    QToolButton* m_poYearButton = nullptr;
    QToolButton* m_poMonthButton = nullptr;
};

} // namespace NCommon
