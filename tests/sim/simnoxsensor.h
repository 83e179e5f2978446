#pragma once

#include "simj1939node.h"

namespace NSim {

// A NOx sensor at 0x51 (gas group 61454, corrections 64785 / 64784) or 0x52 (61455, 64783 / 64782).
// Sends its gas group every 50-100 ms (or a fixed period); answers requests for the corrections, the software
// identification 65242 and the ECU identification 64965 (the latter two by the transport protocol when longer
// than 8 bytes). Raw values are settable, "not available" (0xFC00 and above) included.
class CSimNOxSensor : public CSimJ1939Node
{
public:
    explicit CSimNOxSensor(TUint8 a_u8Address);

    TUint gasPgn() const { return m_u32GasPgn; }
    TUint correctionPgn() const { return m_u32CorrectionPgn; }
    TUint factorPgn() const { return m_u32FactorPgn; }

    void setNOxRaw(TUint16 a_u16Raw);
    void setO2Raw(TUint16 a_u16Raw);
    // ppm and %, converted with the sensor's scaling (0.05 ppm - 200, 0.000514 % - 12)
    void setNOx(double a_dPpm);
    void setO2(double a_dPercent);
    void setStatusByte(TUint8 a_u8Status);
    // Whole groups, 8 bytes each.
    void setGasData(const QByteArray& a_oData);
    void setCorrectionData(const QByteArray& a_oData);
    void setFactorData(const QByteArray& a_oData);
    // Count byte plus '*'-separated text; and the ECU identification text ("PN*SN*...*").
    void setSoftwareIdent(const QByteArray& a_oData);
    void setEcuIdent(const QByteArray& a_oData);
    // 0: varying between 50 and 100 ms.
    void setPeriodMs(int a_iMs);
    // Also send the two correction groups every second without being asked.
    void setCyclicCorrections(bool a_bOn);

protected:
    void onRequest(TUint a_u32Pgn, TUint8 a_u8From, NCan::CCanInterface_if& a_roBus) override;
    void onTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs) override;

private:
    TUint m_u32GasPgn;
    TUint m_u32CorrectionPgn;
    TUint m_u32FactorPgn;
    QByteArray m_oGas;
    QByteArray m_oCorrection;
    QByteArray m_oFactor;
    QByteArray m_oSoftware;
    QByteArray m_oEcu;
    int m_iPeriodMs = 0;
    bool m_bCyclicCorrections = false;
    qint64 m_iNextGas = 0;
    qint64 m_iNextCorrection = 0;
    int m_iCount = 0;
};

// What the demo's sensors read a_dSeconds after its start: NOx in ppm and O2 in %, wandering a little, so that
// both engines stay well inside the demo's NOx warning levels; but engine 1's sensor (0x51) reads high for
// m_iEXCURSION_S seconds of every m_iEVERY_S, from m_iFIRST_S on, beyond that engine's limit. The panel averages a
// sensor's readings from about five minutes after it first hears it (the sensor is ready then), and the day average
// that its lamps judge starts with them: the first excursion comes five minutes later, so that average has
// ordinary readings to stand on and stays below the warning level.
struct TDemoGas
{
    static constexpr int m_iFIRST_S = 600;
    static constexpr int m_iEVERY_S = 600;
    static constexpr int m_iEXCURSION_S = 30;

    static bool excursion(double a_dSeconds);
    static TDemoGas of(TUint8 a_u8Address, double a_dSeconds);

    double m_dPpm;
    double m_dO2;
};

} // namespace NSim
