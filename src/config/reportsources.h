#pragma once

#include "common/base/types.h"

#include <QDateTime>
#include <QString>

namespace NConfig {

// One NOx engine's settings as the reports print them, with the texts the NOx core words them in.
struct TReportNoxEngine
{
    int m_iMode = 0; // 0 Off, 1 StandBy, 2 Temp1, 3 MAP-NA, 4 MAP-Turbo, 5 Load-Box, 6 Load-CANopen, 7 StartStop
    float m_fModeLimit = 0.0f;
    float m_fScaleMin = 0.0f;
    float m_fScaleMax = 0.0f;
    float m_fK = 0.0f;
    float m_fKNO2 = 0.0f;
    TUint16 m_u16NOxLimit = 0;   // mg/Nm³
    TUint16 m_u16NOxWarning = 0; // mg/Nm³
    TUint16 m_u16TimeWarning = 0; // h
    TUint16 m_u16TimeLimit = 0;   // h
    QString m_oName;
    QString m_oSerialNumber;
    int m_iTempLayout = 0; // 0, 1 or 2 (anything else: no temperature limits)
    TUint16 m_u16Temp1Max = 0;
    TUint16 m_u16Temp1Min = 0;
    TUint16 m_u16Temp2Max = 0;
    TUint16 m_u16Temp2Min = 0;
    qint16 m_i16DeltaMin = 0;
    qint16 m_i16DeltaMax = 0;
    TUint16 m_u16WorkTempLimit = 0;
    QString m_oModeText;         // translated
    QString m_oLayoutText;       // translated
    QString m_oWorkTempModeName; // untranslated
    QString m_oWorkTempModeText; // translated
};

// What the reports read from the services above the settings service: the counter task's boot time, the
// counters' source names and the NOx task's engines. main installs an implementation with
// CSystemConfigPdfPrinter::setSources; until then the reports leave out the boot time and the NOx sections.
class IReportSources
{
public:
    virtual ~IReportSources() = default;

    // When the panel was switched on, in UTC.
    virtual QDateTime getBootTime() = 0;
    // The name of a counter source number (translated).
    virtual QString getCounterSourceText(int a_iSource) = 0;
    // The engines of the NOx task, from 0.
    virtual int getNoxEngineCount() = 0;
    virtual TReportNoxEngine getNoxEngine(int a_iEngine) = 0;
};

} // namespace NConfig
