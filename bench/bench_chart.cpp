// Cost of the charts' hot paths at the panel's 800 x 480: one live sample on a scrolling chart with 24 curves
// and its redraw, and a zoom step on a line chart holding 48 hours of 1 Hz data on 24 curves.
#include "chart/dynamiclinechart.h"
#include "chart/linechart.h"
#include "chart/scalablepointarray.h"

#include "platform/clock.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace NChart;

namespace {

constexpr int g_iCurves = 24;

// Counts the canvas's paint events, so a figure is known to include a redraw.
class CPaintCounter : public QObject
{
public:
    int m_iPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Paint)
            ++m_iPaints;
        return false;
    }
};

void BM_DynamicChart_AddValuesAndRedraw(benchmark::State& a_rState)
{
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 5, 4), QTime(14, 0, 0)));
    NPlatform::setCurrentClock(&oClock);

    CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = g_iCurves;
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = true;
    oParameter.m_oDefaultName = QStringLiteral("Cyl");
    oParameter.m_iTimeWindow = 120000;
    CDynamicLineChart oChart(nullptr, oParameter, true);
    oChart.refreshTimer().stop();  // the benchmark drives the ticks
    oChart.resize(800, 480);
    oChart.show();
    CPaintCounter oCounter;
    oChart.canvas()->installEventFilter(&oCounter);

    double af64Values[g_iCurves];
    const QTime oStart(14, 0, 0);
    int iSecond = 0;
    auto sample = [&]() {
        for (int c = 0; c < g_iCurves; ++c)
            af64Values[c] = 50 + 2 * c + 20 * std::sin((iSecond + 7 * c) / 20.0);
        oChart.addValues(af64Values, oStart.addSecs(iSecond), g_iCurves);
        oClock.setDateTime(QDateTime(QDate(2026, 5, 4), oStart.addSecs(iSecond)));
        ++iSecond;
    };
    // Fill the window first: steady state holds 121 s of samples per curve.
    for (int i = 0; i < 130; ++i)
        sample();
    oChart.onTimeout();
    QApplication::processEvents();
    oCounter.m_iPaints = 0;

    for (auto _ : a_rState) {
        sample();
        oChart.onTimeout();
        QApplication::processEvents();  // delivers the update: the canvas paints here
    }
    a_rState.counters["paints/iter"] = double(oCounter.m_iPaints) / double(a_rState.iterations());
    a_rState.counters["samples/curve"] = oChart.curveData(0).m_oTime.size();
    NPlatform::setCurrentClock(nullptr);
}
BENCHMARK(BM_DynamicChart_AddValuesAndRedraw)->Unit(benchmark::kMillisecond);

// addValues alone (what a page's slot costs per device report, drawing aside).
void BM_DynamicChart_AddValuesOnly(benchmark::State& a_rState)
{
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 5, 4), QTime(14, 0, 0)));
    NPlatform::setCurrentClock(&oClock);
    CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = g_iCurves;
    CDynamicLineChart oChart(nullptr, oParameter, false);
    oChart.refreshTimer().stop();
    double af64Values[g_iCurves];
    int iMs = 0;
    for (auto _ : a_rState) {
        for (int c = 0; c < g_iCurves; ++c)
            af64Values[c] = 50 + 20 * std::sin((iMs / 1000 + 7 * c) / 20.0);
        oChart.addValues(af64Values, QTime(14, 0, 0).addMSecs(iMs % 3600000), g_iCurves);
        iMs += 1000;
    }
    NPlatform::setCurrentClock(nullptr);
}
BENCHMARK(BM_DynamicChart_AddValuesOnly)->Unit(benchmark::kMicrosecond);

struct TLongChart
{
    std::unique_ptr<CLineChart> m_poChart;
    std::unique_ptr<CPaintCounter> m_poCounter;
};

TLongChart g_oLongChart;  // released before the application object

