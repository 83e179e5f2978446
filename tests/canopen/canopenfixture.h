/*
 * Builds a CANopen panel that tests can drive without hardware, and keeps what its stack reports.
 * CPanel joins a simulated network, the stack and a sniffer interface; CClientPeer adds a second
 * stack on the same bus that reads and writes the panel's dictionary over SDO. The C callbacks
 * write to one process-wide TRecorder, which each new CPanel clears, so only one panel's records
 * can be followed at a time. Nothing moves by itself: a test starts something, runs the network,
 * then looks at the recorder or the sniffer's frames. The panel must exist before its peer and
 * outlive it.
 */
#pragma once

// Shared set-up of the CANopen stack tests: the panel's stack with its own dictionary on an in-process bus
// with simulated time, simulated slaves beside it, and recorders for the stack's C callbacks.

#include "copstack.h"
#include "localcanbus.h"
#include "paneldictionary.h"
#include "simnetwork.h"
#include "testroot.h"

#include <QVector>

#include <cstring>
#include <functional>

namespace NCanOpenTest {

struct TRecorder
{
    QVector<int> m_aiNmtEvents;
    QVector<QPair<int, int>> m_aNmtm;       // node, event
    QVector<QPair<int, int>> m_aHeartbeat;  // node, event
    QVector<QPair<int, tEmcyMsg>> m_aEmcy;
    QVector<tSdocFinish> m_aSdo;
    QVector<TUint16> m_au16General;
    // recordGeneral returns this for every event it is handed, so a test can change the answer the
    // stack gets.
    tCopKernel m_u16GeneralResult = kCopCallDefault;
    // Appended to by recordNmtEvent, recordNmtm and recordSdo.
    QVector<void*> m_apContexts;            // the context every callback was handed, in call order
    // Optional. While it is empty, recordNmtEvent answers kCopSuccessful.
    std::function<tCopKernel(tNmtEvent)> m_oOnNmtEvent;
};

// The function-local static gives plain C callbacks a place to store results without going through
// their context pointer.
inline TRecorder& recorder()
{
    static TRecorder s_oRecorder;
    return s_oRecorder;
}

extern "C" {
// The event is stored before the hook runs, so a hook that looks at the recorder already finds its
// own event there.
inline tCopKernel recordNmtEvent(void* a_pContext, tNmtEvent a_event)
{
    recorder().m_apContexts.append(a_pContext);
    recorder().m_aiNmtEvents.append(a_event);
    return recorder().m_oOnNmtEvent ? recorder().m_oOnNmtEvent(a_event) : kCopSuccessful;
}
inline tCopKernel recordNmtm(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event)
{
    recorder().m_apContexts.append(a_pContext);
    recorder().m_aNmtm.append(qMakePair(int(a_u8Node), int(a_u8Event)));
    return kCopSuccessful;
}
inline tCopKernel recordHeartbeat(void*, TUint8 a_u8Node, TUint8 a_u8Event)
{
    recorder().m_aHeartbeat.append(qMakePair(int(a_u8Node), int(a_u8Event)));
    return kCopSuccessful;
}
// Stores a copy of the message, so the record does not depend on the stack's buffer after the
// callback returns. The pointer must not be null.
inline tCopKernel recordEmcy(void*, TUint8 a_u8Node, const tEmcyMsg* a_pEmcy)
{
    recorder().m_aEmcy.append(qMakePair(int(a_u8Node), *a_pEmcy));
    return kCopSuccessful;
}
inline void recordSdo(void* a_pContext, const tSdocFinish* a_pFinish)
{
    recorder().m_apContexts.append(a_pContext);
    recorder().m_aSdo.append(*a_pFinish);
}
inline tCopKernel recordGeneral(void*, const tGeneralEvent* a_pEvent, TUint16 a_u16Event)
{
    // The flags are read only for the controller state event; other events leave no record but
    // still get the configured answer.
    if (a_u16Event == kCopEventControllerState)
        recorder().m_au16General.append(a_pEvent->m_u16Flags);
    return recorder().m_u16GeneralResult;
}
}

// The panel (node 1 unless given) started and operational, with the recorders registered.
class CPanel
{
public:
    explicit CPanel(TUint8 a_u8NodeId = 1, std::function<tCopKernel(tNmtEvent)> a_oOnNmtEvent = {})
    {
        // Cleared, and the hook stored, before init() is given recordNmtEvent, so events raised
        // during start-up land in a fresh record.
        recorder() = TRecorder{};
        recorder().m_oOnNmtEvent = std::move(a_oOnNmtEvent);
        m_pSniffer = &m_oNet.addInterface();
        m_oInit.m_u8NodeId = a_u8NodeId;
        m_oInit.m_u32BitRateIndex = NCan::BAUD_250K;
        m_oInit.m_pcInterfaceName = "can0";
        m_oInit.m_pfnObdInit = ObdInitRam;
        m_oInit.m_pfnNmtEvent = recordNmtEvent;
        m_oInit.m_pDriver = &m_oNet.panelDriver();
        m_u16InitResult = m_oStack.init(m_oInit, 1);
        m_oStack.setGeneralEventCallback(recordGeneral);
        m_oStack.setWaitHook(NSimCanOpen::CSimNetwork::waitHook, &m_oNet);
        m_oStack.nmt().setCallback(recordNmtm);
        m_oStack.heartbeat().setCallback(recordHeartbeat);
        m_oStack.emcy().setCallback(recordEmcy);
        m_oNet.setStack(&m_oStack);
        // Each step depends on the one before. If init fails, the start result keeps
        // kCopNotInitialised, so the start command is skipped too and started() returns false.
        if (m_u16InitResult == kCopSuccessful)
            m_u16StartResult = m_oStack.startLocalNode();
        if (m_u16StartResult == kCopSuccessful)
            m_oStack.nmt().command(a_u8NodeId, kNmtCmdStart);
        // Throws away the start-up traffic, so a test that counts frames sees only what it caused
        // itself.
        drainSniffer();
    }

