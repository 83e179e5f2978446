/*
 * Owns the handlers of the CANopen devices and keeps the device list, the lost list, the counts
 * per class and the index pools in step with one another. Before the list changes, a running
 * release is waited for and the registered devices give up their PDOs; only then is a handler
 * created or deleted. changeDevices has that release done by the bring-up worker and comes back to
 * the manager's own thread for the change, while removeAllDevices gives it a limited time and then
 * cuts it. The two threads meet in m_bReleasing, guarded by m_oReleaseMutex and signalled through
 * m_oReleaseEnded. Internal devices have no handler here and exist as a count only.
 */
#include "devicemanager.h"

#include "common/base/devicerequests.h"

#include "communication/CANopen/bringupworker.h"
#include "communication/CANopen/brisolhandlers.h"
#include "communication/CANopen/commoncandevice.h"
#include "communication/CANopen/io/profile401.h"
#include "communication/CANopen/io/profile404.h"
#include "communication/CANopen/io/ztarn.h"
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/CANopen/varnotekhandler.h"
#include "communication/digitaloutputhandler.h"
#include "communication/dummydevice.h"

#include <QDebug>
#include <QElapsedTimer>

#include <chrono>
#include <memory>

// Starts as null, is set by the initializer at the end of this file and is cleared by the
// destructor, so code running during static initialization or exit can find it null.
NCommunication::CDeviceManager* singlton_Device_Manager = nullptr;

