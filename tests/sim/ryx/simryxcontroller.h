#pragma once

#include "simslave.h"

#include <QVector>

namespace NSimCanOpen {

// What every simulated ignition controller answers over SDO besides its identity, layout and process data:
// the command object 0x2000 (misfire reset, spark setting steps, self test), the setting objects (timing
// adjustment, individual offsets, reset position, voltage calibration, self-test period, operating hours)
// and the readings (speed range, schedule names, analog inputs, supply, pickup words, temperatures, misfire
// history tables). Every SDO transfer the controller serves is recorded in order.
class CSimRyxController : public CSimSlave
{
public:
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
    // Raw 0.1 degree Celsius.
    void setTemperatures(qint16 a_i16Controller, qint16 a_i16OutputBoard);
    void setScheduleName(int a_iSchedule, const QByteArray& a_oName);
    // The reset position the controller reports is this base plus the correction in 0x2800 sub 7 (raw).
    void setResetPositionBase(qint16 a_i16Raw);

    bool selfTestRunning() const { return m_bSelfTestRunning; }
    int commandCount(TUint a_u32Code) const;

protected:
    void beforeRead(TUint16 a_u16Index, TUint8 a_u8Sub) override;
    void written(TUint16 a_u16Index, TUint8 a_u8Sub) override;

private:
    void runCommand(TUint a_u32Code);
    void updateResetPosition();

    int m_iOutputsA;
    int m_iOutputsB;
    QVector<TTransfer> m_aTransfers;
    TUint m_u32MisfireResetResult = 0;
    qint16 m_i16ResetBase = 0;
    bool m_bSelfTestRunning = false;
    QVector<TUint> m_au32Commands;
};

} // namespace NSimCanOpen
