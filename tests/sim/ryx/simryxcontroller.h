#pragma once

#include "simslave.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

namespace NSimCanOpen {

// What every simulated ignition controller answers over SDO besides its identity, layout and process data:
// the command object 0x2000 (misfire reset, spark setting steps, self test), the setting objects (timing
// adjustment, individual offsets, reset position, voltage calibration, self-test period, operating hours)
// and the readings (speed range, schedule names, analog inputs, supply, pickup words, temperatures, misfire
// history tables), the message log and the status messages. Every SDO transfer the controller serves is
// recorded in order.
class CSimRyxController : public CSimSlave
{
public:
    // The self test's cycle time it starts with, in microseconds: a firing every 200 ms, as an engine's
    // ignition at low speed.
    static constexpr TUint m_uCYCLE_TIME_US = 200000;

    // One id/value record as the controller encodes it: varint keys (id << 3 | type), varint or zig-zag
    // integers, big-endian floats, UTF-8 strings.
    class CRecord
    {
    public:
        CRecord& add(quint64 a_u64Id, quint64 a_u64Value);
        CRecord& addSigned(quint64 a_u64Id, qint64 a_i64Value);
        CRecord& add(quint64 a_u64Id, float a_fValue);
        CRecord& add(quint64 a_u64Id, const QString& a_oValue);
        const QByteArray& bytes() const { return m_oBytes; }
        // Operating time (us), time of day (ms since the epoch), category and code: ids 0 to 3.
        static CRecord message(quint64 a_u64OperatingUs, qint64 a_i64TimeMs, TUint8 a_u8Category, TUint16 a_u16Code);

    private:
        void varint(quint64 a_u64Value);
        QByteArray m_oBytes;
    };

    // One served SDO transfer; a write carries the bytes written. Aborted transfers are not served.
    struct TTransfer
    {
        bool m_bWrite;
        TUint16 m_u16Index;
        TUint8 m_u8Sub;
        QByteArray m_oValue;
    };

    // a_iOutputsA / a_iOutputsB: outputs per bank; the per-output tables have a sub per output number.
    CSimRyxController(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iTpdos, int a_iOutputsA,
                      int a_iOutputsB);

    const QVector<TTransfer>& transfers() const { return m_aTransfers; }
    QVector<TTransfer> writes() const;
    void clearTransfers() { m_aTransfers.clear(); }

    // Result the misfire-counter reset leaves in 0x2000 sub 3 (0 done).
    void setMisfireResetResult(TUint a_u32Result) { m_u32MisfireResetResult = a_u32Result; }
    // Bits 0 to 3 (primary open, primary short, secondary open, secondary short) of one output's history.
    void setMisfireHistory(int a_iBank, TUint8 a_u8Output, TUint8 a_u8Flags);
    TUint8 misfireHistory(int a_iBank, TUint8 a_u8Output) const;
    // Raw 0.1 degree Celsius; the script lets them drift around these.
    void setTemperatures(qint16 a_i16Controller, qint16 a_i16OutputBoard);
    void setScheduleName(int a_iSchedule, const QByteArray& a_oName);
    // The reset position the controller reports is this base plus the correction in 0x2800 sub 7 (raw).
    void setResetPositionBase(qint16 a_i16Raw);

    bool selfTestRunning() const { return m_bSelfTestRunning; }
    int commandCount(TUint a_u32Code) const;
    // Command 21 and command 2 without a self-test argument acknowledge the alarms and the operational errors.
    int alarmAcknowledgements() const { return m_iAlarmAcknowledgements; }
    int errorAcknowledgements() const { return m_iErrorAcknowledgements; }

    // The message log, a ring of records with 16-bit indexes that wrap: 0x2F80 sub 1 holds the index of the
    // oldest record, sub 2 the index the next record gets (equal when the log is empty); a record is read by
    // writing its index to sub 3 and reading sub 4. Beyond the capacity the oldest record is dropped.
    void setMessageLog(const QList<QByteArray>& a_aRecords, TUint16 a_u16Oldest = 0);
    void appendMessage(const QByteArray& a_oRecord);
    void setMessageLogCapacity(int a_iCapacity);
    TUint16 messageLogOldest() const { return m_u16LogOldest; }
    TUint16 messageLogEnd() const { return TUint16(m_u16LogOldest + m_aLog.size()); }
    // Active status messages by code (status word << 8 | bit): the bit in 0x2F91 sub word + 1 and the record
    // served by 0x2F90 sub 2 after the code was written to sub 1.
    void setStatusMessage(TUint16 a_u16Number, const QByteArray& a_oRecord);
    void clearStatusMessage(TUint16 a_u16Number);

    // Identity faults.
    void setVendorId(TUint a_u32VendorId) { setU32(0x1018, 1, a_u32VendorId, false); }
    void setDeviceIdWord(TUint a_u32Word) { setU32(0x2FFF, 1, a_u32Word, false); }

