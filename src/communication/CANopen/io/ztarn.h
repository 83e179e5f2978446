#pragma once

#include "profile401.h"

namespace NCommunication {
namespace NCANopen {

// The ZTarn module: a CiA 401 device with a fixed channel set and live-zero analog channels (raw 4000 is 0 %,
// raw 20000 is 100 %).
class CzTarn : public CProfile401
{
    Q_OBJECT

public:
    CzTarn(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);

    int setLocalPdoVariables() override;
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool readConfiguration() override { return true; }
    void refreshAnalogInputs() override;

    // Raw output of a dispatcher value: 10000 gives 12000; the invalid value gives 0.
    static qint16 scaleAnalogOutput(qint16 a_i16Value);
    // Dispatcher value of a raw input: 12000 gives 10000.
    static qint16 scaleAnalogInput(qint16 a_i16Raw);

    static const tPdoParam m_LocalPdoTab1[1];
    static const tPdoParam m_LocalPdoTab2[1];

protected:
    // The analog output is sub-index 7 of 0x6411.
    QPair<TUint16, TUint8> analogOutputObject(TUint8 a_u8Channel) const override;
    qint16 analogOutputRaw(TUint8 a_u8Channel, qint16 a_i16Value) const override;
    qint16 analogOutputValue(TUint8 a_u8Channel, qint16 a_i16Raw) const override;
};

} // namespace NCANopen
} // namespace NCommunication
