#pragma once

#include "communication/can/caninterface_if.h"
#include "copdefs.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <limits>

namespace NSimCanOpen {

// A generic simulated CANopen slave on any frame interface: NMT slave with boot-up, SDO server (expedited
// and segmented) on a small dictionary given by the test, heartbeat producer (0x1017), transmit PDOs from
// its dictionary (0x1800/0x1A00 + n; event-driven and timed), EMCY producer and LSS slave (node id, bit
// timing, store). Device simulators build on it. Driven by process() with the elapsed time.
class CSimSlave
{
public:
    static constexpr int m_iTPDOS = 4;
    static constexpr int m_iMAX_TPDOS = 32;

    // A device with more transmit PDOs than the usual four passes their number (at most m_iMAX_TPDOS).
    CSimSlave(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iTpdos = m_iTPDOS);
    virtual ~CSimSlave() = default;
    CSimSlave(const CSimSlave&) = delete;
    CSimSlave& operator=(const CSimSlave&) = delete;

    // Dictionary: little-endian values of any length. Read-only entries refuse SDO writes.
    void setObject(TUint16 a_u16Index, TUint8 a_u8Sub, const QByteArray& a_oValue, bool a_bWritable = true);
    void setU8(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Value, bool a_bWritable = true);
    void setU16(TUint16 a_u16Index, TUint8 a_u8Sub, TUint16 a_u16Value, bool a_bWritable = true);
    void setU32(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uValue, bool a_bWritable = true);
    bool hasObject(TUint16 a_u16Index, TUint8 a_u8Sub) const;
    QByteArray object(TUint16 a_u16Index, TUint8 a_u8Sub) const;
    TUint u32(TUint16 a_u16Index, TUint8 a_u8Sub) const;
    // Changes a stored value in place, its length and access kept, as a service tool leaves it for the next boot.
    void storeValue(TUint16 a_u16Index, TUint8 a_u8Sub, qint64 a_i64Value);
    // Changes a value as the application would: a mapped event-driven TPDO goes out (inhibit time permitting).
    void setValue(TUint16 a_u16Index, TUint8 a_u8Sub, const QByteArray& a_oValue);

    // Boot-up into pre-operational (power-on or reset). A slave that is on reboots: its heartbeat goes on from the
    // boot-up with the period it has.
    void powerOn();
    void powerOff() { m_bPowered = false; }
    bool isPowered() const { return m_bPowered; }
    void process(TUint a_uElapsedUs);
    // Microseconds until the slave acts by itself (heartbeat, timed TPDO, a held-back SDO answer), or UINT_MAX:
    // how long the thread that runs it may sleep while no frame comes.
    TUint dueUs() const;

    TUint8 nodeId() const { return m_u8NodeId; }
    tNodeState state() const { return m_u8State; }
    void sendEmcy(TUint16 a_u16Code, TUint8 a_u8Register, const QByteArray& a_oManufacturer = QByteArray());
    void triggerTpdo(int a_iPdo);

    // Fault seams.
    void setSdoSilent(bool a_bSilent) { m_bSdoSilent = a_bSilent; }
    // With an index, only the answers about that object come late.
    void setSdoDelayUs(TUint a_uDelayUs, TUint16 a_u16Index = 0)
    {
        m_uSdoDelayUs = a_uDelayUs;
        m_u16SlowIndex = a_u16Index;
    }
    void setSdoAbort(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_u32Code) { m_oAborts[key(a_u16Index, a_u8Sub)] = a_u32Code; }
    void clearSdoAbort(TUint16 a_u16Index, TUint8 a_u8Sub) { m_oAborts.remove(key(a_u16Index, a_u8Sub)); }
    void setBadToggle(bool a_bBad) { m_bBadToggle = a_bBad; }
    // Announces this many extra bytes in a segmented upload's size.
    void setSizeSkew(int a_iSkew) { m_iSizeSkew = a_iSkew; }
    void setHeartbeatPaused(bool a_bPaused) { m_bHeartbeatPaused = a_bPaused; }
    void setLssSilent(bool a_bSilent) { m_bLssSilent = a_bSilent; }
    // A non-zero error code answers that LSS command (0x11, 0x13, 0x17) with it.
    void setLssError(TUint8 a_u8Command, TUint8 a_u8Error) { m_oLssErrors[a_u8Command] = a_u8Error; }

    // The witness of the writes (SDO downloads, and NMT starts and stops addressed to the slave) the slaves of this
    // process take, kept by each slave with its own state: a write is wrong when it reaches a slave before the panel
    // has read its identity (0x1000, 0x1018 sub 1 and 2, and the device's own identity word 0x2FFF sub 1 where it
    // has one; those it refuses to tell excepted) since its latest boot-up, or while it presents an identity the
    // panel refuses (one set so, or another than the panel first read of it). A write is judged by what its sender
    // had received when it sent it: one sent before the latest boot-up reached the sender (a crossing in flight, told
    // by a hub that counts what it passed on) is judged by the device as it was before that boot-up.
    struct TWitness
    {
        int m_iChecked = 0;
        QStringList m_oWrong;
    };
    static TWitness witness();
    // Starts the count anew (a test's own witness).
    static void resetWitness();
    // A device of another kind than the panel expects at the node presents a refused identity.
    void setRefusedIdentity(bool a_bRefused) { m_bRefusedIdentity = a_bRefused; }
    bool presentsRefusedIdentity() const;
    // The panel has read the identity since the latest boot-up.
    bool identityRead() const;
    // A slave a test talks to through the interface alone, without a device of the panel, is no witness.
    void setWitnessed(bool a_bWitnessed) { m_bWitnessed = a_bWitnessed; }

