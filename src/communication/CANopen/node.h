#pragma once

#include "bringupworker.h"
#include "canopeninterface.h"
#include "device.h"

#include <atomic>
#include <functional>
#include <memory>

#include <QPair>
#include <QTimer>
#include <QVector>

namespace NCommunication {
namespace NCANopen {

// What the interface's notifyNodes reports about a node (its cmd argument).
enum ENodeNotification : TUint8 {
    eNode_Lost = 0,        // heartbeat lost
    eNode_BootUp = 1,      // boot-up message (state 0) or heartbeat back (its state): the bring-up starts again
    eNode_StateChanged = 2, // NMT state reported by the heartbeat
    eNode_PdosReleased = 3  // the stack was reset after the node's PDOs were released: set them up again
};

// A CANopen device: its node record, and the bring-up after power-on or a loss of contact, step by step on
// its own timer. Lives in the GUI thread; node events arrive through the interface's queued notifyNodes. Each
// step runs its transfers in the bring-up worker and hands its outcome back to the GUI thread; a node event that
// arrives meanwhile wins over that outcome.
class CNode : public IDevice
{
    Q_OBJECT

public:
    // Bring-up states (getState): detached, then the steps from the reset of communication to operational.
    enum EStep : int {
        eStep_Detached = 0,
        eStep_ResetComm = 1,
        eStep_Identify = 2,  // pre-operational, vendor id and device type read
        eStep_Verify = 3,    // product code read and identity checked
        eStep_SdoClient = 4, // the panel's SDO client set up on the device
        eStep_ReadConfig = 5,
        eStep_Start = 6,     // NMT start sent, heartbeat set
        eStep_Operational = 7
    };

    // One bring-up step as it ran: the state it ran in, the state it left and the interval it asked for.
    struct TStep
    {
        int m_iFrom;
        int m_iTo;
        int m_iIntervalMs;
    };

    CNode();
    ~CNode() override;

    QString getDisplayName() const override;

    virtual bool onEmergency(const tEmcyMsg& a_roEmcy) = 0;
    virtual int setLocalPdoVariables() = 0;
    virtual TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) = 0;
    virtual bool setRemoteSdoClient() = 0;
    virtual bool readConfiguration() = 0;
    virtual int onHeartbeatResumed(int a_iReason);
    virtual int spezialStartUp();
    virtual bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) = 0;
    virtual int setRemoteHeartBeat(TUint16 a_u16Ms) = 0;
    virtual void onConnectionChanged(bool a_bConnected) = 0;

    int attach(const TNodeConfig& a_roConfig);
    bool detach();

    // True while no more transfer of this device may start (it is leaving).
    bool transfersStopped() const { return m_bTransfersStopped; }
    // Whether a transfer or command to the device may leave now, from the calling thread (any thread): 0, or why
    // not. A bring-up step's own ones go out while their bring-up is current; every other one only while the
    // device is up (past its verification) and in the session the request was asked in
    // (NCommon::CDeviceRequests::askedAt).
    int transferGate() const;
    // The interface thread has seen the device's loss or boot-up, which the GUI thread hears of later: from now on
    // until it has, nothing leaves for the device, and the session and the bring-up step that ran have ended.
    void nodeEventSeen();
    // Ends the steps of a device that leaves: it is sent the NMT stop if its gate lets it out, then no step starts
    // any more and the one running ends at once (its transfer is aborted). Before the device's own parts go.
    void stopSteps();
    // True while a bring-up step runs in the worker.
    bool isStepRunning() const { return m_bStepRunning; }

    TUint8 getNodeId() const { return m_oNodeConfig.m_u8NodeId; }
    int getDeviceClass() const { return m_oNodeConfig.m_iDeviceClass; }
    NConfig::eDeviceType getDeviceType() const { return m_oNodeConfig.m_eDeviceType; }
    TUint16 getLocalObdIndex() const { return m_oNodeConfig.m_u16LocalObdIndex; }
    TUint16 getSdoClient() const { return m_oNodeConfig.m_u16SdoClient; }
    const TNodeConfig& getNodeConfig() const { return m_oNodeConfig; }
    int getState() const { return m_iState; }
    tNodeState getNmtState() const { return m_u8NmtState; }
    // Up as the device manager counts it: from evConnectionRestored to the next loss or boot-up. State 7 and an
    // operational heartbeat alone may still be followed by a second bring-up: the first heartbeat after a boot-up
    // starts one, and it reports the operational state just before.
    bool isReportedUp() const { return m_bReportedUp; }
    // Reported up at least once since it was attached: one that is not up now is away.
    bool hasBeenUp() const { return m_bHasBeenUp; }

