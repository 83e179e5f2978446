// An ignition controller's answers over SDO, through the panel's CANopen interface and stack into the handler's
// readers: the output layout (counts, banks, per-output entries, the name table), then settings and readings as the
// pages read them. The first byte picks the controller model. A simulated slave on the interface's own frame
// interface serves every upload from the following bytes: a byte whose low four bits give the value's length (0xF0
// and above: the controller aborts the transfer), then the value, sent expedited up to four bytes and segmented
// above (none: an empty segmented upload). Once the bytes run out every transfer is aborted.
#include "fuzzroot.h"

#include "communication/CANopen/canopeninterface.h"
#include "ryxmodel.h"
#include "simslave.h"

#include <QElapsedTimer>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

using namespace NCommunication::NCANopen;

namespace {
constexpr TUint8 g_u8PANEL = 1;
constexpr TUint8 g_u8NODE = 40;
constexpr TUint16 g_u16IGNITION = 0x2000;
constexpr TUint g_u32ABORT = 0x08000020u;

class CWire;

// The slave's end: what it sends lands in the panel's queue.
class CSlaveEnd : public NCan::CCanInterface_if
{
public:
    explicit CSlaveEnd(CWire& a_roWire) : m_roWire(a_roWire) {}
    bool Open(NCan::EBaudrateIndex) override { return true; }
    void Close() override {}
    bool read_nb(NCan::TCanFrame& a_roFrame) override;
    bool Write(const NCan::TCanFrame& a_roFrame) const override;
    bool SetBaud(NCan::EBaudrateIndex) override { return true; }
    bool Restart() override { return true; }
    TInt ElapsedTicks() override { return 0; }

    std::deque<NCan::TCanFrame> m_aIn;

private:
    CWire& m_roWire;
};

// The panel's end, handed to the interface as the frame interface of "can0": a frame written goes to the slave,
// which answers at once, from the current input.
class CWire : public NCan::CCanInterface_if
{
public:
    CWire() : m_oSlaveEnd(*this), m_oSlave(m_oSlaveEnd, g_u8NODE) { m_oTimer.start(); }

    bool Open(NCan::EBaudrateIndex) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_oSlave.powerOn();
        m_oSlave.process(0);
        return true;
    }
    void Close() override {}
    bool read_nb(NCan::TCanFrame& a_roFrame) override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (m_aIn.empty())
            return false;
        a_roFrame = m_aIn.front();
        m_aIn.pop_front();
        return true;
    }
    bool Write(const NCan::TCanFrame& a_roFrame) const override
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (a_roFrame.m_u32Id == 0x600u + g_u8NODE && a_roFrame.m_u8Len == 8)
            serve(a_roFrame);
        m_oSlaveEnd.m_aIn.push_back(a_roFrame);
        m_oSlave.process(0);
        return true;
    }
    bool SetBaud(NCan::EBaudrateIndex) override { return true; }
    bool Restart() override { return true; }
    TInt ElapsedTicks() override
    {
        const qint64 iTicks = m_oTimer.nsecsElapsed() / 100000;
        const TInt iElapsed = TInt(iTicks - m_iSeenTicks);
        m_iSeenTicks = iTicks;
        return iElapsed;
    }
    bool waitForFrame(TUint a_uTimeoutUs) override
    {
        std::unique_lock<std::recursive_mutex> oLock(m_oMutex);
        return m_oArrived.wait_for(oLock, std::chrono::microseconds(a_uTimeoutUs), [this] { return !m_aIn.empty(); });
    }
    bool wakesOnFrame() const override { return true; }

    void arrive(const NCan::TCanFrame& a_roFrame)
    {
        m_aIn.push_back(a_roFrame);
        m_oArrived.notify_all();
    }
    void setInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        m_pu8Data = a_pu8Data;
        m_uSize = a_uSize;
    }

