#pragma once

#include "nox/core/noxconfig.h"
#include "nox/core/noxyearfile.h"
#include "platform/sourcecard.h"
#include "utilities/htmlgenerator.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

namespace NNOX {

// The yearly NOx monitoring report of one engine as an HTML document: operator, summary, the twelve-month
// failure-hour windows, configuration, logbook events, day values and system data. Built in the export thread.
class CNoxReport : public QObject, public NUtilities::CHtmlGenerator
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_EVENT_STEPS = 1200;

    CNoxReport(uint8_t a_u8Engine, uint16_t a_u16Year);
    ~CNoxReport() override;

    // The caller's stop flag for the logbook queries (not owned); a set flag gives up waiting at once.
    void setAbortFlag(const std::atomic_bool* a_pbAbort) { m_pbAbort = a_pbAbort; }
    // The card the caller holds (not owned): asked before each archive is opened; once it is gone or changed,
    // nothing more is read and create() fails.
    void setCard(NPlatform::CSourceCard* a_poCard) { m_poCard = a_poCard; }

    // False when the archive was written for another device; m_ErrorText then says which value differs.
    bool create();

    QString m_ErrorText;

private:
    QList<int> ReadYearFile(int a_iYear);
    void addOperator(const TNoxCarrierInfo& a_oCarrier);
    void addSummary(int16_t a_i16FailureHours);
    void addMonthTable(const QList<int>& a_oMonths, int a_iLimit);
    void addConfiguration();
    void addEvents();
    void addDayValues();
    void addMiscellaneous();
    void compare(const QString& a_oName, int64_t a_iDevice, int64_t a_iFile, bool a_bFatal);
    bool cardHeld();

    uint8_t m_u8Engine;
    uint16_t m_u16Year;
    uint16_t m_u16DayThreshold = 1800;
    CNoxEngineConfig m_oConfig;
    TYearRecord m_oYearRecord;
    bool m_bOk = true;
    uint16_t m_u16OperatingDays = 0;
    uint16_t m_u16FailureDays = 0;
    const std::atomic_bool* m_pbAbort = nullptr;
    NPlatform::CSourceCard* m_poCard = nullptr;
};

} // namespace NNOX
