/*
 * Plays a NOx sensor that sends gas values cyclically and answers requests for corrections,
 * factors and identification. Its payloads are kept ready encoded: setters change them under the
 * node mutex, and the request and tick callbacks, which already run under it, send them as they
 * stand. Physical values are scaled to raw ones in two setters; the raw setters accept any code,
 * including those the scaled ones cannot reach. The demo gas at the end is a pure function of
 * address and time.
 */
#include "simnoxsensor.h"

#include <QtGlobal>

#include <cmath>

namespace NSim {

namespace {
void putU16(QByteArray& a_roData, int a_iOffset, TUint16 a_u16Value)
{
    // Low byte first: 7000 is 0x1B58 and is stored as 58 1B.
    a_roData[a_iOffset] = char(a_u16Value & 0xFF);
    a_roData[a_iOffset + 1] = char(a_u16Value >> 8);
}
} // namespace

// Address 0x52 selects one set of groups; every other address gets the set used for 0x51.
CSimNOxSensor::CSimNOxSensor(TUint8 a_u8Address)
    : CSimJ1939Node(a_u8Address)
    , m_u32GasPgn(a_u8Address == 0x52 ? 61455 : 61454)
    , m_u32CorrectionPgn(a_u8Address == 0x52 ? 64783 : 64785)
    , m_u32FactorPgn(a_u8Address == 0x52 ? 64782 : 64784)
    , m_oGas(8, 0)
    , m_oCorrection(8, 0)
    , m_oFactor(8, 0)
{
    // (150 + 200) / 0.05 = 7000.
    putU16(m_oGas, 0, 7000);  // 150 ppm
    // 42802 * 0.000514 - 12 is about 10.0.
    putU16(m_oGas, 2, 42802); // about 10 %
    m_oGas[4] = char(0x55);   // supply, heater, NOx and O2 valid
    m_oGas[5] = char(0x00);
    m_oGas[6] = char(0x00);
    m_oGas[7] = char(0x00);
    putU16(m_oCorrection, 0, 1000); // heater ratio 1.0
    putU16(m_oCorrection, 2, 1000); // NOx gain 0 %
    m_oCorrection[4] = char(125);   // offset 0 ppm
    putU16(m_oCorrection, 5, 1234); // operating hours
    m_oCorrection[7] = char(0xFF);
    m_oFactor = QByteArray::fromHex("c8c86464000000ff");
    // 1 + 9 = 10 bytes, too long for a single frame, so this goes out as a transport transfer.
    m_oSoftware = QByteArray::fromHex("02") + "NX1*2.04*";
    // With a two-digit hex address this is 26 bytes, or four transport packets.
    m_oEcu = QByteArray("PN4711*SN000") + QByteArray::number(a_u8Address, 16) + "*ENGINE*NOX*";
}

void CSimNOxSensor::setNOxRaw(TUint16 a_u16Raw)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    putU16(m_oGas, 0, a_u16Raw);
}

void CSimNOxSensor::setO2Raw(TUint16 a_u16Raw)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    putU16(m_oGas, 2, a_u16Raw);
}

void CSimNOxSensor::setNOx(double a_dPpm)
{
    // Takes no lock itself, because setNOxRaw() does and the mutex is not recursive. Adding 0.5
    // rounds to the nearest step: 75 ppm gives 5500. The bound of 64255 corresponds to 3012.75 ppm
    // and keeps higher codes to the raw setter.
    setNOxRaw(TUint16(qBound(0.0, (a_dPpm + 200.0) / 0.05 + 0.5, 64255.0)));
}

void CSimNOxSensor::setO2(double a_dPercent)
{
    // 10 % gives 42802; the upper bound is reached at about 21.03 %.
    setO2Raw(TUint16(qBound(0.0, (a_dPercent + 12.0) / 0.000514 + 0.5, 64255.0)));
}

void CSimNOxSensor::setStatusByte(TUint8 a_u8Status)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oGas[4] = char(a_u8Status);
}

void CSimNOxSensor::setGasData(const QByteArray& a_oData)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Cut to 8 bytes so that the group stays a single frame; a shorter payload is sent with its
    // own length.
    m_oGas = a_oData.left(8);
}

