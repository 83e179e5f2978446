/*
 * Builds the object dictionaries of three simulated CANopen I/O modules on top of the generic
 * slave and keeps a log of what SDO writes to them. Each constructor fills in the device type,
 * name, channel counts and start values, then sets up its transmit PDOs through one shared helper.
 * Simulated inputs change through setValue, which can send a mapped event-driven PDO. In the other
 * direction, an accepted SDO write reaches the written hook, which copies the stored value into
 * the logs that a test reads back under the same mutex.
 */
#include "simiomodules.h"

#include <QMutexLocker>

namespace NSimIo {

namespace {
// Low byte first, as the dictionary stores its values: -2 (0xFFFE) becomes FE FF. The masks take
// the two's complement bits, so negative raw values pass unchanged.
QByteArray le16(qint16 a_i16Value)
{
    QByteArray oData(2, '\0');
    oData[0] = char(a_i16Value & 0xFF);
    oData[1] = char((a_i16Value >> 8) & 0xFF);
    return oData;
}

// Packs a PDO mapping entry as index, subindex and length in bits: entry(0x6401, 1, 16) gives
// 0x64010110.
TUint entry(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Bits)
{
    return TUint(a_u16Index) << 16 | TUint(a_u8Sub) << 8 | a_u8Bits;
}
} // namespace

void CSimIoModule::setDigitalInputs(TUint16 a_u16Bits)
{
    // Both bytes go out in one PDO; the second write sends it.
    setObject(0x6000, 1, QByteArray(1, char(a_u16Bits & 0xFF)));
    // The high byte goes to sub 2: 0x1234 leaves 0x34 in sub 1 and 0x12 here.
    setValue(0x6000, 2, QByteArray(1, char(a_u16Bits >> 8)));
}

QVector<TOutputWrite> CSimIoModule::outputWrites() const
{
    // The list is copied under the lock, so writes logged later do not alter what the caller
    // holds.
    QMutexLocker oLock(&m_oMutex);
    return m_aWrites;
}

void CSimIoModule::clearOutputWrites()
{
    // Empties the output log alone; the log of all writes keeps its entries.
    QMutexLocker oLock(&m_oMutex);
    m_aWrites.clear();
}

void CSimIoModule::written(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    QMutexLocker oLock(&m_oMutex);
    // The value is read back from the dictionary, so the log holds what was stored at this write,
    // even if the object changes later.
    m_aAllWrites.append({a_u16Index, a_u8Sub, object(a_u16Index, a_u8Sub)});
    // Sub 0 holds the channel count, not an output, so a write to it appears in the full log only.
    if (!isOutput(a_u16Index) || a_u8Sub == 0)
        return;
    m_aWrites.append({a_u16Index, a_u8Sub, object(a_u16Index, a_u8Sub)});
}

QVector<TOutputWrite> CSimIoModule::allWrites() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_aAllWrites;
}

void CSimIoModule::enableTpdo(int a_iPdo, TUint a_uCobId, const QVector<TUint>& a_aMapping, bool a_bValid)
{
    // Bit 31 marks the PDO as not valid while its COB-ID stays readable: node 5 with base 0x180
    // gives 0x185 when valid and 0x80000185 when not.
    setU32(TUint16(0x1800 + a_iPdo), 1, a_bValid ? a_uCobId : (a_uCobId | 0x80000000u));
    // Transmission type 255 makes the PDO event-driven, which setValue relies on to send a change.
    setU8(TUint16(0x1800 + a_iPdo), 2, 255);
    for (int i = 0; i < a_aMapping.size(); ++i)
        setU32(TUint16(0x1A00 + a_iPdo), TUint8(i + 1), a_aMapping[i]);
    setU8(TUint16(0x1A00 + a_iPdo), 0, TUint8(a_aMapping.size()));
}

CSimCiA401::CSimCiA401(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint8 a_u8DiBytes,
                       TUint8 a_u8DoBytes, TUint8 a_u8AnalogIn, TUint8 a_u8AnalogOut, const QByteArray& a_oName)
    : CSimIoModule(a_roDriver, a_u8NodeId)
{
    // Feature bits go above the profile number: digital inputs and outputs without analog channels
    // give 3, hence a device type of 0x00030191.
    const TUint uFeatures = (a_u8DiBytes ? 1u : 0u) | (a_u8DoBytes ? 2u : 0u) | (a_u8AnalogIn ? 4u : 0u)
                            | (a_u8AnalogOut ? 8u : 0u);
    setU32(0x1000, 0, uFeatures << 16 | 401, false);
    // The panel does not set a CiA 401 module's heartbeat up; such modules come with one.
    setU16(0x1017, 0, 1000);
    setObject(0x1008, 0, a_oName, false);
    setU8(0x6000, 0, a_u8DiBytes, false);
    setU8(0x6000, 1, 0, false);
    setU8(0x6000, 2, 0, false);
    setU8(0x6200, 0, a_u8DoBytes, false);
    // Outputs stay writable for SDO, unlike the inputs above, which only the simulation changes.
    for (TUint8 s = 1; s <= 2; ++s)
        setU8(0x6200, s, 0);
    setU8(0x6401, 0, a_u8AnalogIn, false);
    // All eight channels exist whatever the count in sub 0 says, so the fixed mappings below
    // always point at existing objects.
    for (TUint8 s = 1; s <= 8; ++s)
        setU16(0x6401, s, 0, false);
    setU8(0x6411, 0, a_u8AnalogOut, false);
    for (TUint8 s = 1; s <= 8; ++s)
        setU16(0x6411, s, 0);
    enableTpdo(0, 0x180u + a_u8NodeId, {entry(0x6000, 1, 8), entry(0x6000, 2, 8)}, a_u8DiBytes > 0);
    enableTpdo(1, 0x280u + a_u8NodeId,
               {entry(0x6401, 1, 16), entry(0x6401, 2, 16), entry(0x6401, 3, 16), entry(0x6401, 4, 16)},
               a_u8AnalogIn > 0);
    // Carries channels 5 to 8, so it is valid only from the fifth analog input on.
    enableTpdo(2, 0x380u + a_u8NodeId,
               {entry(0x6401, 5, 16), entry(0x6401, 6, 16), entry(0x6401, 7, 16), entry(0x6401, 8, 16)},
               a_u8AnalogIn > 4);
}

