#pragma once

#include <qwt_scale_engine.h>

namespace NChart {

// Divides a time axis (scale values in ms) into steps of whole clock units (1 s, 2 s, 5 s ... 1 h, 2 h ... days),
// so that no two major ticks carry the same label at the labels' resolution of one second, and places the ticks on
// whole units of the clock shown, not of the scale value.
class CTimeScaleEngine : public QwtLinearScaleEngine
{
public:
    // a_f64Origin: the clock time in ms (of the day, or since any whole day) that scale value 0 stands for.
    explicit CTimeScaleEngine(double a_f64Origin);

    QwtScaleDiv divideScale(double a_f64X1, double a_f64X2, int a_iMaxMajorSteps, int a_iMaxMinorSteps,
                            double a_f64StepSize = 0.0) const override;

    // The major step for a span of a_f64Width ms with at most a_iMaxSteps steps (at least a_f64StepSize).
    static double majorStep(double a_f64Width, int a_iMaxSteps, double a_f64StepSize = 0.0);

private:
    double m_f64Origin;
};

} // namespace NChart
