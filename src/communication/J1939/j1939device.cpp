#include "j1939device.h"

#include "canfactory.h"
#include "caninterface_if.h"

#include <QDebug>
#include <QMetaType>

namespace NJ1939User {

namespace {
const TUint8 g_au8NAME[8] = {0, 0, 0, 0, 0, 0, 0, 0};
}

CJ1939Device::CJ1939Device()
    : QThread(nullptr)
    , NJ1939::Cj1939Stack(g_au8NAME, 0)
    , m_oEec3(this)
    , m_oNOx1Data1(this, 61454, m_u8ADDR_NOX1, 1000)
    , m_oNOx1Data5(this, 64965, m_u8ADDR_NOX1)
    , m_oNOx1Data2(this, 64785, m_u8ADDR_NOX1)
    , m_oNOx1Data3(this, 64784, m_u8ADDR_NOX1)
    , m_oNOx1Data4(this, 65242, m_u8ADDR_NOX1)
    , m_oBox1Data(this, 65440, m_u8ADDR_BOX1, 1000)
    , m_oBox1Ident(this, 65441, m_u8ADDR_BOX1)
    , m_oNOx2Data1(this, 61455, m_u8ADDR_NOX2, 1000)
    , m_oNOx2Data5(this, 64965, m_u8ADDR_NOX2)
    , m_oNOx2Data2(this, 64783, m_u8ADDR_NOX2)
    , m_oNOx2Data3(this, 64782, m_u8ADDR_NOX2)
    , m_oNOx2Data4(this, 65242, m_u8ADDR_NOX2)
    , m_oBox2Data(this, 65440, m_u8ADDR_BOX2, 1000)
    , m_oBox2Ident(this, 65441, m_u8ADDR_BOX2)
{
    qRegisterMetaType<uint8_t>("uint8_t");
    connect(&m_oNOx1Data5, &CNOxData5PGN::ev_DataReceived, this, &CJ1939Device::doIdentNOxSensor);
    connect(&m_oNOx2Data5, &CNOxData5PGN::ev_DataReceived, this, &CJ1939Device::doIdentNOxSensor);
    connect(&m_oBox1Ident, &CRyxCntrIdentPGN::ev_DataReceived, this, &CJ1939Device::doIdentCanBox);
    connect(&m_oBox2Ident, &CRyxCntrIdentPGN::ev_DataReceived, this, &CJ1939Device::doIdentCanBox);
}

CJ1939Device::~CJ1939Device()
{
    // The thread must not outlive us.
    end();
}

void CJ1939Device::end()
{
    Stop();
    if (m_poCan)
        m_poCan->Close();
    m_poCan.reset();
}

void CJ1939Device::setCanInterface(std::unique_ptr<NCan::CCanInterface_if> a_poCan)
{
    if (isRunning()) {
        qWarning() << "CJ1939Device::setCanInterface  thread running, ignored";
        return;
    }
    m_poCan = std::move(a_poCan);
}

bool CJ1939Device::Start()
{
    if (isRunning())
        return true;
    if (!m_poCan)
        m_poCan = NCan::createCanInterface(QStringLiteral("can1"), true);
    m_bBusUsable = true;
    m_bBusOpen = m_poCan->Open(NCan::BAUD_250K);
    if (!m_bBusOpen) {
        qCritical() << "CJ1939Device:Start()  Error";
        m_oNextOpen = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_iREOPEN_MS);
    }
    tellBusState();
    // Without its bus the thread still runs: it opens the bus once it is there, and its groups keep their defaults
    // (time-outs, invalid values) meanwhile.
    m_bRun = true;
    start(QThread::HighPriority);
    return m_bBusOpen;
}

void CJ1939Device::keepBus()
{
    if (!m_bBusOpen && std::chrono::steady_clock::now() >= m_oNextOpen) {
        m_bBusOpen = m_poCan->Open(NCan::BAUD_250K);
        m_oNextOpen = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_iREOPEN_MS);
    }
    tellBusState();
}

