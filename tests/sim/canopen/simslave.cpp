/*
 * Plays a CANopen slave on a CAN driver: an object dictionary of little-endian byte strings,
 * served by SDO, with NMT states, heartbeat, TPDOs, emergency frames and LSS settings. process()
 * drives it: it moves the slave's own clock, hands received frames to onNmt(), onSdo() or onLss(),
 * then sends what has fallen due. powerOn() must come first, as frames that arrive earlier are
 * dropped. Beside the protocol, a witness common to the slaves judges writes and addressed NMT
 * starts and stops by whether the device's identity had been read and was still the first one.
 */
#include "simslave.h"

#include "virtualcaninterface.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace NSimCanOpen {

namespace {

// CANopen sends the lowest byte first: le(0x1234, 2) gives 34 12. Higher bytes that do not fit are
// dropped.
QByteArray le(TUint a_uValue, int a_iBytes)
{
    QByteArray oData;
    for (int i = 0; i < a_iBytes; ++i)
        oData.append(char(TUint8(a_uValue >> (8 * i))));
    return oData;
}

// Bytes not given stay 0, as SDO and LSS answers have a fixed length of 8. The list must not be
// longer than that.
QByteArray frame8(std::initializer_list<TUint8> a_oBytes)
{
    QByteArray oData(8, '\0');
    int i = 0;
    for (TUint8 u8Byte : a_oBytes)
        oData[i++] = char(u8Byte);
    return oData;
}

// One witness serves the slaves of the whole process, so each access takes the lock.
std::mutex g_oWitnessMutex;
CSimSlave::TWitness g_oWitness;

} // namespace

CSimSlave::TWitness CSimSlave::witness()
{
    std::lock_guard<std::mutex> oLock(g_oWitnessMutex);
    return g_oWitness;
}

void CSimSlave::resetWitness()
{
    std::lock_guard<std::mutex> oLock(g_oWitnessMutex);
    g_oWitness = TWitness();
}

// Objects that are absent or set to abort are left out. A slave as constructed has no 0x2FFF sub
// 1, so its identity has three entries.
QMap<TUint, QByteArray> CSimSlave::identity() const
{
    QMap<TUint, QByteArray> oIdentity;
    for (const TUint uKey : {key(0x1000, 0), key(0x1018, 1), key(0x1018, 2), key(0x2FFF, 1)})
        if (m_oObjects.contains(uKey) && !m_oAborts.contains(uKey))
            oIdentity.insert(uKey, m_oObjects.value(uKey).m_oValue);
    return oIdentity;
}

// Compares with the identity kept at the first complete read, and only for objects present in
// both. Until that read the kept map is empty and nothing can differ.
bool CSimSlave::presentsRefusedIdentity() const
{
    if (m_bRefusedIdentity)
        return true;
    // An object it refuses to tell for now is no other identity.
    const QMap<TUint, QByteArray> oNow = identity();
    for (auto it = oNow.cbegin(); it != oNow.cend(); ++it)
        if (m_oFirstIdentity.contains(it.key()) && m_oFirstIdentity.value(it.key()) != it.value())
            return true;
    return false;
}

// True once each object now in identity() has been asked for since the last communication reset,
// which clears the marks. With no identity object to read it is true at once.
bool CSimSlave::identityRead() const
{
    for (const TUint uKey : identity().keys())
        if (!m_oIdentityRead.value(uKey))
            return false;
    return true;
}

void CSimSlave::witnessWrite(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    witnessChange(QStringLiteral("0x%1 sub %2 written").arg(a_u16Index, 4, 16, QLatin1Char('0')).arg(a_u8Sub));
}