private:
    // Before the slave sees an upload request, the requested value (or an abort) comes from the input; a download
    // finds a writable object.
    void serve(const NCan::TCanFrame& a_roFrame) const
    {
        const TUint8* pu8 = a_roFrame.m_au8Data;
        const TUint8 u8Ccs = pu8[0] >> 5;
        const TUint16 u16Index = TUint16(pu8[1] | pu8[2] << 8);
        const TUint8 u8Sub = pu8[3];
        m_oSlave.clearSdoAbort(u16Index, u8Sub);
        if (u8Ccs == 1 && !m_oSlave.hasObject(u16Index, u8Sub))
            m_oSlave.setObject(u16Index, u8Sub, QByteArray(4, '\0'));
        if (u8Ccs != 2)
            return;
        if (m_uSize == 0 || *m_pu8Data >= 0xF0) {
            if (m_uSize != 0)
                next(1);
            m_oSlave.setObject(u16Index, u8Sub, QByteArray(4, '\0'));
            m_oSlave.setSdoAbort(u16Index, u8Sub, g_u32ABORT);
            return;
        }
        const std::size_t uLength = std::min<std::size_t>(*m_pu8Data % 16, m_uSize - 1);
        m_oSlave.setObject(u16Index, u8Sub, QByteArray(reinterpret_cast<const char*>(m_pu8Data + 1), int(uLength)));
        next(1 + uLength);
    }
    void next(std::size_t a_uBytes) const
    {
        m_pu8Data += a_uBytes;
        m_uSize -= a_uBytes;
    }

    mutable std::recursive_mutex m_oMutex;
    std::condition_variable_any m_oArrived;
    std::deque<NCan::TCanFrame> m_aIn;
    mutable CSlaveEnd m_oSlaveEnd;
    mutable NSimCanOpen::CSimSlave m_oSlave;
    mutable const std::uint8_t* m_pu8Data = nullptr;
    mutable std::size_t m_uSize = 0;
    QElapsedTimer m_oTimer;
    qint64 m_iSeenTicks = 0;
};

bool CSlaveEnd::read_nb(NCan::TCanFrame& a_roFrame)
{
    if (m_aIn.empty())
        return false;
    a_roFrame = m_aIn.front();
    m_aIn.pop_front();
    return true;
}

bool CSlaveEnd::Write(const NCan::TCanFrame& a_roFrame) const
{
    m_roWire.arrive(a_roFrame);
    return true;
}

CWire* g_poWire = nullptr;
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    // As the application does: the stack runs on the frame interface handed in before its start.
    auto poWire = std::make_unique<CWire>();
    g_poWire = poWire.get();
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    if (!poInterface->setCanInterface(std::move(poWire)) || poInterface->InitStack(g_u8PANEL) != 0)
        std::abort();
    // The interface's thread must be gone before the statics it uses.
    std::atexit([] { CCanOpenInterface::getInstance()->shutdown(); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    if (a_uSize == 0)
        return 0;
    g_poWire->setInput(a_pu8Data + 1, a_uSize - 1);
    std::unique_ptr<CRyxGenerationHandler> poHandler =
        NFuzz::makeRyxModel(a_pu8Data[0] % NFuzz::g_iRYX_MODELS, g_u8NODE, g_u16IGNITION);

    TOutputConfiguration oLayout;
    poHandler->readOutputConfiguration(oLayout);
    for (int i = 0; i <= oLayout.m_u8OutputCount; ++i) {
        (void)poHandler->getOutputName(i);
        (void)poHandler->getOutputLabel(i);
    }
    double dValue = 0;
    for (int iBank = 0; iBank < 2; ++iBank) {
        (void)poHandler->readIndividualOffset(iBank, 0, dValue);
        (void)poHandler->readVoltageCalibration(iBank, 0, dValue);
    }
    TFloat32 f32A = 0;
    TFloat32 f32B = 0;
    TUint uValue = 0;
    QString oText;
    TOperatingHours oHours{};
    TSpeedRange oRange{};
    TDiagnosisValues oDiagnosis{};
    TIdentification oIdentity{};
    (void)poHandler->readGlobalTimingAdjustment(f32A);
    (void)poHandler->readResetPosition();
    (void)poHandler->readSelfTestPeriod(uValue);
    (void)poHandler->readOperatingHours(oHours);
    (void)poHandler->readScheduleADuration();
    (void)poHandler->readScheduleBIntensity();
    (void)poHandler->readSpeedRange(oRange);
    (void)poHandler->readAnalogVoltageInput(f32A);
    (void)poHandler->readPotentiometerInput(f32A);
    (void)poHandler->readDiagnosisValues(oDiagnosis);
    (void)poHandler->readTimingLimits(f32A, f32B);
    (void)poHandler->readScheduleNameA(oText);
    (void)poHandler->readCoilDataName(oText);
    (void)poHandler->readIdentification(oIdentity);
    (void)poHandler->readMessageLogRange(uValue);
    (void)poHandler->readMessageLogEntry(0);
    (void)poHandler->readStatusMessage(1);
    (void)poHandler->readStatusCodes();
    poHandler.reset();
    g_poWire->setInput(nullptr, 0);
    return 0;
}