    // Wall-clock waits of the bring-up (timer intervals and the pause after pre-operational) are multiplied by
    // this factor; 1 on the panel, smaller in tests. The steps keep the nominal intervals in their trace.
    static void setTimeScale(double a_dScale) { m_dTimeScale = a_dScale; }
    static double timeScale() { return m_dTimeScale; }
    const QVector<TStep>& stepTrace() const { return m_aTrace; }
    // The interval of the last timer start, nominal.
    int lastTimerIntervalMs() const { return m_iLastIntervalMs; }


public slots:
    void ev_InterfaceNotification(TUint8 node, TUint8 cmd, tNodeState a_newNodeState);
    // Starts the step of the current state; one step at a time.
    void ev_timer();

protected:
    void logEvent(const QString& a_oText) const;
    // Runs a_oWork (transfers) in the bring-up worker, after any step of this device before it, then a_oDone in
    // the GUI thread; neither runs once the device is leaving.
    void runOffThread(std::function<void()> a_oWork, std::function<void()> a_oDone);
    // In a bring-up step: whether it is still the device's current one (a node event has not overtaken it). An
    // overtaken step's failures come from the gate's refusals: they tell nothing.
    bool stepCurrent() const;
    TNodeConfig m_oNodeConfig;

private:
    // What a step reads and changes of the node: a copy goes to the worker and comes back with its outcome.
    struct TStepState
    {
        int m_iState;
        tNodeState m_u8NmtState;
        int m_iFailureCount;
        bool m_bPreOperationalSent;
        bool m_bSetUpAgain;
    };
    struct TStepOutcome
    {
        TStepState m_oState;
        int m_iIntervalMs = 0;
        bool m_bRestored = false; // operational again: reported, recording follows
        bool m_bLost = false;     // the set-up anew failed: the device counts as lost
        bool m_bRefused = false;  // the device failed its verification
    };

    void startTimer(int a_iNominalMs);
    TStepState stepState() const;
    // One step from a_roState (worker thread); the interval 0 leaves the timer stopped.
    TStepOutcome step(const TStepState& a_roState);
    void finishStep(quint64 a_u64Epoch, int a_iFrom, const TStepOutcome& a_roOutcome);
    int readU32(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue);
    void connectionLost();
    // Logs the loss and tells the listeners, unless they were told since the device was last up.
    void tellLost();

    int m_iState = 0;
    // Begins the device's next session: requests asked before it are refused.
    void beginSession();

    // Counts the node events; a step outcome of an older count is dropped, and the transfers of its step are
    // refused.
    std::atomic<quint64> m_u64Epoch{0};
    // The session count its current session began with.
    std::atomic<quint64> m_u64Session{0};
    // Losses and boot-ups the interface thread has seen and this object not yet handled.
    std::atomic<int> m_iNodeEventsUnheard{0};
    bool m_bStepRunning = false;
    bool m_bStepPending = false;
    // Reported up (evConnectionRestored) and not lost since.
    std::atomic<bool> m_bReportedUp{false};
    bool m_bHasBeenUp = false;
    // Reported lost (evConnectionLost) and not up since.
    bool m_bLossTold = false;
    // The PDO set-up of a device that is up is written anew after a stack reset; it stays up meanwhile.
    bool m_bSetUpAgain = false;
    std::atomic<bool> m_bTransfersStopped{false};
    std::shared_ptr<CBringUpGuard> m_poGuard = std::make_shared<CBringUpGuard>();
    QTimer* m_poStepTimer;
    tNodeState m_u8NmtState = 0;
    int m_iFailureCount = 0;
    // Pre-operational was sent in the previous identify step, whose timer gave the node time to switch.
    bool m_bPreOperationalSent = false;
    QVector<TStep> m_aTrace;
    int m_iLastIntervalMs = 0;
    static double m_dTimeScale;
};

} // namespace NCANopen
} // namespace NCommunication
