/*
 * Plays a temperature scanner whose settings and readings live in the base class's object
 * dictionary. Construction fills in the defaults, the setters replace channel words, and publish()
 * triggers the PDOs that carry them. Incoming SDO writes arrive in written(), which logs them and
 * answers the store command. The log and the store counter have their own mutex, as other threads
 * read them.
 */
#include "simvarnotek.h"

#include <QMutexLocker>

#include <cmath>
#include <cstring>

namespace NSimCanOpen {

namespace {
QByteArray le16(TUint16 a_u16Value)
{
    // Low byte first: 11090 (0x2B52) becomes 52 2B.
    QByteArray oData(2, '\0');
    oData[0] = char(a_u16Value & 0xFF);
    oData[1] = char(a_u16Value >> 8);
    return oData;
}

QByteArray real32(float a_fValue)
{
    // The bit pattern is copied as it lies in memory, so the byte order is the host's.
    QByteArray oData(4, '\0');
    std::memcpy(oData.data(), &a_fValue, 4);
    return oData;
}
} // namespace

// Any channel count other than 4 gives the 20-channel scanner.
CSimVarnotek::CSimVarnotek(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iChannels)
    : CSimSlave(a_roDriver, a_u8NodeId, a_iChannels == 4 ? 4 : 8), m_iChannels(a_iChannels == 4 ? 4 : 20)
{
    setU32(0x1000, 0, 0x00000194, false);
    setU32(0x1018, 1, m_u32VENDOR, false);
    setU32(0x1018, 2, m_iChannels == 20 ? m_u32PRODUCT_20 : m_u32PRODUCT_4, false);
    setU32(0x1010, 1, 1);
    setU8(0x5010, 0, 10);
    setU16(0x4030, 1, 250);
    setObject(0x5000, 0, real32(24.1f), false);
    setU8(0x5555, 0, 1);
    for (int i = 1; i <= m_iChannels; ++i) {
        const TUint8 u8Sub = TUint8(i);
        setU8(0x2000, u8Sub, 0);
        setU16(0x6110, u8Sub, 1);
        setU8(0x6112, u8Sub, 1);
        // Stored as its two's complement, 0xFF38; limit() casts it back to -200.
        setU16(0x4000, u8Sub, TUint16(qint16(-200)));
        setU16(0x4010, u8Sub, 1200);
        setU16(0x4020, u8Sub, 2400);
        setU8(0x6150, u8Sub, 0, false);
        setObject(0x3100, u8Sub, real32(24.5f), false);
        setObject(0x3126, u8Sub, real32(16.0f), false);
        setObject(0x3127, u8Sub, real32(0.0f), false);
        setU16(0x3130, u8Sub, TUint16(4368 + 16 * 25), false);
        setU16(0x7130, u8Sub, m_u16NO_VALUE, false);
    }
}

TUint16 CSimVarnotek::rawFromCelsius(double a_dCelsius)
{
    // The offset is 273.15 x 16, so the word counts sixteenths of a kelvin: 420 degrees gives
    // 11090.
    return TUint16(std::lround(a_dCelsius * 16.0 + 4370.4));
}

void CSimVarnotek::setTemperature(int a_iChannel, double a_dCelsius)
{
    setRaw(a_iChannel, rawFromCelsius(a_dCelsius));
}

void CSimVarnotek::setRaw(int a_iChannel, TUint16 a_u16Raw)
{
    if (a_iChannel >= 0 && a_iChannel < m_iChannels)
        setObject(0x7130, TUint8(a_iChannel + 1), le16(a_u16Raw), false);
}

void CSimVarnotek::publish()
{
    for (int n = 0; n < m_iChannels / 4; ++n)
        triggerTpdo(n);
}

void CSimVarnotek::sendLimitEmcy(int a_iChannel, int a_iKind)
{
    // Five bytes fill the EMCY frame after the two-byte code and the error register; the last
    // three stay zero.
    QByteArray oManufacturer(5, '\0');
    oManufacturer[0] = char(a_iChannel);
    oManufacturer[1] = char(a_iKind);
    sendEmcy(0xF011, 0x01, oManufacturer);
}

void CSimVarnotek::setStoreSupported(bool a_bSupported)
{
    setU32(0x1010, 1, a_bSupported ? 1 : 0);
}

int CSimVarnotek::storeCommands() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_iStores;
}

QVector<TSdoWrite> CSimVarnotek::sdoWrites() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_aWrites;
}

void CSimVarnotek::clearSdoWrites()
{
    QMutexLocker oLock(&m_oMutex);
    m_aWrites.clear();
}

qint16 CSimVarnotek::limit(int a_iKind, int a_iChannel) const
{
    // The kind is an index, clamped to 0 to 2, and not the 16, 32 or 64 of sendLimitEmcy().
    static const TUint16 s_au16Objects[3] = {0x4000, 0x4010, 0x4020};
    return qint16(u32(s_au16Objects[qBound(0, a_iKind, 2)], TUint8(a_iChannel + 1)));
}

TUint16 CSimVarnotek::sensorType(int a_iChannel) const
{
    return TUint16(u32(0x6110, TUint8(a_iChannel + 1)));
}

bool CSimVarnotek::enabled(int a_iChannel) const
{
    return u32(0x6112, TUint8(a_iChannel + 1)) != 0;
}

void CSimVarnotek::written(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    // QMutex is not recursive, so nothing called below may come back into written() or the log
    // getters. The logged value is read from the dictionary, which must therefore already hold the
    // new bytes.
    QMutexLocker oLock(&m_oMutex);
    m_aWrites.append({a_u16Index, a_u8Sub, object(a_u16Index, a_u8Sub)});
    // The store command: the signature is taken, the entry keeps reading what the device can do.
    if (a_u16Index == 0x1010 && a_u8Sub == 1 && u32(0x1010, 1) == 0x65766173u) {
        ++m_iStores;
        setU32(0x1010, 1, 1);
    }
}

} // namespace NSimCanOpen
