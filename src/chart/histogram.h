#pragma once

#include <qwt_plot_histogram.h>
#include <qwt_scale_draw.h>

#include <QColor>
#include <QMap>
#include <QString>

namespace NChart {

// n bars drawn as raised coloured columns; bar i spans [i, i + 1) on the x axis.
class CHistogram : public QwtPlotHistogram
{
public:
    // An x-axis scale draw that writes a category name under a bar (at the key exactly equal to the scale value)
    // instead of a number, and draws no tick marks.
    class CCategoryScaleDraw : public QwtScaleDraw
    {
    public:
        // Takes ownership of the label map.
        explicit CCategoryScaleDraw(QMap<double, QString>* a_poLabels);
        ~CCategoryScaleDraw() override;
        QwtText label(double a_f64Value) const override;
        // Room for the names' whole text line: the scale draws labels in their tight box, so the parts of a
        // name below the baseline ("Cyl", "Tag") would hang out of the axis.
        double extent(const QFont& a_roFont) const override;

    private:
        QMap<double, QString>* m_poLabels;
    };

    CHistogram(const QString& a_oTitle, const QColor& a_oColor);

    void setValues(unsigned a_uCount, const double* a_pf64Values);
};

} // namespace NChart
