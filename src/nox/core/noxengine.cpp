#include "noxengine.h"

#include "noxsettingsfile.h"
#include "noxsimulation.h"

#include "communication/J1939/j1939device.h"
#include "communication/digitaloutputhandler.h"
#include "config/systemconfiguration.h"
#include "core/services/dispatcher.h"
#include "logbook.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

namespace NNOX {

namespace {

int entry(NCore::EDisEnum a_eFirst, int a_iEngine)
{
    return int(a_eFirst) + a_iEngine;
}

const NCore::EDisEnum s_aeOUTPUTS[] = {NCore::NOX1_ACTUAL_OUT,  NCore::NOX1_AVERAGE_OUT, NCore::NOX1_OPERATING,
                                       NCore::NOX1_TREND_FAIL,  NCore::NOX1_TEMP_FAIL,   NCore::NOX1_OPER_HOURE,
                                       NCore::NOX1_FAIL_HOURE,  NCore::NOX1_TEMP_HOURE};

} // namespace

// Read where it is used, so switching it on the devices page takes effect at the next tick.
bool CNOxEngine::isDemoMode()
{
    return singlton_SystemConfig && singlton_SystemConfig->isDemoMode();
}

void readNoxInputs(int a_iEngine, TNoxEngineData& d)
{
    NJ1939User::CJ1939Device& oDevice = J1939_Device_1;
    const NJ1939User::CNOxData1PGN& oNOx = a_iEngine == 0 ? oDevice.m_oNOx1Data1 : oDevice.m_oNOx2Data1;
    const NJ1939User::CRyxCntrDataPGN& oBox = a_iEngine == 0 ? oDevice.m_oBox1Data : oDevice.m_oBox2Data;
    d.m_dT1 = oBox.getT1();
    d.m_dT2 = oBox.getT2();
    d.m_dCurrent1 = oBox.getIn3();
    d.m_dCurrent2 = oBox.getIn4();
    d.m_bCanBoxPresent = !oBox.isTimedOut();
    d.m_dNOx = oNOx.getNOx();
    d.m_dO2 = oNOx.getO2();
    d.m_u8NOxStatus = uint8_t(oNOx.getStatus(2));
    d.m_u8O2Status = uint8_t(oNOx.getStatus(3));
    d.m_bNOxSensorPresent = !oNOx.isTimedOut();
    d.m_bEnable = false;
    d.m_dLoad = 0;
}

void setEec3DewPoint(int a_iField, int a_iValue)
{
    NJ1939User::CEec3PGN& oEec3 = J1939_Device_1.m_oEec3;
    const int iValue = a_iValue & 3;
    switch (a_iField)
    {
    case 0: oEec3.setAt1IntakeDewPoint(iValue); break;
    case 1: oEec3.setAt1ExhaustDewPoint(iValue); break;
    case 2: oEec3.setAt2IntakeDewPoint(iValue); break;
    case 3: oEec3.setAt2ExhaustDewPoint(iValue); break;
    default: break;
    }
}

CNOxEngine::CNOxEngine(int a_iIndex, uint32_t a_u32Serial)
    : m_iIndex(a_iIndex),
      m_oDayWrite(uint8_t(a_iIndex), a_u32Serial, CYearWrite::baseDir()),
      m_oYearWrite(uint8_t(a_iIndex))
{
    // Made before the engine, so they are still there when an engine held by a static owner goes at exit.
    NCore::CDispatcher::getInstance();
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    m_oYearWrite.setSerial(a_u32Serial);
    m_oSensorReady.setDelays(300, 5);
    m_oEnable.setDelays(5, 5);
    CNoxDateTime oNow;
    oNow.setCurrent();
    m_iLastHour = oNow.getHour();
    m_iLastYear = oNow.getYear();
}

CNOxEngine::~CNOxEngine()
{
    stop();
}

void CNOxEngine::stop()
{
    // Releases what this engine holds: nothing when it never started, or when an earlier stop released it.
    NCore::CDispatcher::getInstance()->detach_writer(this, NCore::DIS_NIL);
    NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
        NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    poOutputs->resetError(this);
    poOutputs->resetWarning(this);
    m_bInitialised = false;
    waitForDayTurn();
    // A normal stop loses no record: what waits in the queue goes into the day file now.
    m_oDayWrite.flush();
}

void CNOxEngine::setConfig(const CNoxEngineConfig& a_oConfig)
{
    m_oConfig = a_oConfig;
    const CNoxEngineConfig& c = m_oConfig;
    m_oYearWrite.setConfig(c);
    m_oCalculator.setFactors(c.m_fK, c.m_fKNO2);
    m_oModeScale.setRange(c.m_fScaleMin, c.m_fScaleMax);
    TNoxHysteresis* aoTemp = m_oData.m_aoTemp;
    aoTemp[TNoxEngineData::eT1Over].set(c.m_u16IntakeOver, c.m_u16IntakeOver - 5.0, 10);
    aoTemp[TNoxEngineData::eT1Under].set(c.m_u16IntakeUnder + 5.0, c.m_u16IntakeUnder, 10);
    aoTemp[TNoxEngineData::eT2Over].set(c.m_u16OutletOver, c.m_u16OutletOver - 5.0, 10);
    aoTemp[TNoxEngineData::eT2Under].set(c.m_u16OutletUnder + 5.0, c.m_u16OutletUnder, 10);
    aoTemp[TNoxEngineData::eDeltaMin].set(c.m_i16DeltaMin + 5.0, c.m_i16DeltaMin, 10);
    aoTemp[TNoxEngineData::eDeltaMax].set(c.m_i16DeltaMax, c.m_i16DeltaMax - 5.0, 10);
    m_oData.m_oWarning.set(c.m_u16NOxWarning, c.m_u16NOxWarning, m_oData.m_oWarning.m_u32Delay);
    m_oData.m_oLimit.set(c.m_u16NOxLimit, c.m_u16NOxLimit, m_oData.m_oLimit.m_u32Delay);
    m_oData.m_oDewPoint.set(180, 160, 5);
    m_oData.m_oWorkTemp.set(c.m_u16WorkTempLimit, c.m_u16WorkTempLimit - 20.0, 5);
    const double dLimit = c.m_fModeLimit;
    switch (c.m_i32Mode)
    {
    case CNoxEngineConfig::eMode_MapNA: m_oModeSupervision.set(dLimit + 10, dLimit, 5); break;
    case CNoxEngineConfig::eMode_Temp1:
    case CNoxEngineConfig::eMode_MapTurbo: m_oModeSupervision.set(dLimit, dLimit - 10, 5); break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen: m_oModeSupervision.set(dLimit, dLimit - 1, 5); break;
    case CNoxEngineConfig::eMode_StartStop: break;
    default:
        m_oData.m_bStandardOperation = false;
        m_oData.m_bAverageCalculation = false;
        break;
    }
    m_oSensorReady.setDelays(300, 5);
    m_oEnable.setDelays(5, 5);
    if (c.m_i32Mode == CNoxEngineConfig::eMode_LoadCANopen
        && !NCore::CDispatcher::isAttached(entry(NCore::NOX1_LOAD_IN, m_iIndex)))
        log(tr("No load input defined."), NLogbook::eCONFIG);
    if (c.m_i32Mode == CNoxEngineConfig::eMode_StartStop
        && !NCore::CDispatcher::isAttached(entry(NCore::NOX1_ENABLE_IN, m_iIndex)))
        log(tr("No enable input defined."), NLogbook::eCONFIG);
}

void CNOxEngine::Init()
{
    if (m_bInitialised || m_oConfig.m_i32Mode == CNoxEngineConfig::eMode_Off)
        return;
    m_bInitialised = true;
    CNoxDateTime oNow;
    oNow.setCurrent();
    m_iLastHour = oNow.getHour();
    m_iLastYear = oNow.getYear();
    // A damaged archive is set aside and named now, so the catch-up below and the totals start on a sound one.
    m_oYearWrite.checkArchive(oNow.getYear());
    m_oYearWrite.insertForgottenDataTimed();
    InitHoureCounter();
    NCore::CDispatcher* poDispatcher = NCore::CDispatcher::getInstance();
    for (NCore::EDisEnum eOutput : s_aeOUTPUTS)
    {
        if (!poDispatcher->attach_writer(this, entry(eOutput, m_iIndex)))
        {
            qCritical() << "void NNOX::CNOxEngine::Init()" << "Attach Error";
            break;
        }
    }
}

void CNOxEngine::InitHoureCounter()
{
    m_oData.m_oOperTime.clear();
    m_oData.m_oFailTime.clear();
    m_oData.m_oTempFailTime.clear();
    m_oData.m_oDayAverage.clear();
    m_oData.m_u8AverageSeconds = 0;
    CNoxDateTime oNow;
    oNow.setCurrent();
    TYearRecord oYear;
    // Another panel's totals are never carried on as this engine's.
    const int iResult = CYearRead::getLastRecord(oNow.getYear(), uint8_t(m_iIndex), oYear, m_oDayWrite.serial());
    if (iResult == 0)
    {
        m_oData.m_oOperTime.m_u32Total = oYear.m_oOperTime.m_u32Total;
        m_oData.m_oFailTime.m_u32Total = oYear.m_oFailTime.m_u32Total;
        m_oData.m_oTempFailTime.m_u32Total = oYear.m_oTempFailTime.m_u32Total;
    }
    else
    {
        logWarning(tr("Can't find year file. Error=%1").arg(iResult));
        qWarning() << "InitHoureCounter" << "Can't find year file." << oNow << iResult;
    }
    TDayRecord oDay;
    if (CDayRead::getLastRecord(m_oDayWrite.getFilePath(oNow), oDay, m_oDayWrite.serial()))
    {
        m_oData.m_oOperTime.m_u32Total = oDay.m_oOperTime.m_u32Total;
        m_oData.m_oTempFailTime.m_u32Total = oDay.m_oTempFailTime.m_u32Total;
        oDay.m_oAverage.toAverage(m_oData.m_oDayAverage);
    }
    else
    {
        logWarning(tr("Can't find data file for today."));
        qWarning() << "InitHoureCounter" << "Can't find data file for today." << oNow;
    }
}

void CNOxEngine::log(const QString& a_oText, uint8_t a_u8Category)
{
    NNoxLog::log(m_iIndex, a_oText, a_u8Category);
}

void CNOxEngine::logAlarm(const QString& a_oText) { log(a_oText, NLogbook::eALARM); }
void CNOxEngine::logWarning(const QString& a_oText) { log(a_oText, NLogbook::eWARNING); }

void CNOxEngine::readInputs()
{
    TNoxEngineData& d = m_oData;
    if (isDemoMode())
        CNoxSimulation::simulate(m_iIndex, d, 1);
    else if (m_oConfig.m_i16Simulation < 1)
        readNoxInputs(m_iIndex, d);
    else
        CNoxSimulation::simulate(m_iIndex, d, m_oConfig.m_i16Simulation);
    if (m_oConfig.m_i32Mode == CNoxEngineConfig::eMode_LoadCANopen)
        d.m_dLoad = NCore::CDispatcher::readScaled(entry(NCore::NOX1_LOAD_IN, m_iIndex));
    else if (m_oConfig.m_i32Mode == CNoxEngineConfig::eMode_StartStop)
        d.m_bEnable = NCore::CDispatcher::readBool(entry(NCore::NOX1_ENABLE_IN, m_iIndex));
    d.m_oTime.setCurrent();
    if (d.m_u8NOxStatus == 2)
        d.m_dNOx = TNoxEngineData::m_dNaN;
    else if (std::isfinite(d.m_dNOx))
        d.m_dNOx = m_oNOxFilter.filter(d.m_dNOx);
    if (d.m_u8O2Status == 2)
        d.m_dO2 = TNoxEngineData::m_dNaN;
    else if (std::isfinite(d.m_dO2))
        d.m_dO2 = m_oO2Filter.filter(d.m_dO2);
    if (d.m_bNOxSensorPresent != m_bNOxSensorPresent)
    {
        m_bNOxSensorPresent = d.m_bNOxSensorPresent;
        if (!m_bNOxSensorPresent)
            logAlarm(tr("NOx sensor absent"));
    }
    if (d.m_bCanBoxPresent != m_bCanBoxPresent)
    {
        m_bCanBoxPresent = d.m_bCanBoxPresent;
        if (!m_bCanBoxPresent)
            logAlarm(tr("CAN-Box absent"));
    }
}

void CNOxEngine::dewPoint()
{
    TNoxEngineData& d = m_oData;
    const int iLayout = m_oConfig.m_i32TempSensorLayout;
    double dDew = TNoxEngineData::m_dNaN;
    double dWork = TNoxEngineData::m_dNaN;
    switch (iLayout)
    {
    case CNoxEngineConfig::eLayout_BeforeAfter: dDew = dWork = d.m_dT2; break;
    case CNoxEngineConfig::eLayout_OneAfter: dDew = dWork = d.m_dT1; break;
    case CNoxEngineConfig::eLayout_TwoAfter:
        dDew = std::isnan(d.m_dT1) ? d.m_dT2 : std::fmin(d.m_dT1, d.m_dT2);
        dWork = std::isnan(d.m_dT2) ? d.m_dT1 : std::fmin(d.m_dT1, d.m_dT2);
        break;
    default: break;
    }
    int iResult = 0;
    if (iLayout != CNoxEngineConfig::eLayout_NoCheck)
        iResult = d.m_oDewPoint.rising(dDew) ? 1 : 0;
    setEec3DewPoint(m_iIndex, isDemoMode() ? 0 : iResult);
    if (m_oConfig.m_i32WorkTempMode == CNoxEngineConfig::eWorkTemp_AndConnect
        && iLayout != CNoxEngineConfig::eLayout_NoCheck)
        d.m_oWorkTemp.rising(dWork);
    else
        d.m_oWorkTemp.reset();
}

void CNOxEngine::clearStandBy()
{
    TNoxEngineData& d = m_oData;
    d.m_bStandardOperation = false;
    d.m_bAverageCalculation = false;
    d.m_u8AverageSeconds = 0;
    d.m_oOperTime.m_u32Period = 0;
    d.m_dModeValue = TNoxEngineData::m_dNaN;
    d.m_dMg = TNoxEngineData::m_dNaN;
    d.m_oDayAverage.clear();
    d.m_oWarning.reset();
    d.m_oLimit.reset();
    for (TNoxHysteresis& oSup : d.m_aoTemp)
        oSup.reset();
    d.m_bTempFailure = false;
}

void CNOxEngine::StandardOperation()
{
    TNoxEngineData& d = m_oData;
    const bool bSensorReady = m_oSensorReady.update(d.m_oDewPoint.m_bState);
    const bool bSignalsValid = d.m_u8NOxStatus == 1 && d.m_u8O2Status == 1 && std::isfinite(d.m_dNOx);
    const bool bAndConnect = m_oConfig.m_i32WorkTempMode == CNoxEngineConfig::eWorkTemp_AndConnect;
    double dValue = 0;
    bool bCondition = false;
    switch (m_oConfig.m_i32Mode)
    {
    case CNoxEngineConfig::eMode_Temp1:
        dValue = d.m_dModeValue = d.m_dT1;
        bCondition = m_oModeSupervision.rising(dValue);
        break;
    case CNoxEngineConfig::eMode_MapNA:
        dValue = d.m_dModeValue = m_oModeScale.scaleCurrent(d.m_dCurrent1);
        bCondition = m_oModeSupervision.falling(dValue);
        break;
    case CNoxEngineConfig::eMode_MapTurbo:
    case CNoxEngineConfig::eMode_LoadBox:
        dValue = d.m_dModeValue = m_oModeScale.scaleCurrent(d.m_dCurrent1);
        bCondition = m_oModeSupervision.rising(dValue);
        break;
    case CNoxEngineConfig::eMode_LoadCANopen:
        dValue = d.m_dModeValue = m_oModeScale.scaleFraction(d.m_dLoad);
        bCondition = m_oModeSupervision.rising(dValue);
        break;
    default:
        bCondition = m_oEnable.update(d.m_bEnable);
        break;
    }
    if (std::isnan(dValue))
    {
        m_oModeSupervision.reset();
        d.m_bModeCondition = false;
        d.m_bStandardOperation = false;
        d.m_bAverageCalculation = false;
        d.m_bWorkTempUsed = bAndConnect && d.m_oWorkTemp.m_bState;
        return;
    }
    d.m_bModeCondition = bCondition;
    if (bAndConnect)
    {
        d.m_bWorkTempUsed = d.m_oWorkTemp.m_bState;
        d.m_bStandardOperation = bCondition && d.m_bWorkTempUsed;
    }
    else
    {
        d.m_bWorkTempUsed = false;
        d.m_bStandardOperation = bCondition;
    }
    d.m_bAverageCalculation = bSensorReady && d.m_bStandardOperation && bSignalsValid;
}

void CNOxEngine::Process(uint32_t s)
{
    TNoxEngineData& d = m_oData;
    if (d.m_bStandardOperation)
    {
        d.m_dMg = m_oCalculator.calculate(d.m_dNOx, d.m_dO2);
        if (d.m_bAverageCalculation)
            d.m_u8AverageSeconds = uint8_t(d.m_u8AverageSeconds + s);
        d.m_oOperTime.add(s);
        if (d.m_bAverageCalculation)
        {
            const double dAverage = d.m_oDayAverage.add(d.m_dMg);
            d.m_oLimit.rising(dAverage);
            d.m_oWarning.rising(dAverage);
        }
        static const char* const s_apcTEXTS[TNoxEngineData::eTempCount] = {
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Temperature 1 exceeded"),
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Temperature 1 undercut"),
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Temperature 2 exceeded"),
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Temperature 2 undercut"),
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Delta Temperature undercut"),
            QT_TRANSLATE_NOOP("NNOX::CNOxEngine", "Delta Temperature exceeded")};
        int iCount = 0;
        switch (m_oConfig.m_i32TempSensorLayout)
        {
        case CNoxEngineConfig::eLayout_OneAfter: iCount = 2; break;
        case CNoxEngineConfig::eLayout_TwoAfter: iCount = 4; break;
        case CNoxEngineConfig::eLayout_BeforeAfter: iCount = 6; break;
        default: iCount = 0; break;
        }
        bool bFailure = false;
        const double dDelta = d.m_dT2 - d.m_dT1;
        for (int i = 0; i < iCount; ++i)
        {
            TNoxHysteresis& oSup = d.m_aoTemp[i];
            switch (i)
            {
            case TNoxEngineData::eT1Over: oSup.rising(d.m_dT1); break;
            case TNoxEngineData::eT1Under: oSup.falling(d.m_dT1); break;
            case TNoxEngineData::eT2Over: oSup.rising(d.m_dT2); break;
            case TNoxEngineData::eT2Under: oSup.falling(d.m_dT2); break;
            case TNoxEngineData::eDeltaMin: oSup.falling(dDelta); break;
            default: oSup.rising(dDelta); break;
            }
            if (oSup.switchedOn())
                logAlarm(tr(s_apcTEXTS[i]));
            bFailure = bFailure || oSup.m_bState;
        }
        d.m_bTempFailure = bFailure;
        if (bFailure)
            d.m_oTempFailTime.add(s);
    }
    else
    {
        d.m_dMg = TNoxEngineData::m_dNaN;
        for (TNoxHysteresis& oSup : d.m_aoTemp)
            oSup.reset();
        d.m_bTempFailure = false;
    }
    CNoxDateTime oNow;
    oNow.setCurrent();
    const int iHour = oNow.getHour();
    if (iHour != m_iLastHour)
    {
        m_iLastHour = iHour;
        if (iHour == 0)
            dayTurn(oNow);
    }
}

void CNOxEngine::dayTurn(const CNoxDateTime& a_oNow)
{
    TNoxEngineData& d = m_oData;
    d.m_oDayAverage.clear();
    if (m_oConfig.m_i16Simulation > 0)
        logAlarm(tr("The simulation %1 is still running.").arg(m_oConfig.m_i16Simulation));
    if (isDemoMode())
        logAlarm(tr("The demo mode is still activated."));
    waitForDayTurn();
    m_bTurnNewYear = a_oNow.getYear() != m_iLastYear;
    if (m_bTurnNewYear)
    {
        // 31 December goes into the old year's archive below; the new year counts from 0.
        m_iLastYear = a_oNow.getYear();
        d.m_oOperTime.clear();
        d.m_oFailTime.clear();
        d.m_oTempFailTime.clear();
    }
    d.m_oOperTime.m_u32Period = 0;
    d.m_oFailTime.m_u32Period = 0;
    d.m_oTempFailTime.m_u32Period = 0;
    m_au32TurnStart[0] = d.m_oOperTime.m_u32Total;
    m_au32TurnStart[1] = d.m_oFailTime.m_u32Total;
    m_au32TurnStart[2] = d.m_oTempFailTime.m_u32Total;
    m_oTurnDay = a_oNow;
    startCompression();
}

void CNOxEngine::startCompression()
{
    // Reading a whole day file and taking the write lock an export may hold for long: not on the GUI thread.
    const CNoxDateTime oToday = m_oTurnDay;
    m_oTurnTotals = TYearTotals();
    m_bTurnCompressed = false;
    m_bTurnRetry = false;
    m_iRetryMs = 0;
    m_poDayTurn.reset(QThread::create([this, oToday]() {
        // Yesterday's queued records belong in its file before the file is archived.
        m_oDayWrite.flush();
        m_bTurnCompressed = m_oYearWrite.compressYesterday(oToday, m_oTurnTotals);
        m_bTurnRetry = m_oYearWrite.hasFailedAppend();
    }));
    m_poDayTurn->start(QThread::LowPriority);
}

void CNOxEngine::finishDayTurn()
{
    if (!m_poDayTurn || !m_poDayTurn->isFinished())
        return;
    m_poDayTurn->wait();
    m_poDayTurn.reset();
    if (m_bTurnNewYear || !m_bTurnCompressed)
        return;
    // The archive's totals as of midnight, plus what has been counted since the turn.
    TNoxEngineData& d = m_oData;
    d.m_oOperTime.m_u32Total += m_oTurnTotals.m_u32OperTotal - m_au32TurnStart[0];
    d.m_oFailTime.m_u32Total += m_oTurnTotals.m_u32FailTotal - m_au32TurnStart[1];
    d.m_oTempFailTime.m_u32Total += m_oTurnTotals.m_u32TempFailTotal - m_au32TurnStart[2];
    qInfo() << "Process" << "DayTurn->" << d.m_oOperTime << d.m_oFailTime << d.m_oTempFailTime;
}

void CNOxEngine::waitForDayTurn()
{
    if (m_poDayTurn)
        m_poDayTurn->wait();
    finishDayTurn();
}

void CNOxEngine::writeOutputs()
{
    const TNoxEngineData& d = m_oData;
    NCore::CDispatcher* poDispatcher = NCore::CDispatcher::getInstance();
    const double dMax = m_oConfig.m_fScaleNoxOutMax;
    const double dMin = m_oConfig.m_fScaleNoxOutMin;
    poDispatcher->writeScaled(this, entry(NCore::NOX1_ACTUAL_OUT, m_iIndex), d.m_dMg, dMax, dMin);
    poDispatcher->writeScaled(this, entry(NCore::NOX1_AVERAGE_OUT, m_iIndex), d.m_oDayAverage.getAverage(), dMax,
                              dMin);
    poDispatcher->writeDigital(this, entry(NCore::NOX1_OPERATING, m_iIndex), d.m_bStandardOperation);
    poDispatcher->writeDigital(this, entry(NCore::NOX1_TREND_FAIL, m_iIndex), d.m_oLimit.m_bState);
    if (NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
            NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance())
    {
        if (d.m_oLimit.m_bState)
            poOutputs->setError(this);
        else
            poOutputs->resetError(this);
        if (d.m_oWarning.m_bState)
            poOutputs->setWarning(this);
        else
            poOutputs->resetWarning(this);
    }
    poDispatcher->writeDigital(this, entry(NCore::NOX1_TEMP_FAIL, m_iIndex), d.m_bTempFailure);
    poDispatcher->write(this, NCore::EDisEnum(entry(NCore::NOX1_OPER_HOURE, m_iIndex)), d.m_oOperTime.m_u32Period);
    poDispatcher->write(this, NCore::EDisEnum(entry(NCore::NOX1_FAIL_HOURE, m_iIndex)), d.m_oFailTime.m_u32Period);
    poDispatcher->write(this, NCore::EDisEnum(entry(NCore::NOX1_TEMP_HOURE, m_iIndex)),
                        d.m_oTempFailTime.m_u32Period);
}

void CNOxEngine::tick(int a_iMs)
{
    finishDayTurn();
    // A day the archive could not take (a full or failing card) is tried again each minute, and before any
    // later day, so it is never refused for good.
    if (m_bTurnRetry && !m_poDayTurn)
    {
        m_iRetryMs += qMax(0, a_iMs);
        if (m_iRetryMs >= m_iRETRY_MS)
            startCompression();
    }
    if (m_oConfig.m_i32Mode == CNoxEngineConfig::eMode_Off)
        return;
    readInputs();
    dewPoint();
    if (m_oConfig.m_i32Mode == CNoxEngineConfig::eMode_StandBy)
        clearStandBy();
    else
    {
        StandardOperation();
        // A clock set backwards counts as no time.
        const uint32_t u32Seconds = a_iMs > 0 ? uint32_t((int64_t(a_iMs) + 500) / 1000) : 0;
        Process(u32Seconds);
    }
    writeOutputs();
    if (m_iTickCounter == 0)
    {
        m_oDayWrite.addRecord(m_oData);
        m_oTrend.append(m_oData);
        if (m_oTrend.size() > m_iTREND_SIZE)
            m_oTrend.removeFirst();
        m_oData.m_u8AverageSeconds = 0;
        m_oData.m_oOperTime.m_u32Period = 0;
        m_oData.m_oFailTime.m_u32Period = 0;
        m_oData.m_oTempFailTime.m_u32Period = 0;
        if (m_iRecordCounter == 0)
            m_oDayWrite.startWriting();
        m_iRecordCounter = (m_iRecordCounter + 1) % m_iFLUSH_PERIOD;
    }
    m_iTickCounter = (m_iTickCounter + 1) % m_iRECORD_PERIOD;
}

} // namespace NNOX
