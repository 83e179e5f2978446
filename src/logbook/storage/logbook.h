#pragma once

#include "logbookcontroller.h"
#include "logmessage.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NLogbook {

// The category of a logbook entry; 100..104 are the ones a user may choose for a manual entry.
enum ECategory : std::uint8_t
{
    eGENERAL = 0,
    eCONFIG = 10,
    eWARNING = 11,
    eALARM = 12,
    eTAMPERING = 13,
    eSERVICE = 100,
    eFAULTS = 101,
    eCONTROL = 102,
    eMEASUREMENT = 103,
    eMAINTENANCE = 104
};

// The logbook of one NOx-monitored engine: an append-only, tamper-evident list of dated entries on the SD card.
// All file work runs in the logbook's own thread; this object lives in the main thread and answers requests by
// tagged signals, which every listener receives and filters by the tag its own request got.
class CLogbook : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iLOGBOOK_COUNT = 2;

    // The two logbooks of the panel, made together on the first call; nullptr for any index but 0 and 1, and
    // once they have ended.
    static CLogbook* getInstance(std::uint8_t a_ui8Index);
    // The program's end: both logbooks write what they hold (a loss is told in the event log) and are gone.
    static void endAll();
    // Writes the same entry to both logbooks.
    static void logToAll(const QString& a_oText, std::uint8_t a_ui8Category);
    static QString getCategoryName(std::uint8_t a_ui8Category);
    static QList<ECategory> getCategories();
    // Registers the entry types and the category for queued signals and item data.
    static void registerMetaTypes();

    // The panel uses the two logbooks of getInstance; tests make their own.
    explicit CLogbook(std::uint8_t a_ui8EngineInstance, QObject* a_poParent = nullptr);
    ~CLogbook() override;

    void initWorker();
    // Shows a failure of a logbook on the panel (the notification); installed by main.
    static void setFailureNotifier(CLogbookController::TNotifier a_oNotifier)
    {
        CLogbookController::setFailureNotifier(std::move(a_oNotifier));
    }
    // Tests shorten the period between two tries of a logbook that cannot be written.
    void setRetryInterval(int a_iMs) { m_oController.setRetryInterval(a_iMs); }
    // Tests shorten the check of repeated entries; before initWorker.
    void setSeriesCheckInterval(int a_iMs) { m_oController.setSeriesCheckInterval(a_iMs); }
    bool isInitialized() const { return m_oController.isInitialized(); }
    bool isError() const { return m_oController.isError(); }
    int getNumberOfMessages() const { return m_oController.getNumberOfMessages(); }
    std::uint8_t getEngineInstance() const { return m_ui8EngineInstance; }

    // Requests; each returns its tag at once and is answered by the matching signal. Main thread only.
    int requestMessage(int a_iIndex);
    int requestMessageRange(int a_iStartIndex, int a_iEndIndex);
    int findTimeRange(const QDateTime& a_oStartTime, const QDateTime& a_oEndTime);

    // Sets the next tag (tests of the wrap-around).
    void setNextTag(int a_iTag) { m_iNextTag = a_iTag; }

public slots:
    // Any thread: the entry is stamped now and queued to the logbook thread.
    void log(QString a_oMessage, uint8_t a_ui8Category);

signals:
    void newMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessage(int a_iTag, int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessageRange(int a_iTag, int a_iStartIndex,
                               QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void findTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                             int a_iEndIndex);
    void error();
    void initialized(bool a_bSuccess);

private:
    int takeTag();

    std::uint8_t m_ui8EngineInstance;
    CLogbookController m_oController;
    int m_iNextTag = 0;
};

} // namespace NLogbook

Q_DECLARE_METATYPE(NLogbook::ECategory)
