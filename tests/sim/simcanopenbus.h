#pragma once

#include "simslave.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

namespace NCan {
class CVirtualCanInterface;
}

namespace NSim {

// Generic simulated CANopen slaves on "can0" of the virtual bus, each on its own hub connection, run by one
// thread that sleeps until a frame comes or a slave is due. A control folder switches single nodes: a file
// "off-<node>" in it powers that node off (it falls silent); removing the file powers it on again (boot-up). A file
// "reboot-<node>" reboots a node that is on, its heartbeat going on, after its lines "<index hex> <sub> <value>"
// were stored in its dictionary; the file is then removed.
class CSimCanOpenBus
{
public:
    CSimCanOpenBus(const QString& a_oHubAddress, const QString& a_oControlFolder);
    ~CSimCanOpenBus();

    // Slaves are added before start().
    NSimCanOpen::CSimSlave& add(TUint8 a_u8NodeId);
    // A device simulator of its own kind, built on the node's own bus connection.
    using TFactory = std::function<std::unique_ptr<NSimCanOpen::CSimSlave>(NCan::CCanInterface_if&)>;
    NSimCanOpen::CSimSlave& add(TUint8 a_u8NodeId, const TFactory& a_oFactory);
    // Runs a change of the slaves between two process steps.
    void with(const std::function<void()>& a_oChange);
    // Called about every 50 ms on the bus thread with the elapsed milliseconds, for simulators that move on
    // by themselves (set before start()).
    void setTicker(const std::function<void(TUint)>& a_oTicker) { m_oTicker = a_oTicker; }
    bool start();
    void stop();
    int count() const { return int(m_oSlaves.size()); }

private:
    void run();
    void applyControl();
    void reboot(NSimCanOpen::CSimSlave& a_roSlave, const QString& a_oFile);
    // The witness of the writes: each wrong one to the log, the count and the wrong ones to the file "witness" in
    // the control folder ("checked <n>", "wrong <n>", then one line each).
    void reportWitness();
    void wake();

    QString m_oHubAddress;
    QString m_oControlFolder;
    std::vector<std::unique_ptr<NCan::CVirtualCanInterface>> m_oInterfaces;
    std::vector<std::unique_ptr<NSimCanOpen::CSimSlave>> m_oSlaves;
    std::vector<bool> m_oPowered;
    std::function<void(TUint)> m_oTicker;
    TUint m_uTickUs = 0;
    int m_iWitnessChecked = 0;
    int m_iWitnessWrong = 0;
    std::mutex m_oMutex;
    std::atomic<bool> m_bRun{false};
    std::thread m_oThread;
};

} // namespace NSim