void CSimCiA401::setAnalogInput(int a_iChannel, qint16 a_i16Raw)
{
    if (a_iChannel >= 0 && a_iChannel < 8)
        setValue(0x6401, TUint8(a_iChannel + 1), le16(a_i16Raw));
}

CSimCiA404::CSimCiA404(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, const QVector<TChannel>& a_aInputs,
                       const QVector<TChannel>& a_aOutputs, TUint8 a_u8DiBytes, const QByteArray& a_oName)
    : CSimIoModule(a_roDriver, a_u8NodeId)
{
    // The bits differ from the 401 module: analog inputs are 2 here, not 4. Inputs and outputs
    // without digital inputs give 0x000A0194.
    const TUint uFeatures = (a_u8DiBytes ? 1u : 0u) | (a_aInputs.isEmpty() ? 0u : 2u) | (a_aOutputs.isEmpty() ? 0u : 8u);
    setU32(0x1000, 0, uFeatures << 16 | 404, false);
    setObject(0x1008, 0, a_oName, false);
    setU8(0x6000, 0, a_u8DiBytes, false);
    setU8(0x6000, 1, 0, false);
    setU8(0x6000, 2, 0, false);
    setU8(0x7130, 0, TUint8(a_aInputs.size()), false);
    for (TUint8 s = 1; s <= 8; ++s)
        setU16(0x7130, s, 0, false);
    for (int i = 0; i < a_aInputs.size(); ++i) {
        setU16(0x6110, TUint8(i + 1), a_aInputs[i].m_u16Type, false);
        setU32(0x6131, TUint8(i + 1), a_aInputs[i].m_u32Unit, false);
        setU8(0x6132, TUint8(i + 1), a_aInputs[i].m_u8Decimals, false);
    }
    setU8(0x7300, 0, TUint8(a_aOutputs.size()), false);
    for (int i = 0; i < a_aOutputs.size(); ++i) {
        setU16(0x7300, TUint8(i + 1), 0);
        setU16(0x6310, TUint8(i + 1), a_aOutputs[i].m_u16Type, false);
        setU32(0x6301, TUint8(i + 1), a_aOutputs[i].m_u32Unit, false);
        setU8(0x6302, TUint8(i + 1), a_aOutputs[i].m_u8Decimals, false);
    }
    // The panel gives the first two PDOs to the analog inputs and the third to the digital inputs.
    enableTpdo(0, 0x180u + a_u8NodeId,
               {entry(0x7130, 1, 16), entry(0x7130, 2, 16), entry(0x7130, 3, 16), entry(0x7130, 4, 16)}, false);
    enableTpdo(1, 0x280u + a_u8NodeId,
               {entry(0x7130, 5, 16), entry(0x7130, 6, 16), entry(0x7130, 7, 16), entry(0x7130, 8, 16)}, false);
    enableTpdo(2, 0x380u + a_u8NodeId, {entry(0x6000, 1, 8), entry(0x6000, 2, 8)}, false);
}

void CSimCiA404::setAnalogInput(int a_iChannel, qint16 a_i16Raw)
{
    // Channels count from 0 and subindexes from 1, so channel 7 is sub 8; other numbers are
    // ignored.
    if (a_iChannel >= 0 && a_iChannel < 8)
        setValue(0x7130, TUint8(a_iChannel + 1), le16(a_i16Raw));
}

CSimZTarn::CSimZTarn(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId)
    : CSimIoModule(a_roDriver, a_u8NodeId)
{
    setU32(0x1000, 0, 0x000F0000u | 401, false);
    setU16(0x1017, 0, 1000);
    setObject(0x1008, 0, "ZTarn", false);
    setU8(0x6000, 0, 1, false);
    setU8(0x6000, 1, 0, false);
    setU8(0x6000, 2, 0, false);
    setU8(0x6200, 0, 1, false);
    setU8(0x6200, 1, 0);
    setU8(0x6401, 0, 2, false);
    setU16(0x6401, 1, 4000, false);
    setU16(0x6401, 2, 0, false);
    setU8(0x6411, 0, 7, false);
    for (TUint8 s = 1; s <= 7; ++s)
        setU16(0x6411, s, 0);
    enableTpdo(0, 0x180u + a_u8NodeId, {entry(0x6000, 1, 8)}, true);
    // Sub 2 is mapped before sub 1, so channel 0 travels in the second word: the start values give
    // 00 00 A0 0F.
    enableTpdo(1, 0x280u + a_u8NodeId, {entry(0x6401, 2, 16), entry(0x6401, 1, 16)}, true);
}

void CSimZTarn::setAnalogInput(int a_iChannel, qint16 a_i16Raw)
{
    // Only channel 0 can be set; sub 2 is not reachable from here.
    if (a_iChannel == 0)
        setValue(0x6401, 1, le16(a_i16Raw));
}

} // namespace NSimIo
