/*
 * Works out the normalised NOx value and supplies the averaging, threshold, debounce and input
 * scaling steps around it. Unusable readings become NaN, which the average skips and the
 * hysteresis counts as not beyond a threshold. Hysteresis and debounce keep state between calls,
 * so their delays are counted in updates, not in time.
 */
#include "noxcalc.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {
constexpr double s_dNaN = std::numeric_limits<double>::quiet_NaN();
}

double TNoxCalculator::calculate(double a_dPpm, double a_dO2) const
{
    const double dWetToDry = 1.0 / (1.0 - (0.1966 - 0.8953 * a_dO2 / 100.0));
    const double dO2Dry = a_dO2 * dWetToDry;
    // Keeps the divisor below at 1 or more. With 10 % O2, 100 ppm and the default factors, dry O2
    // is about 11.2 and the result about 469.
    if (dO2Dry > 20.0)
        return s_dNaN;
    const double dNOxDry = dWetToDry * (m_dK * a_dPpm / m_dKNO2 + (1.0 - m_dK) * a_dPpm);
    return 16.0 / (21.0 - dO2Dry) * dNOxDry * m_dConversion;
}

namespace NNOX {

double TNoxAverage::add(double a_dValue)
{
    if (std::isfinite(a_dValue))
    {
        m_dSum += a_dValue;
        ++m_u32Count;
    }
    return getAverage();
}

double TNoxAverage::getAverage() const
{
    return m_u32Count == 0 ? s_dNaN : m_dSum / m_u32Count;
}

} // namespace NNOX

bool TNoxHysteresis::count(bool a_bBeyond)
{
    // One update that is not beyond restarts the delay; NaN ends here too, since it fails both
    // comparisons.
    if (!a_bBeyond)
    {
        m_u32Counter = 0;
        return m_bState;
    }
    if (++m_u32Counter > m_u32Delay)
    {
        m_u32Counter = 0;
        m_bState = !m_bState;
        m_bSwitched = true;
    }
    return m_bState;
}

bool TNoxHysteresis::rising(double a_dValue)
{
    m_bSwitched = false;
    return count(m_bState ? a_dValue < m_dLower : a_dValue > m_dUpper);
}

bool TNoxHysteresis::falling(double a_dValue)
{
    m_bSwitched = false;
    return count(m_bState ? a_dValue > m_dUpper : a_dValue < m_dLower);
}

void TNoxDebounce::setDelays(uint32_t a_u32Rise, uint32_t a_u32Fall)
{
    m_u32Rise = a_u32Rise == 0 ? 1 : a_u32Rise;
    // A zero fall delay takes the rise delay after its correction, so 0 and 0 give 1 and 1.
    m_u32Fall = a_u32Fall == 0 ? m_u32Rise : a_u32Fall;
}

bool TNoxDebounce::update(bool a_bInput)
{
    if (a_bInput == m_bState)
    {
        m_u32Counter = m_bState ? m_u32Fall : m_u32Rise;
        return m_bState;
    }
    // With a delay of 2, two differing inputs count down and the third flips the state.
    if (m_u32Counter > 0)
    {
        --m_u32Counter;
        return m_bState;
    }
    m_bState = a_bInput;
    m_u32Counter = m_bState ? m_u32Fall : m_u32Rise;
    return m_bState;
}

double TNoxScale::scaleCurrent(double a_dMilliAmpere) const
{
    // Negated so that NaN is refused as well.
    if (!(a_dMilliAmpere > 3.6 && a_dMilliAmpere < 21.5))
        return s_dNaN;
    // Not clamped: the default range gives 1500 for 12 mA and -37.5 for 3.8 mA.
    return m_dMin + (m_dMax - m_dMin) * (a_dMilliAmpere - 4.0) * 0.0625;
}

double TNoxScale::scaleFraction(double a_dFraction) const
{
    if (!(a_dFraction > -0.025 && a_dFraction < 1.09375))
        return s_dNaN;
    return m_dMin + (m_dMax - m_dMin) * a_dFraction;
}

QDebug operator<<(QDebug a_oDebug, const NNOX::TNoxAverage& a_oAverage)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << a_oAverage.m_dSum << "/" << a_oAverage.m_u32Count << "]";
    return a_oDebug;
}

QDebug operator<<(QDebug a_oDebug, const TNoxDebounce& a_oDebounce)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << a_oDebounce.m_u32Counter << "/" << a_oDebounce.m_u32Rise << "]";
    return a_oDebug;
}

QDebug operator<<(QDebug a_oDebug, const TNoxHysteresis& a_oHysteresis)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << (a_oHysteresis.m_bSwitched ? "true" : "false") << "-"
                       << (a_oHysteresis.m_bState ? "true" : "false") << "]";
    return a_oDebug;
}
