#pragma once

#include "chart/linechart_2.h"
#include "common/basepage.h"

#include <qwt_scale_draw.h>

#include <QList>
#include <QPoint>
#include <QVariant>

namespace NNOX {

// Time-of-day labels "h:mm" for a scale in seconds since midnight.
class CTimeScaleDraw : public QwtScaleDraw
{
public:
    QwtText label(double a_f64Value) const override;
};

// One recorded day of an engine (today or one of the seven before) from its day file on the SD card, one group
// of curves at a time; missing records leave gaps in the lines.
class CNOxHistory : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static constexpr int m_iOLDEST_DAY = -7;
    // Day records come every 10 s; one in six gives a point a minute.
    static constexpr int m_iSTEP = 6;
    // Taken points further apart than this get a gap between them.
    static constexpr int m_iGAP_S = 110;

    static const QList<NChart::CCurveInfo> m_CurveInfo_1;
    static const QList<NChart::CCurveInfo> m_CurveInfo_2;
    static const QList<NChart::CCurveInfo> m_CurveInfo_3;
    static const QList<NChart::CCurveInfo> m_CurveInfo_5;

    CNOxHistory(int a_iEngine, QWidget* a_poParent);
    ~CNOxHistory() override;

    // Fills the current curves from the day file, every a_iStep-th record attempt.
    void ReadAndSetData(const QString& a_oFile, int a_iStep);

    int dayOffset() const { return m_iDayOffset; }
    int group() const { return m_iGroup; }
    NChart::CLineChart_2* chart() { return &m_oChart; }

public slots:
    void onPrevious();
    void onNext();
    void onLegendChecked(const QVariant& var, bool checked);
    void onClicked(QPoint point);
    void onGroup(int group);

private:
    void redraw(int a_iGroup);
    static const QList<NChart::CCurveInfo>& curvesOf(int a_iGroup);

    int m_iEngine;
    int m_iDayOffset = 0;
    int m_iGroup = 0;
    NChart::CLineChart_2 m_oChart;
};

} // namespace NNOX
