/*
 * Writes a Qwt plot to a file at a physical size in millimetres and a resolution in dots per inch.
 * renderDocument checks its arguments and picks one of three paths by format name: PostScript, PDF
 * or an image format of QImageWriter. PostScript and the image formats share one raster rendering,
 * while PDF is painted straight onto the page. Each path writes through a QSaveFile, so the target
 * is replaced only by a successful commit, and a failure before that leaves an existing file as it
 * was.
 */
#include "plotexporter.h"

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <QDebug>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace NViewer {

namespace {

constexpr double g_f64MM_PER_INCH = 25.4;

// Millimetres become pixels by way of inches: 254 mm at 100 dpi gives 1000 pixels.
QImage renderImage(QwtPlot* a_poPlot, const QSizeF& a_oSizeMM, int a_iResolution)
{
    const QSizeF oSize = a_oSizeMM / g_f64MM_PER_INCH * a_iResolution;
    const QRect oRect = QRectF(QPointF(0, 0), oSize).toRect();
    QImage oImage(oRect.size(), QImage::Format_ARGB32);
    // QImage keeps its density per metre, so 300 dpi is stored as 11811; this lets a saved picture
    // keep its physical size.
    const int iDotsPerMeter = qRound(a_iResolution / g_f64MM_PER_INCH * 1000.0);
    oImage.setDotsPerMeterX(iDotsPerMeter);
    oImage.setDotsPerMeterY(iDotsPerMeter);
    // A new QImage holds uninitialised memory, so it needs a background before anything is
    // painted.
    oImage.fill(QColor(Qt::white).rgb());
    QPainter oPainter(&oImage);
    QwtPlotRenderer().render(a_poPlot, &oPainter, oRect);
    oPainter.end();
    return oImage;
}

// ASCII85 as PostScript's ASCII85Decode filter reads it, ending in "~>".
QByteArray ascii85(const QByteArray& a_oData)
{
    QByteArray oOut;
    oOut.reserve(a_oData.size() * 5 / 4 + a_oData.size() / 60 + 16);
    int iColumn = 0;
    auto put = [&](char c) {
        oOut.append(c);
        if (++iColumn >= 72) {
            oOut.append('\n');
            iColumn = 0;
        }
    };
    const uchar* pucData = reinterpret_cast<const uchar*>(a_oData.constData());
    const int iSize = a_oData.size();
    for (int i = 0; i < iSize; i += 4) {
        const int iCount = qMin(4, iSize - i);
        quint32 u32Word = 0;
        for (int j = 0; j < 4; ++j) {
            // A short last group is padded with zero bytes on the right, so its real bytes keep
            // their high positions.
            u32Word = (u32Word << 8) | (j < iCount ? pucData[i + j] : 0u);
        }
        // The one-character form stands for four real zero bytes; a shorter zero group must go
        // through the digits below, or the decoder would produce too many bytes.
        if (iCount == 4 && u32Word == 0) {
            put('z');
            continue;
        }
        char acDigits[5];
        // Filled from the end because the remainder yields the lowest digit first: the bytes "Man
        // " give 24, 73, 80, 78, 61, written as 9jqo^.
        for (int j = 4; j >= 0; --j) {
            acDigits[j] = char('!' + u32Word % 85);
            u32Word /= 85;
        }
        // n bytes need n + 1 characters, which tells the decoder the length of the last group: a
        // single zero byte becomes "!!".
        for (int j = 0; j < iCount + 1; ++j) {
            put(acDigits[j]);
        }
    }
    // Bypasses put so that no line break can fall between the two characters of the end mark.
    oOut.append("~>");
    return oOut;
}

} // namespace

// Relies on renderDocument having checked the plot, size and resolution.
bool CPlotExporter::writePostScript(QwtPlot* a_poPlot, const QString& a_oFileName, const QSizeF& a_oSizeMM,
                                    int a_iResolution)
{
    // Qt 5 has no PostScript printer, so the page carries the plot as one compressed RGB image at the
    // requested resolution, scaled to the page size in points.
    const QImage oImage = renderImage(a_poPlot, a_oSizeMM, a_iResolution).convertToFormat(QImage::Format_RGB888);
    if (oImage.isNull()) {
        return false;
    }
    QByteArray oPixels;
    oPixels.reserve(oImage.width() * oImage.height() * 3);
    // Copied row by row because QImage pads scan lines to 4 bytes: 5 RGB pixels take 15 bytes in a
    // row of 16, and the padding must not reach the stream.
    for (int y = 0; y < oImage.height(); ++y) {
        oPixels.append(reinterpret_cast<const char*>(oImage.constScanLine(y)), oImage.width() * 3);
    }
    // qCompress gives a zlib stream behind a 4-byte length, which FlateDecode reads without the length.
    const QByteArray oFlate = qCompress(oPixels, 9).mid(4);
    // A point is 1/72 inch, so 210 x 297 mm becomes 595 x 842.
    const int iWidthPt = qRound(a_oSizeMM.width() / g_f64MM_PER_INCH * 72.0);
    const int iHeightPt = qRound(a_oSizeMM.height() / g_f64MM_PER_INCH * 72.0);

    QByteArray oDoc;
    oDoc += "%!PS-Adobe-3.0\n";
    oDoc += "%%Creator: Sorvalist\n";
    // A line break in the title would end the header comment early, hence the space.
    oDoc += "%%Title: " + a_poPlot->title().text().toLatin1().replace('\n', ' ') + "\n";
    oDoc += "%%Pages: 1\n";
    oDoc += "%%BoundingBox: 0 0 " + QByteArray::number(iWidthPt) + " " + QByteArray::number(iHeightPt) + "\n";
    oDoc += "%%LanguageLevel: 3\n";
    oDoc += "%%EndComments\n";
    oDoc += "%%Page: 1 1\n";
    oDoc += "<< /PageSize [" + QByteArray::number(iWidthPt) + " " + QByteArray::number(iHeightPt)
            + "] >> setpagedevice\n";
    oDoc += "gsave\n";
    // The image is drawn into the unit square, which this stretches over the whole page.
    oDoc += QByteArray::number(iWidthPt) + " " + QByteArray::number(iHeightPt) + " scale\n";
    oDoc += "/DeviceRGB setcolorspace\n";
    oDoc += "<< /ImageType 1 /Width " + QByteArray::number(oImage.width()) + " /Height "
            + QByteArray::number(oImage.height()) + " /BitsPerComponent 8 /Decode [0 1 0 1 0 1]\n";
    // The negative height flips the rows: PostScript's y axis points up while the image starts at
    // its top, so y = 1 maps to row 0.
    oDoc += "   /ImageMatrix [" + QByteArray::number(oImage.width()) + " 0 0 -"
            + QByteArray::number(oImage.height()) + " 0 " + QByteArray::number(oImage.height()) + "]\n";
    // The filters undo the encoding in reverse order, and the data must follow the image operator
    // directly since it is read from the program text itself.
    oDoc += "   /DataSource currentfile /ASCII85Decode filter /FlateDecode filter >> image\n";
    oDoc += ascii85(oFlate);
    oDoc += "\ngrestore\nshowpage\n%%Trailer\n%%EOF\n";

    QSaveFile oFile(a_oFileName);
    if (!oFile.open(QIODevice::WriteOnly) || oFile.write(oDoc) != oDoc.size() || !oFile.commit()) {
        qWarning() << "CPlotExporter::writePostScript: cannot write" << a_oFileName << oFile.errorString();
        return false;
    }
    return true;
}

// Format names are compared exactly, in lower case; one that QImageWriter doesn't support makes
// the write fail and returns false.
bool CPlotExporter::renderDocument(QwtPlot* a_poPlot, const QString& a_oFileName, const QByteArray& a_oFormat,
                                   const QSizeF& a_oSizeMM, int a_iResolution)
{
    if (!a_poPlot || a_oSizeMM.isEmpty() || a_iResolution <= 0) {
        return false;
    }
    // Branches off before the file is opened here, as writePostScript opens and commits its own.
    if (a_oFormat == "ps") {
        return writePostScript(a_poPlot, a_oFileName, a_oSizeMM, a_iResolution);
    }
    QSaveFile oFile(a_oFileName);
    if (!oFile.open(QIODevice::WriteOnly)) {
        qWarning() << "CPlotExporter::renderDocument: cannot open" << a_oFileName << oFile.errorString();
        return false;
    }
    if (a_oFormat == "pdf") {
        const QSizeF oSize = a_oSizeMM / g_f64MM_PER_INCH * a_iResolution;
        {
            // The inner block ends the writer's life before the commit, once the PDF is complete
            // in the file.
            QPdfWriter oWriter(&oFile);
            oWriter.setPageSize(QPageSize(a_oSizeMM, QPageSize::Millimeter));
            oWriter.setTitle(a_poPlot->title().text());
            // With no margins, the painter's origin is the page corner, so the full-size rectangle
            // in dots covers the page; the resolution has to match the one used for oSize.
            oWriter.setPageMargins(QMarginsF());
            oWriter.setResolution(a_iResolution);
            QPainter oPainter;
            if (!oPainter.begin(&oWriter)) {
                return false;
            }
            QwtPlotRenderer().render(a_poPlot, &oPainter, QRectF(QPointF(0, 0), oSize));
            oPainter.end();
        }
    } else {
        const QImage oImage = renderImage(a_poPlot, a_oSizeMM, a_iResolution);
        QImageWriter oWriter(&oFile, a_oFormat);
        if (!oWriter.write(oImage)) {
            qWarning() << "CPlotExporter::renderDocument: image not written" << a_oFileName << oWriter.errorString();
            return false;
        }
    }
    if (!oFile.commit()) {
        qWarning() << "CPlotExporter::renderDocument: cannot write" << a_oFileName << oFile.errorString();
        return false;
    }
    return true;
}

} // namespace NViewer
