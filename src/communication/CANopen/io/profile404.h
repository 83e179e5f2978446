#pragma once

#include "profile401.h"

namespace NCommunication {
namespace NCANopen {

// One analog channel of a CiA 404 module: type, CiA 303-2 unit, decimal digits and the scaling derived from
// them. Scaling is done in 32 bits and doubles; a zero or unrepresentable span leaves the channel invalid.
class CProfile404AnalogBase
{
public:
    virtual ~CProfile404AnalogBase() = default;
    virtual QString getTypeText() const = 0;

    TUint16 m_u16Type = 0;
    TUint m_u32Unit = 0;
    TUint8 m_u8Decimals = 0;
    TInt m_iZeroPoint = 0;
    TInt m_iSpan = 10;
    double m_dFactor = 1.0;
    bool m_bValid = true;

protected:
    // Zero point and span from the range z..f in channel units.
    void scale(double a_dZero, double a_dFull);
};

class CProfile404AnalogInput : public CProfile404AnalogBase
{
public:
    CProfile404AnalogInput() = default;
    CProfile404AnalogInput(TUint16 a_u16Type, TUint a_u32Unit, TUint8 a_u8Decimals);
    QString getTypeText() const override;
    void precalculate();
    // Dispatcher value of a raw value: 20400 above the range (invalid), -399 below it.
    qint16 toDispatcherValue(qint16 a_i16Raw) const;
};

class CProfile404AnalogOutput : public CProfile404AnalogBase
{
public:
    CProfile404AnalogOutput() = default;
    CProfile404AnalogOutput(TUint16 a_u16Type, TUint a_u32Unit, TUint8 a_u8Decimals);
    QString getTypeText() const override;
    void precalculate();
    // Raw value of a dispatcher value; the invalid value (and an invalid channel) gives 0.
    qint16 toRawValue(qint16 a_i16Value) const;
    // The dispatcher value (0..20000) nearest to a raw value; 0 on an invalid channel.
    qint16 toDispatcherValue(qint16 a_i16Raw) const;
};

// A CiA 404 measuring module: channel descriptions read at bring-up, its transmit PDOs configured by the panel.
class CProfile404 : public CProfile401
{
    Q_OBJECT

public:
    CProfile404(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);

    int setLocalPdoVariables() override;
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool setRemoteSdoClient() override;
    bool readConfiguration() override;
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
    QVector<QString> getAnalogInputTexts() const override;
    QVector<QString> getAnalogOutputTexts() const override;
    QVector<QString> getAnalogInputUnits() const override;
    QVector<QString> getAnalogOutputUnits() const override;
    QString getAnalogInputType(TUint8 a_u8Channel) const override;
    QString getAnalogOutputType(TUint8 a_u8Channel) const override;
    void refreshAnalogInputs() override;

    bool setRemoteAnalogInputPdo(int a_iCount);
    bool setRemoteDigitalInputPdo(int a_iCount);

    static QString formatValue(qint16 a_i16Raw, TUint8 a_u8Decimals);
    static QString unitText(TUint a_u32Unit);

    const CProfile404AnalogInput& inputRecord(int a_iChannel) const { return m_aInputs[a_iChannel & 7]; }
    const CProfile404AnalogOutput& outputRecord(int a_iChannel) const { return m_aOutputs[a_iChannel & 3]; }

    static const tPdoParam m_LocalPdoTab1[1];
    static const tPdoParam m_LocalPdoTab2[2];

protected:
    QPair<TUint16, TUint8> analogOutputObject(TUint8 a_u8Channel) const override;
    qint16 analogOutputRaw(TUint8 a_u8Channel, qint16 a_i16Value) const override;
    qint16 analogOutputValue(TUint8 a_u8Channel, qint16 a_i16Raw) const override;

private:
    CProfile404AnalogInput m_aInputs[8];
    CProfile404AnalogOutput m_aOutputs[4];
};

} // namespace NCANopen
} // namespace NCommunication
