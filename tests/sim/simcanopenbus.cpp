/*
 * Drives a set of simulated CANopen slaves from one thread. Each pass waits for a frame or the
 * next due time, polls the control folder every 250 ms, then gives each slave the elapsed time and
 * calls the ticker when enough has built up. Interfaces, slaves and power flags lie in parallel
 * vectors, which the thread walks without expecting growth, so they are filled before the start.
 * Changes from other threads go through a mutex that the processing step also holds. Checked
 * writes are reported at each control pass and once more on stopping.
 */
#include "simcanopenbus.h"

#include "virtualcaninterface.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace NSim {

namespace {
constexpr int g_iCONTROL_PERIOD_MS = 250;
constexpr TUint g_uTICK_US = 50000;
}

CSimCanOpenBus::CSimCanOpenBus(const QString& a_oHubAddress, const QString& a_oControlFolder)
    : m_oHubAddress(a_oHubAddress), m_oControlFolder(a_oControlFolder)
{
}

CSimCanOpenBus::~CSimCanOpenBus()
{
    stop();
}

NSimCanOpen::CSimSlave& CSimCanOpenBus::add(TUint8 a_u8NodeId)
{
    return add(a_u8NodeId, [a_u8NodeId](NCan::CCanInterface_if& a_roDriver) {
        return std::make_unique<NSimCanOpen::CSimSlave>(a_roDriver, a_u8NodeId);
    });
}

NSimCanOpen::CSimSlave& CSimCanOpenBus::add(TUint8 a_u8NodeId, const TFactory& a_oFactory)
{
    // CANopen frames are standard (11-bit) frames. The hub tells with each frame what its sender had received of the
    // slave's, for the witness.
    m_oInterfaces.push_back(std::make_unique<NCan::CVirtualCanInterface>(QStringLiteral("can0"), m_oHubAddress, false));
    m_oInterfaces.back()->askSeenCounts();
    // The slave keeps to the interface made just above, so both are pushed in step and share one
    // index. The returned reference survives later growth of the vector because the slave itself
    // is held by pointer.
    m_oSlaves.push_back(a_oFactory(*m_oInterfaces.back()));
    // Starts as off, so the first control pass powers the slave on unless its off file exists.
    m_oPowered.push_back(false);
    Q_UNUSED(a_u8NodeId)
    return *m_oSlaves.back();
}

void CSimCanOpenBus::with(const std::function<void()>& a_oChange)
{
    {
        // The ticker already runs with this mutex held, so calling this method from the ticker
        // would deadlock. The block ends before the wake so that the thread does not wake into a
        // held lock.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        a_oChange();
    }
    // The change may bring a slave's next own step nearer than the thread's sleep.
    wake();
}

void CSimCanOpenBus::wake()
{
    if (!m_oInterfaces.empty())
        m_oInterfaces.front()->wake();
}

bool CSimCanOpenBus::start()
{
    if (m_bRun)
        return true;
    // One unconnected interface refuses the whole start; no thread exists then and the call can be
    // repeated.
    for (const auto& roInterface : m_oInterfaces)
        if (!roInterface->isConnected())
            return false;
    m_bRun = true;
    m_oThread = std::thread([this] { run(); });
    return true;
}

void CSimCanOpenBus::stop()
{
    // Cleared before the wake, otherwise the thread could see the old flag and go back to sleep.
    m_bRun = false;
    wake();
    if (m_oThread.joinable())
        m_oThread.join();
    // After the join, so that writes checked since the last control pass are still reported and
    // the thread no longer touches the counters.
    reportWitness();
}

void CSimCanOpenBus::applyControl()
{
    for (size_t i = 0; i < m_oSlaves.size(); ++i) {
        const TUint8 u8Node = m_oSlaves[i]->nodeId();
        // Node 5 is held off by a file named off-5. Without a control folder no node counts as
        // off.
        const bool bOff = !m_oControlFolder.isEmpty()
                          && QFileInfo::exists(m_oControlFolder + QStringLiteral("/off-%1").arg(u8Node));
        if (bOff && m_oPowered[i]) {
            m_oSlaves[i]->powerOff();
            m_oPowered[i] = false;
            std::printf("quillorin-sim: CANopen node %d off\n", int(u8Node));
            std::fflush(stdout);
        } else if (!bOff && !m_oPowered[i]) {
            m_oSlaves[i]->powerOn();
            m_oPowered[i] = true;
            std::printf("quillorin-sim: CANopen node %d on\n", int(u8Node));
            std::fflush(stdout);
        }
        // A reboot file for a node that is off stays in place and takes effect in the pass that
        // powers the node on.
        if (m_oPowered[i] && !m_oControlFolder.isEmpty())
            reboot(*m_oSlaves[i], m_oControlFolder + QStringLiteral("/reboot-%1").arg(u8Node));
    }
    reportWitness();
}

