/*
 * Ties the module's digital byte and two analog words to local object entries that its PDOs fill,
 * and converts between raw live-zero values and dispatcher values. The constructor fills in the
 * fixed channel counts itself, because readConfiguration reads nothing from the device. Input
 * changes pass through refreshAnalogInputs and scaleAnalogInput, while the analogOutput overrides
 * give an output's object address and its conversion in both directions.
 */
#include "ztarn.h"

#include "communication/CANopen/stack/ccm.h"
#include "pdorows.h"

#include <QDebug>

#include <cmath>

namespace NCommunication {
namespace NCANopen {

using NPdoRows::localRow;
using NPdoRows::map;

// The module sends the word of sub-index 2 first and analog input 1 second.
const tPdoParam CzTarn::m_LocalPdoTab1[1] = {localRow(0x180, {map(1, 8)})};
const tPdoParam CzTarn::m_LocalPdoTab2[1] = {localRow(0x280, {map(2, 16), map(1, 16)})};

CzTarn::CzTarn(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CProfile401(QStringLiteral("ZTarn"))
{
    attachNode(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_ZTarn, 401);
    m_oCounts.m_u8DigitalInputs = 1;
    m_oCounts.m_u8DigitalOutputs = 3;
    m_oCounts.m_u8AnalogInputs = 1;
    m_oCounts.m_u8AnalogOutputs = 1;
    m_oCounts.m_aAnalogInputTypes.clear();
    m_oCounts.m_aAnalogOutputTypes.clear();
    // No configuration read will do it.
    loadConfiguration();
}

int CzTarn::setLocalPdoVariables()
{
    const TUint16 u16Index = getLocalObdIndex();
    // Index and sub-index here must match the map() rows of the PDO tables, which
    // setLocalPdoMapping applies to the same two indices.
    const tVarParam aDigital[1] = {{u16Index, 1, 1, &m_au8DigitalInImage[0]}};
    int iRet = CcmDefineVarTab(aDigital, 1, &CProfile401::digitalRefresh, this);
    if (iRet == 0) {
        const tVarParam aAnalog[2] = {{TUint16(u16Index + 1), 1, 2, &m_ai16AnalogIn[0]},
                                      {TUint16(u16Index + 1), 2, 2, &m_ai16AnalogIn[1]}};
        iRet = CcmDefineVarTab(aAnalog, 2, &CProfile401::analogRefresh, this);
    }
    if (iRet != 0)
        qCritical() << "setLocalPdoVariables" << "NodeID=" << getNodeId() << "Error=" << iRet;
    return iRet;
}

TUint16 CzTarn::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    releaseCOBs();
    // 0x580 plus the node id is the CANopen identifier of the node's SDO responses.
    RegisterCOB(TUint16(0x580 + getNodeId()));
    setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), m_LocalPdoTab1, 1, nullptr, 0);
    setPdoMappingLocal(a_u16NextIndex, TUint16(getLocalObdIndex() + 1), m_LocalPdoTab2, 1, nullptr, 0);
    return a_u16NextIndex;
}

qint16 CzTarn::scaleAnalogInput(qint16 a_i16Raw)
{
    // Multiplying before dividing, in 32 bits, keeps the precision; a raw 0 gives -5000, so values
    // under the live zero come out negative.
    return qint16((TInt(a_i16Raw) - 4000) * 20000 / 16000);
}

void CzTarn::refreshAnalogInputs()
{
    emit siAnalogInRefreshe();
    qint16 i16Raw = 0;
    // Only channel 0 is forwarded; the word of sub-index 2 stays in the image.
    if (takeAnalogChange(0, i16Raw))
        forwardAnalog(0, scaleAnalogInput(i16Raw));
}

qint16 CzTarn::scaleAnalogOutput(qint16 a_i16Value)
{
    // The invalid value 30000 scales like any other value, to 28000 (out of the module's 4-20 mA range).
    const TInt iRaw = TInt(4000 + a_i16Value * 0.8 + 0.5);
    return qint16(qBound(0, iRaw, 32767));
}

QPair<TUint16, TUint8> CzTarn::analogOutputObject(TUint8 a_u8Channel) const
{
    return {0x6411, TUint8(a_u8Channel + 7)};
}

qint16 CzTarn::analogOutputRaw(TUint8, qint16 a_i16Value) const
{
    return scaleAnalogOutput(a_i16Value);
}

qint16 CzTarn::analogOutputValue(TUint8, qint16 a_i16Raw) const
{
    // Clamping hides out-of-range outputs: raw 0 would be -5000 and reads as 0, raw 28000 would be
    // 30000 and reads as 20000.
    return qint16(qBound(0, TInt(std::lround((a_i16Raw - 4000) / 0.8)), 20000));
}

} // namespace NCANopen
} // namespace NCommunication
