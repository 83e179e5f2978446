#pragma once

// Parameter groups of the NOx sensors (received). Getters copy the buffer under the data lock, so any thread
// may call them; signals are emitted in the J1939 thread (connect them queued).

#include "j1939stack.h"

#include <QObject>
#include <QString>

namespace NJ1939User {

// Gas concentrations (61454 from sensor 1, 61455 from sensor 2), 8 bytes, supervised.
class CNOxData1PGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CNOxData1PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint16 a_u16TimeoutMs);

    // ppm: raw x 0.05 - 200; NaN for raw 0xFC00 and above.
    double getNOx() const;
    // %: raw x 0.000514 - 12; NaN for raw 0xFC00 and above.
    double getO2() const;
    // Field n (0 supply, 1 heater, 2 NOx stable, 3 O2 stable): 0 not valid, 1 valid, 2 error, 3 not available.
    int getStatus(int a_iField) const;
    int getStatusFlag(int a_iField) const { return getStatus(a_iField); }
    // 1 heater, 2 NOx, 3 O2; 3 for any other number.
    int getFailureMode(int a_iWhich) const;
    int getHeaterMode() const;
    int getSelfDiagnosisStatus() const;

    void ReceiveIndication() override;
    void TimeoutIndication() override;

signals:
    void ev_DataReceived();

private:
    void setDefaults();
    TUint8 m_au8Data[8];
};

// Sensor corrections (64785 / 64783), 8 bytes.
class CNOxData2PGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CNOxData2PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source);

    double getHeaterRatio() const;
    double getNOxGain() const;
    int getNOxOffset() const;
    TUint16 getOperatingHours() const;

    void ReceiveIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    TUint8 m_au8Data[8];
};

// Sensor correction factors (64784 / 64782), 8 bytes.
class CNOxData3PGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CNOxData3PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source);

    double getO2PressureGain() const;
    double getNOxPressureGain() const;
    double getAlphaLambda() const;
    double getAlphaNOx() const;
    TUint8 getRawValue5() const;

    void ReceiveIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    // Byte a_iByte in steps of 1/200.
    double factor(int a_iByte) const;
    TUint8 m_au8Data[8];
};

// Sensor software identification (65242), 14 bytes: count byte, then '*'-separated fields.
class CNOxData4PGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CNOxData4PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source);

    // n < 0: all fields joined by blanks; a field by number; "?" when there is no such field.
    QString getField(int a_iField) const;

    void ReceiveIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    TUint8 m_au8Data[14];
};

// Sensor ECU identification (64965), 30 bytes of '*'-separated fields; field 1 is the serial number.
class CNOxData5PGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CNOxData5PGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source);

    QString getField(int a_iField) const;

    void ReceiveIndication() override;
    void TimeoutIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    TUint8 m_au8Data[30];
};

} // namespace NJ1939User