void CSimCanOpenBus::reportWitness()
{
    const NSimCanOpen::CSimSlave::TWitness oWitness = NSimCanOpen::CSimSlave::witness();
    // The count of checked writes tells whether there is news; without a change neither log nor
    // file is touched.
    if (oWitness.m_iChecked == m_iWitnessChecked)
        return;
    // Starts at the number already logged, so each wrong write is printed once, while the file
    // below is rewritten with the full list.
    for (int i = m_iWitnessWrong; i < oWitness.m_oWrong.size(); ++i)
        std::printf("quillorin-sim: wrong write: %s\n", qPrintable(oWitness.m_oWrong.at(i)));
    std::fflush(stdout);
    m_iWitnessChecked = oWitness.m_iChecked;
    m_iWitnessWrong = int(oWitness.m_oWrong.size());
    if (m_oControlFolder.isEmpty())
        return;
    // QSaveFile replaces the target on commit, so a reader does not find a half-written file.
    QSaveFile oFile(m_oControlFolder + QStringLiteral("/witness"));
    QByteArray oText = QStringLiteral("checked %1\nwrong %2\n").arg(m_iWitnessChecked).arg(m_iWitnessWrong).toUtf8();
    for (const QString& roWrong : oWitness.m_oWrong)
        oText += roWrong.toUtf8() + '\n';
    if (oFile.open(QIODevice::WriteOnly)) {
        oFile.write(oText);
        oFile.commit();
    }
}

void CSimCanOpenBus::reboot(NSimCanOpen::CSimSlave& a_roSlave, const QString& a_oFile)
{
    QFile oFile(a_oFile);
    if (!oFile.exists() || !oFile.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> aLines = oFile.read(4096).split('\n');
    oFile.close();
    // Removed before the lines are applied, so that one file causes one reboot and not one per
    // control pass.
    oFile.remove();
    for (const QByteArray& roLine : aLines) {
        const QList<QByteArray> aFields = roLine.simplified().split(' ');
        bool bIndex = false;
        bool bSub = false;
        bool bValue = false;
        // Also skips the empty piece after a final newline.
        if (aFields.size() != 3)
            continue;
        // The index is read as hex; base 0 lets the other two be decimal or 0x-prefixed. "1017 0
        // 500" stores 500 at index 0x1017, sub 0.
        const TUint uIndex = aFields[0].toUInt(&bIndex, 16);
        const TUint uSub = aFields[1].toUInt(&bSub, 0);
        const qint64 i64Value = aFields[2].toLongLong(&bValue, 0);
        if (bIndex && bSub && bValue && uIndex <= 0xFFFF && uSub <= 0xFF)
            a_roSlave.storeValue(TUint16(uIndex), TUint8(uSub), i64Value);
    }
    // Comes after the stores, so the node boots with the new values already in its dictionary.
    a_roSlave.powerOn();
    std::printf("quillorin-sim: CANopen node %d rebooted\n", int(a_roSlave.nodeId()));
    std::fflush(stdout);
}

void CSimCanOpenBus::run()
{
    using TClock = std::chrono::steady_clock;
    std::vector<NCan::CVirtualCanInterface*> apInterfaces;
    for (const auto& roInterface : m_oInterfaces)
        apInterfaces.push_back(roInterface.get());
    TClock::time_point oLast = TClock::now();
    TClock::time_point oNextControl = oLast;
    // Zero makes the first wait return at once, so the first control pass runs without delay,
    // ahead of the first process step.
    TUint uSleepUs = 0;
    while (m_bRun) {
        // A request is answered as soon as it comes; without one the thread sleeps until a slave is due.
        NCan::CVirtualCanInterface::waitForAnyFrame(apInterfaces, uSleepUs);
        const TClock::time_point oNow = TClock::now();
        if (oNow >= oNextControl) {
            applyControl();
            oNextControl = oNow + std::chrono::milliseconds(g_iCONTROL_PERIOD_MS);
        }
        const auto uElapsedUs =
            TUint(std::chrono::duration_cast<std::chrono::microseconds>(oNow - oLast).count());
        oLast = oNow;
        // Cannot be negative: a control time that was reached has just been moved 250 ms ahead.
        uSleepUs = TUint(std::chrono::duration_cast<std::chrono::microseconds>(oNextControl - oNow).count());
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (auto& roSlave : m_oSlaves) {
            roSlave->process(uElapsedUs);
            uSleepUs = std::min(uSleepUs, roSlave->dueUs());
        }
        m_uTickUs += uElapsedUs;
        if (m_uTickUs >= g_uTICK_US) {
            if (m_oTicker)
                m_oTicker(m_uTickUs / 1000);
            // Keeps the part below a millisecond: at 52300 us the ticker gets 52 and 300 us carry
            // over, so rounding does not add up.
            m_uTickUs %= 1000;
        }
        // The rest is below 50000 us here, so the unsigned difference does not wrap.
        if (m_oTicker)
            uSleepUs = std::min(uSleepUs, g_uTICK_US - m_uTickUs);
    }
}

} // namespace NSim