// Counts each change to a witnessed device and records at most one reason against it, the first
// that applies in the order below.
void CSimSlave::witnessChange(const QString& a_oWhat)
{
    if (!m_bWitnessed)
        return;
    QString oWrong;
    const auto oWhere = [&] {
        return QStringLiteral("node %1: %2 %3 ms after its boot-up")
            .arg(m_u8NodeId)
            .arg(a_oWhat)
            .arg((m_u64NowUs - m_u64BootUs) / 1000);
    };
    // Such a frame was sent on what its sender knew before the boot-up, so it is judged by the
    // state powerOn() saved and not by the read marks the boot has just cleared.
    if (crossedTheBootUp()) {
        if (!m_bOpenBeforeBoot)
            oWrong = oWhere() + QStringLiteral(", sent before the boot-up reached its sender, to a device it might not "
                                               "write to then");
    } else if (presentsRefusedIdentity()) {
        oWrong = oWhere() + QStringLiteral(" to a device of a refused identity");
    } else if (!identityRead()) {
        oWrong = oWhere() + QStringLiteral(" before its identity was read");
    }
    std::lock_guard<std::mutex> oLock(g_oWitnessMutex);
    ++g_oWitness.m_iChecked;
    if (!oWrong.isEmpty())
        g_oWitness.m_oWrong.append(oWrong);
}

// The number of TPDOs is bounded because it also limits the index into the timer arrays.
CSimSlave::CSimSlave(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iTpdos)
    : m_roDriver(a_roDriver), m_u8NodeId(a_u8NodeId), m_iTpdos(qBound(0, a_iTpdos, m_iMAX_TPDOS)), m_u8PendingNodeId(a_u8NodeId), m_u8StoredNodeId(a_u8NodeId)
{
    setU32(0x1000, 0, 0x00000191, false);
    setU8(0x1001, 0, 0, false);
    setU16(0x1017, 0, 0);
    setU8(0x1018, 0, 4, false);
    setU32(0x1018, 1, 0x00000123, false);
    setU32(0x1018, 2, 0x00004711, false);
    setU32(0x1018, 3, 1, false);
    setU32(0x1018, 4, 0, false);
    for (int n = 0; n < m_iTpdos; ++n) {
        setU8(TUint16(0x1800 + n), 0, 5, false);
        // Bit 31 marks the TPDO as not valid, so none is sent until the COB-ID is written without
        // it. Node 5 gets 0x80000285 for n = 1.
        setU32(TUint16(0x1800 + n), 1, 0x80000000u | TUint(0x180 + 0x100 * n + a_u8NodeId));
        setU8(TUint16(0x1800 + n), 2, 0xFF);
        setU16(TUint16(0x1800 + n), 3, 0);
        setU16(TUint16(0x1800 + n), 5, 0);
        setU8(TUint16(0x1A00 + n), 0, 0);
        for (TUint8 s = 1; s <= 8; ++s)
            setU32(TUint16(0x1A00 + n), s, 0);
    }
    m_roDriver.Open(NCan::BAUD_250K);
}

// Replaces value and access right together and sends no TPDO; setValue() is the way to change a
// value as an event.
void CSimSlave::setObject(TUint16 a_u16Index, TUint8 a_u8Sub, const QByteArray& a_oValue, bool a_bWritable)
{
    m_oObjects[key(a_u16Index, a_u8Sub)] = TObject{a_oValue, a_bWritable};
}

void CSimSlave::setU8(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Value, bool a_bWritable)
{
    setObject(a_u16Index, a_u8Sub, le(a_u8Value, 1), a_bWritable);
}

void CSimSlave::setU16(TUint16 a_u16Index, TUint8 a_u8Sub, TUint16 a_u16Value, bool a_bWritable)
{
    setObject(a_u16Index, a_u8Sub, le(a_u16Value, 2), a_bWritable);
}

void CSimSlave::setU32(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uValue, bool a_bWritable)
{
    setObject(a_u16Index, a_u8Sub, le(a_uValue, 4), a_bWritable);
}

bool CSimSlave::hasObject(TUint16 a_u16Index, TUint8 a_u8Sub) const
{
    return m_oObjects.contains(key(a_u16Index, a_u8Sub));
}

QByteArray CSimSlave::object(TUint16 a_u16Index, TUint8 a_u8Sub) const
{
    return m_oObjects.value(key(a_u16Index, a_u8Sub)).m_oValue;
}

