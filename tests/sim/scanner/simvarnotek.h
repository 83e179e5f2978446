#pragma once

#include "simslave.h"

#include <QMutex>
#include <QVector>

namespace NSimCanOpen {

// One SDO write as the scanner received it, in order.
struct TSdoWrite
{
    TUint16 m_u16Index;
    TUint8 m_u8Sub;
    QByteArray m_oValue;
    bool operator==(const TSdoWrite& a_roOther) const
    {
        return m_u16Index == a_roOther.m_u16Index && m_u8Sub == a_roOther.m_u8Sub && m_oValue == a_roOther.m_oValue;
    }
};

// A Tervamic thermocouple scanner: the objects the panel configures (heartbeat, ADC filter, per channel
// auto-correction, sensor type, enable and three limits, eight transmit PDOs), the status objects, the store
// command, and the channel temperatures in object 0x7130 (1/16 K, with the no-value codes). Every SDO write is
// logged. Temperatures go out on the five transmit PDOs in order, the one carrying the last channels last.
// Scripted from any thread under CSimBus::with; the log is read from any thread.
class CSimVarnotek : public CSimSlave
{
public:
    static constexpr TUint m_u32VENDOR = 0x000004C1;
    static constexpr TUint m_u32PRODUCT_20 = 0x00010106;
    static constexpr TUint m_u32PRODUCT_4 = 0x00010114;
    static constexpr TUint16 m_u16OPEN = 0xFE00;
    static constexpr TUint16 m_u16OVERLOAD = 0xFE80;
    static constexpr TUint16 m_u16NO_VALUE = 0xFFFF;

    // a_iChannels 20 for the scanner, 4 for the small module (which answers with its own product code).
    CSimVarnotek(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iChannels = 20);

    int channels() const { return m_iChannels; }
    // Raw word of a channel (0-based) from degrees C: round(c x 16 + 4370.4).
    static TUint16 rawFromCelsius(double a_dCelsius);
    void setTemperature(int a_iChannel, double a_dCelsius);
    void setRaw(int a_iChannel, TUint16 a_u16Raw);
    // A broken thermocouple: the open-circuit code.
    void failThermocouple(int a_iChannel) { setRaw(a_iChannel, m_u16OPEN); }
    // Sends every temperature PDO that is enabled, the one with channels 17 to 20 last.
    void publish();
    // EMCY "limit exceeded" (0xF011) for a channel (1-based) and limit kind (16 low, 32 high, 64 shutdown).
    void sendLimitEmcy(int a_iChannel, int a_iKind);
    void sendErrorsReset() { sendEmcy(0x0000, 0); }

    // Whether the device saves on command (0x1010 sub 1 reads 1), and how often it was told to.
    void setStoreSupported(bool a_bSupported);
    int storeCommands() const;

    QVector<TSdoWrite> sdoWrites() const;
    void clearSdoWrites();
    qint16 limit(int a_iKind, int a_iChannel) const;
    TUint16 sensorType(int a_iChannel) const;
    bool enabled(int a_iChannel) const;

protected:
    void written(TUint16 a_u16Index, TUint8 a_u8Sub) override;

private:
    int m_iChannels;
    mutable QMutex m_oMutex;
    QVector<TSdoWrite> m_aWrites;
    int m_iStores = 0;
};

} // namespace NSimCanOpen
