/*
 * Attaches a node under a generic configuration, has it send heartbeats and logs its emergencies
 * as text. The constructor hands the configuration to the base class, the overrides supply the
 * setup steps, and emergencyText turns a received message into the line that onEmergency logs.
 */
#include "dummydevice.h"

namespace NCommunication {
namespace NCANopen {

CDummyDevice::CDummyDevice(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
{
    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_Generic;
    oConfig.m_eDeviceType = NConfig::eDeviceType_Generic;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    oConfig.m_u32VendorId = 0xFFFFFFFF;
    oConfig.m_u32ProductCode = 0xFFFFFFFF;
    oConfig.m_u32CiaDeviceType = 0;
    attach(oConfig);
}

QString CDummyDevice::getTypeName() const
{
    return QStringLiteral("Dummy %1").arg(getNodeId());
}

QString CDummyDevice::emergencyText(const tEmcyMsg& a_roEmcy)
{
    switch (a_roEmcy.m_u16ErrorCode) {
    case 0x0000: return tr("Errors reset");
    case 0x6161: return tr("Software error");
    case 0x6600: return tr("Hardware error");
    case 0x8110: return tr("CAN overrun (objects lost)");
    case 0x8120: return tr("CAN in error passive mode");
    case 0x8130: return tr("Life guard error or heartbeat error");
    case 0x8140: return tr("Recovered from bus off");
    case 0x8210: return tr("PDO not processed due to length error");
    case 0x8220: return tr("PDO length exceeded");
    case 0xFF10: return tr("OPERATIONAL-State is not allowed.");
    default: break;
    }
    // A code without a text of its own is shown in zero-padded hex: 0x5000 with register 0x01
    // starts as "EmergCode=5000 Reg=01 : ", and the manufacturer bytes follow.
    QString oText = QStringLiteral("EmergCode=%1 ").arg(a_roEmcy.m_u16ErrorCode, 4, 16, QLatin1Char('0'));
    oText += QStringLiteral("Reg=%1 : ").arg(a_roEmcy.m_u8ErrorRegister, 2, 16, QLatin1Char('0'));
    for (TUint8 u8Byte : a_roEmcy.m_au8Manufacturer)
        oText += QStringLiteral("%1 ").arg(u8Byte, 2, 16, QLatin1Char('0'));
    return oText;
}

bool CDummyDevice::onEmergency(const tEmcyMsg& a_roEmcy)
{
    logEvent(emergencyText(a_roEmcy));
    return true;
}

// Registers the node's default SDO response identifier, 0x585 for node 5, and uses up no mapping
// index, so the index goes back unchanged.
TUint16 CDummyDevice::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    RegisterCOB(TUint16(0x580 + getNodeId()));
    return a_u16NextIndex;
}

bool CDummyDevice::setRemoteSdoClient()
{
    // Object 0x1017 holds the producer heartbeat time in milliseconds as an unsigned 16-bit value,
    // hence the length of 2.
    TUint16 u16Heartbeat = 500;
    return sdoTransfer(kSdoDownload, 0x1017, 0, &u16Heartbeat, 2) == 0;
}

} // namespace NCANopen
} // namespace NCommunication