// An absent object reads as 0 and a short one is filled up with zeros, so optional settings can be
// read without asking hasObject() first.
TUint CSimSlave::u32(TUint16 a_u16Index, TUint8 a_u8Sub) const
{
    const QByteArray oValue = object(a_u16Index, a_u8Sub);
    TUint uValue = 0;
    for (int i = 0; i < oValue.size() && i < 4; ++i)
        uValue |= TUint(TUint8(oValue[i])) << (8 * i);
    return uValue;
}

void CSimSlave::send(TUint16 a_u16Cob, const QByteArray& a_oData)
{
    NCan::TCanFrame oFrame;
    oFrame.m_u32Id = a_u16Cob;
    oFrame.m_u8Len = TUint8(qMin(8, a_oData.size()));
    std::memcpy(oFrame.m_au8Data, a_oData.constData(), oFrame.m_u8Len);
    m_roDriver.Write(oFrame);
}

// Keeps the width the object already has: -2 in a two-byte object becomes FE FF. An absent object
// is created with four writable bytes.
void CSimSlave::storeValue(TUint16 a_u16Index, TUint8 a_u8Sub, qint64 a_i64Value)
{
    const TObject oObject = m_oObjects.value(key(a_u16Index, a_u8Sub), TObject{QByteArray(4, '\0'), true});
    QByteArray oValue;
    for (int i = 0; i < oObject.m_oValue.size(); ++i)
        oValue.append(char((quint64(a_i64Value) >> (8 * i)) & 0xFF));
    setObject(a_u16Index, a_u8Sub, oValue, oObject.m_bWritable);
}

// Compares what the sender had received when it sent the current frame with the count at this
// slave's boot-up. On a driver other than CVirtualCanInterface process() sets the largest number,
// so this is false.
bool CSimSlave::crossedTheBootUp() const
{
    return m_u64SenderHad < m_u64BootFrame;
}

void CSimSlave::powerOn()
{
    // Must be taken before resetCommunication(), which clears the read marks that identityRead()
    // looks at.
    m_bOpenBeforeBoot = identityRead() && !presentsRefusedIdentity();
    m_bPowered = true;
    m_u8NodeId = m_u8StoredNodeId;
    // Pending LSS settings fall back to the stored ones, so a node id that was set but not stored
    // is lost here.
    m_u8PendingNodeId = m_u8StoredNodeId;
    m_u8PendingBitTiming = m_u8StoredBitTiming;
    m_bLssConfig = false;
    resetCommunication();
    const auto* poHub = dynamic_cast<const NCan::CVirtualCanInterface*>(&m_roDriver);
    // Taken after the reset, which sends the boot-up and sets this count to 0.
    m_u64BootFrame = poHub != nullptr ? poHub->framesWritten() : 0;
}

void CSimSlave::resetCommunication()
{
    // A node id set by LSS takes effect here, so the boot-up below already carries it.
    m_u8NodeId = m_u8PendingNodeId;
    m_eSdo = kIdle;
    // Answers still held back belong to the time before the reset and must not go out after the
    // boot-up.
    m_aDelayed.clear();
    m_oIdentityRead.clear();
    m_u64BootUs = m_u64NowUs;
    // After an NMT reset the count stays 0, so no later frame is taken as sent before the boot-up;
    // only powerOn() sets it again.
    m_u64BootFrame = 0;
    send(TUint16(0x700 + m_u8NodeId), le(0, 1));
    m_u8State = kNodeStatePreOperational;
    m_uHeartbeatDueUs = u32(0x1017, 0) * 1000u;
    for (int n = 0; n < m_iTpdos; ++n) {
        m_auTpdoTimerUs[n] = u32(TUint16(0x1800 + n), 5) * 1000u;
        m_auTpdoInhibitUs[n] = 0;
    }
}

// Two bytes of code, one of register and up to five of a_oManufacturer make the frame; cutting at
// five keeps the padding length from going negative.
void CSimSlave::sendEmcy(TUint16 a_u16Code, TUint8 a_u8Register, const QByteArray& a_oManufacturer)
{
    QByteArray oData = le(a_u16Code, 2) + le(a_u8Register, 1) + a_oManufacturer.left(5);
    oData.append(QByteArray(8 - oData.size(), '\0'));
    send(TUint16(0x80 + m_u8NodeId), oData);
}

