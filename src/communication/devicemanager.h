#pragma once

#include "communication/CANopen/candeviceregistry.h"
#include "communication/CANopen/managedcandevice.h"
#include "communication/obdindex.h"
#include "common/base/deviceinfo.h"
#include "communication/noxmonitor.h"
#include "config/model/devicecontrol.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace NCommunication {

// The registry of the devices the panel works with: the CANopen device handlers (owned), which of them are
// down or record data, the COB-IDs in use, the dictionary slots per class and the momentary device.
class CDeviceManager : public QObject, public NCANopen::ICanDeviceRegistry
{
    Q_OBJECT

public:
    using EAddResult = NConfig::EAddResult;

    // The devices' overall connection state (evDeviceState, getDeviceState).
    enum EDeviceState : int {
        eDevices_None = -1,
        eDevices_AllLost = 0,
        eDevices_SomeLost = 1,
        eDevices_AllUp = 2
    };

    static CDeviceManager* getInstance();
    ~CDeviceManager() override;

    // The program's end, in main's order: first every device's recording writes what it holds and ends, later
    // the devices are removed (PDOs released, handlers deleted) while the interface and the outputs still exist.
    // The release gets m_iEND_RELEASE_MS; the transfers still running then are cut. A node that leaves a transfer
    // unanswered for m_iEND_ANSWER_MS meanwhile is cut at once and asked nothing more, so a silent node costs the
    // end no more than that. A device change that runs is dropped.
    void endRecordings();
    void removeAllDevices();
    static constexpr int m_iEND_RELEASE_MS = 400;
    static constexpr int m_iEND_ANSWER_MS = 100;

    // A change of the devices or of the bus (adding or removing a device, the panel's node id or bit rate): every
    // device releases its PDOs in the bring-up worker, so their transfers never hold the GUI thread; then, in the
    // GUI thread, a_oChange makes the change, which resets the stack (a change that did not reset it is followed
    // by a reset, so the released devices set their PDOs up again); then a_oDone runs. One change at a time:
    // false, and nothing runs, while another one runs.
    bool changeDevices(std::function<void()> a_oChange, std::function<void()> a_oDone);
    bool isChanging() const { return m_bChanging; }

    // The NOx monitor activated by an internal NOx device; null: none (the device is added all the same).
    void setNOxMonitor(INOxMonitor* a_poMonitor) { m_poNOxMonitor = a_poMonitor; }

    EAddResult addCANopenDevice(const NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode);
    bool removeCANopenDevice(TUint8 a_u8NodeId);
    EAddResult addInternalDevice(NConfig::CDeviceInfo& a_roDevice);
    bool removeOtherDevice(const NConfig::CDeviceInfo& a_roDevice);
    // A CANopen device is held when a handler of its type runs on its node; an internal one while its class is
    // counted (the count is all removeOtherDevice has to go by).
    bool holdsDevice(const NConfig::CDeviceInfo& a_roDevice) const;
    bool registerDevice(NCANopen::IManagedCanDevice* a_poAddedDevice);

    NCANopen::IManagedCanDevice* getDevice(TUint8 a_u8NodeId) const;
    bool isRegistered(const IDevice* a_poDevice) const;
    const QVector<NCANopen::IManagedCanDevice*>& devices() const { return m_apDevices; }
    int deviceCount(int a_iClass) const;

    void setMomentaryDevice(IDevice* pDevice);
    IDevice* getMomentaryDevice() const { return m_poMomentaryDevice; }

    int getDeviceState() const;
    void updateDeviceState();
    int getLoggingState() const;
    void setLoggingState(TUint8 a_u8NodeId, int a_iState) override;
    void setLogging(TUint8 a_u8NodeId, int a_iMode);

    bool registerCOB(TUint16 a_u16CobId) override;
    void unregisterCOB(TUint16 a_u16CobId) override;
    void unregisterCOBs(const QSet<TUint16>& a_oCobIds);
    bool isCOBRegistered(TUint16 a_u16CobId) const;

    TObdIndex& pool(int a_iClass);

signals:
    void evDevicelUp(TUint8 id);
    void evDeviceDown(TUint8 id);
    void evDeviceState(int a_iStatus);
    void evLoggingState(int);

public slots:
    void onConnectionLost();
    void onConnectionRestored();

private:
    CDeviceManager();
    void releaseAllPdos();
    void finishChange(quint64 a_u64Change, const std::function<void()>& a_oChange,
                      const std::function<void()>& a_oDone);
    // Until the release of a running change has ended; its devices may not go before.
    void waitForRelease();
    // The same for at most a_iTimeoutMs; false when the release still runs.
    bool waitForRelease(int a_iTimeoutMs);
    // The end's wait for the release: false when it still runs after m_iEND_RELEASE_MS.
    bool waitForEndRelease();
    // The worker's release has ended (any thread).
    void endRelease();
    NCANopen::IManagedCanDevice* createHandler(int a_iClass, int a_iType, TUint8 a_u8NodeId, TObdIndex& a_roPool,
                                               EAddResult& a_reResult);

    IDevice* m_poMomentaryDevice = nullptr;
    QVector<NCANopen::IManagedCanDevice*> m_apDevices;
    QList<NCANopen::IManagedCanDevice*> m_apLostDevices;
    QList<TUint8> m_oLoggingNodes;
    QList<TUint8> m_oFailedLoggingNodes;
    TObdIndex m_oIgnitionPool{{0x2000, 0, 0}, {false, false, false}};
    TObdIndex m_oKnockPool{{0x2200, 0, 0}, {false, false, false}};
    TObdIndex m_oScannerPool{{0x2400, 0x2410, 0x2420}, {false, false, false}};
    TObdIndex m_oProfilePool{{0x2500, 0x2510, 0x2520}, {false, false, false}};
    TObdIndex m_oGenericPool{{0x2900, 0x2904, 0x2908}, {false, false, false}};
    TObdIndex m_oNoPool{{0, 0, 0}, {false, false, false}};
    int m_aiDeviceCount[8] = {};
    // Devices release their COB-IDs in the bring-up worker during a change.
    mutable QMutex m_oCobMutex;
    QSet<TUint16> m_oCobRegistry;
    bool m_bChanging = false;
    // Counts the changes; a change's GUI part whose count is no longer current is dropped.
    quint64 m_u64Change = 0;
    std::mutex m_oReleaseMutex;
    std::condition_variable m_oReleaseEnded;
    bool m_bReleasing = false;
    INOxMonitor* m_poNOxMonitor = nullptr;
};

} // namespace NCommunication

extern NCommunication::CDeviceManager* singlton_Device_Manager;