    NSimCanOpen::CSimNetwork& net() { return m_oNet; }
    NCanOpen::CCopStack& stack() { return m_oStack; }
    NCanOpen::CLocalCanInterface& sniffer() { return *m_pSniffer; }
    bool started() const { return m_u16InitResult == kCopSuccessful && m_u16StartResult == kCopSuccessful; }

    // SDO client 0x1280 + k for a node, as the interface sets them up.
    tCopKernel addClient(TUint8 a_u8Client, TUint8 a_u8Node, TUint16 a_u16TimeoutMs = 1000)
    {
        // For client 1 and node 2 this gives object 0x1281, requests on 0x602 and answers on
        // 0x582.
        const tSdocParam oParam{TUint16(0x1280 + a_u8Client), TUint(0x600 + a_u8Node), TUint(0x580 + a_u8Node),
                                a_u8Node, a_u16TimeoutMs};
        return m_oStack.sdoClient().configure(oParam);
    }

    // Runs until an SDO transfer finished or the time ran out; the finish record or status 0.
    tSdocFinish waitSdo(TUint a_uMaxUs = 3000000, TUint a_uStepUs = 1000)
    {
        // A finish that is already recorded returns at once without running the network. With the
        // defaults the loop makes at most 3000 runs of 1000 us. The step must not be 0, or the
        // time would never advance.
        for (TUint uTime = 0; uTime < a_uMaxUs && recorder().m_aSdo.isEmpty(); uTime += a_uStepUs)
            m_oNet.run(a_uStepUs, a_uStepUs);
        if (recorder().m_aSdo.isEmpty())
            return tSdocFinish{0, 0, 0};
        // Taking the record out lets the next call wait for the next transfer.
        return recorder().m_aSdo.takeFirst();
    }

    // Two seconds of passes with no timer running, which the stack passes without stepping its services: their
    // time must not count against a timer started after them. The last pass's next due time.
    TUint quietPasses()
    {
        TUint uDue = 0;
        for (int i = 0; i < 5; ++i)
            m_oStack.processElapsed(400000, &uDue);
        return uDue;
    }

    QVector<NCan::TCanFrame> drainSniffer()
    {
        QVector<NCan::TCanFrame> aFrames;
        NCan::TCanFrame oFrame;
        while (m_pSniffer->read_nb(oFrame))
            aFrames.append(oFrame);
        return aFrames;
    }

    // The length comes from the list, which must fit the frame's data array: {0x40, 0x01, 0x10,
    // 0x00} gives length 4.
    static NCan::TCanFrame frame(TUint16 a_u16Cob, std::initializer_list<TUint8> a_oData)
    {
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = a_u16Cob;
        oFrame.m_u8Len = TUint8(a_oData.size());
        int i = 0;
        for (TUint8 u8Byte : a_oData)
            oFrame.m_au8Data[i++] = u8Byte;
        return oFrame;
    }

