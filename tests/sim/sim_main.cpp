// quillorin-sim: starts simulated devices on the virtual bus (J1939 NOx sensors and CAN boxes on "can1",
// generic CANopen slaves and ignition controllers on "can0").
#include "simcanbox.h"
#include "simcanopenbus.h"
#include "simiomodules.h"
#include "simj1939bus.h"
#include "simknock.h"
#include "simnoxsensor.h"
#include "simryx3.h"
#include "simryxgeneration.h"
#include "simvarnotek.h"
#include "virtualcaninterface.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
// The handler does no more than set this flag; the main loop tests it once per step, so shutdown
// can wait for the current 100 ms sleep.
std::atomic<bool> g_bStop{false};
void onSignal(int) { g_bStop = true; }

// Empty parts are skipped, so an empty option gives an empty list. Text that is no number becomes
// 0, which the range checks of the callers drop: "1,,x" gives 1 and 0, and only 1 starts a device.
QList<int> numbers(const QString& a_oList)
{
    QList<int> oResult;
    for (const QString& roPart : a_oList.split(',', Qt::SkipEmptyParts))
        oResult.append(roPart.trimmed().toInt());
    return oResult;
}
} // namespace

// Builds the devices named by the options, starts the buses and then feeds values in steps of
// about 100 ms until a signal arrives. The lists of devices hold plain pointers and own nothing,
// so they are usable only as long as the bus objects keep the devices.
int main(int argc, char** argv)
{
    // exec() is never called, so timers and queued signals belonging to this thread would not be
    // delivered.
    QCoreApplication oApp(argc, argv);
    QCoreApplication::setApplicationName("quillorin-sim");
    QCommandLineParser oParser;
    oParser.setApplicationDescription("Simulated peers of the panel on the virtual CAN bus.");
    oParser.addHelpOption();
    oParser.addOption({"hub", "Hub address (default: $QUILLORIN_CAN or tcp://127.0.0.1:35468).", "url"});
    // Sensors and boxes run by default; an empty list has to be given to leave them out, whereas
    // the CANopen devices have to be asked for.
    oParser.addOption({"nox", "NOx sensors to run (1 = 0x51, 2 = 0x52).", "list", "1,2"});
    oParser.addOption({"box", "CAN boxes to run (1 = 0x40, 2 = 0x41).", "list", "1,2"});
    oParser.addOption({"silent", "J1939 addresses (hex) that stay silent, e.g. 52,41.", "list", ""});
    oParser.addOption({"canopen", "Generic CANopen slaves on can0, by node id (decimal), e.g. 20,21,40,80.", "list", ""});
    oParser.addOption({"ryx3", "Simulated third-generation ignition controllers on can0, by node id, e.g. 30.", "list", ""});
    oParser.addOption({"knock", "Simulated knock controllers (Brisol16) on can0, by node id, e.g. 40; they knock now and then.",
                       "list", ""});
    oParser.addOption({"ryx4", "Simulated fourth-generation ignition controllers (RYX4) on can0, by node id.", "list", ""});
    oParser.addOption({"ryx5", "Simulated fifth-generation ignition controllers (RYX5) on can0, by node id, e.g. 31.", "list", ""});
    oParser.addOption({"ryx100", "Simulated 100-series ignition controllers (RYX100) on can0, by node id.", "list", ""});
    oParser.addOption({"cia401", "Simulated CiA 401 I/O modules on can0, by node id.", "list", ""});
    oParser.addOption({"cia404", "Simulated CiA 404 measuring modules on can0, by node id.", "list", ""});
    oParser.addOption({"varnotek", "Simulated 20-channel temperature scanners on can0, by node id, e.g. 80.", "list", ""});
    oParser.addOption({"canopen-control",
                       "Folder in which a file off-<node> switches that CANopen slave off (remove it: on again); a file "
                       "reboot-<node> with lines \"<index hex> <sub> <value>\" stores those values and reboots it.",
                       "folder", ""});
    // Ends the program itself on --help or an unknown option, so the code below sees a valid
    // command line.
    oParser.process(oApp);

    const QString oHub = oParser.isSet("hub") ? oParser.value("hub") : NCan::CVirtualCanInterface::defaultHubAddress();
    NSim::CSimJ1939Bus oJ1939(oHub, "can1");
    QList<NSim::CSimNOxSensor*> oSensors;
    for (int iSensor : numbers(oParser.value("nox")))
        if (iSensor == 1 || iSensor == 2)
            oSensors.append(&oJ1939.add<NSim::CSimNOxSensor>(TUint8(0x50 + iSensor)));
    QList<NSim::CSimCanBox*> oBoxes;
    for (int iBox : numbers(oParser.value("box")))
        if (iBox == 1 || iBox == 2)
            oBoxes.append(&oJ1939.add<NSim::CSimCanBox>(TUint8(0x3F + iBox)));
    // The devices have to exist by now, as the addresses are compared with the lists filled above.
    // Parts are read as hex, so "52" is 0x52, the second NOx sensor; an address that matches no
    // running device has no effect.
    for (const QString& roSilent : oParser.value("silent").split(',', Qt::SkipEmptyParts)) {
        const int iAddress = roSilent.trimmed().toInt(nullptr, 16);
        for (auto* poSensor : oSensors)
            if (poSensor->address() == iAddress)
                poSensor->setSilent(true);
        for (auto* poBox : oBoxes)
            if (poBox->address() == iAddress)
                poBox->setSilent(true);
    }
    NSim::CSimCanOpenBus oCanOpen(oHub, oParser.value("canopen-control"));
    for (int iNode : numbers(oParser.value("canopen")))
        if (iNode >= 1 && iNode <= 127)
            oCanOpen.add(TUint8(iNode));
    std::vector<NSimCanOpen::CSimRyx3*> oRyx;
    for (int iNode : numbers(oParser.value("ryx3"))) {
        if (iNode < 1 || iNode > 127)
            continue;
        // The plain pointer is taken before the move, which leaves poRyx empty, and ownership goes
        // out with the returned pointer. The lambda captures iNode and the list by reference, so
        // it may be called only while this pass of the loop lasts.
        oCanOpen.add(TUint8(iNode), [&](NCan::CCanInterface_if& a_roDriver) {
            auto poRyx = std::make_unique<NSimCanOpen::CSimRyx3>(a_roDriver, TUint8(iNode));
            poRyx->setScripted(true);
            oRyx.push_back(poRyx.get());
            return std::unique_ptr<NSimCanOpen::CSimSlave>(std::move(poRyx));
        });
    }
    std::vector<NSimCanOpen::CSimKnock*> oKnock;
    for (int iNode : numbers(oParser.value("knock"))) {
        if (iNode < 1 || iNode > 127)
            continue;
        oCanOpen.add(TUint8(iNode), [&](NCan::CCanInterface_if& a_roDriver) {
            auto poKnock = std::make_unique<NSimCanOpen::CSimKnock>(a_roDriver, TUint8(iNode));
            poKnock->setScripted(true);
            oKnock.push_back(poKnock.get());
            return std::unique_ptr<NSimCanOpen::CSimSlave>(std::move(poKnock));
        });
    }
    std::vector<NSimCanOpen::CSimRyxGeneration*> oRyxGenerations;
    // Each option name is tied to its generation here, so another one needs a row and a parser
    // option. No device id is passed, which selects the default model: 5, 9 or 13.
    const std::pair<const char*, NSimCanOpen::CSimRyxGeneration::EGeneration> aGenerations[] = {
        {"ryx4", NSimCanOpen::CSimRyxGeneration::eGeneration4},
        {"ryx5", NSimCanOpen::CSimRyxGeneration::eGeneration5},
        {"ryx100", NSimCanOpen::CSimRyxGeneration::eGeneration100}};
    for (const auto& roGeneration : aGenerations) {
        for (int iNode : numbers(oParser.value(roGeneration.first))) {
            if (iNode < 1 || iNode > 127)
                continue;
            oCanOpen.add(TUint8(iNode), [&](NCan::CCanInterface_if& a_roDriver) {
                auto poRyx = std::make_unique<NSimCanOpen::CSimRyxGeneration>(a_roDriver, TUint8(iNode),
                                                                              roGeneration.second);
                poRyx->setScripted(true);
                oRyxGenerations.push_back(poRyx.get());
                return std::unique_ptr<NSimCanOpen::CSimSlave>(std::move(poRyx));
            });
        }
    }
    // Moves the scripted controllers on by the elapsed time; the I/O modules and scanners get
    // their values from the loop at the end instead. The three vectors are captured by reference
    // and must outlive the ticking.
    oCanOpen.setTicker([&oRyx, &oKnock, &oRyxGenerations](TUint a_uElapsedMs) {
        for (NSimCanOpen::CSimRyx3* poRyx : oRyx)
            poRyx->advance(a_uElapsedMs);
        for (NSimCanOpen::CSimRyxGeneration* poRyx : oRyxGenerations)
            poRyx->advance(a_uElapsedMs);
        for (NSimCanOpen::CSimKnock* poKnock : oKnock)
            poKnock->advance(a_uElapsedMs);
    });
    QList<NSimIo::CSimIoModule*> oModules;
    // The downcast of what add() returns is unchecked: it holds because the factory in the same
    // statement makes a matching type. Changing the type made there means changing the cast and
    // the list too.
    for (int iNode : numbers(oParser.value("cia401")))
        if (iNode >= 1 && iNode <= 127)
            oModules.append(static_cast<NSimIo::CSimIoModule*>(&oCanOpen.add(TUint8(iNode), [iNode](NCan::CCanInterface_if& a_roCan) {
                return std::make_unique<NSimIo::CSimCiA401>(a_roCan, TUint8(iNode));
            })));
    QList<NSimIo::CSimIoModule*> oMeasuring;
    for (int iNode : numbers(oParser.value("cia404")))
        if (iNode >= 1 && iNode <= 127)
            oMeasuring.append(static_cast<NSimIo::CSimIoModule*>(&oCanOpen.add(TUint8(iNode), [iNode](NCan::CCanInterface_if& a_roCan) {
                // 4-20 mA in mA, a thermocouple in degrees C, 0-10 V; one 4-20 mA output.
                return std::make_unique<NSimIo::CSimCiA404>(
                    a_roCan, TUint8(iNode),
                    QVector<NSimIo::CSimCiA404::TChannel>{{0x34, 0xFD040000u, 2}, {0x02, 0x002D0000u, 1},
                                                          {0x2A, 0x00260000u, 2}},
                    QVector<NSimIo::CSimCiA404::TChannel>{{0x15, 0xFD040000u, 2}});
            })));
    QList<NSimCanOpen::CSimVarnotek*> oScanners;
    for (int iNode : numbers(oParser.value("varnotek")))
        if (iNode >= 1 && iNode <= 127)
            oScanners.append(static_cast<NSimCanOpen::CSimVarnotek*>(&oCanOpen.add(TUint8(iNode), [iNode](NCan::CCanInterface_if& a_roCan) {
                return std::make_unique<NSimCanOpen::CSimVarnotek>(a_roCan, TUint8(iNode));
            })));
    // With both J1939 lists empty and a CANopen slave present, can1 is not started. With no device
    // at all it still is, so an unreachable hub is reported in that case too.
    const bool bJ1939 = !oSensors.isEmpty() || !oBoxes.isEmpty() || oCanOpen.count() == 0;
    if ((bJ1939 && !oJ1939.start()) || !oCanOpen.start()) {
        std::fprintf(stderr, "quillorin-sim: no hub at %s\n", qPrintable(oHub));
        return 1;
    }
    // Installed after the buses have started, so an interrupt during start-up still ends the
    // process in the default way.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("quillorin-sim: %d NOx sensor(s), %d CAN box(es) on can1, %d CANopen slave(s) on can0 via %s\n",
                int(oSensors.size()), int(oBoxes.size()), oCanOpen.count(), qPrintable(oHub));
    // Output to a pipe or file is buffered in blocks, so without the flush a program waiting for
    // this line might not see it while the loop runs.
    std::fflush(stdout);
    // Let the values wander a little so trends have something to show.
    const auto oStart = std::chrono::steady_clock::now();
    for (int iStep = 0; !g_bStop; ++iStep) {
        // The waves count steps: this one repeats after about 314 steps, some 31 s, and the cosine
        // below after about 440, some 44 s. The gas values use real elapsed time, so a slow step
        // does not delay them.
        const double dWave = std::sin(iStep / 50.0);
        const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - oStart).count();
        for (auto* poSensor : oSensors) {
            const NSim::TDemoGas oGas = NSim::TDemoGas::of(poSensor->address(), dSeconds);
            poSensor->setNOx(oGas.m_dPpm);
            poSensor->setO2(oGas.m_dO2);
        }
        // The second wave runs out of step with the first, so the inputs do not all move as one.
        const double dOther = std::cos(iStep / 70.0);
        for (auto* poBox : oBoxes) {
            poBox->setT1Raw(TUint16(std::lround(4500 + 150 * dWave)));
            poBox->setT2Raw(TUint16(std::lround(800 + 30 * dWave)));
            // Input 3 carries engine 1's MAP (4 to 20 mA is 0 to 3000 mbar): 11 to 13 mA, 1312 to 1688 mbar,
            // below its limit of 2000;
            // input 4 between 6 and 10 mA.
            poBox->setIn3Raw(TUint16(std::lround(12000 + 1000 * dOther)));
            // The raw unit is 0.001 mA, so 8000 +- 2000 is the 6 to 10 mA named above. By the same
            // scale 12000 on input 3 is 12 mA, and (12 - 4) / 16 * 3000 gives 1500 mbar.
            poBox->setIn4Raw(TUint16(std::lround(8000 + 2000 * dWave)));
        }
        // The CANopen devices are also reached by the bus's ticker, so their values are set inside
        // with() rather than directly from this thread.
        oCanOpen.with([&] {
            for (auto* poModule : oModules) {
                poModule->setAnalogInput(0, qint16(std::lround(1200 + 400 * dWave)));
                poModule->setAnalogInput(1, qint16(std::lround(4500 + 150 * dWave)));
                // Peaks at 24000, which still fits the signed 16-bit input.
                poModule->setAnalogInput(2, qint16(std::lround(16000 + 8000 * dWave)));
                poModule->setAnalogInput(3, qint16(std::lround(8000 + 3000 * dOther)));
            }
            // The measuring module's channels in their own units and decimals: 12 +- 4 mA, 450 +- 15 degrees C,
            // 5 +- 3 V.
            for (auto* poModule : oMeasuring) {
                // The scales follow the last number in each channel entry above: 1200 is 12.00 mA,
                // 4500 is 450.0 degrees C and 500 is 5.00 V.
                poModule->setAnalogInput(0, qint16(std::lround(1200 + 400 * dWave)));
                poModule->setAnalogInput(1, qint16(std::lround(4500 + 150 * dWave)));
                poModule->setAnalogInput(2, qint16(std::lround(500 + 300 * dWave)));
            }
            // About every two seconds the four inputs show the next binary number: step 60 gives
            // 3, so the two lowest are on. After 15 they return to 0, a cycle of about 32 s.
            if (iStep % 20 == 0)
                for (auto* poModule : oModules + oMeasuring)
                    poModule->setDigitalInputs(TUint16((iStep / 20) & 0x0F));
            // Exhaust gas of a running engine: about 420 degrees C per cylinder, each a little apart, drifting
            // slowly; a new set once a second.
            if (iStep % 10 == 0) {
                // The first sine is a fixed offset per channel and the second drifts with a phase
                // of its own, so readings stay within 400 to 440 degrees. Channel 0 starts at
                // exactly 420.
                for (auto* poScanner : oScanners) {
                    for (int i = 0; i < poScanner->channels(); ++i)
                        poScanner->setTemperature(i, 420.0 + 12.0 * std::sin(i * 1.3) + 8.0 * std::sin(iStep / 90.0 + i * 0.4));
                    // Sent after the whole loop over the channels, so the PDOs carry one complete
                    // set instead of a mix of old and new values.
                    poScanner->publish();
                }
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The ticker refers to vectors declared after oCanOpen, which are therefore destroyed before
    // it; the bus has to stop while they still exist.
    oCanOpen.stop();
    oJ1939.stop();
    return 0;
}
