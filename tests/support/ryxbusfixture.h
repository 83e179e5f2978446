#pragma once

// The fixture of the ignition pages on the bus: the panel's virtual bus and the simulators' bus, and a
// controller of the device manager brought up against its simulator.
#include "access/level/accesslevel.h"
#include "common/basepage.h"
#include "communication/CANopen/node.h"
#include "communication/devicemanager.h"
#include "core/devicelink.h"
#include "devicesfixture.h"

#include <QtTest>

#include <memory>

namespace NTestSupport {

// Both buses running, the bring-up sped up, access control off and the shell's momentary-device name
// installed; false when the panel's stack does not start.
inline bool startIgnitionBus(std::unique_ptr<NDevicesTest::CPanelBus>& a_rpoBus,
                             std::unique_ptr<NDevicesTest::CSimBus>& a_rpoSims)
{
    NCommunication::NCANopen::CNode::setTimeScale(0.02);
    NCommunication::CDeviceManager::getInstance();
    NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
    a_rpoBus = std::make_unique<NDevicesTest::CPanelBus>();
    if (a_rpoBus->initResult() != 0)
        return false;
    // Within the bus's root: the change is an entry of the event log.
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    a_rpoSims = std::make_unique<NDevicesTest::CSimBus>(a_rpoBus->hub());
    a_rpoSims->start();
    return true;
}

// Adds the controller at a_u8Node and waits until it is up; true when it is.
inline bool addIgnitionController(NConfig::eDeviceType a_eType, TUint8 a_u8Node, int a_iWaitMs)
{
    NCommunication::CDeviceManager* poManager = NCommunication::CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(NDevicesTest::deviceInfo(a_eType, a_u8Node), 1) != 0)
        return false;
    const NCommunication::NCANopen::CNode* poDevice = poManager->getDevice(a_u8Node);
    return poDevice != nullptr && QTest::qWaitFor([poDevice] { return NDevicesTest::isUp(poDevice); }, a_iWaitMs);
}

} // namespace NTestSupport
