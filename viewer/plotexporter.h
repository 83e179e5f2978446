#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

class QwtPlot;

namespace NViewer {

// Renders a plot into a document file: an image format Qt can write, "pdf" or "ps". The file is written beside
// its target and renamed over it only when complete, so the result says whether it is really there.
class CPlotExporter
{
public:
    static bool renderDocument(QwtPlot* a_poPlot, const QString& a_oFileName, const QByteArray& a_oFormat,
                               const QSizeF& a_oSizeMM, int a_iResolution);

private:
    static bool writePostScript(QwtPlot* a_poPlot, const QString& a_oFileName, const QSizeF& a_oSizeMM,
                                int a_iResolution);
};

} // namespace NViewer
