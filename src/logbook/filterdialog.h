#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QSet>

#include <cstdint>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace NCommon {
class CClickableLineEdit;
}

namespace NLogbook {

class CLogbook;

// The modal dialog that narrows the logbook page to a period and to categories. For a period it asks the logbook
// for the index range first and refuses periods with more entries than the page may show.
class CFilterDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString m_oDATE_FORMAT;

    CFilterDialog(int a_iEngineInstance, int a_iMaxEntries, QWidget* a_poParent = nullptr);
    // The dialog of a given logbook (the page's).
    CFilterDialog(CLogbook* a_poLogbook, int a_iMaxEntries, QWidget* a_poParent = nullptr);
    ~CFilterDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    void setPeriodFilter(bool a_bOn);
    void setFromDate(const QDate& a_oDate);
    void setToDate(const QDate& a_oDate);
    void setShownCategories(const QSet<int>& a_oCategories);

    bool isPeriodFilter() const;
    QDate getFromDate() const { return m_oFrom; }
    QDate getToDate() const { return m_oTo; }
    bool isCategoryFilter() const;
    QSet<int> getShownCategories() const;
    int getStartIndex() const { return m_iStartIndex; }
    int getEndIndex() const { return m_iEndIndex; }
    bool isWaiting() const { return m_iPendingTag >= 0; }

    QRadioButton* currentButton() const { return m_poCurrentButton; }
    QRadioButton* periodButton() const { return m_poPeriodButton; }
    NCommon::CClickableLineEdit* fromEdit() const { return m_poFromEdit; }
    NCommon::CClickableLineEdit* toEdit() const { return m_poToEdit; }
    QListWidget* categoryList() const { return m_poCategories; }
    QPushButton* allButton() const { return m_poAllButton; }
    QPushButton* noneButton() const { return m_poNoneButton; }
    QPushButton* okButton() const { return m_poOkButton; }
    QPushButton* cancelButton() const { return m_poCancelButton; }

public slots:
    void onPushButtonOkClicked();
    void resetTimer();
    void onFindTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                               int a_iEndIndex);

private:
    void build();
    void pickDate(bool a_bFrom);
    void tickAll(bool a_bTicked);

    QPointer<CLogbook> m_poLogbook;
    int m_iMaxEntries;
    NCommon::CClickableLineEdit* m_poFromEdit = nullptr;
    NCommon::CClickableLineEdit* m_poToEdit = nullptr;
    QRadioButton* m_poCurrentButton = nullptr;
    QRadioButton* m_poPeriodButton = nullptr;
    QListWidget* m_poCategories = nullptr;
    QPushButton* m_poAllButton = nullptr;
    QPushButton* m_poNoneButton = nullptr;
    QPushButton* m_poOkButton = nullptr;
    QPushButton* m_poCancelButton = nullptr;
    QDate m_oFrom;
    QDate m_oTo;
    int m_iPendingTag = -1;
    int m_iStartIndex = -1;
    int m_iEndIndex = -1;
};

} // namespace NLogbook
