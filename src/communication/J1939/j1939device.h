#pragma once

#include "eec3pgn.h"
#include "j1939stack.h"
#include "noxdatapgn.h"
#include "ryxcntrpgn.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace NCan {
class CCanInterface_if;
}

namespace NJ1939User {

// The panel's node on the J1939 bus "can1" (source address 0, 250 kbit/s, no address claim): a thread that wakes
// on the stack's next due timer and on the first frame after a quiet spell (while frames come, they are taken with
// the next timer's pass, 100 ms later at most), reads up to 10 frames into the stack per pass and runs its timers,
// with one object per parameter group and peer.
// Peers: NOx sensor 1 at 0x51, sensor 2 at 0x52, CAN box 1 at 0x40, box 2 at 0x41.
// Only the J1939 thread writes the received groups; other threads read them through their getters.
class CJ1939Device : public QThread, public NJ1939::Cj1939Stack
{
    Q_OBJECT

public:
    static const TUint8 m_u8ADDR_BOX1 = 0x40;
    static const TUint8 m_u8ADDR_BOX2 = 0x41;
    static const TUint8 m_u8ADDR_NOX1 = 0x51;
    static const TUint8 m_u8ADDR_NOX2 = 0x52;

    CJ1939Device();
    ~CJ1939Device() override;

    // Opens "can1" at 250 kbit/s and starts the thread at high priority. False when the bus could not be opened:
    // the thread runs all the same and opens it again every m_iREOPEN_MS until it can (evBusState tells).
    bool Start();
    void Stop();
    // The program's end: the thread stops and the bus is closed, so nothing of it is left to a static's end.
    void end();

    // Uses this interface instead of the one createCanInterface("can1") would pick; before Start (tests, tools).
    void setCanInterface(std::unique_ptr<NCan::CCanInterface_if> a_poCan);

    CEec3PGN m_oEec3;
    CNOxData1PGN m_oNOx1Data1;
    CNOxData5PGN m_oNOx1Data5;
    CNOxData2PGN m_oNOx1Data2;
    CNOxData3PGN m_oNOx1Data3;
    CNOxData4PGN m_oNOx1Data4;
    CRyxCntrDataPGN m_oBox1Data;
    CRyxCntrIdentPGN m_oBox1Ident;
    CNOxData1PGN m_oNOx2Data1;
    CNOxData5PGN m_oNOx2Data5;
    CNOxData2PGN m_oNOx2Data2;
    CNOxData3PGN m_oNOx2Data3;
    CNOxData4PGN m_oNOx2Data4;
    CRyxCntrDataPGN m_oBox2Data;
    CRyxCntrIdentPGN m_oBox2Ident;

signals:
    void TxFrame(void* frame);
    // Emitted in the J1939 thread.
    void evConnected(uint8_t addr, bool connected);
    // Emitted in the thread the device object lives in (the GUI thread).
    void evIdent(uint8_t addr, QString ident);
    // The bus cannot be used (a_oReason: the driver's words for why; empty when it cannot tell) or can be used
    // again; once per change, the first when it cannot be used. Emitted in Start's thread for an open that fails
    // there, else in the J1939 thread.
    void evBusState(bool a_bUsable, QString a_oReason);

public slots:
    void doIdentCanBox();
    void doIdentNOxSensor();

protected:
    void run() override;
    bool Transmit(const NCan::TCanFrame& a_roFrame) override;
    void ConnectionIndication(TUint8 a_u8Address, bool a_bConnected) override;

private:
    static constexpr int m_iFRAMES_PER_PASS = 10;
    // Polling period for a driver that cannot wake on a frame.
    static constexpr int m_iPOLL_MS = 4;
    // Longest wait for the next pass; Stop wakes the thread from any wait.
    static constexpr int m_iMAX_WAIT_MS = 100;

    // While frames come, they wait this long at most for the next pass; well within the 200 ms a peer gives the
    // answer to its transport request.
    static constexpr int m_iFRAME_HOLD_MS = 100;

    // A bus that could not be opened is opened again this often.
    static constexpr int m_iREOPEN_MS = 2000;

    // 0.1 ms ticks to wait for a frame before the next pass.
    TUint waitTicks() const;
    // Opens the bus again when it could not be opened and the time has come; tells a change of its state.
    void keepBus();
    void tellBusState();

    std::atomic<bool> m_bRun{false};
    // A frame came in since the bus was last found unusable.
    bool m_bFrameSinceLoss = false;
    std::unique_ptr<NCan::CCanInterface_if> m_poCan;
    // Ticks (0.1 ms) not yet handed to the stack, so the timers keep pace with the clock.
    int m_iTickRemainder = 0;
    // Set by Start, then the J1939 thread's alone.
    bool m_bBusOpen = false;
    bool m_bBusUsable = true; // as last told
    std::chrono::steady_clock::time_point m_oNextOpen;
};

} // namespace NJ1939User

// The one J1939 device of the panel, constructed before main.
extern NJ1939User::CJ1939Device J1939_Device_1;
