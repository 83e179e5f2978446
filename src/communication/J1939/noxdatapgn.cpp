/*
 * Decodes the frames of the NOx sensors into physical values, states and text. The stack fills
 * each group's buffer and then calls ReceiveIndication, which tells listeners by signal. The
 * getters take a private copy under the data lock and decode it anew on every call. The numeric
 * groups read fixed byte positions, while the two text groups share one splitter for '*'-separated
 * fields.
 */
#include "noxdatapgn.h"

#include <QStringList>

#include <cmath>
#include <cstring>
#include <mutex>

namespace NJ1939User {

namespace {

// The low byte comes first: 0x10, 0x27 gives 0x2710 = 10000.
TUint16 u16At(const TUint8* a_pu8Data, int a_iOffset)
{
    return TUint16(a_pu8Data[a_iOffset] | a_pu8Data[a_iOffset + 1] << 8);
}

// '*'-separated fields of a text of at most a_iMax bytes, ended early by a zero byte; a_iCount < 0 keeps every
// field.
QString fieldOf(const TUint8* a_pu8Text, int a_iMax, int a_iCount, int a_iField)
{
    // The text may fill all a_iMax bytes, so the scan cannot rely on a zero byte.
    int iLen = 0;
    while (iLen < a_iMax && a_pu8Text[iLen] != 0)
        ++iLen;
    QStringList oParts = QString::fromUtf8(reinterpret_cast<const char*>(a_pu8Text), iLen).split('*');
    // Fields past the announced count are dropped: count 2 with "AB*CD*" keeps AB and CD, and
    // field 2 gives "?".
    if (a_iCount >= 0)
        oParts = oParts.mid(0, a_iCount);
    if (a_iField < 0)
        return oParts.join(' ').simplified();
    if (a_iField < oParts.size())
        return oParts.at(a_iField).trimmed();
    return QStringLiteral("?");
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
CNOxData1PGN::CNOxData1PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint16 a_u16TimeoutMs)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 8, a_u16TimeoutMs)
{
    setDefaults();
}

void CNOxData1PGN::setDefaults()
{
    // Both raw words read 0xFF00, so getNOx and getO2 give NaN; the states give 3, the failure
    // modes 31 and the self-diagnosis status 2 (0x5F >> 5).
    const TUint8 au8Defaults[8] = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x5F, 0xFF};
    std::lock_guard<std::mutex> oLock(dataMutex());
    std::memcpy(m_au8Data, au8Defaults, 8);
}

double CNOxData1PGN::getNOx() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    const TUint16 u16Raw = u16At(au8, 0);
    // Raw 10000 gives 500 - 200 = 300 ppm.
    return u16Raw >= 0xFC00 ? std::nan("") : u16Raw * 0.05 - 200.0;
}

double CNOxData1PGN::getO2() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    const TUint16 u16Raw = u16At(au8, 2);
    // Raw 40000 gives 20.56 - 12 = 8.56 %.
    return u16Raw >= 0xFC00 ? std::nan("") : u16Raw * 0.000514 - 12.0;
}

int CNOxData1PGN::getStatus(int a_iField) const
{
    if (a_iField < 0 || a_iField > 3)
        return 3;
    TUint8 au8[8];
    copyData(au8, 8);
    // Two bits per field, lowest first: field 2 sits in bits 4 and 5.
    return (au8[4] >> (2 * a_iField)) & 3;
}

int CNOxData1PGN::getFailureMode(int a_iWhich) const
{
    if (a_iWhich < 1 || a_iWhich > 3)
        return 3;
    TUint8 au8[8];
    copyData(au8, 8);
    // Numbers 1 to 3 select bytes 5 to 7; the mask cuts off the heater mode and self-diagnosis
    // bits that share bytes 5 and 6.
    return au8[4 + a_iWhich] & 0x1F;
}

int CNOxData1PGN::getHeaterMode() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return (au8[5] >> 5) & 3;
}

int CNOxData1PGN::getSelfDiagnosisStatus() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return (au8[6] >> 5) & 7;
}

