/*
 * Drives a CANopen module of device profile 404 on top of the CiA 401 handler, converting raw
 * values with decimals to and from the dispatcher's 0..20000 scale. verifyDevice has to run first,
 * because it stores the feature bits by which readConfiguration decides what to read.
 * readConfiguration then builds one conversion record per analog channel and sets up the module's
 * transmit PDOs, whose identifiers must match the local tables here. Received values land in
 * images of the base class, and refreshAnalogInputs converts the changed ones. Outputs and display
 * texts use the same channel records.
 */
#include "profile404.h"

#include "cia404tables.h"

#include "communication/CANopen/stack/ccm.h"
#include "pdorows.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace NCommunication {
namespace NCANopen {

namespace {
using NPdoRows::localRow;
using NPdoRows::map;

// The module's transmit PDOs: analog inputs on its first two, digital inputs on its third.
constexpr TUint16 g_u16TPDO_COMM = 0x1800;
constexpr TUint16 g_u16DIGITAL_TPDO = 0x1802;
} // namespace

// Subindexes 1 and 2 are the two image bytes that setLocalPdoVariables defines. The base
// identifier 0x180 must stay the one setRemoteDigitalInputPdo gives the module.
const tPdoParam CProfile404::m_LocalPdoTab1[1] = {localRow(0x180, {map(1, 8), map(2, 8)})};
// Four 16-bit values fill the 8 bytes of a CAN frame, so eight inputs need two rows. Their bases
// 0x280 and 0x380 pair with setRemoteAnalogInputPdo.
const tPdoParam CProfile404::m_LocalPdoTab2[2] = {
    localRow(0x280, {map(1, 16), map(2, 16), map(3, 16), map(4, 16)}),
    localRow(0x380, {map(5, 16), map(6, 16), map(7, 16), map(8, 16)})};

// ---- Channel records.

void CProfile404AnalogBase::scale(double a_dZero, double a_dFull)
{
    // Turns a range in physical units into raw counts with the channel's decimals: 4..20 with 2
    // decimals gives a zero point of 400 and a span of 1600.
    const double dPower = std::pow(10.0, m_u8Decimals);
    const double dZero = std::trunc(a_dZero * dPower);
    const double dSpan = std::trunc(a_dFull * dPower) - dZero;
    // The limit is 65534, twice the qint16 maximum, because a span may reach from the negative to
    // the positive end. A 0..10 range with 4 decimals has a span of 100000 and is therefore
    // invalid.
    const double dLimit = std::numeric_limits<qint16>::max() * 2.0;
    m_bValid = dSpan != 0.0 && std::isfinite(dSpan) && std::fabs(dZero) <= dLimit && std::fabs(dSpan) <= dLimit;
    if (!m_bValid) {
        m_iZeroPoint = 0;
        m_iSpan = 0;
        return;
    }
    m_iZeroPoint = TInt(dZero);
    m_iSpan = TInt(dSpan);
}

CProfile404AnalogInput::CProfile404AnalogInput(TUint16 a_u16Type, TUint a_u32Unit, TUint8 a_u8Decimals)
{
    // The fields must be set before precalculate, which reads the type and the decimals. Changing
    // either later requires another call.
    m_u16Type = a_u16Type;
    m_u32Unit = a_u32Unit;
    m_u8Decimals = a_u8Decimals;
    precalculate();
}

QString CProfile404AnalogInput::getTypeText() const
{
    return g_oCia404SensorTypes.value(m_u16Type, QStringLiteral("Unknown"));
}

void CProfile404AnalogInput::precalculate()
{
    // Types not listed in the switch, including the 0 stored after a failed read, use 0..10. For
    // type 0x34 with 2 decimals the span is 1600 and the factor 20000 / 1600 = 12.5 dispatcher
    // steps per count.
    double dZero = 0;
    double dFull = 10;
    switch (m_u16Type) {
    case 0x28: case 0x2C: case 0x32: dFull = 1; break;
    case 0x2B: dZero = -1; dFull = 1; break;
    case 0x2D: dZero = -100; dFull = 100; break;
    case 0x2E: dFull = 100; break;
    case 0x33: dFull = 20; break;
    case 0x34: dZero = 4; dFull = 20; break;
    default: break;
    }
    scale(dZero, dFull);
    m_dFactor = m_bValid ? 20000.0 / m_iSpan : 0.0;
}

qint16 CProfile404AnalogInput::toDispatcherValue(qint16 a_i16Raw) const
{
    // An invalid record reports the same 20400 as a value above the range, so it does not pass for
    // a plausible reading.
    if (!m_bValid)
        return 20400;
    // With zero point 400 and factor 12.5, raw 1200 gives 800 * 12.5 = 10000. Results may leave
    // 0..20000 by about two percent on either side before they are limited, so slight over- and
    // underrange stays visible.
    const double dValue = (double(a_i16Raw) - m_iZeroPoint) * m_dFactor;
    if (dValue > 20400)
        return 20400;
    if (dValue < -400)
        return -399;
    return qint16(std::trunc(dValue + 0.5));
}

CProfile404AnalogOutput::CProfile404AnalogOutput(TUint16 a_u16Type, TUint a_u32Unit, TUint8 a_u8Decimals)
{
    m_u16Type = a_u16Type;
    m_u32Unit = a_u32Unit;
    m_u8Decimals = a_u8Decimals;
    precalculate();
}

QString CProfile404AnalogOutput::getTypeText() const
{
    return g_oCia404AnalogTypes.value(m_u16Type, QStringLiteral("Unknown"));
}

void CProfile404AnalogOutput::precalculate()
{
    // The factor runs opposite to the input's, in raw counts per dispatcher step. Type 0x16 with 3
    // decimals has zero point -20000 and span 40000, hence factor 2, and dispatcher value 10000
    // becomes raw 0.
    double dZero = 0;
    double dFull = 10;
    if (m_u16Type == 0x15) {
        dZero = 4;
        dFull = 20;
    } else if (m_u16Type == 0x16) {
        dZero = -20;
        dFull = 20;
    }
    scale(dZero, dFull);
    m_dFactor = m_bValid ? m_iSpan / 20000.0 : 0.0;
    qDebug() << "precalculate" << "Out" << m_iZeroPoint << dFull * std::pow(10.0, m_u8Decimals) << m_iSpan
             << m_dFactor;
}

qint16 CProfile404AnalogOutput::toRawValue(qint16 a_i16Value) const
{
    if (!m_bValid)
        return 0;
    // The dispatcher's value is unsigned; its invalid value 30000 scales above the range like any other value, so
    // the module shows it as an output out of range (28.00 mA on a 4-20 mA output).
    const double dRaw = std::trunc(m_iZeroPoint + TUint16(a_i16Value) * m_dFactor + 0.5);
    // The limits are applied while the value is still a double, since converting one outside the
    // qint16 range would be undefined.
    return qint16(qBound<double>(std::numeric_limits<qint16>::min(), dRaw, std::numeric_limits<qint16>::max()));
}

qint16 CProfile404AnalogOutput::toDispatcherValue(qint16 a_i16Raw) const
{
    // The factor is the divisor below, so zero has to be caught here.
    if (!m_bValid || m_dFactor == 0.0)
        return 0;
    // Inverse of toRawValue, but held within 0..20000: with zero point 400 and factor 0.08, raw
    // 1200 gives 10000 and anything below 400 gives 0.
    return qint16(qBound(0.0, std::round((a_i16Raw - m_iZeroPoint) / m_dFactor), 20000.0));
}

// ---- Handler.

CProfile404::CProfile404(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CProfile401(QStringLiteral("CiA404"))
{
    attachNode(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_CiA404, 404);
}

bool CProfile404::verifyDevice(TUint, TUint, TUint a_u32CiaDeviceType)
{
    // The upper half of the device type carries the feature bits, the lower half the profile
    // number: 0x000F0194 means profile 404 with all four channel groups that readConfiguration
    // tests.
    m_u16Features = TUint16(a_u32CiaDeviceType >> 16);
    m_oCounts.m_bCiA404 = (a_u32CiaDeviceType & 0xFFFF) == 404;
    return m_oCounts.m_bCiA404;
}

bool CProfile404::setRemoteSdoClient()
{
    return setRemoteHeartBeat(1000) == 0;
}

int CProfile404::setLocalPdoVariables()
{
    const TUint16 u16Index = getLocalObdIndex();
    // The stack writes received data straight into these members and calls back with this object,
    // so it must outlive the definitions. Subindexes have to agree with the local PDO tables.
    const tVarParam aDigital[2] = {{u16Index, 1, 1, &m_au8DigitalInImage[0]},
                                   {u16Index, 2, 1, &m_au8DigitalInImage[1]}};
    const int iDigital = CcmDefineVarTab(aDigital, 2, &CProfile401::digitalRefresh, this);
    if (iDigital != 0)
        qCritical() << "setLocalPdoVariables" << "Dig NodeID=" << getNodeId() << "Error=" << iDigital;
    tVarParam aAnalog[c_iAnalogChannels];
    for (int i = 0; i < c_iAnalogChannels; ++i)
        aAnalog[i] = {TUint16(u16Index + 1), TUint8(i + 1), 2, &m_ai16AnalogIn[i]};
    const int iAnalog = CcmDefineVarTab(aAnalog, c_iAnalogChannels, &CProfile401::analogRefresh, this);
    if (iAnalog != 0)
        qCritical() << "setLocalPdoVariables" << "Ana NodeID=" << getNodeId() << "Error=" << iAnalog;
    return iAnalog;
}

TUint16 CProfile404::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    // Releasing comes before registering, so that the release cannot take the new identifiers with
    // it.
    releaseCOBs();
    RegisterCOB(TUint16(0x580 + getNodeId()));
    setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), m_LocalPdoTab1, 1, nullptr, 0);
    setPdoMappingLocal(a_u16NextIndex, TUint16(getLocalObdIndex() + 1), m_LocalPdoTab2, 2, nullptr, 0);
    return a_u16NextIndex;
}