void CJ1939Device::tellBusState()
{
    const QString oError = m_poCan->linkError();
    const bool bLinked = m_bBusOpen && oError.isEmpty();
    if (!bLinked)
        m_bFrameSinceLoss = false;
    // After a loss the bus is back once a frame has come through: a peer that takes the connection and drops it at
    // once never made it usable.
    const bool bUsable = bLinked && (m_bBusUsable || m_bFrameSinceLoss);
    if (bUsable == m_bBusUsable)
        return;
    m_bBusUsable = bUsable;
    emit evBusState(bUsable, oError);
}

void CJ1939Device::Stop()
{
    // Every wait of the thread ends at the wake-up, so it sees the flag at once.
    m_bRun = false;
    if (m_poCan)
        m_poCan->wake();
    if (isRunning())
        wait();
    StopStack();
}

void CJ1939Device::run()
{
    StartStack(false);
    m_poCan->ElapsedTicks();
    m_iTickRemainder = 0;
    while (m_bRun) {
        keepBus();
        int iFrames = 0;
        for (; iFrames < m_iFRAMES_PER_PASS; ++iFrames) {
            NCan::TCanFrame oFrame;
            if (!m_poCan->read_nb(oFrame))
                break;
            Receive(oFrame);
        }
        if (iFrames > 0)
            m_bFrameSinceLoss = true;
        m_iTickRemainder += m_poCan->ElapsedTicks();
        const int iMs = m_iTickRemainder / 10;
        m_iTickRemainder -= iMs * 10;
        Process(iMs);
        // A full batch may leave more waiting: the next pass follows at once.
        if (iFrames == m_iFRAMES_PER_PASS)
            continue;
        // While the peers send (their groups come every 50-100 ms, each at a phase of its own), the next frames
        // are taken together with the next timer's pass or m_iFRAME_HOLD_MS later, whichever comes first: one
        // wake-up for a batch, not one per frame. A quiet bus is waited on, so its first frame is taken at once.
        if (iFrames > 0 && m_poCan->wakesOnFrame())
            m_poCan->waitForWake(qMin(waitTicks(), TUint(m_iFRAME_HOLD_MS * 10)) * 100u);
        else
            m_poCan->waitForFrame(waitTicks() * 100u);
    }
}

TUint CJ1939Device::waitTicks() const
{
    // A driver that cannot wake on a frame is polled as before.
    if (!m_poCan->wakesOnFrame())
        return m_iPOLL_MS * 10;
    // Until the next timer is due (its remainder already elapsed), within the bound that keeps Stop prompt.
    const int iNext = msToNextTimer();
    const int iMs = iNext < 0 ? m_iMAX_WAIT_MS : qMin(iNext, m_iMAX_WAIT_MS);
    return TUint(qMax(0, iMs * 10 - m_iTickRemainder));
}

bool CJ1939Device::Transmit(const NCan::TCanFrame& a_roFrame)
{
    if (m_poCan)
        m_poCan->Write(a_roFrame);
    return true;
}

void CJ1939Device::ConnectionIndication(TUint8 a_u8Address, bool a_bConnected)
{
    emit evConnected(a_u8Address, a_bConnected);
    if (!a_bConnected)
        return;
    switch (a_u8Address) {
    case m_u8ADDR_BOX1:
        m_oBox1Ident.request();
        break;
    case m_u8ADDR_BOX2:
        m_oBox2Ident.request();
        break;
    case m_u8ADDR_NOX1:
        m_oNOx1Data5.request();
        break;
    case m_u8ADDR_NOX2:
        m_oNOx2Data5.request();
        break;
    default:
        break;
    }
}

void CJ1939Device::doIdentCanBox()
{
    auto* poBox = qobject_cast<CRyxCntrIdentPGN*>(sender());
    if (!poBox)
        return;
    emit evIdent(poBox->sourceAddress(), QString::number(poBox->getIdent(), 16));
}

void CJ1939Device::doIdentNOxSensor()
{
    auto* poSensor = qobject_cast<CNOxData5PGN*>(sender());
    if (!poSensor)
        return;
    emit evIdent(poSensor->sourceAddress(), poSensor->getField(1));
}

} // namespace NJ1939User