    void inject(TUint16 a_u16Cob, std::initializer_list<TUint8> a_oData)
    {
        const NCan::TCanFrame oFrame = frame(a_u16Cob, a_oData);
        // Sent from the sniffer's interface, so it reaches the panel as another node's traffic.
        m_pSniffer->Write(oFrame);
    }

private:
    CTestRoot m_oRoot;
    NSimCanOpen::CSimNetwork m_oNet;
    // Declared after m_oNet and so destroyed before it, because the stack holds pointers to the
    // network's driver and wait hook.
    NCanOpen::CCopStack m_oStack;
    NCanOpen::CLocalCanInterface* m_pSniffer = nullptr;
    tCcmInitParam m_oInit{};
    tCopKernel m_u16InitResult = kCopNotInitialised;
    tCopKernel m_u16StartResult = kCopNotInitialised;
};

// A second stack (node 2, its own storage bank) acting as SDO client of the panel's server.
class CClientPeer
{
public:
    explicit CClientPeer(CPanel& a_roPanel) : m_roPanel(a_roPanel), m_oDriver(a_roPanel.net().bus())
    {
        tCcmInitParam oInit{};
        oInit.m_u8NodeId = 2;
        oInit.m_u32BitRateIndex = NCan::BAUD_250K;
        oInit.m_pfnObdInit = ObdInitRam;
        oInit.m_pDriver = &m_oDriver;
        // Instance 2, where the panel uses 1; both stacks live in the same process.
        m_u16Result = m_oStack.init(oInit, 2);
        if (m_u16Result == kCopSuccessful)
            m_u16Result = m_oStack.startLocalNode();
        // Requests go to 0x601 and answers come from 0x581, so the panel must keep its default
        // node id of 1.
        const tSdocParam oClient{0x1280, 0x601, 0x581, 1, 1000};
        if (m_u16Result == kCopSuccessful)
            m_u16Result = m_oStack.sdoClient().configure(oClient);
        m_oStack.nmt().command(2, kNmtCmdStart);
    }

    bool ok() const { return m_u16Result == kCopSuccessful; }

    // One transfer through the panel's server; the abort code (0 when done) and the bytes read.
    TUint transfer(TUint8 a_u8Direction, TUint16 a_u16Index, TUint8 a_u8Sub, QByteArray& a_roData)
    {
        // The loop below stops at the first record, so one left from an earlier transfer would
        // pass for this one's result.
        recorder().m_aSdo.clear();
        // The client works directly on this buffer, so it must keep its size until the transfer
        // has finished. A refused start returns 0xFFFFFFFF, and no finish within 100 passes
        // returns 0xFFFFFFFE.
        if (m_oStack.sdoClient().start(0x1280, a_u16Index, a_u8Sub, a_roData.data(), TUint(a_roData.size()),
                                       a_u8Direction, recordSdo)
            != kCopSuccessful)
            return 0xFFFFFFFF;
        for (int i = 0; i < 100 && recorder().m_aSdo.isEmpty(); ++i) {
            m_roPanel.net().run(1000);
            // The network was only given the panel's stack, so the peer's has to be processed by
            // hand after each run.
            m_oStack.process();
        }
        if (recorder().m_aSdo.isEmpty())
            return 0xFFFFFFFE;
        TUint uSize = 0;
        m_oStack.sdoClient().transferredSize(0x1280, uSize);
        // Cuts the buffer to what was transferred: a 4-byte value read into 64 bytes leaves 4.
        a_roData.truncate(int(uSize));
        return recorder().m_aSdo.first().m_u32AbortCode;
    }
    TUint read(TUint16 a_u16Index, TUint8 a_u8Sub, QByteArray& a_roData)
    {
        a_roData = QByteArray(64, '\0');
        return transfer(kSdoUpload, a_u16Index, a_u8Sub, a_roData);
    }
    // Takes the data by value because transfer() truncates its argument; the caller's array stays
    // as it was.
    TUint write(TUint16 a_u16Index, TUint8 a_u8Sub, QByteArray a_oData)
    {
        return transfer(kSdoDownload, a_u16Index, a_u8Sub, a_oData);
    }

private:
    CPanel& m_roPanel;
    NCanOpen::CLocalCanInterface m_oDriver;
    NCanOpen::CCopStack m_oStack;
    tCopKernel m_u16Result = kCopNotInitialised;
};

// Copies the host's byte order, which matches CANopen's on a little-endian machine: 0x7011 becomes
// 11 70 00 00.
inline QByteArray u32(TUint a_uValue)
{
    return QByteArray(reinterpret_cast<const char*>(&a_uValue), 4);
}

inline QByteArray pattern(int a_iSize, int a_iSeed = 1)
{
    QByteArray oData;
    // Seed 1 starts 11, 48, 85, 122. As 37 is odd, the bytes repeat only after 256, so a lost or
    // swapped block shows up.
    for (int i = 0; i < a_iSize; ++i)
        oData.append(char((i * 37 + a_iSeed * 11) & 0xFF));
    return oData;
}

} // namespace NCanOpenTest
