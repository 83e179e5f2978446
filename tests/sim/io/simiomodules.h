#pragma once

#include "simslave.h"

#include <QMutex>
#include <QVector>

namespace NSimIo {

// One SDO write of an output object as the module received it.
struct TOutputWrite
{
    TUint16 m_u16Index;
    TUint8 m_u8Sub;
    QByteArray m_oValue;
};

// Common ground of the I/O modules: scriptable inputs sent by their transmit PDOs, every output write logged.
// Inputs are set and the log is read from any thread; the module itself runs in the simulator's thread.
class CSimIoModule : public NSimCanOpen::CSimSlave
{
public:
    using CSimSlave::CSimSlave;

    void setDigitalInputs(TUint16 a_u16Bits);
    virtual void setAnalogInput(int a_iChannel, qint16 a_i16Raw) = 0;
    QVector<TOutputWrite> outputWrites() const;
    void clearOutputWrites();
    // Every SDO write the module took, communication objects included, in order.
    QVector<TOutputWrite> allWrites() const;

protected:
    void written(TUint16 a_u16Index, TUint8 a_u8Sub) override;
    void enableTpdo(int a_iPdo, TUint a_uCobId, const QVector<TUint>& a_aMapping, bool a_bValid);
    virtual bool isOutput(TUint16 a_u16Index) const = 0;

private:
    mutable QMutex m_oMutex;
    QVector<TOutputWrite> m_aWrites;
    QVector<TOutputWrite> m_aAllWrites;
};

// A CiA 401 module with configurable channel counts: digital inputs and outputs in bytes (0 to 2), analog
// inputs 0 to 8, analog outputs 0 to 4. Sends its inputs on 0x180 (digital), 0x280 and 0x380 (analog) + node.
class CSimCiA401 : public CSimIoModule
{
public:
    CSimCiA401(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint8 a_u8DiBytes = 2, TUint8 a_u8DoBytes = 2,
               TUint8 a_u8AnalogIn = 4, TUint8 a_u8AnalogOut = 2, const QByteArray& a_oName = "SimIO-401");
    void setAnalogInput(int a_iChannel, qint16 a_i16Raw) override;

protected:
    bool isOutput(TUint16 a_u16Index) const override { return a_u16Index == 0x6200 || a_u16Index == 0x6411; }
};

// A CiA 404 module: analog inputs with sensor type, unit and decimals, analog outputs with type, unit and
// decimals, up to two bytes of digital inputs. Its transmit PDOs start disabled until the panel sets them up.
class CSimCiA404 : public CSimIoModule
{
public:
    struct TChannel
    {
        TUint16 m_u16Type;
        TUint m_u32Unit;
        TUint8 m_u8Decimals;
    };
    CSimCiA404(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, const QVector<TChannel>& a_aInputs,
               const QVector<TChannel>& a_aOutputs, TUint8 a_u8DiBytes = 1, const QByteArray& a_oName = "SimIO-404");
    void setAnalogInput(int a_iChannel, qint16 a_i16Raw) override;

protected:
    bool isOutput(TUint16 a_u16Index) const override { return a_u16Index == 0x6200 || a_u16Index == 0x7300; }
};

// The ZTarn: 1 digital input, 3 digital outputs, 1 analog input and 1 analog output (0x6411 sub 7), live zero
// at raw 4000. Its analog PDO carries an auxiliary word first and analog input 1 second.
class CSimZTarn : public CSimIoModule
{
public:
    CSimZTarn(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId);
    void setAnalogInput(int a_iChannel, qint16 a_i16Raw) override;

protected:
    bool isOutput(TUint16 a_u16Index) const override { return a_u16Index == 0x6200 || a_u16Index == 0x6411; }
};

} // namespace NSimIo
