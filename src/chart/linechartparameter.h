#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace NChart {

// Set-up of a scrolling line chart, filled by the page before it builds the chart.
class CLineChartParameter
{
public:
    quint8 m_u8CurveCount = 0;
    bool m_bLegend = false;
    bool m_bShowAll = false;
    QString m_oDefaultName;
    QVector<QString> m_oNames;
    QVector<bool> m_oVisible;
    bool m_bAutoScale = false;
    double m_f64YMin = 0.0;
    double m_f64YMax = 100.0;
    double m_f64Spare = 0.0;  // kept for the pages that set it; the chart does not read it
    int m_iTimeWindow = 120000;
    int m_iRefreshInterval = 1000;
};

} // namespace NChart