void CNOxData1PGN::ReceiveIndication()
{
    emit ev_DataReceived();
}

void CNOxData1PGN::TimeoutIndication()
{
    // No signal goes out here; readers notice the loss by NaN at their next call.
    setDefaults();
}

// ---------------------------------------------------------------------------------------------------------------
CNOxData2PGN::CNOxData2PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 8, 0)
{
    // Until a frame arrives these zeros decode as numbers, not NaN: gain -100, offset -125.
    std::memset(m_au8Data, 0, sizeof(m_au8Data));
}

double CNOxData2PGN::getHeaterRatio() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    const TUint16 u16Raw = u16At(au8, 0);
    return u16Raw >= 0xFC00 ? std::nan("") : u16Raw / 1000.0;
}

double CNOxData2PGN::getNOxGain() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    const TUint16 u16Raw = u16At(au8, 2);
    return u16Raw >= 0xFC00 ? std::nan("") : u16Raw / 10.0 - 100.0;
}

int CNOxData2PGN::getNOxOffset() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return int(au8[4]) - 125;
}

TUint16 CNOxData2PGN::getOperatingHours() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return u16At(au8, 5);
}

void CNOxData2PGN::ReceiveIndication()
{
    emit ev_DataReceived();
}

// ---------------------------------------------------------------------------------------------------------------
CNOxData3PGN::CNOxData3PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 8, 0)
{
    std::memset(m_au8Data, 0, sizeof(m_au8Data));
}

double CNOxData3PGN::factor(int a_iByte) const
{
    TUint8 au8[8];
    copyData(au8, 8);
    // 200 stands for 1.0 and 255 for 1.275; callers must pass a byte index of 0 to 7.
    return au8[a_iByte] / 200.0;
}

double CNOxData3PGN::getO2PressureGain() const
{
    return factor(0);
}

double CNOxData3PGN::getNOxPressureGain() const
{
    return factor(1);
}

double CNOxData3PGN::getAlphaLambda() const
{
    return factor(2);
}

double CNOxData3PGN::getAlphaNOx() const
{
    return factor(3);
}

TUint8 CNOxData3PGN::getRawValue5() const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return au8[4];
}

void CNOxData3PGN::ReceiveIndication()
{
    emit ev_DataReceived();
}

// ---------------------------------------------------------------------------------------------------------------
CNOxData4PGN::CNOxData4PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 14, 0)
{
    std::memset(m_au8Data, 0, sizeof(m_au8Data));
}

QString CNOxData4PGN::getField(int a_iField) const
{
    TUint8 au8[14] = {};
    // The 14th byte stays zero. The count byte is taken off the text length, which is held at 0
    // while nothing has been received.
    const int iReceived = copyReceived(au8, 13);
    return fieldOf(au8 + 1, qMax(0, iReceived - 1), au8[0], a_iField);
}

void CNOxData4PGN::ReceiveIndication()
{
    {
        // The lock ends before the signal: a directly connected slot that calls getField takes the
        // same mutex, which is not recursive.
        std::lock_guard<std::mutex> oLock(dataMutex());
        m_au8Data[13] = 0;
    }
    emit ev_DataReceived();
}

// ---------------------------------------------------------------------------------------------------------------
CNOxData5PGN::CNOxData5PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 30, 0)
{
    std::memset(m_au8Data, 0, sizeof(m_au8Data));
}

QString CNOxData5PGN::getField(int a_iField) const
{
    TUint8 au8[30] = {};
    const int iReceived = copyReceived(au8, 29);
    // There is no count byte here, so -1 keeps all fields.
    return fieldOf(au8, iReceived, -1, a_iField);
}

void CNOxData5PGN::ReceiveIndication()
{
    {
        std::lock_guard<std::mutex> oLock(dataMutex());
        m_au8Data[29] = 0;
    }
    emit ev_DataReceived();
}

void CNOxData5PGN::TimeoutIndication()
{
    emit ev_TimeOut();
}

} // namespace NJ1939User