namespace NCommunication {

using namespace NCANopen;
using NConfig::eAdded;
using NConfig::eInvalidClass;
using NConfig::eInvalidNodeId;
using NConfig::eInvalidType;
using NConfig::eNoObdIndex;
using NConfig::eRegisterFailed;
using NConfig::eUnknownType;
using NConfig::eWrongBus;

namespace {

// The knock controllers request the panel's warning and error outputs through the digital-output handler.
class CKnockOutputs : public IKnockOutputs
{
public:
    void setWarning(const void* a_poRequester) override { handler()->setWarning(a_poRequester); }
    void resetWarning(const void* a_poRequester) override { handler()->resetWarning(a_poRequester); }
    void setError(const void* a_poRequester) override { handler()->setError(a_poRequester); }
    void resetError(const void* a_poRequester) override { handler()->resetError(a_poRequester); }

private:
    // Looked up at each request instead of being kept, so creating the adapter does not touch the
    // output handler.
    static NDigitalIO::CDigitalOutputHandler* handler() { return NDigitalIO::CDigitalOutputHandler::getInstance(); }
};

// Creates a handler on an index reserved from the pool. It does not check for a free one, so the
// caller must have asked isFree() first; whoever removes the device hands the index back with
// Release.
template <class THandler>
IManagedCanDevice* make(TUint8 a_u8NodeId, TObdIndex& a_roPool)
{
    return new THandler(a_u8NodeId, a_roPool.Reserve());
}

// A scanner's limit alarms request the panel's warning and error outputs.
class CScannerAlarmOutputs : public IScannerAlarmOutputs
{
public:
    void setWarning(const void* a_poRequester) override { outputs()->setWarning(a_poRequester); }
    void resetWarning(const void* a_poRequester) override { outputs()->resetWarning(a_poRequester); }
    void setError(const void* a_poRequester) override { outputs()->setError(a_poRequester); }
    void resetError(const void* a_poRequester) override { outputs()->resetError(a_poRequester); }

private:
    static NDigitalIO::CDigitalOutputHandler* outputs() { return NDigitalIO::CDigitalOutputHandler::getInstance(); }
};

} // namespace

// The instance is created at the first call, and C++ guarantees that concurrent first calls create
// only one.
CDeviceManager* CDeviceManager::getInstance()
{
    static CDeviceManager s_oInstance;
    return &s_oInstance;
}

CDeviceManager::CDeviceManager()
{
    // The devices detach from the interface when the manager goes, so the interface must outlive it.
    CCanOpenInterface::getInstance();
    // Published before any device exists, so the devices find the registry from their construction
    // on.
    ICanDeviceRegistry::setInstance(this);
    // Both adapters are function statics completed before the manager's own construction ends.
    // Statics are destroyed in reverse order, so the adapters are still alive while the manager's
    // destructor runs.
    static CKnockOutputs s_oKnockOutputs;
    CBrisolCommunicationHandler::setOutputs(&s_oKnockOutputs);
    static CScannerAlarmOutputs s_oScannerAlarms;
    CTervamicVarnotek::setAlarmOutputs(&s_oScannerAlarms);
}

CDeviceManager::~CDeviceManager()
{
    // Normally main removed the devices already; at a later exit the output handler may already be gone: the
    // devices leave without withdrawing their requests.
    if (!m_apDevices.isEmpty()) {
        CBrisolCommunicationHandler::setOutputs(nullptr);
        CTervamicVarnotek::setAlarmOutputs(nullptr);
        removeAllDevices();
    }
    // The registry and the global pointer are cleared only if they still name this object, so an
    // instance set by someone else stays in place.
    if (ICanDeviceRegistry::instance() == this)
        ICanDeviceRegistry::setInstance(nullptr);
    if (singlton_Device_Manager == this)
        singlton_Device_Manager = nullptr;
}

// Reaches only the devices derived from CCommonCanDevice; the cast gives null for others and they
// are skipped.
void CDeviceManager::endRecordings()
{
    for (IManagedCanDevice* poDevice : qAsConst(m_apDevices))
        if (auto* poCommon = qobject_cast<CCommonCanDevice*>(poDevice))
            poCommon->endRecording();
}

// Works in stages: void a pending change, let the worker release the PDOs, wait for a limited
// time, cut what is still running, and delete the devices only when the worker no longer uses
// them.
void CDeviceManager::removeAllDevices()
{
    // A change under way ends here: its GUI part must not run on (the settings saved its result before it began).
    ++m_u64Change;
    if (m_bChanging)
        qWarning() << "removeAllDevices" << "the device change under way is dropped";
    m_bChanging = false;
    // The nodes are told to give up their PDOs while the interface still carries transfers, off the GUI thread
    // and for a short while only: a node that does not answer (600 ms per transfer) must not hold the program's
    // end. What is left then is cut: every transfer of the devices ends at once.
    bool bPost = false;
    {
        // If a release already runs, for example that of changeDevices, no second one is posted
        // and the wait below covers the running one. The flag is raised before the post, so the
        // wait also covers a job that is still queued.
        std::lock_guard<std::mutex> oLock(m_oReleaseMutex);
        if (!m_bReleasing && !m_apDevices.isEmpty()) {
            m_bReleasing = true;
            bPost = true;
        }
    }
    // The worker may be gone already (an exit through the static destructors): a release that has not started
    // by the time the devices go never starts.
    struct TEndRelease
    {
        std::mutex m_oMutex;
        bool m_bStarted = false;
        bool m_bDropped = false;
    };
    // Shared ownership, because the posted job can run after this function has returned and must
    // still find the dropped mark.
    const auto poRelease = std::make_shared<TEndRelease>();
    if (bPost) {
        // The worker walks a copy of the list, so its loop does not depend on the member, which
        // belongs to the manager's thread.
        const QVector<IManagedCanDevice*> apDevices = m_apDevices;
        CBringUpWorker::instance()->post([this, apDevices, poRelease] {
            {
                // Started and dropped are decided under one mutex: either the job starts and the
                // devices stay until it ends, or it is dropped and touches none of them.
                std::lock_guard<std::mutex> oLock(poRelease->m_oMutex);
                if (poRelease->m_bDropped)
                    return;
                poRelease->m_bStarted = true;
            }
            for (IManagedCanDevice* poDevice : apDevices)
                poDevice->releasePdos();
            endRelease();
        });
    }
    if (!waitForEndRelease()) {
        // Stopping every device lets a release that hangs in a transfer run to its end, which the
        // wait further down needs.
        for (IManagedCanDevice* poDevice : qAsConst(m_apDevices))
            poDevice->stopSteps();
        bool bNeverStarted = false;
        if (bPost) {
            std::lock_guard<std::mutex> oLock(poRelease->m_oMutex);
            bNeverStarted = !poRelease->m_bStarted;
            poRelease->m_bDropped = bNeverStarted;
        }
        // A dropped job returns before its own endRelease, so the flag is cleared here; otherwise
        // the wait below would never return.
        if (bNeverStarted)
            endRelease();
        // This wait has no time limit because the worker may still hold pointers to the devices
        // that are deleted below.
        waitForRelease();
    }
    // Needed also when the release ended in time, since the stop in the branch above was not
    // reached then.
    for (IManagedCanDevice* poDevice : qAsConst(m_apDevices))
        poDevice->stopSteps();
    // Devices detach from the interface as they go; the registry stays reachable until they are gone. What a cut
    // release left are registrations only.
    releaseAllPdos();
    while (!m_apDevices.isEmpty()) {
        // Taken off the list before the delete, so getDevice and isRegistered no longer find a
        // device that is being destroyed.
        IManagedCanDevice* poDevice = m_apDevices.takeLast();
        m_apLostDevices.removeAll(poDevice);
        if (m_poMomentaryDevice == poDevice)
            m_poMomentaryDevice = nullptr;
        // Class and index are read while the object still exists; the index goes back to the pool
        // of the same class it came from.
        const int iClass = poDevice->getDeviceClass();
        pool(iClass).Release(poDevice->getLocalObdIndex());
        if (iClass >= 0 && iClass < 8 && m_aiDeviceCount[iClass] > 0)
            --m_aiDeviceCount[iClass];
        // Must come before the delete, so that the device requests do not go on using the pointer.
        NCommon::CDeviceRequests::releaseDevice(poDevice);
        delete poDevice;
    }
}

// Gives a valid reference for every class: one without a pool of its own gets m_oNoPool, so
// callers need no null check.
TObdIndex& CDeviceManager::pool(int a_iClass)
{
    switch (a_iClass) {
    case NConfig::eDeviceClass_Generic: return m_oGenericPool;
    case NConfig::eDeviceClass_IgnitionController: return m_oIgnitionPool;
    case NConfig::eDeviceClass_DetonationController: return m_oKnockPool;
    case NConfig::eDeviceClass_TemperatureModule: return m_oScannerPool;
    case NConfig::eDeviceClass_Profile: return m_oProfilePool;
    default: return m_oNoPool;
    }
}

// A class outside 0 to 7 counts as having no devices instead of reading past the array.
int CDeviceManager::deviceCount(int a_iClass) const
{
    return a_iClass >= 0 && a_iClass < 8 ? m_aiDeviceCount[a_iClass] : 0;
}

// Runs on the calling thread and can block while nodes do not answer. Call waitForRelease first,
// otherwise the worker may be releasing the same devices at the same time.
void CDeviceManager::releaseAllPdos()
{
    for (IManagedCanDevice* poDevice : qAsConst(m_apDevices))
        poDevice->releasePdos();
}

// Returns at once; a_oChange and a_oDone run later on the manager's thread, from its event loop.
// On false neither of them is called.
bool CDeviceManager::changeDevices(std::function<void()> a_oChange, std::function<void()> a_oDone)
{
    if (m_bChanging) {
        qWarning() << "changeDevices" << "refused: another device change runs";
        return false;
    }
    m_bChanging = true;
    // The number ties the queued finishChange to this change. If this one is 5 and
    // removeAllDevices raises the counter to 6, the call that arrives with 5 does nothing.
    const quint64 u64Change = ++m_u64Change;
    {
        // Raised before the job is posted, so an add or remove in between waits even if the worker
        // has not begun yet.
        std::lock_guard<std::mutex> oLock(m_oReleaseMutex);
        m_bReleasing = true;
    }
    // The list cannot change meanwhile: devices go only through this manager, which waits for the release.
    const QVector<IManagedCanDevice*> apDevices = m_apDevices;
    CBringUpWorker::instance()->post([this, apDevices, u64Change, a_oChange, a_oDone] {
        for (IManagedCanDevice* poDevice : apDevices)
            poDevice->releasePdos();
        // Posted before the release counts as ended, so the manager is still there.
        QMetaObject::invokeMethod(
            this, [this, u64Change, a_oChange, a_oDone] { finishChange(u64Change, a_oChange, a_oDone); },
            Qt::QueuedConnection);
        endRelease();
    });
    return true;
}

// The flag changes under the mutex and the waiters are woken after it is unlocked. They test the
// flag under the same mutex, so a wake-up cannot fall between their test and their sleep.
void CDeviceManager::endRelease()
{
    {
        std::lock_guard<std::mutex> oLock(m_oReleaseMutex);
        m_bReleasing = false;
    }
    m_oReleaseEnded.notify_all();
}

// Second half of changeDevices. The devices' PDOs are released by now, so a_oChange may add and
// remove devices without waiting for the worker again.
void CDeviceManager::finishChange(quint64 a_u64Change, const std::function<void()>& a_oChange,
                                  const std::function<void()>& a_oDone)
{
    if (!m_bChanging || a_u64Change != m_u64Change)
        return;
    // This call was queued before the worker reached endRelease and may overtake it; the wait
    // closes that gap.
    waitForRelease();
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    // Compared after the change to see whether it reset the stack itself: 7 before and 8 after
    // means nothing is left to do, 7 and 7 means the reset is made here.
    const quint64 u64Resets = poInterface->resetCount();
    if (a_oChange)
        a_oChange();
    // A change refused before its reset (an unknown node, a full node list) leaves released devices behind.
    if (poInterface->resetCount() == u64Resets)
        poInterface->resetStack();
    // Cleared before a_oDone, so that callback can start the next change; a_oChange itself would
    // still be refused.
    m_bChanging = false;
    if (a_oDone)
        a_oDone();
}

// Returns immediately when no release runs, and the predicate guards against spurious wake-ups. It
// must not be called from the job that does the release, which would wait for itself.
void CDeviceManager::waitForRelease()
{
    std::unique_lock<std::mutex> oLock(m_oReleaseMutex);
    m_oReleaseEnded.wait(oLock, [this] { return !m_bReleasing; });
}

// Gives the state of the flag at the end of the wait, so a release that ends just at the timeout
// still counts as ended.
bool CDeviceManager::waitForRelease(int a_iTimeoutMs)
{
    std::unique_lock<std::mutex> oLock(m_oReleaseMutex);
    return m_oReleaseEnded.wait_for(oLock, std::chrono::milliseconds(a_iTimeoutMs), [this] { return !m_bReleasing; });
}

// Waits in slices of iLOOK_MS and looks between them for a transfer that hangs. False means that
// m_iEND_RELEASE_MS is used up and the release still runs.
bool CDeviceManager::waitForEndRelease()
{
    constexpr int iLOOK_MS = 10;
    QElapsedTimer oTimer;
    oTimer.start();
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    while (!waitForRelease(iLOOK_MS)) {
        if (oTimer.elapsed() >= m_iEND_RELEASE_MS)
            return false;
        // Whatever waits for the node's answer (the release, a page's read, a bring-up step) holds every other
        // transfer: a node that has not answered by now is taken as gone.
        TUint16 u16Client = 0;
        qint64 i64WaitedMs = 0;
        // Client and waiting time are looked at only when a transfer is under way. A young
        // transfer gets another slice to finish.
        if (!poInterface->transferUnderWay(u16Client, i64WaitedMs) || i64WaitedMs < m_iEND_ANSWER_MS)
            continue;
        // Only the device behind the hanging transfer is stopped, so the release can go on to
        // nodes that still answer.
        for (IManagedCanDevice* poDevice : qAsConst(m_apDevices))
            if (poDevice->getSdoClient() == u16Client)
                poDevice->stopSteps();
    }
    return true;
}

// Returns a new handler with eAdded, or null with the reason in a_reResult. A full pool is
// reported before the type is looked at, so an unknown type on a full pool gives eNoObdIndex.
IManagedCanDevice* CDeviceManager::createHandler(int a_iClass, int a_iType, TUint8 a_u8NodeId, TObdIndex& a_roPool,
                                                 EAddResult& a_reResult)
{
    const char* pcName = "addCANopenDevice";
    a_reResult = eAdded;
    switch (a_iClass) {
    case NConfig::eDeviceClass_Generic:
        // Checked here because make reserves without asking. The type is not examined for this
        // class: every generic device gets the same handler.
        if (!a_roPool.isFree()) {
            qWarning("%s: Generic-Device no ODB-Index free", pcName);
            a_reResult = eNoObdIndex;
            return nullptr;
        }
        return make<CDummyDevice>(a_u8NodeId, a_roPool);
    case NConfig::eDeviceClass_IgnitionController:
        if (!a_roPool.isFree()) {
            qWarning("%s: RYX-Device no ODB-Index free", pcName);
            a_reResult = eNoObdIndex;
            return nullptr;
        }
        // A type counts only within its own class; eDeviceType_Brisol16 under this class ends in
        // the default branch and is reported as eUnknownType.
        switch (a_iType) {
        case NConfig::eDeviceType_RYX3: return make<CRyx3Handler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX3Plus: return make<CRyx3PlusHandler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX4: return make<CRyx4Handler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX4Plus: return make<CRyx4PlusHandler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX5: return make<CRyx5Handler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX5Plus: return make<CRyx5PlusHandler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX5SE: return make<CRyx5SeHandler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX6: return make<CRyx6Handler>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_RYX100: return make<CRyx100Handler>(a_u8NodeId, a_roPool);
        default:
            qWarning("%s: RYX-Device unknowen type", pcName);
            break;
        }
        break;
    case NConfig::eDeviceClass_DetonationController:
        if (!a_roPool.isFree()) {
            qWarning("%s: Brisol-Device no ODB-Index free", pcName);
            a_reResult = eNoObdIndex;
            return nullptr;
        }
        switch (a_iType) {
        case NConfig::eDeviceType_Brisol16: return make<CBrisol16>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_Brisol2_20: return make<CBrisol20>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_KDX: return make<CBrisolKDX>(a_u8NodeId, a_roPool);
        default:
            qWarning("%s: Brisol-Device unknowen type", pcName);
            break;
        }
        break;
    case NConfig::eDeviceClass_TemperatureModule:
        if (!a_roPool.isFree()) {
            qWarning("%s Varnotek-Device no ODB-Index free", pcName);
            a_reResult = eNoObdIndex;
            return nullptr;
        }
        if (a_iType == NConfig::eDeviceType_Varnotek20)
            return make<CAxtc20Varnotek>(a_u8NodeId, a_roPool);
        qWarning("%s: Varnotek-Device unknowen type", pcName);
        break;
    case NConfig::eDeviceClass_Profile:
        if (!a_roPool.isFree()) {
            qWarning("%s: Profile-Device no ODB-Index free", pcName);
            a_reResult = eNoObdIndex;
            return nullptr;
        }
        switch (a_iType) {
        case NConfig::eDeviceType_CiA401: return make<CProfile401>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_ZTarn: return make<CzTarn>(a_u8NodeId, a_roPool);
        case NConfig::eDeviceType_CiA404: return make<CProfile404>(a_u8NodeId, a_roPool);
        default:
            qWarning("%s: Profile-Device unknowen type", pcName);
            break;
        }
        break;
    default:
        break;
    }
    // Reached by unknown types of a known class and by classes without a case. No index has been
    // reserved on these paths, so there is nothing to hand back.
    a_reResult = eUnknownType;
    return nullptr;
}

// The configuration is checked first, and a refusal there leaves the devices untouched. From the
// release of the PDOs on, a failure can leave the registered devices without them, which
// finishChange makes good with a reset.
CDeviceManager::EAddResult CDeviceManager::addCANopenDevice(const NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode)
{
    const char* pcName = "addCANopenDevice";
    if (a_roDevice.m_eBus != NConfig::eBus_CANopen) {
        qWarning("%s: Invalid Bus=%u", pcName, unsigned(a_roDevice.m_eBus));
        return eWrongBus;
    }
    const int iClass = a_roDevice.getClass();
    if (iClass != NConfig::eDeviceClass_Generic && iClass != NConfig::eDeviceClass_IgnitionController
        && iClass != NConfig::eDeviceClass_DetonationController && iClass != NConfig::eDeviceClass_TemperatureModule
        && iClass != NConfig::eDeviceClass_Profile) {
        qWarning("%s: Invalid Class; NodeID=%u", pcName, unsigned(a_roDevice.m_u16NodeId));
        return eInvalidClass;
    }
    const int iType = int(a_roDevice.m_eType);
    // Only the upper end is tested here; a value below it that does not fit the class is turned
    // down by createHandler.
    if (iType > NConfig::eDeviceType_KDX) {
        qWarning("%s: Invalid Type=%u", pcName, unsigned(iType));
        return eInvalidType;
    }
    // Checked as configured: an id such as 257 must not pass as 1.
    if (a_roDevice.m_u16NodeId < 1 || a_roDevice.m_u16NodeId > 127) {
        qWarning("%s: Invalid NodeID=%u", pcName, unsigned(a_roDevice.m_u16NodeId));
        return eInvalidNodeId;
    }
    const TUint8 u8NodeId = TUint8(a_roDevice.m_u16NodeId);

    // The wait comes first so that the worker and this thread do not release the same devices at
    // once.
    waitForRelease();
    releaseAllPdos();

    TObdIndex& roPool = pool(iClass);
    EAddResult eResult = eAdded;
    IManagedCanDevice* poDevice = createHandler(iClass, iType, u8NodeId, roPool, eResult);
    if (poDevice == nullptr)
        return eResult;
    // Read now because registerDevice deletes the device when it refuses it, and the slot must
    // still go back to the pool.
    const TUint16 u16Slot = poDevice->getLocalObdIndex();
    if (!registerDevice(poDevice)) {
        roPool.Release(u16Slot);
        switch (iClass) {
        case NConfig::eDeviceClass_Generic: qWarning("%s: Generic-Device register fail", pcName); break;
        case NConfig::eDeviceClass_IgnitionController: qWarning("RYX-Device register fail"); break;
        case NConfig::eDeviceClass_DetonationController: qWarning("%s: Brisol-Device register fail", pcName); break;
        case NConfig::eDeviceClass_TemperatureModule: qWarning("%s: Varnotek-Device register fail", pcName); break;
        default: qWarning("%s: Profile-Device register fail", pcName); break;
        }
        return eRegisterFailed;
    }
    // The new device is in the list already, so it is told as well.
    for (IManagedCanDevice* poRegistered : qAsConst(m_apDevices))
        poRegistered->onDeviceAdded();
    poDevice->setLoggingMode(a_iLoggingMode);
    return eAdded;
}

// Takes over the device: on success it belongs to the list, and one refused for its state is
// deleted here. After false the caller must not use the pointer again.
bool CDeviceManager::registerDevice(IManagedCanDevice* a_poAddedDevice)
{
    if (a_poAddedDevice == nullptr) {
        qWarning() << "registerDevice" << "a_poAddedDevice != nullptr" << "failed";
        return false;
    }
    // The steps are compared by their order: below eStep_ResetComm a device is refused, from there
    // up to eStep_Verify it is accepted but counts as lost.
    if (a_poAddedDevice->getState() < CNode::eStep_ResetComm) {
        qCritical() << "registerDevice" << "Not Valid" << a_poAddedDevice << "false";
        delete a_poAddedDevice;
        return false;
    }
    m_apDevices.append(a_poAddedDevice);
    const int iClass = a_poAddedDevice->getDeviceClass();
    if (iClass >= 0 && iClass < 8)
        ++m_aiDeviceCount[iClass];
    // Such a device stays in the lost list until its evConnectionRestored arrives, so the overall
    // state does not report it as up too early.
    if (a_poAddedDevice->getState() < CNode::eStep_Verify) {
        if (!m_apLostDevices.contains(a_poAddedDevice))
            m_apLostDevices.append(a_poAddedDevice);
        emit evDeviceDown(a_poAddedDevice->getNodeId());
    }
    // Queued, so the slots run in the manager's thread whichever thread the device emits from, and
    // the lists need no lock for them.
    connect(a_poAddedDevice, &IDevice::evConnectionLost, this, &CDeviceManager::onConnectionLost,
            Qt::QueuedConnection);
    connect(a_poAddedDevice, &IDevice::evConnectionRestored, this, &CDeviceManager::onConnectionRestored,
            Qt::QueuedConnection);
    updateDeviceState();
    return true;
}

// Undoes an add in a fixed order: release of the PDOs, end of the device requests, detach, return
// of the index, and the delete last.
bool CDeviceManager::removeCANopenDevice(TUint8 a_u8NodeId)
{
    setLogging(a_u8NodeId, 1);
    IManagedCanDevice* poDevice = getDevice(a_u8NodeId);
    if (poDevice == nullptr) {
        qWarning() << "removeCANopenDevice" << a_u8NodeId << "Not Found !!!!!!!!!!!!!!!!!!!!\n";
        return false;
    }
    waitForRelease();
    releaseAllPdos();
    // A page's transfer may be under way with the device in the worker of the device requests: it ends, and no other
    // is tried, before the device leaves the interface. After the stack's reset every read of it would fail at once,
    // and a page's round would run through them under the client number the next device may take.
    NCommon::CDeviceRequests::releaseDevice(poDevice);
    // If the device cannot be detached it stays in the list and keeps its index and its count.
    if (!poDevice->detach()) {
        qWarning() << "removeCANopenDevice" << a_u8NodeId << "Error !!!!!!!!!!!!!!!!";
        return false;
    }
    // Kept in a variable because the count is lowered after the device has been deleted.
    const int iClass = poDevice->getDeviceClass();
    pool(iClass).Release(poDevice->getLocalObdIndex());
    m_apDevices.removeAll(poDevice);
    m_apLostDevices.removeAll(poDevice);
    // The momentary device is a plain pointer into the list and would dangle after the delete.
    if (m_poMomentaryDevice == poDevice)
        m_poMomentaryDevice = nullptr;
    delete poDevice;
    if (iClass >= 0 && iClass < 8 && m_aiDeviceCount[iClass] > 0)
        --m_aiDeviceCount[iClass];
    updateDeviceState();
    return true;
}

// No handler is created: the device is counted in its class and its number is written back into
// a_roDevice, which is therefore not const.
CDeviceManager::EAddResult CDeviceManager::addInternalDevice(NConfig::CDeviceInfo& a_roDevice)
{
    if (a_roDevice.m_eBus != NConfig::eBus_Internal) {
        qWarning() << "addInternalDevice" << "Invalid Bus=" << a_roDevice.m_eBus;
        return eWrongBus;
    }
    const int iClass = a_roDevice.getClass();
    if (iClass != NConfig::eDeviceClass_HourCounter && iClass != NConfig::eDeviceClass_Monitoring) {
        qWarning() << "addInternalDevice" << "Invalid Class; NodeID=" << a_roDevice.m_u16NodeId;
        return eInvalidClass;
    }
    // The number is the count after the increment: with two devices of the class present, the next
    // one becomes node 3.
    a_roDevice.m_u16NodeId = TUint16(++m_aiDeviceCount[iClass]);
    switch (a_roDevice.m_eType) {
    case NConfig::eDeviceType_HourCounter:
        return eAdded;
    case NConfig::eDeviceType_NOx:
        if (m_poNOxMonitor)
            m_poNOxMonitor->Activate();
        return eAdded;
    default:
        qWarning() << "addInternalDevice" << "Unknowen internal Device";
        return eUnknownType;
    }
}

// Only lowers the count of the class; there is no object to look up or delete, and a count of zero
// is reported as not found.
bool CDeviceManager::removeOtherDevice(const NConfig::CDeviceInfo& a_roDevice)
{
    setLogging(TUint8(a_roDevice.m_u16NodeId), 1);
    const int iClass = a_roDevice.getClass();
    if (iClass >= 0 && iClass < 8 && m_aiDeviceCount[iClass] > 0) {
        --m_aiDeviceCount[iClass];
        return true;
    }
    qWarning() << "removeOtherDevice" << a_roDevice.getName() << "Not Found !!!!!!!!!!!!!!!!!!!!\n";
    return false;
}

// For CANopen both node and type must match a registered device. For an internal device it is
// enough that its class has a count above zero, because single ones are not told apart.
bool CDeviceManager::holdsDevice(const NConfig::CDeviceInfo& a_roDevice) const
{
    const int iClass = a_roDevice.getClass();
    if (a_roDevice.m_eBus == NConfig::eBus_CANopen) {
        // Tested before the cast to eight bits, which would turn 300 into 44 and find a different
        // node.
        if (a_roDevice.m_u16NodeId < 1 || a_roDevice.m_u16NodeId > 127)
            return false;
        const IManagedCanDevice* poDevice = getDevice(TUint8(a_roDevice.m_u16NodeId));
        return poDevice && poDevice->getDeviceType() == a_roDevice.m_eType;
    }
    return a_roDevice.m_eBus == NConfig::eBus_Internal && iClass >= 0 && iClass < 8 && m_aiDeviceCount[iClass] > 0;
}

// Only devices of kind 0 can be found by node id; the first match wins, and null means there is
// none.
IManagedCanDevice* CDeviceManager::getDevice(TUint8 a_u8NodeId) const
{
    for (IManagedCanDevice* poDevice : m_apDevices)
        if (poDevice->getKind() == 0 && poDevice->getNodeId() == a_u8NodeId)
            return poDevice;
    return nullptr;
}

// Compares addresses only and does not read the device asked about.
bool CDeviceManager::isRegistered(const IDevice* a_poDevice) const
{
    for (const IManagedCanDevice* poDevice : m_apDevices)
        if (poDevice == a_poDevice)
            return true;
    return false;
}

// The pointer is kept without ownership. Null or an unregistered device clears the selection, so
// it does not keep naming the previous one.
void CDeviceManager::setMomentaryDevice(IDevice* pDevice)
{
    if (pDevice == nullptr) {
        qWarning() << "setMomentaryDevice" << "pDevice" << "is null";
        m_poMomentaryDevice = nullptr;
        return;
    }
    if (isRegistered(pDevice)) {
        m_poMomentaryDevice = pDevice;
        return;
    }
    qWarning() << "setMomentaryDevice" << pDevice;
    m_poMomentaryDevice = nullptr;
}

int CDeviceManager::getDeviceState() const
{
    if (m_apDevices.isEmpty())
        return eDevices_None;
    if (m_apLostDevices.isEmpty())
        return eDevices_AllUp;
    // Comparing sizes works because the lost list holds registered devices only, each once: of
    // three devices, one or two lost give eDevices_SomeLost, three give eDevices_AllLost.
    return m_apLostDevices.size() < m_apDevices.size() ? eDevices_SomeLost : eDevices_AllLost;
}

void CDeviceManager::updateDeviceState()
{
    emit evDeviceState(getDeviceState());
}

// A failure outranks recording: with node 5 failed and node 6 recording the result is
// eLogging_Failed, and once node 5 is off it is eLogging_Recording.
int CDeviceManager::getLoggingState() const
{
    if (!m_oFailedLoggingNodes.isEmpty())
        return NConfig::eLogging_Failed;
    return m_oLoggingNodes.isEmpty() ? NConfig::eLogging_Off : NConfig::eLogging_Recording;
}

// Keeps a node in at most one of the two lists and at most once, so that switching it off leaves
// no trace of it.
void CDeviceManager::setLoggingState(TUint8 a_u8NodeId, int a_iState)
{
    switch (a_iState) {
    case NConfig::eLogging_Recording:
        if (!m_oLoggingNodes.contains(a_u8NodeId))
            m_oLoggingNodes.append(a_u8NodeId);
        m_oFailedLoggingNodes.removeAll(a_u8NodeId);
        break;
    case NConfig::eLogging_Failed:
        m_oLoggingNodes.removeAll(a_u8NodeId);
        if (!m_oFailedLoggingNodes.contains(a_u8NodeId))
            m_oFailedLoggingNodes.append(a_u8NodeId);
        break;
    case NConfig::eLogging_Off:
        m_oLoggingNodes.removeAll(a_u8NodeId);
        m_oFailedLoggingNodes.removeAll(a_u8NodeId);
        break;
    default:
        break;
    }
    // Sent after every call, even when the overall state is the same as before or a_iState was
    // unknown.
    emit evLoggingState(getLoggingState());
}

// An unknown node is ignored, so callers may use it before they know whether the device exists.
void CDeviceManager::setLogging(TUint8 a_u8NodeId, int a_iMode)
{
    if (IManagedCanDevice* poDevice = getDevice(a_u8NodeId))
        poDevice->setLoggingMode(a_iMode);
}

// Test and insert happen under one lock, so of two threads asking for the same id only one gets
// true. False means that the id is taken and nothing has changed.
bool CDeviceManager::registerCOB(TUint16 a_u16CobId)
{
    QMutexLocker oLock(&m_oCobMutex);
    if (m_oCobRegistry.contains(a_u16CobId))
        return false;
    m_oCobRegistry.insert(a_u16CobId);
    return true;
}

void CDeviceManager::unregisterCOB(TUint16 a_u16CobId)
{
    QMutexLocker oLock(&m_oCobMutex);
    m_oCobRegistry.remove(a_u16CobId);
}

// The whole set goes under one lock, so no other thread sees it half removed; ids that are not
// registered are skipped.
void CDeviceManager::unregisterCOBs(const QSet<TUint16>& a_oCobIds)
{
    QMutexLocker oLock(&m_oCobMutex);
    for (TUint16 u16Cob : a_oCobIds)
        m_oCobRegistry.remove(u16Cob);
}

// The answer holds only for the moment of the call; to claim an id, use the result of registerCOB
// instead.
bool CDeviceManager::isCOBRegistered(TUint16 a_u16CobId) const
{
    QMutexLocker oLock(&m_oCobMutex);
    return m_oCobRegistry.contains(a_u16CobId);
}

// Works only as a slot, since sender() is null on a direct call. The list is checked too, because
// a queued signal can arrive after its device was taken out.
void CDeviceManager::onConnectionLost()
{
    auto* poSender = qobject_cast<IManagedCanDevice*>(sender());
    if (poSender == nullptr || !m_apDevices.contains(poSender)) {
        qWarning() << "onConnectionLost" << "NULL != poSender" << "failed";
        return;
    }
    // A device that was registered before it came up is in the list already; a second entry would
    // spoil the count in getDeviceState.
    if (!m_apLostDevices.contains(poSender))
        m_apLostDevices.append(poSender);
    emit evDeviceDown(poSender->getNodeId());
    updateDeviceState();
}

void CDeviceManager::onConnectionRestored()
{
    auto* poSender = qobject_cast<IManagedCanDevice*>(sender());
    if (poSender == nullptr || !m_apDevices.contains(poSender)) {
        qWarning() << "onConnectionRestored" << "NULL != poSender" << "failed";
        return;
    }
    // Sent before the device leaves the lost list, so a directly connected receiver that asks
    // getDeviceState still gets the old state; the new one follows with evDeviceState.
    emit evDevicelUp(poSender->getNodeId());
    m_apLostDevices.removeAll(poSender);
    updateDeviceState();
}

} // namespace NCommunication

namespace {
// The comma expression stores the pointer and yields true for the constant, whose only purpose is
// to make this run during static initialization. The manager, and with it the CANopen interface,
// is therefore created at that time, unless an earlier call to getInstance already did it.
[[maybe_unused]] const bool g_bDeviceManagerPublished =
    (singlton_Device_Manager = NCommunication::CDeviceManager::getInstance(), true);
} // namespace