// The COB-ID is filled in even when the result is false: 0x80000185 gives 0x185 and false.
bool CSimSlave::tpdoValid(int a_iPdo, TUint16& a_ru16Cob) const
{
    const TUint uCob = u32(TUint16(0x1800 + a_iPdo), 1);
    a_ru16Cob = TUint16(uCob & 0x7FF);
    return (uCob & 0x80000000u) == 0;
}

QByteArray CSimSlave::tpdoData(int a_iPdo) const
{
    QByteArray oData;
    const TUint uCount = u32(TUint16(0x1A00 + a_iPdo), 0);
    for (TUint8 i = 1; i <= uCount && i <= 8; ++i) {
        const TUint uEntry = u32(TUint16(0x1A00 + a_iPdo), i);
        const int iBytes = int(uEntry & 0xFF) / 8;
        // A mapping entry holds index, sub-index and length in bits: 0x60000110 is object 0x6000
        // sub 1 with 16 bits, so two bytes. The value is padded or cut to that length, which keeps
        // the following objects in place.
        oData.append(object(TUint16(uEntry >> 16), TUint8(uEntry >> 8)).leftJustified(iBytes, '\0', true));
    }
    return oData.left(8);
}

bool CSimSlave::maps(int a_iPdo, TUint16 a_u16Index, TUint8 a_u8Sub) const
{
    const TUint uCount = u32(TUint16(0x1A00 + a_iPdo), 0);
    for (TUint8 i = 1; i <= uCount && i <= 8; ++i) {
        const TUint uEntry = u32(TUint16(0x1A00 + a_iPdo), i);
        if (TUint16(uEntry >> 16) == a_u16Index && TUint8(uEntry >> 8) == a_u8Sub)
            return true;
    }
    return false;
}

// Sends only when powered, operational and valid, and then reloads both timers. The inhibit time
// is counted in 100 us, so 50 means 5000 us, and the event time in ms. The inhibit time is not
// checked here; setValue() does that.
void CSimSlave::triggerTpdo(int a_iPdo)
{
    TUint16 u16Cob = 0;
    if (!m_bPowered || m_u8State != kNodeStateOperational || a_iPdo < 0 || a_iPdo >= m_iTpdos
        || !tpdoValid(a_iPdo, u16Cob))
        return;
    send(u16Cob, tpdoData(a_iPdo));
    m_auTpdoInhibitUs[a_iPdo] = u32(TUint16(0x1800 + a_iPdo), 3) * 100u;
    m_auTpdoTimerUs[a_iPdo] = u32(TUint16(0x1800 + a_iPdo), 5) * 1000u;
}

void CSimSlave::setValue(TUint16 a_u16Index, TUint8 a_u8Sub, const QByteArray& a_oValue)
{
    const bool bWritable = m_oObjects.value(key(a_u16Index, a_u8Sub), TObject{QByteArray(), true}).m_bWritable;
    setObject(a_u16Index, a_u8Sub, a_oValue, bWritable);
    for (int n = 0; n < m_iTpdos; ++n) {
        // Types 254 and 255 are the event-driven ones. A change within the inhibit time sends
        // nothing by itself.
        if (u32(TUint16(0x1800 + n), 2) >= 254 && maps(n, a_u16Index, a_u8Sub) && m_auTpdoInhibitUs[n] == 0)
            triggerTpdo(n);
    }
}