    int sdoRequests() const { return m_iSdoRequests; }
    // An answer held back by the delay is still to go.
    bool sdoAnswerPending() const { return !m_aDelayed.isEmpty(); }
    // Sends the answers held back now.
    void flushSdoAnswers();
    TUint lastAbortReceived() const { return m_u32LastAbort; }
    bool lssConfigMode() const { return m_bLssConfig; }
    TUint8 pendingNodeId() const { return m_u8PendingNodeId; }
    TUint8 storedNodeId() const { return m_u8StoredNodeId; }
    TUint8 pendingBitTiming() const { return m_u8PendingBitTiming; }
    TUint8 storedBitTiming() const { return m_u8StoredBitTiming; }
    int stores() const { return m_iStores; }

protected:
    // Hooks for device models: a value is about to be read by SDO (refresh it), a value was written by SDO.
    virtual void beforeRead(TUint16 a_u16Index, TUint8 a_u8Sub) {}
    virtual void written(TUint16 a_u16Index, TUint8 a_u8Sub) {}

private:
    static TUint key(TUint16 a_u16Index, TUint8 a_u8Sub) { return TUint(a_u16Index) << 8 | a_u8Sub; }
    struct TObject
    {
        QByteArray m_oValue;
        bool m_bWritable;
    };
    enum ESdo { kIdle, kUploading, kDownloading };

    void send(TUint16 a_u16Cob, const QByteArray& a_oData);
    void sdoRespond(const QByteArray& a_oData);
    void sdoAbort(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_u32Code);
    void onNmt(const NCan::TCanFrame& a_roFrame);
    void onSdo(const NCan::TCanFrame& a_roFrame);
    void onLss(const NCan::TCanFrame& a_roFrame);
    void resetCommunication();
    // The frame being handled was sent before the latest boot-up reached its sender.
    bool crossedTheBootUp() const;
    void witnessWrite(TUint16 a_u16Index, TUint8 a_u8Sub);
    void witnessChange(const QString& a_oWhat);
    QMap<TUint, QByteArray> identity() const;
    bool tpdoValid(int a_iPdo, TUint16& a_ru16Cob) const;
    QByteArray tpdoData(int a_iPdo) const;
    bool maps(int a_iPdo, TUint16 a_u16Index, TUint8 a_u8Sub) const;

    NCan::CCanInterface_if& m_roDriver;
    TUint8 m_u8NodeId;
    bool m_bPowered = false;
    tNodeState m_u8State = kNodeStateBootup;
    QMap<TUint, TObject> m_oObjects;

    ESdo m_eSdo = kIdle;
    TUint16 m_u16SdoIndex = 0;
    TUint8 m_u8SdoSub = 0;
    QByteArray m_oSdoData;
    int m_iSdoPos = 0;
    TUint8 m_u8Toggle = 0;
    QVector<QPair<unsigned long long, QByteArray>> m_aDelayed;
    unsigned long long m_u64NowUs = 0;

    TUint m_uHeartbeatDueUs = 0;
    int m_iTpdos;
    TUint m_auTpdoTimerUs[m_iMAX_TPDOS] = {};
    TUint m_auTpdoInhibitUs[m_iMAX_TPDOS] = {};

    bool m_bSdoSilent = false;
    TUint m_uSdoDelayUs = 0;
    TUint16 m_u16SlowIndex = 0;
    QMap<TUint, TUint> m_oAborts;
    bool m_bBadToggle = false;
    int m_iSizeSkew = 0;
    bool m_bHeartbeatPaused = false;
    bool m_bLssSilent = false;
    QMap<TUint8, TUint8> m_oLssErrors;
    int m_iSdoRequests = 0;
    TUint m_u32LastAbort = 0;

    bool m_bLssConfig = false;
    TUint8 m_u8PendingNodeId;
    TUint8 m_u8StoredNodeId;
    TUint8 m_u8PendingBitTiming = 3;
    TUint8 m_u8StoredBitTiming = 3;
    int m_iStores = 0;

    // Witness: the identity objects read since the latest boot-up, that boot-up's time, the identity the panel
    // first read.
    QMap<TUint, bool> m_oIdentityRead;
    unsigned long long m_u64BootUs = 0;
    bool m_bRefusedIdentity = false;
    bool m_bWitnessed = true;
    bool m_bFirstIdentityKept = false;
    QMap<TUint, QByteArray> m_oFirstIdentity;
    // The number of the latest power-on boot-up among the frames of this connection (0: none, or one the bus asked
    // for with a reset, which its sender knows of), whether a write was allowed just before it, and for the frame
    // being handled how many of this slave's frames its sender had received.
    unsigned long long m_u64BootFrame = 0;
    bool m_bOpenBeforeBoot = false;
    unsigned long long m_u64SenderHad = std::numeric_limits<unsigned long long>::max();
};

} // namespace NSimCanOpen
