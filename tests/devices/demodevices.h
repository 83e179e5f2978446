#pragma once

// The demo's six CANopen devices: their simulators on the simulators' bus, the scanner's channel file of the
// demo below the panel's root, and the devices as the settings hand them to the device manager.
#include "devicesfixture.h"
#include "simiomodules.h"
#include "simknock.h"
#include "simryxgeneration.h"
#include "simvarnotek.h"

#include "communication/devicemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace NDevicesTest {

struct TDemoDevice
{
    NConfig::eDeviceType m_eType;
    TUint8 m_u8Node;
};

inline QVector<TDemoDevice> demoDevices()
{
    return {{NConfig::eDeviceType_Generic, 15}, {NConfig::eDeviceType_CiA401, 20},
            {NConfig::eDeviceType_CiA404, 21},  {NConfig::eDeviceType_RYX5, 32},
            {NConfig::eDeviceType_Brisol16, 40}, {NConfig::eDeviceType_Varnotek20, 80}};
}

inline void addDemoSimulators(CSimBus& a_roSims)
{
    a_roSims.with([&] {
        a_roSims.add(15);
        a_roSims.addModel<NSimIo::CSimCiA401>(20);
        a_roSims.addModel<NSimIo::CSimCiA404>(
            21,
            QVector<NSimIo::CSimCiA404::TChannel>{{0x34, 0xFD040000u, 2}, {0x02, 0x002D0000u, 1},
                                                  {0x2A, 0x00260000u, 2}},
            QVector<NSimIo::CSimCiA404::TChannel>{{0x15, 0xFD040000u, 2}});
        a_roSims.addModel<NSimCanOpen::CSimRyxGeneration>(32, NSimCanOpen::CSimRyxGeneration::eGeneration5);
        a_roSims.addModel<NSimCanOpen::CSimKnock>(40);
        a_roSims.addModel<NSimCanOpen::CSimVarnotek>(80);
    });
}

// The demo's scanner file (a_oDemoFolder: the project's scripts/demo) into the panel's folder below a_oRoot.
inline bool placeDemoScannerFile(const QString& a_oDemoFolder, const QString& a_oRoot)
{
    const QString oTarget = a_oRoot + QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml");
    QDir().mkpath(QFileInfo(oTarget).path());
    QFile::remove(oTarget);
    return QFile::copy(a_oDemoFolder + QStringLiteral("/Varnotek80.xml"), oTarget);
}

// The function files of the demo's CiA 401 and CiA 404 modules (a_oDemoFolder: the project's scripts/demo) into the
// panel's folder below a_oRoot, as the demo run lays them.
inline bool placeDemoFunctionFiles(const QString& a_oDemoFolder, const QString& a_oRoot)
{
    const QString oFolder = a_oRoot + QStringLiteral("/usr/local/share/quillorin/");
    QDir().mkpath(oFolder);
    for (const QString& oName : {QStringLiteral("Dev401_20.json"), QStringLiteral("Dev401_21.json")}) {
        QFile::remove(oFolder + oName);
        if (!QFile::copy(a_oDemoFolder + QLatin1Char('/') + oName, oFolder + oName))
            return false;
    }
    return true;
}

// Adds the demo's devices through the device manager; false when one is refused.
inline bool addDemoDevices()
{
    NCommunication::CDeviceManager* poManager = NCommunication::CDeviceManager::getInstance();
    for (const TDemoDevice& ro : demoDevices())
        if (poManager->addCANopenDevice(deviceInfo(ro.m_eType, ro.m_u8Node), 1) != 0)
            return false;
    return true;
}

inline int demoDevicesUp()
{
    NCommunication::CDeviceManager* poManager = NCommunication::CDeviceManager::getInstance();
    int iUp = 0;
    for (const TDemoDevice& ro : demoDevices()) {
        const NCommunication::NCANopen::CNode* poDevice = poManager->getDevice(ro.m_u8Node);
        iUp += isUp(poDevice);
    }
    return iUp;
}

} // namespace NDevicesTest