void CSimSlave::process(TUint a_uElapsedUs)
{
    m_u64NowUs += a_uElapsedUs;
    NCan::TCanFrame oFrame;
    const auto* poHub = dynamic_cast<const NCan::CVirtualCanInterface*>(&m_roDriver);
    while (m_roDriver.read_nb(oFrame)) {
        // Frames are still read while the power is off, so that they are not answered after a
        // later powerOn().
        if (!m_bPowered)
            continue;
        // Set before the frame is handed on, because witnessChange() judges by the sender of the
        // frame in hand.
        m_u64SenderHad = poHub != nullptr ? poHub->senderHad() : std::numeric_limits<unsigned long long>::max();
        if (oFrame.m_u32Id == 0)
            onNmt(oFrame);
        else if (oFrame.m_u32Id == TUint(0x600 + m_u8NodeId))
            onSdo(oFrame);
        else if (oFrame.m_u32Id == 0x7E5)
            onLss(oFrame);
    }
    if (!m_bPowered)
        return;
    for (int i = 0; i < m_aDelayed.size();) {
        if (m_aDelayed[i].first <= m_u64NowUs) {
            send(TUint16(0x580 + m_u8NodeId), m_aDelayed[i].second);
            // The next entry moves to this position, so the index stays.
            m_aDelayed.remove(i);
        } else {
            ++i;
        }
    }
    const TUint uPeriodUs = u32(0x1017, 0) * 1000u;
    if (uPeriodUs != 0 && m_u8State != kNodeStateBootup) {
        // At most one heartbeat goes out per call, however many periods have passed. A paused
        // heartbeat still reloads its timer and so keeps its rhythm.
        if (a_uElapsedUs >= m_uHeartbeatDueUs) {
            if (!m_bHeartbeatPaused)
                send(TUint16(0x700 + m_u8NodeId), le(m_u8State, 1));
            m_uHeartbeatDueUs = uPeriodUs;
        } else {
            m_uHeartbeatDueUs -= a_uElapsedUs;
        }
    }
    for (int n = 0; n < m_iTpdos; ++n) {
        m_auTpdoInhibitUs[n] = m_auTpdoInhibitUs[n] > a_uElapsedUs ? m_auTpdoInhibitUs[n] - a_uElapsedUs : 0;
        const TUint uEventUs = u32(TUint16(0x1800 + n), 5) * 1000u;
        if (uEventUs == 0)
            continue;
        // A TPDO that goes out reloads its own timer; one that cannot is tried again at the next
        // call.
        if (a_uElapsedUs >= m_auTpdoTimerUs[n])
            triggerTpdo(n);
        else
            m_auTpdoTimerUs[n] -= a_uElapsedUs;
        // The subtraction above never ends at 0. The timer is 0 here only if it was loaded while
        // the event time was still 0 and the TPDO did not go out just now.
        if (m_auTpdoTimerUs[n] == 0)
            m_auTpdoTimerUs[n] = uEventUs;
    }
}

// Sends the answers held back at once, in the order they were made, whatever their due time.
void CSimSlave::flushSdoAnswers()
{
    for (const auto& roDelayed : qAsConst(m_aDelayed))
        send(TUint16(0x580 + m_u8NodeId), roDelayed.second);
    m_aDelayed.clear();
}

// Tells how long until the slave next sends by itself; the largest TUint means that nothing is
// planned.
TUint CSimSlave::dueUs() const
{
    TUint uDue = std::numeric_limits<TUint>::max();
    if (!m_bPowered)
        return uDue;
    // An overdue answer counts as 0. The minimum is taken in 64 bits before the cast, so a distant
    // due time is not cut to a small one.
    for (const auto& roDelayed : m_aDelayed)
        uDue = std::min(uDue, TUint(std::min<unsigned long long>(
                                  roDelayed.first > m_u64NowUs ? roDelayed.first - m_u64NowUs : 0, uDue)));
    if (u32(0x1017, 0) != 0 && m_u8State != kNodeStateBootup)
        uDue = std::min(uDue, m_uHeartbeatDueUs);
    // A timed TPDO that cannot go out keeps its timer run down until it can: nothing is due before then.
    TUint16 u16Cob = 0;
    for (int n = 0; n < m_iTpdos && m_u8State == kNodeStateOperational; ++n)
        if (u32(TUint16(0x1800 + n), 5) != 0 && tpdoValid(n, u16Cob))
            uDue = std::min(uDue, m_auTpdoTimerUs[n]);
    return uDue;
}

