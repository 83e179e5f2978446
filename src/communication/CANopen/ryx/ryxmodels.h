/*
 * Binds the controller models to the protocol handlers that serve them. A model class adds no
 * behaviour of its own: its constructor passes a device type and a fixed device id to the chosen
 * base together with the caller's node id and object index, and getTypeName() returns the display
 * name. The base class therefore decides which protocol a model speaks, and several models can
 * share one. Two constructors also replace the feature word once their base has been constructed.
 */
#pragma once

#include "ryx100communicationhandler.h"
#include "ryx3communicationhandler.h"
#include "ryx4communicationhandler.h"
#include "ryx5communicationhandler.h"

namespace NCommunication {
namespace NCANopen {

// The controller models: device type, the device id the controller must report, the type name and, for two
// of them, the feature word.

class CRyx3Handler : public CRyx3CommunicationHandler
{
    Q_OBJECT

public:
    CRyx3Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx3CommunicationHandler(NConfig::eDeviceType_RYX3, 7, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX3"); }
};

// Differs from CRyx3Handler in device type, device id and name; both run the same protocol base.
// The ids follow no generation order (7 and 10 here, 5 and 11 for the next pair), so take a new
// model's id from the device and not from the sequence.
class CRyx3PlusHandler : public CRyx3CommunicationHandler
{
    Q_OBJECT

public:
    CRyx3PlusHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx3CommunicationHandler(NConfig::eDeviceType_RYX3Plus, 10, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX3+"); }
};

class CRyx4Handler : public CRyx4CommunicationHandler
{
    Q_OBJECT

public:
    CRyx4Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx4CommunicationHandler(NConfig::eDeviceType_RYX4, 5, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX4"); }
};

class CRyx4PlusHandler : public CRyx4CommunicationHandler
{
    Q_OBJECT

public:
    CRyx4PlusHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx4CommunicationHandler(NConfig::eDeviceType_RYX4Plus, 11, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX4+"); }
};

class CRyx5Handler : public CRyx5CommunicationHandler
{
    Q_OBJECT

public:
    CRyx5Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx5CommunicationHandler(NConfig::eDeviceType_RYX5, 9, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX5"); }
};

class CRyx5PlusHandler : public CRyx5CommunicationHandler
{
    Q_OBJECT

public:
    CRyx5PlusHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx5CommunicationHandler(NConfig::eDeviceType_RYX5Plus, 12, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX5+"); }
};

// The fifth generation's special edition speaks the fourth generation's protocol.
class CRyx5SeHandler : public CRyx4CommunicationHandler
{
    Q_OBJECT

public:
    CRyx5SeHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx4CommunicationHandler(NConfig::eDeviceType_RYX5SE, 15, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX5se"); }
};

// The base class follows the protocol and not the number in the name: this model shares
// CRyx4CommunicationHandler with RYX4, RYX4+ and RYX5se.
class CRyx6Handler : public CRyx4CommunicationHandler
{
    Q_OBJECT

public:
    CRyx6Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx4CommunicationHandler(NConfig::eDeviceType_RYX6, 6, a_u8NodeId, a_u16ObdIndex)
    {
        // Must stay in the constructor body, which runs after the base constructor and so
        // overrides a value set there. 0x3FF sets bits 0 to 9, among them 0x010, the bit
        // readMisfireFlags() tests before it reads the secondary tables.
        m_u32FeatureFlags = 0x3FF; // with pickup redundancy
    }
    QString getTypeName() const override { return QStringLiteral("RYX6"); }
};

class CRyx100Handler : public CRyx100CommunicationHandler
{
    Q_OBJECT

public:
    CRyx100Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx100CommunicationHandler(NConfig::eDeviceType_RYX100, 13, a_u8NodeId, a_u16ObdIndex)
    {
        // With no bit set, 0x010 is clear too, the condition under which readMisfireFlags() skips
        // the secondary tables.
        m_u32FeatureFlags = 0;
    }
    QString getTypeName() const override { return QStringLiteral("RYX100"); }
};

} // namespace NCANopen
} // namespace NCommunication
