#pragma once

#include "noxdayfile.h"
#include "noxenginedata.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include <QDir>
#include <QVector>

#include <cmath>
#include <functional>

// Day files of the NOx monitor on the SD card stand-in, written by the monitor's own day writer.
namespace NNoxDayFixture {

inline NNOX::TNoxEngineData record(const NNOX::CNoxDateTime& a_oTime, double a_dMg)
{
    NNOX::TNoxEngineData d;
    d.m_oTime = a_oTime;
    d.m_dT1 = 420;
    d.m_dT2 = 395;
    d.m_dCurrent1 = 12;
    d.m_dCurrent2 = 9;
    d.m_dNOx = a_dMg / 2.05;
    d.m_dO2 = 8.5;
    d.m_dLoad = 80;
    d.m_dMg = a_dMg;
    d.m_bStandardOperation = true;
    d.m_oDayAverage.m_dSum = a_dMg * 10;
    d.m_oDayAverage.m_u32Count = 10;
    return d;
}

// Writes records at the given seconds after a_oDay (00:00 of the day) into the engine's day file of a panel with
// the board serial a_u32Serial; a_oMake shapes each record from its time and its number.
inline void writeDay(int a_iEngine, const NNOX::CNoxDateTime& a_oDay, const QVector<int>& a_oSeconds,
                     const std::function<NNOX::TNoxEngineData(const NNOX::CNoxDateTime&, int)>& a_oMake,
                     uint32_t a_u32Serial = 77)
{
    QDir().mkpath(NNOX::CYearWrite::baseDir());
    NNOX::CDayWrite oWriter(uint8_t(a_iEngine), a_u32Serial, NNOX::CYearWrite::baseDir());
    for (int i = 0; i < a_oSeconds.size(); ++i) {
        NNOX::CNoxDateTime oTime = a_oDay;
        oTime += a_oSeconds.at(i);
        oWriter.addRecord(a_oMake(oTime, i));
    }
    oWriter.flush();
}

// Seconds a_iFrom, a_iFrom + 10, ... below a_iTo.
inline QVector<int> every10s(int a_iFrom, int a_iTo)
{
    QVector<int> oSeconds;
    for (int s = a_iFrom; s < a_iTo; s += 10)
        oSeconds << s;
    return oSeconds;
}

} // namespace NNoxDayFixture