void CSimSlave::onNmt(const NCan::TCanFrame& a_roFrame)
{
    // Node 0 in the second byte addresses all devices.
    if (a_roFrame.m_u8Len < 2 || (a_roFrame.m_au8Data[1] != 0 && a_roFrame.m_au8Data[1] != m_u8NodeId))
        return;
    // A start or stop addressed to this device changes what it does, as a write does. The broadcast names no
    // device, and the bring-up's reset and pre-operational come before any identity can be read.
    const bool bAddressed = a_roFrame.m_au8Data[1] == m_u8NodeId;
    switch (a_roFrame.m_au8Data[0]) {
    case kNmtCmdStart:
        if (bAddressed)
            witnessChange(QStringLiteral("NMT start"));
        m_u8State = kNodeStateOperational;
        break;
    case kNmtCmdStop:
        if (bAddressed)
            witnessChange(QStringLiteral("NMT stop"));
        m_u8State = kNodeStateStopped;
        break;
    case kNmtCmdPreOperational:
        m_u8State = kNodeStatePreOperational;
        break;
    // Both resets do the same here: the object dictionary keeps the values written to it.
    case kNmtCmdResetNode:
    case kNmtCmdResetComm:
        resetCommunication();
        break;
    default:
        break;
    }
}

void CSimSlave::sdoRespond(const QByteArray& a_oData)
{
    // Bytes 1 and 2 of an initiate or abort answer hold the index, so a delay can be limited to
    // one object; with m_u16SlowIndex 0 every answer is delayed.
    const TUint16 u16Index =
        a_oData.size() >= 3 ? TUint16(TUint8(a_oData.at(1)) | TUint(TUint8(a_oData.at(2))) << 8) : 0;
    if (m_uSdoDelayUs != 0 && (m_u16SlowIndex == 0 || u16Index == m_u16SlowIndex))
        m_aDelayed.append(qMakePair(m_u64NowUs + m_uSdoDelayUs, a_oData));
    else
        send(TUint16(0x580 + m_u8NodeId), a_oData);
}

void CSimSlave::sdoAbort(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_u32Code)
{
    // An abort ends any transfer under way, so the client has to begin again with an initiate
    // request.
    m_eSdo = kIdle;
    sdoRespond(frame8({0x80, TUint8(a_u16Index), TUint8(a_u16Index >> 8), a_u8Sub, TUint8(a_u32Code),
                       TUint8(a_u32Code >> 8), TUint8(a_u32Code >> 16), TUint8(a_u32Code >> 24)}));
}