bool CProfile404::readConfiguration()
{
    readDeviceName();
    TUint8 u8Value = 0;
    // Each group is read only if its feature bit is set, and u8Value is used only after a
    // successful read. A failed read therefore leaves the group's count as it was.
    if ((m_u16Features & 0x1) && readValue(0x6000, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8DigitalInputs = digitalCount(u8Value);
    if ((m_u16Features & 0x4) && readValue(0x6200, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8DigitalOutputs = qMin<TUint8>(u8Value, 2);
    if ((m_u16Features & 0x2) && readValue(0x7130, 0, &u8Value, 1) == 0) {
        // The limit of 8 keeps the loop within m_aInputs and the local analog image.
        m_oCounts.m_u8AnalogInputs = qMin<TUint8>(u8Value, 8);
        m_oCounts.m_aAnalogInputTypes = analogInputTypesOf(m_oName);
        for (int i = 0; i < m_oCounts.m_u8AnalogInputs; ++i) {
            TUint16 u16Type = 0;
            TUint uUnit = 0;
            TUint8 u8Decimals = 0;
            // A failed read of a channel's details does not fail the bring-up. Zero is put back so
            // that whatever the buffer holds then is not used.
            if (readValue(0x6110, TUint8(i + 1), &u16Type, 2) != 0)
                u16Type = 0;
            if (readValue(0x6131, TUint8(i + 1), &uUnit, 4) != 0)
                uUnit = 0;
            if (readValue(0x6132, TUint8(i + 1), &u8Decimals, 1) != 0)
                u8Decimals = 0;
            m_aInputs[i] = CProfile404AnalogInput(u16Type, uUnit, u8Decimals);
        }
    }
    if ((m_u16Features & 0x8) && readValue(0x7300, 0, &u8Value, 1) == 0) {
        // Output records exist for four channels only, which is also the bound in the output
        // methods below.
        m_oCounts.m_u8AnalogOutputs = qMin<TUint8>(u8Value, 4);
        m_oCounts.m_aAnalogOutputTypes = analogOutputTypesOf(m_oName);
        for (int i = 0; i < m_oCounts.m_u8AnalogOutputs; ++i) {
            TUint16 u16Type = 0;
            TUint uUnit = 0;
            TUint8 u8Decimals = 0;
            if (readValue(0x6310, TUint8(i + 1), &u16Type, 2) != 0)
                u16Type = 0;
            if (readValue(0x6301, TUint8(i + 1), &uUnit, 4) != 0)
                uUnit = 0;
            if (readValue(0x6302, TUint8(i + 1), &u8Decimals, 1) != 0)
                u8Decimals = 0;
            m_aOutputs[i] = CProfile404AnalogOutput(u16Type, uUnit, u8Decimals);
        }
    }
    // The result is ignored on purpose of the sequence: without a usable file the bindings stay as
    // they are and the bring-up goes on.
    loadConfiguration();
    // The analog setup must precede the digital one. It switches off the third transmit PDO, which
    // setRemoteDigitalInputPdo then claims and switches on; in the reverse order the digital
    // inputs would fall silent.
    bool bOk = m_oCounts.m_u8AnalogInputs > 0 ? setRemoteAnalogInputPdo(m_oCounts.m_u8AnalogInputs) : true;
    // The call stands before bOk in the condition, so the digital PDO is set up even if the analog
    // setup failed.
    if (m_oCounts.m_u8DigitalInputs > 0)
        bOk = setRemoteDigitalInputPdo(m_oCounts.m_u8DigitalInputs) && bOk;
    return bOk;
}

namespace {
tPdoParam remoteRow(TUint16 a_u16Comm, TUint8 a_u8Mask, TUint a_uCobId, TUint16 a_u16EventTimer)
{
    // Transmission type 255 makes the PDO event-driven in CANopen, and the event timer, in
    // milliseconds, adds a cyclic transmission when it is not 0.
    tPdoParam oRow{};
    oRow.m_u8ValidMask = a_u8Mask;
    oRow.m_u16CommIndex = a_u16Comm;
    oRow.m_u32Direction = kPdoDirectionTransmit;
    oRow.m_u32CobId = a_uCobId;
    oRow.m_u8TransType = 255;
    oRow.m_u16EventTimer = a_u16EventTimer;
    return oRow;
}
} // namespace

bool CProfile404::setRemoteAnalogInputPdo(int a_iCount)
{
    // One PDO per four inputs, on 0x280 + node and 0x380 + node.
    const int iPdos = qBound(1, (a_iCount + 3) / 4, 2);
    for (int d = 0; d < iPdos; ++d) {
        // Bit 30 of a CANopen COB-ID entry rules out remote requests. Node 5 gets 0x285 and 0x385
        // in the low bits.
        const TUint uCob = (0x280u + 0x100u * TUint(d) + getNodeId()) | 0x40000000u;
        if (setRemotePdoMapping(remoteRow(TUint16(g_u16TPDO_COMM + d), 11, uCob, 1000)) != 0)
            return false;
    }
    // The third and fourth stay off on 0x380 + node and 0x480 + node; 0x580 + node is the module's SDO answer.
    for (int d = iPdos; d < 4; ++d) {
        const TUint uCob = (d < 2 ? 0x280u : 0x180u) + 0x100u * TUint(d) + getNodeId();
        if (setRemotePdoMapping(remoteRow(TUint16(g_u16TPDO_COMM + d), 10, uCob, 0)) != 0)
            return false;
    }
    return true;
}

bool CProfile404::setRemoteDigitalInputPdo(int a_iCount)
{
    qDebug() << "CiA404" << "setRemoteDigitalInputPdo" << "Node=" << getNodeId() << "count=" << a_iCount;
    const TUint uCob = (0x180u + getNodeId()) | 0x40000000u;
    // The count does not affect the mapping; one PDO carries both image bytes.
    return setRemotePdoMapping(remoteRow(g_u16DIGITAL_TPDO, 11, uCob, 1000)) == 0;
}

void CProfile404::refreshAnalogInputs()
{
    emit siAnalogInRefreshe();
    // Runs in the CANopen thread. One PDO brings at most four inputs, but the loop covers them
    // all, and takeAnalogChange filters out those that did not change.
    for (int n = 0; n < m_oCounts.m_u8AnalogInputs && n < c_iAnalogChannels; ++n) {
        qint16 i16Raw = 0;
        if (takeAnalogChange(n, i16Raw))
            forwardAnalog(n, m_aInputs[n].toDispatcherValue(i16Raw));
    }
}

QPair<TUint16, TUint8> CProfile404::analogOutputObject(TUint8 a_u8Channel) const
{
    // Channels count from 0 and subindexes from 1, as subindex 0 holds the number of outputs.
    return {0x7300, TUint8(a_u8Channel + 1)};
}

qint16 CProfile404::analogOutputRaw(TUint8 a_u8Channel, qint16 a_i16Value) const
{
    return a_u8Channel < 4 ? m_aOutputs[a_u8Channel].toRawValue(a_i16Value) : 0;
}

qint16 CProfile404::analogOutputValue(TUint8 a_u8Channel, qint16 a_i16Raw) const
{
    return a_u8Channel < 4 ? m_aOutputs[a_u8Channel].toDispatcherValue(a_i16Raw) : 0;
}

QString CProfile404::formatValue(qint16 a_i16Raw, TUint8 a_u8Decimals)
{
    // As a signed value this pattern is -4370, so it must be caught before the number is
    // formatted.
    if (a_i16Raw == qint16(0xEEEE))
        return QStringLiteral("A");
    // Widening to TInt first keeps the absolute value of -32768 representable.
    QString oDigits = QString::number(qAbs(TInt(a_i16Raw)));
    const int iDecimals = qMin<int>(a_u8Decimals, 10);
    // Padding guarantees a digit before the point: -5 with 2 decimals becomes 005, then 0.05, and
    // finally -0.05. Other values get a space in place of the minus sign.
    if (oDigits.size() < iDecimals + 1)
        oDigits = QString(iDecimals + 1 - oDigits.size(), QLatin1Char('0')) + oDigits;
    if (iDecimals > 0)
        oDigits.insert(oDigits.size() - iDecimals, QLatin1Char('.'));
    return (a_i16Raw < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + oDigits;
}

QString CProfile404::unitText(TUint a_u32Unit)
{
    if (a_u32Unit == 0)
        return QStringLiteral("1");
    // The top byte is a signed power of ten, so 0xFD must become -3 and not 253. The next two
    // bytes are the numerator and denominator codes; the lowest byte is not used.
    const int iExponent = qint8(TUint8(a_u32Unit >> 24));
    QString oText = g_oCia303UnitPrefixes.value(iExponent);
    oText += g_oCia303Units.value(TUint8(a_u32Unit >> 16), QStringLiteral("1"));
    const TUint8 u8Denominator = TUint8(a_u32Unit >> 8);
    if (g_oCia303Units.contains(u8Denominator))
        oText += QLatin1Char('/') + g_oCia303Units.value(u8Denominator);
    return oText;
}

QVector<QString> CProfile404::getAnalogInputTexts() const
{
    QVector<QString> aTexts;
    const QVector<qint16> aValues = getAnalogInputs();
    // Relies on getAnalogInputs returning no more values than there are input records.
    for (int i = 0; i < aValues.size(); ++i)
        aTexts.append(formatValue(aValues[i], m_aInputs[i].m_u8Decimals));
    return aTexts;
}

QVector<QString> CProfile404::getAnalogOutputTexts() const
{
    QVector<QString> aTexts;
    const QVector<qint16> aValues = getAnalogOutputs();
    for (int i = 0; i < aValues.size() && i < 4; ++i)
        aTexts.append(formatValue(aValues[i], m_aOutputs[i].m_u8Decimals));
    return aTexts;
}

QVector<QString> CProfile404::getAnalogInputUnits() const
{
    QVector<QString> aUnits;
    for (int i = 0; i < m_oCounts.m_u8AnalogInputs && i < 8; ++i)
        aUnits.append(unitText(m_aInputs[i].m_u32Unit));
    return aUnits;
}

QVector<QString> CProfile404::getAnalogOutputUnits() const
{
    QVector<QString> aUnits;
    for (int i = 0; i < m_oCounts.m_u8AnalogOutputs && i < 4; ++i)
        aUnits.append(unitText(m_aOutputs[i].m_u32Unit));
    return aUnits;
}

QString CProfile404::getAnalogInputType(TUint8 a_u8Channel) const
{
    // The bound is the size of the record array, not the module's channel count.
    return a_u8Channel > 7 ? QStringLiteral("---") : m_aInputs[a_u8Channel].getTypeText();
}

QString CProfile404::getAnalogOutputType(TUint8 a_u8Channel) const
{
    return a_u8Channel > 3 ? QStringLiteral("---") : m_aOutputs[a_u8Channel].getTypeText();
}

} // namespace NCANopen
} // namespace NCommunication
