#pragma once

#include "ryx3communicationhandler.h"

namespace NCommunication {
namespace NCANopen {

class CRyx3Handler : public CRyx3CommunicationHandler
{
    Q_OBJECT

public:
    CRyx3Handler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx3CommunicationHandler(NConfig::eDeviceType_RYX3, 7, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX3"); }
};

class CRyx3PlusHandler : public CRyx3CommunicationHandler
{
    Q_OBJECT

public:
    CRyx3PlusHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CRyx3CommunicationHandler(NConfig::eDeviceType_RYX3Plus, 10, a_u8NodeId, a_u16ObdIndex) {}
    QString getTypeName() const override { return QStringLiteral("RYX3+"); }
};

} // namespace NCANopen
} // namespace NCommunication
