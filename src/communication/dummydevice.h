/*
 * Fills the common device interface with largely fixed answers, so the checks on identity,
 * configuration and mapping succeed without looking at the node.
 */
#pragma once

#include "communication/CANopen/commoncandevice.h"

namespace NCommunication {
namespace NCANopen {

// The placeholder for a generic CANopen device: brought up and watched, its emergencies logged, nothing more.
class CDummyDevice : public CCommonCanDevice
{
    Q_OBJECT

public:
    CDummyDevice(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);

    QString getTypeName() const override;
    bool onEmergency(const tEmcyMsg& a_roEmcy) override;
    int setLocalPdoVariables() override { return 0; }
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool setRemoteSdoClient() override;
    bool readConfiguration() override { return true; }
    // Ignores the three values it is given, so no combination of them makes the check fail.
    bool verifyDevice(TUint, TUint, TUint) override { return true; }
    bool isPdoMappingOk() override { return true; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool) override {}
    // A default QDateTime is invalid, which marks that there is no recording start to report.
    QDateTime getLoggingStartTime() override { return QDateTime(); }
    bool switchLogging(int) override { return false; }

    static QString emergencyText(const tEmcyMsg& a_roEmcy);
};

} // namespace NCANopen
} // namespace NCommunication