// 48 hours of 1 Hz samples on 24 curves, shown at 800 x 480.
TLongChart& longChart()
{
    TLongChart& s_oChart = g_oLongChart;
    if (!s_oChart.m_poChart) {
        const int iCount = 48 * 3600;
        QVector<double> oX(iCount);
        for (int i = 0; i < iCount; ++i)
            oX[i] = i * 1000.0;
        s_oChart.m_poChart.reset(new CLineChart(nullptr, true, 0, 100));
        for (int c = 0; c < g_iCurves; ++c) {
            QVector<double> oY(iCount);
            for (int i = 0; i < iCount; ++i)
                oY[i] = 30 + 2 * c + 15 * std::sin(i / (900.0 + 40 * c)) + 3 * std::sin(i * 0.37 + c);
            s_oChart.m_poChart->addCurve(QDateTime(QDate(2026, 5, 2), QTime(8, 0)).toMSecsSinceEpoch(), oX, oY,
                                         QStringLiteral("Cyl %1").arg(c + 1), CLineChart::getPen(quint8(c), false));
        }
        s_oChart.m_poChart->resize(800, 480);
        s_oChart.m_poChart->show();
        s_oChart.m_poCounter.reset(new CPaintCounter());
        s_oChart.m_poChart->canvas()->installEventFilter(s_oChart.m_poCounter.get());
        QApplication::processEvents();
    }
    return s_oChart;
}

int servedLevel(CLineChart& a_oChart)
{
    return static_cast<const CScalablePointArray*>(a_oChart.curves().first()->data())->level();
}

// Building the chart: 24 x 172800 points with their three thinned sets.
void BM_LineChart48h_Build(benchmark::State& a_rState)
{
    const int iCount = 48 * 3600;
    QVector<double> oX(iCount), oY(iCount);
    for (int i = 0; i < iCount; ++i) {
        oX[i] = i * 1000.0;
        oY[i] = 30 + 15 * std::sin(i / 900.0) + 3 * std::sin(i * 0.37);
    }
    for (auto _ : a_rState) {
        CLineChart oChart(nullptr, true, 0, 100);
        for (int c = 0; c < g_iCurves; ++c)
            oChart.addCurve(0, oX, oY, QStringLiteral("Cyl"), CLineChart::getPen(quint8(c), false));
    }
}
BENCHMARK(BM_LineChart48h_Build)->Unit(benchmark::kMillisecond)->Iterations(2);

// One zoom step from the full view (level 3) to 24 h (level 2) and back, each with its redraw.
void BM_LineChart48h_ZoomFull(benchmark::State& a_rState)
{
    TLongChart& rChart = longChart();
    rChart.m_poChart->zoomToDefault();
    QApplication::processEvents();
    rChart.m_poCounter->m_iPaints = 0;
    bool bIn = true;
    for (auto _ : a_rState) {
        if (bIn)
            rChart.m_poChart->zoomIn();
        else
            rChart.m_poChart->zoomToDefault();
        bIn = !bIn;
        QApplication::processEvents();
    }
    a_rState.counters["paints/iter"] = double(rChart.m_poCounter->m_iPaints) / double(a_rState.iterations());
}
BENCHMARK(BM_LineChart48h_ZoomFull)->Unit(benchmark::kMillisecond);

// A zoom step at a given depth: the view halves and doubles around the same centre between two levels.
void BM_LineChart48h_ZoomDeep(benchmark::State& a_rState)
{
    TLongChart& rChart = longChart();
    rChart.m_poChart->zoomToDefault();
    for (int i = 0; i < a_rState.range(0); ++i)
        rChart.m_poChart->zoomIn();
    QApplication::processEvents();
    const int iLevelIn = servedLevel(*rChart.m_poChart);
    rChart.m_poChart->zoomOut();
    QApplication::processEvents();
    const int iLevelOut = servedLevel(*rChart.m_poChart);
    rChart.m_poChart->zoomIn();
    rChart.m_poCounter->m_iPaints = 0;
    bool bIn = false;
    for (auto _ : a_rState) {
        if (bIn)
            rChart.m_poChart->zoomIn();
        else
            rChart.m_poChart->zoomOut();
        bIn = !bIn;
        QApplication::processEvents();
    }
    a_rState.counters["level_in"] = iLevelIn;
    a_rState.counters["level_out"] = iLevelOut;
    a_rState.counters["paints/iter"] = double(rChart.m_poCounter->m_iPaints) / double(a_rState.iterations());
}
// 6 steps in: 45 min shown (level 1, zoomed out 2 h 15 min: level 2); 12 steps: 42 s (level 0, out 127 s: level 1).
BENCHMARK(BM_LineChart48h_ZoomDeep)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_oLongChart.m_poCounter.reset();
    g_oLongChart.m_poChart.reset();
    return 0;
}