void CSimSlave::onSdo(const NCan::TCanFrame& a_roFrame)
{
    // Counts requests that get no answer too, such as those to a stopped or silent slave.
    ++m_iSdoRequests;
    if (m_u8State == kNodeStateStopped || a_roFrame.m_u8Len != 8)
        return;
    const TUint8* pu8 = a_roFrame.m_au8Data;
    const TUint8 u8Ccs = pu8[0] >> 5;
    // The client's own abort ends the transfer and is not answered.
    if (u8Ccs == 4) {
        m_u32LastAbort = TUint(pu8[4]) | TUint(pu8[5]) << 8 | TUint(pu8[6]) << 16 | TUint(pu8[7]) << 24;
        m_eSdo = kIdle;
        return;
    }
    const TUint16 u16Index = TUint16(pu8[1] | pu8[2] << 8);
    const TUint8 u8Sub = pu8[3];
    // A write reaches the device whether or not it answers.
    if (u8Ccs == 1)
        witnessWrite(u16Index, u8Sub);
    if (m_bSdoSilent)
        return;
    // Only initiate requests name an object; in segments these bytes are data. A new initiate
    // drops an unfinished transfer.
    if (u8Ccs == 1 || u8Ccs == 2) {
        m_eSdo = kIdle;
        if (m_oAborts.contains(key(u16Index, u8Sub))) {
            sdoAbort(u16Index, u8Sub, m_oAborts.value(key(u16Index, u8Sub)));
            return;
        }
        if (!hasObject(u16Index, u8Sub)) {
            // The abort code tells an unknown sub-index of a known object (0x06090011) from an
            // unknown object (0x06020000). Keys hold the index above the low eight bits.
            bool bIndexKnown = false;
            for (auto it = m_oObjects.cbegin(); it != m_oObjects.cend(); ++it)
                bIndexKnown = bIndexKnown || (it.key() >> 8) == u16Index;
            sdoAbort(u16Index, u8Sub, bIndexKnown ? 0x06090011u : 0x06020000u);
            return;
        }
    }
    switch (u8Ccs) {
    case 2: { // initiate upload
        m_oIdentityRead[key(u16Index, u8Sub)] = true;
        // Kept once, at the first complete read, and not replaced by later resets, so a changed
        // identity can be told from it.
        if (!m_bFirstIdentityKept && identityRead()) {
            m_oFirstIdentity = identity();
            m_bFirstIdentityKept = true;
        }
        // Comes before the value is fetched, so a change it makes to the object is in this answer.
        beforeRead(u16Index, u8Sub);
        const QByteArray oValue = object(u16Index, u8Sub);
        if (oValue.size() <= 4 && oValue.size() > 0) {
            // Up to four bytes travel in the answer itself, with the number of unused bytes in
            // bits 2 and 3: a two-byte value gives 0x4B.
            QByteArray oData = frame8({TUint8(0x43 | (4 - oValue.size()) << 2), TUint8(u16Index), TUint8(u16Index >> 8), u8Sub});
            oData.replace(4, oValue.size(), oValue);
            sdoRespond(oData);
        } else {
            m_eSdo = kUploading;
            m_u16SdoIndex = u16Index;
            m_u8SdoSub = u8Sub;
            // The segments are served from this copy, so a value that changes meanwhile does not
            // mix with the old one. Empty values take this road too.
            m_oSdoData = oValue;
            m_iSdoPos = 0;
            m_u8Toggle = 0;
            // A skew other than 0 announces a size that differs from the data sent.
            const TUint uSize = TUint(oValue.size() + m_iSizeSkew);
            sdoRespond(frame8({0x41, TUint8(u16Index), TUint8(u16Index >> 8), u8Sub, TUint8(uSize), TUint8(uSize >> 8),
                               TUint8(uSize >> 16), TUint8(uSize >> 24)}));
        }
        break;
    }
    case 3: { // upload segment
        if (m_eSdo != kUploading) {
            sdoAbort(0, 0, 0x05040001);
            return;
        }
        const TUint8 u8Toggle = (pu8[0] >> 4) & 1;
        if (u8Toggle != m_u8Toggle) {
            sdoAbort(m_u16SdoIndex, m_u8SdoSub, 0x05030000);
            return;
        }
        const int iSize = qMin(7, m_oSdoData.size() - m_iSdoPos);
        const bool bLast = m_iSdoPos + iSize == m_oSdoData.size();
        const TUint8 u8SentToggle = m_bBadToggle ? TUint8(u8Toggle ^ 1) : u8Toggle;
        // Ten bytes go out as seven with command 0x00, then three with 0x19: toggle 1, four bytes
        // unused, last segment.
        QByteArray oData = frame8({TUint8(u8SentToggle << 4 | (7 - iSize) << 1 | (bLast ? 1 : 0))});
        oData.replace(1, iSize, m_oSdoData.mid(m_iSdoPos, iSize));
        m_iSdoPos += iSize;
        m_u8Toggle ^= 1;
        if (bLast)
            m_eSdo = kIdle;
        sdoRespond(oData);
        break;
    }
    case 1: { // initiate download
        if (!m_oObjects.value(key(u16Index, u8Sub)).m_bWritable) {
            sdoAbort(u16Index, u8Sub, 0x06010002);
            return;
        }
        if (pu8[0] & 0x02) {
            // Command 0x2B means two bytes unused, so two are taken; without the size bit all four
            // count.
            const int iSize = (pu8[0] & 0x01) ? 4 - ((pu8[0] >> 2) & 3) : 4;
            setValue(u16Index, u8Sub, QByteArray(reinterpret_cast<const char*>(pu8 + 4), iSize));
            written(u16Index, u8Sub);
        } else {
            m_eSdo = kDownloading;
            m_u16SdoIndex = u16Index;
            m_u8SdoSub = u8Sub;
            m_oSdoData.clear();
            // During a download this holds the announced size, not a position; the last segment is
            // checked against it.
            m_iSdoPos = int(TUint(pu8[4]) | TUint(pu8[5]) << 8 | TUint(pu8[6]) << 16 | TUint(pu8[7]) << 24);
            m_u8Toggle = 0;
        }
        sdoRespond(frame8({0x60, TUint8(u16Index), TUint8(u16Index >> 8), u8Sub}));
        break;
    }
    case 0: { // download segment
        if (m_eSdo != kDownloading) {
            sdoAbort(0, 0, 0x05040001);
            return;
        }
        const TUint8 u8Toggle = (pu8[0] >> 4) & 1;
        if (u8Toggle != m_u8Toggle) {
            sdoAbort(m_u16SdoIndex, m_u8SdoSub, 0x05030000);
            return;
        }
        const int iSize = 7 - ((pu8[0] >> 1) & 7);
        m_oSdoData.append(reinterpret_cast<const char*>(pu8 + 1), iSize);
        m_u8Toggle ^= 1;
        if (pu8[0] & 0x01) {
            m_eSdo = kIdle;
            // The object is changed only after the whole value has come in at the announced
            // length, so a broken transfer leaves the old value.
            if (m_oSdoData.size() != m_iSdoPos) {
                sdoAbort(m_u16SdoIndex, m_u8SdoSub, 0x06070010);
                return;
            }
            setValue(m_u16SdoIndex, m_u8SdoSub, m_oSdoData);
            written(m_u16SdoIndex, m_u8SdoSub);
        }
        sdoRespond(frame8({TUint8(0x20 | u8Toggle << 4)}));
        break;
    }
    default:
        sdoAbort(u16Index, u8Sub, 0x05040001);
        break;
    }
}

