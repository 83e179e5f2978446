#pragma once

#include "common/basepage.h"
#include "logbook/storage/logbook.h"
#include "logbook/storage/logmessage.h"

#include <QDate>
#include <QPointer>
#include <QSet>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace NCommon {
class CColumnList;
class CFingerListWidget;
}

namespace NLogbook {

// The logbook of one engine as a list of text lines, newest on top: follows new entries, narrows to a period and
// categories through the filter dialog, and takes manual entries through the user entry dialog. Reads nothing
// itself: it asks its logbook for ranges and listens to the replies. GUI thread only.
class CLogbookPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    enum EState
    {
        eINITIAL = 0,
        eNOT_INITIALIZED = 1,
        eERROR = 2,
        eNEWEST = 3,
        eFILTERED = 4
    };

    static const QString m_oCOLUMN_HEADER;
    static constexpr int m_iCATEGORY_WIDTH = 11;

    CLogbookPage(std::uint8_t a_ui8EngineInstance, QWidget* a_poParent, const QString& a_oSubHeadline,
                 int a_iMaxLines);
    // The page of a given logbook (tests).
    CLogbookPage(CLogbook* a_poLogbook, QWidget* a_poParent, const QString& a_oSubHeadline, int a_iMaxLines);
    ~CLogbookPage() override;

    // One list line of the entry with index a_iIndex.
    static QString lineOf(int a_iIndex, const NCommon::NPersistentLog::TLogMessage& a_roMessage);

    EState state() const { return m_eState; }
    NCommon::CFingerListWidget* list() const { return m_poList; }
    QLabel* columnHeader() const { return m_poHeader; }
    QToolButton* autoScrollButton() const { return m_poAutoButton; }
    QToolButton* filterButton() const { return m_poFilterButton; }
    QToolButton* userEntryButton() const { return m_poUserButton; }
    bool isAutoScroll() const { return m_bAutoScroll; }
    bool isPending() const { return m_iPendingTag >= 0; }
    QString filterIcon() const;
    QString autoScrollIcon() const;

public slots:
    void onToolButtonFilterClicked();
    void onToolButtonAutoScrollClicked();
    void onToolButtonUserEntryClicked();
    void onRequestedMessageRange(int a_iTag, int a_iStartIndex,
                                 QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void onNewMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tLogMessage);

private:
    void build(const QString& a_oSubHeadline);
    void enterState(EState a_eState);
    void showNotice(const QString& a_oText);
    void requestNewest();
    void updateIcons();
    bool isShown(std::uint8_t a_ui8Category) const;

    QPointer<CLogbook> m_poLogbook;
    int m_iMaxLines;
    EState m_eState = eINITIAL;
    QString m_oTimeFormat;
    NCommon::CColumnList* m_poContent = nullptr;
    QLabel* m_poHeader = nullptr;
    NCommon::CFingerListWidget* m_poList = nullptr;
    bool m_bAutoScroll = true;
    QToolButton* m_poAutoButton = nullptr;
    QToolButton* m_poFilterButton = nullptr;
    QToolButton* m_poUserButton = nullptr;
    int m_iPendingTag = -1;
    bool m_bDateFilter = false;
    bool m_bCategoryFilter = false;
    QDate m_oFrom;
    QDate m_oTo;
    QSet<int> m_oShownCategories;
};

} // namespace NLogbook
