#include "timescaleengine.h"

#include <qwt_scale_div.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace NChart {

namespace {
constexpr double g_f64SECOND = 1000.0;
constexpr double g_f64MINUTE = 60.0 * g_f64SECOND;
constexpr double g_f64HOUR = 60.0 * g_f64MINUTE;
constexpr double g_f64DAY = 24.0 * g_f64HOUR;

// Steps that read well on a clock; minor ticks may go below a second, labels never do.
const double g_af64STEPS[] = {
    100.0, 200.0, 500.0,
    g_f64SECOND, 2 * g_f64SECOND, 5 * g_f64SECOND, 10 * g_f64SECOND, 15 * g_f64SECOND, 20 * g_f64SECOND,
    30 * g_f64SECOND,
    g_f64MINUTE, 2 * g_f64MINUTE, 5 * g_f64MINUTE, 10 * g_f64MINUTE, 15 * g_f64MINUTE, 20 * g_f64MINUTE,
    30 * g_f64MINUTE,
    g_f64HOUR, 2 * g_f64HOUR, 3 * g_f64HOUR, 6 * g_f64HOUR, 12 * g_f64HOUR,
    g_f64DAY, 2 * g_f64DAY, 5 * g_f64DAY, 10 * g_f64DAY, 20 * g_f64DAY, 50 * g_f64DAY, 100 * g_f64DAY,
    200 * g_f64DAY, 500 * g_f64DAY,
};

// The first value at or above a_f64From that lies on a whole a_f64Step of the clock.
double firstOnClock(double a_f64From, double a_f64Step, double a_f64Origin)
{
    return std::ceil((a_f64Origin + a_f64From) / a_f64Step) * a_f64Step - a_f64Origin;
}
} // namespace

CTimeScaleEngine::CTimeScaleEngine(double a_f64Origin) : m_f64Origin(a_f64Origin) {}

double CTimeScaleEngine::majorStep(double a_f64Width, int a_iMaxSteps, double a_f64StepSize)
{
    const double f64Width = std::fabs(a_f64Width);
    const int iMaxSteps = std::max(a_iMaxSteps, 1);
    for (const double f64Step : g_af64STEPS) {
        if (f64Step < g_f64SECOND || f64Step < a_f64StepSize)
            continue;
        if (f64Width / f64Step <= iMaxSteps)
            return f64Step;
    }
    // Longer than the table: whole multiples of its last step.
    const double f64Last = g_af64STEPS[std::size(g_af64STEPS) - 1];
    return std::max(f64Last * std::ceil(f64Width / iMaxSteps / f64Last), a_f64StepSize);
}

QwtScaleDiv CTimeScaleEngine::divideScale(double a_f64X1, double a_f64X2, int a_iMaxMajorSteps, int a_iMaxMinorSteps,
                                          double a_f64StepSize) const
{
    const double f64Low = std::min(a_f64X1, a_f64X2);
    const double f64High = std::max(a_f64X1, a_f64X2);
    if (!std::isfinite(f64Low) || !std::isfinite(f64High))
        return QwtScaleDiv(a_f64X1, a_f64X2);

    const double f64Major = majorStep(f64High - f64Low, a_iMaxMajorSteps, std::fabs(a_f64StepSize));
    QList<double> aoTicks[QwtScaleDiv::NTickTypes];
    // The counts bound the loops where a step no longer moves a value of that size (an axis zoomed out without end).
    double f64Tick = firstOnClock(f64Low, f64Major, m_f64Origin);
    for (int i = 0; f64Tick <= f64High && i <= a_iMaxMajorSteps + 1; ++i, f64Tick += f64Major)
        aoTicks[QwtScaleDiv::MajorTick].append(f64Tick);

    // Minor ticks: the finest clock step that divides the major step into at most the allowed parts.
    double f64Minor = 0.0;
    for (const double f64Step : g_af64STEPS) {
        if (f64Step >= f64Major)
            break;
        const double f64Parts = f64Major / f64Step;
        if (f64Parts == std::floor(f64Parts) && f64Parts <= a_iMaxMinorSteps) {
            f64Minor = f64Step;
            break;
        }
    }
    if (f64Minor > 0.0) {
        const int iMaxMinor = (a_iMaxMajorSteps + 2) * a_iMaxMinorSteps;
        f64Tick = firstOnClock(f64Low, f64Minor, m_f64Origin);
        for (int i = 0; f64Tick <= f64High && i <= iMaxMinor; ++i, f64Tick += f64Minor) {
            double f64Phase = std::fmod(m_f64Origin + f64Tick, f64Major);
            if (f64Phase < 0.0)
                f64Phase += f64Major;
            if (std::fabs(f64Phase) > 0.5 && std::fabs(f64Phase - f64Major) > 0.5)
                aoTicks[QwtScaleDiv::MinorTick].append(f64Tick);
        }
    }

    QwtScaleDiv oDiv(f64Low, f64High, aoTicks);
    if (a_f64X1 > a_f64X2)
        oDiv.invert();
    return oDiv;
}

} // namespace NChart