void CSimSlave::onLss(const NCan::TCanFrame& a_roFrame)
{
    if (a_roFrame.m_u8Len < 1)
        return;
    const TUint8 u8Command = a_roFrame.m_au8Data[0];
    // The mode switch gets no answer and works even when the slave is set silent.
    if (u8Command == 0x04) {
        m_bLssConfig = a_roFrame.m_au8Data[1] == kLssModeConfiguration;
        return;
    }
    if (!m_bLssConfig || m_bLssSilent)
        return;
    // A preset error is sent back as it is and keeps the command from changing anything.
    TUint8 u8Error = m_oLssErrors.value(u8Command, 0);
    switch (u8Command) {
    case 0x11: {
        const TUint8 u8Id = a_roFrame.m_au8Data[1];
        // Accepts 1 to 127, and 0xFF, which LSS uses for a device without a node id.
        if (u8Error == 0 && (u8Id == 0 || (u8Id > 127 && u8Id != 0xFF)))
            u8Error = 1;
        if (u8Error == 0)
            m_u8PendingNodeId = u8Id;
        break;
    }
    case 0x13:
        // Only timing table 0 with entries 0 to 9 is accepted.
        if (u8Error == 0 && (a_roFrame.m_au8Data[1] != 0 || a_roFrame.m_au8Data[2] > 9))
            u8Error = 1;
        if (u8Error == 0)
            m_u8PendingBitTiming = a_roFrame.m_au8Data[2];
        break;
    case 0x17:
        if (u8Error == 0) {
            // Only this command makes the pending settings last beyond the next powerOn().
            m_u8StoredNodeId = m_u8PendingNodeId;
            m_u8StoredBitTiming = m_u8PendingBitTiming;
            ++m_iStores;
        }
        break;
    default:
        return;
    }
    send(0x7E4, frame8({u8Command, u8Error}));
}

} // namespace NSimCanOpen
