#pragma once

#include <cstdint>

class QDebug;

// Small per-tick value types of the NOx evaluation. NaN marks an invalid value throughout.

// NOx in mg/Nm3 normalised to 5 % O2 from a wet sensor reading in ppm and % O2.
struct TNoxCalculator
{
    double m_dConversion = 2.053;
    double m_dK = 1.0;
    double m_dKNO2 = 0.8;

    void setFactors(double a_dK, double a_dKNO2)
    {
        m_dK = a_dK;
        m_dKNO2 = a_dKNO2;
    }
    double calculate(double a_dPpm, double a_dO2) const;
};

namespace NNOX {

struct TNoxAverage
{
    double m_dSum = 0.0;
    uint32_t m_u32Count = 0;

    // Non-finite values are skipped; returns the average after the step.
    double add(double a_dValue);
    double getAverage() const;
    void clear()
    {
        m_dSum = 0.0;
        m_u32Count = 0;
    }
};

} // namespace NNOX

// Threshold supervision with hysteresis: a switch needs delay + 1 consecutive updates beyond the threshold.
struct TNoxHysteresis
{
    double m_dUpper = 100.0;
    double m_dLower = 1.0;
    uint32_t m_u32Delay = 0;
    uint32_t m_u32Counter = 0;
    bool m_bState = false;
    bool m_bSwitched = false;

    void set(double a_dUpper, double a_dLower, uint32_t a_u32Delay)
    {
        m_dUpper = a_dUpper;
        m_dLower = a_dLower;
        m_u32Delay = a_u32Delay;
    }
    // On above the upper threshold, off below the lower one.
    bool rising(double a_dValue);
    // On below the lower threshold, off above the upper one.
    bool falling(double a_dValue);
    void reset()
    {
        m_u32Counter = 0;
        m_bState = false;
        m_bSwitched = false;
    }
    // True only in the update in which the state went on.
    bool switchedOn() const { return m_bSwitched && m_bState; }

private:
    bool count(bool a_bBeyond);
};

struct TNoxDebounce
{
    uint32_t m_u32Rise = 2;
    uint32_t m_u32Fall = 2;
    uint32_t m_u32Counter = 2;
    bool m_bState = false;

    void setDelays(uint32_t a_u32Rise, uint32_t a_u32Fall);
    bool update(bool a_bInput);
};

struct TNoxScale
{
    double m_dMin = 0.0;
    double m_dMax = 3000.0;

    void setRange(double a_dMin, double a_dMax)
    {
        m_dMin = a_dMin;
        m_dMax = a_dMax;
    }
    // 4-20 mA input, valid strictly between 3.6 and 21.5 mA.
    double scaleCurrent(double a_dMilliAmpere) const;
    // 0..1 input, valid strictly between -0.025 and 1.09375.
    double scaleFraction(double a_dFraction) const;
};

QDebug operator<<(QDebug a_oDebug, const NNOX::TNoxAverage& a_oAverage);
QDebug operator<<(QDebug a_oDebug, const TNoxDebounce& a_oDebounce);
QDebug operator<<(QDebug a_oDebug, const TNoxHysteresis& a_oHysteresis);