void CSimNOxSensor::setCorrectionData(const QByteArray& a_oData)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oCorrection = a_oData.left(8);
}

void CSimNOxSensor::setFactorData(const QByteArray& a_oData)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oFactor = a_oData.left(8);
}

void CSimNOxSensor::setSoftwareIdent(const QByteArray& a_oData)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oSoftware = a_oData;
}

void CSimNOxSensor::setEcuIdent(const QByteArray& a_oData)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oEcu = a_oData;
}

void CSimNOxSensor::setPeriodMs(int a_iMs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Zero or a negative value selects the varying period in onTick().
    m_iPeriodMs = a_iMs;
}

void CSimNOxSensor::setCyclicCorrections(bool a_bOn)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bCyclicCorrections = a_bOn;
}

void CSimNOxSensor::onRequest(TUint a_u32Pgn, TUint8 a_u8From, NCan::CCanInterface_if& a_roBus)
{
    // The 8-byte groups are broadcast. The two identifications pass on the requester's address,
    // since a transport transfer needs the receiver whose CTS moves it on. Requests for other
    // groups stay unanswered.
    if (a_u32Pgn == m_u32GasPgn)
        sendGroup(a_roBus, m_u32GasPgn, m_oGas);
    else if (a_u32Pgn == m_u32CorrectionPgn)
        sendGroup(a_roBus, m_u32CorrectionPgn, m_oCorrection);
    else if (a_u32Pgn == m_u32FactorPgn)
        sendGroup(a_roBus, m_u32FactorPgn, m_oFactor);
    else if (a_u32Pgn == 65242)
        sendGroup(a_roBus, 65242, m_oSoftware, a_u8From);
    else if (a_u32Pgn == 64965)
        sendGroup(a_roBus, 64965, m_oEcu, a_u8From);
}

void CSimNOxSensor::onTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs)
{
    if (a_iNowMs >= m_iNextGas) {
        sendGroup(a_roBus, m_u32GasPgn, m_oGas);
        ++m_iCount;
        // Without a fixed period the gap varies from 50 to 100 ms in a repeatable pattern: count 1
        // gives 50 + 37 = 87, count 2 gives 50 + 74 % 51 = 73.
        m_iNextGas = a_iNowMs + (m_iPeriodMs > 0 ? m_iPeriodMs : 50 + (m_iCount * 37) % 51);
    }
    if (m_bCyclicCorrections && a_iNowMs >= m_iNextCorrection) {
        sendGroup(a_roBus, m_u32CorrectionPgn, m_oCorrection);
        sendGroup(a_roBus, m_u32FactorPgn, m_oFactor);
        m_iNextCorrection = a_iNowMs + 1000;
    }
}

bool TDemoGas::excursion(double a_dSeconds)
{
    // False before m_iFIRST_S; from then on true for the first m_iEXCURSION_S seconds of every
    // m_iEVERY_S. The first test also keeps fmod from a negative argument.
    return a_dSeconds >= m_iFIRST_S && std::fmod(a_dSeconds - m_iFIRST_S, m_iEVERY_S) < m_iEXCURSION_S;
}

TDemoGas TDemoGas::of(TUint8 a_u8Address, double a_dSeconds)
{
    // One wave lasts 10 pi, about 31.4 seconds. Outside the excursion it moves NOx between 67 and
    // 83 ppm at 0x51, and O2 between 9.5 and 10.5 %.
    const double dWave = std::sin(a_dSeconds / 5.0);
    // At the panel about 250 to 345 mg/Nm3 (normalised to 5 % O2); the excursion about 535 to 590.
    const double dPpm = a_u8Address == 0x51 && excursion(a_dSeconds) ? 142.0 : 75.0 + 8.0 * dWave;
    // The address shifts NOx by 1 ppm per step, so 0x52 reads 1 ppm above 0x51 outside the
    // excursion, which only 0x51 has.
    return {dPpm + a_u8Address - 0x51, 10.0 + 0.5 * dWave};
}

} // namespace NSim