    // Live values (raw, as the controller holds them). They go out with the next publish().
    void setSpeed(TUint16 a_u16Rpm);
    void setActiveSchedule(TUint8 a_u8Schedule);
    void setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw); // 0x2700 sub 2..7, 25..27; sub 0 is 0x2800 sub 1
    // a_iBank 0 A, 1 B; a_iOutput from 0. A controller without secondary voltages ignores a_u8Voltage.
    virtual void setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration,
                              TUint8 a_u8Energy, qint16 a_i16Angle, TUint8 a_u8Voltage);
    // The 64-bit words; a controller with two 32-bit status words takes the low 32 bits as its first and
    // second word.
    void setDeviceStatus(quint64 a_u64Word);
    void setStatusFlags(quint64 a_u64Word);
    // Sends every configured transmit PDO now, as the controller does at its inhibit rate.
    void publish();

    // Scripted behaviour: a speed ramp towards a target, a misfiring output (secondary open, no energy), a
    // status alert (a warning on the 100 series); advance() moves the simulation on by the elapsed time.
    void rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond);
    void setMisfire(int a_iBank, int a_iOutput, bool a_bMisfire);
    void setAlert(bool a_bAlert);
    void advance(TUint a_uElapsedMs);
    // The demo's script, run by advance(): up to 1500 rpm with every timing of a running engine before top
    // dead centre, misfire detection on, ready, synchronised and firing; every two minutes a misfire on one output for
    // 20 s, schedule B for 20 s and a status alert for 10 s; the self-test bit while a self test runs. Inputs,
    // temperatures and supply voltage drift slowly within their ranges, and the operating time counts.
    void setScripted(bool a_bScripted) { m_bScripted = a_bScripted; }

    // The demo's messages: a few entries at the start, one every 20 s, an alarm with a status message while
    // the alert lasts, and an entry for every acknowledgement.
    void advanceMessages(TUint a_uElapsedMs, bool a_bScripted, bool a_bAlert);

protected:
    // The output whose misfire the script shows; the status words of the 100 series.
    void setScriptedMisfire(int a_iBank, int a_iOutput)
    {
        m_iMisfireBank = a_iBank;
        m_iMisfireOutput = a_iOutput;
    }
    void setStatusWords32(bool a_b32) { m_bStatusWords32 = a_b32; }
    // A text field of fixed size (zero padded) and a little-endian 64-bit value, as the dictionary holds them.
    static QByteArray text(const char* a_pcText, int a_iSize);
    static QByteArray le64(quint64 a_u64Value);
    // The live values every controller starts with: standing engine, schedule A, ready, all timings zero.
    void initLiveValues(int a_iStatusMessageWords);
    // The timing limits of both schedules (0x2230 / 0x2240 sub 3 and 4), around the timings the script sends.
    void setScheduleTimingLimits();
    int banks() const { return m_iOutputsB > 0 ? 2 : 1; }
    int outputsPerBank() const { return m_iOutputsA; }

    void beforeRead(TUint16 a_u16Index, TUint8 a_u8Sub) override;
    void written(TUint16 a_u16Index, TUint8 a_u8Sub) override;

private:
    void runCommand(TUint a_u32Code);
    void updateResetPosition();
    void runScript();
    void writeStatusWords();
    void moveOutputs();
    void countOperatingTime(TUint a_uElapsedMs);

    int m_iOutputsA;
    int m_iOutputsB;
    int m_iTpdos;
    double m_dSpeed = 0.0;
    TUint16 m_u16TargetSpeed = 0;
    TUint16 m_u16Ramp = 0;
    QVector<bool> m_abMisfire;
    TUint m_uPublishDueMs = 0;
    TUint m_uPhaseMs = 0;
    bool m_bScripted = false;
    bool m_bAlert = false;
    bool m_bStatusWords32 = false;
    int m_iMisfireBank = 0;
    int m_iMisfireOutput = 0;
    QVector<TTransfer> m_aTransfers;
    TUint m_u32MisfireResetResult = 0;
    qint16 m_i16ResetBase = 0;
    qint16 m_i16ControllerTemperature = 0;
    qint16 m_i16OutputBoardTemperature = 0;
    TUint m_uSecondsMs = 0;
    TUint m_uRunningMs = 0;
    bool m_bSelfTestRunning = false;
    QVector<TUint> m_au32Commands;
    int m_iAlarmAcknowledgements = 0;
    int m_iErrorAcknowledgements = 0;
    QList<QByteArray> m_aLog;
    TUint16 m_u16LogOldest = 0;
    int m_iLogCapacity = 1000;
    QMap<TUint16, QByteArray> m_oStatusMessages;
    TUint m_uMessageClockMs = 0;
    TUint m_uNextMessageMs = 0;
    int m_iScriptStep = 0;
    bool m_bAlertShown = false;
    bool m_bMessageScript = false;
};

} // namespace NSimCanOpen
