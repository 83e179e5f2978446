/*
 * Paints a round gauge in layers: a face pixmap carrying the coloured band, ticks and labels, a
 * digital read-out above it, and a transparent pixmap with the needles on top. The functions in
 * NGaugeGeometry turn values into angles, texts and gradient stops, and the widget paints with the
 * results. The constructor stores the limits and then lets resetBackground() build both pixmaps.
 * Later a changed limit repaints just the face through updateScale(), while a new value repaints
 * just the needle layer through redrawNeedles().
 */
#include "widgetanaloggauge.h"

#include "nightmode.h"

#include <QDebug>
#include <QGridLayout>
#include <QImageReader>
#include <QLCDNumber>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include <cmath>
#include <limits>

// The gauge's picture lives in this library's resources; a static library has to register them itself.
static void initChartResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, hence this wrapper at global scope.
    Q_INIT_RESOURCE(chart);
}

namespace NMWidgets {

namespace NGaugeGeometry {

float degreesPerUnit(float a_f32Min, float a_f32Max, float a_f32Start, float a_f32End)
{
    // The two limits must differ, as their difference is the divisor. A sweep of 180 degrees over
    // 0 to 100 gives 1.8 degrees per unit.
    return (a_f32End - a_f32Start) / (a_f32Max - a_f32Min);
}

float clampValue(float a_f32Value, float a_f32Min, float a_f32Max)
{
    // NaN fails both comparisons below and would come out unchanged, so it is caught first.
    // Infinite values end at the nearer limit.
    if (std::isnan(a_f32Value))
        return a_f32Min;
    if (a_f32Value > a_f32Max)
        return a_f32Max;
    if (a_f32Value < a_f32Min)
        return a_f32Min;
    return a_f32Value;
}

float needleAngle(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Start, float a_f32End)
{
    const float f32Clamped = clampValue(a_f32Value, a_f32Min, a_f32Max);
    // The ticks are drawn along the x axis after a half turn, but the needle shape points along
    // the y axis, a quarter turn further on. Adding 90 makes both agree: with a start angle of 0
    // the first tick and the needle at minimum both point to 180 degrees.
    return a_f32Start + (f32Clamped - a_f32Min) * degreesPerUnit(a_f32Min, a_f32Max, a_f32Start, a_f32End) + 90.0f;
}

bool isAlarm(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Threshold)
{
    // clampValue() would turn NaN into the minimum, which could count as an alarm when the
    // threshold is that low.
    if (std::isnan(a_f32Value))
        return false;
    // Reaching the threshold is enough. Because the value is clamped, a threshold above the
    // maximum raises no alarm, however large the value.
    return clampValue(a_f32Value, a_f32Min, a_f32Max) >= a_f32Threshold;
}

float wholeLimit(float a_f32Value)
{
    // Rounds towards zero: 79.9 becomes 79 and -3.7 becomes -3.
    return std::trunc(a_f32Value);
}

QString readoutText(float a_f32Value)
{
    if (!std::isfinite(a_f32Value))
        return QStringLiteral("---");
    // Truncates like the limits, so 3.9 reads 3. The bounds are applied while the value is still a
    // double, because converting one outside the int range is undefined.
    const double f64Value = std::trunc(double(a_f32Value));
    const double f64Max = double(std::numeric_limits<int>::max());
    const double f64Min = double(std::numeric_limits<int>::min());
    return QString::number(int(qBound(f64Min, f64Value, f64Max)));
}

QPointF polar(float a_f32Angle, float a_f32Radius)
{
    // Degrees to radians. The painter's y axis points down, so growing angles turn clockwise on
    // the screen.
    const float f32Rad = a_f32Angle * 0.01745328f;
    return QPointF(std::cos(f32Rad) * a_f32Radius, std::sin(f32Rad) * a_f32Radius);
}

QVector<TScaleLabel> scaleLabels(float a_f32Min, float a_f32Max, int a_iHeight, float a_f32Start, float a_f32End)
{
    QVector<TScaleLabel> oLabels;
    const float f32Radius = 0.38f * float(a_iHeight);
    for (int i = 0; i <= m_iLABEL_STEPS; i += 2) {
        const float f32Value = a_f32Min + (a_f32Max - a_f32Min) / float(m_iLABEL_STEPS) * float(i);
        // Begins at the start angle less a half turn, the direction of the first tick, and reaches
        // the end angle less a half turn at the last step.
        const float f32Angle = (a_f32Start - 180.0f) - (a_f32Start - a_f32End) / float(m_iLABEL_STEPS) * float(i);
        TScaleLabel oLabel;
        oLabel.m_oText = QString::number(qint64(std::trunc(f32Value)));
        oLabel.m_f32Angle = f32Angle;
        oLabel.m_f32Radius = f32Radius;
        oLabel.m_oPos = polar(f32Angle, f32Radius);
        oLabels.append(oLabel);
    }
    return oLabels;
}

QVector<float> tickValues(float a_f32Min, float a_f32Max)
{
    QVector<float> oValues;
    // Each value is computed from i instead of being summed up, so rounding errors do not
    // accumulate.
    for (int i = 0; i <= m_iTICK_STEPS; ++i)
        oValues.append(a_f32Min + (a_f32Max - a_f32Min) / float(m_iTICK_STEPS) * float(i));
    return oValues;
}

double bandPosition(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Start, float a_f32End)
{
    const float f32K = degreesPerUnit(a_f32Min, a_f32Max, a_f32Start, a_f32End);
    // A conical gradient runs counter-clockwise from 0 to 1 while the scale runs clockwise, so
    // larger values get smaller positions. With a start of 0 and a sweep of 180 degrees over 0 to
    // 100, the value 50 lies at 0.75 and 100 at 0.5.
    return 1.0 - (double(a_f32Start) + std::trunc(double((a_f32Value - a_f32Min) * f32K))) / 360.0;
}

QGradientStops bandStops(float a_f32Min, float a_f32Max, float a_f32Threshold, float a_f32Default,
                         float a_f32Start, float a_f32End)
{
    const QColor oGreen(0, 255, 63), oAmber(255, 211, 31), oRed(185, 70, 70);
    // A limit of exactly 100 switches its zone off, whatever the maximum of the scale is.
    const bool bRed = a_f32Threshold != 100.0f;
    const bool bAmber = a_f32Default != 100.0f;
    const auto t = [&](float a_f32Value) { return bandPosition(a_f32Value, a_f32Min, a_f32Max, a_f32Start, a_f32End); };
    const double f64Max = t(a_f32Max), f64Threshold = t(a_f32Threshold), f64Default = t(a_f32Default);

    QGradientStops oStops;
    // The stops run from the maximum back towards the minimum, with small gaps between the zones
    // in which the colours blend. For 0 to 100 over 0 to 180 degrees, threshold 80 and default 60,
    // red spans 0.5 to 0.58, amber 0.63 to 0.67, and green begins at 0.728.
    oStops.append(qMakePair(0.0, oGreen));
    if (bRed) {
        oStops.append(qMakePair(f64Max, oRed));
        oStops.append(qMakePair(f64Threshold - f64Max / 25.0, oRed));
    }
    if (bAmber) {
        if (bRed)
            oStops.append(qMakePair(f64Threshold + f64Threshold / 20.0, oAmber));
        else
            oStops.append(qMakePair(f64Max, oAmber));  // without a red zone amber reaches the maximum
        oStops.append(qMakePair(f64Default - f64Threshold / 20.0, oAmber));
        oStops.append(qMakePair(f64Default + f64Default / 25.0, oGreen));
    } else if (bRed) {
        // Without an amber zone green reaches up to the threshold.
        oStops.append(qMakePair(f64Threshold + f64Threshold / 20.0, oGreen));
    } else {
        oStops.append(qMakePair(f64Default + f64Default / 25.0, oGreen));
    }
    oStops.append(qMakePair(1.0, oGreen));

    QGradientStops oResult;
    // Limits outside the scale or the blending offsets can push a position out of 0 to 1, the
    // range a gradient accepts.
    for (const QGradientStop& oStop : qAsConst(oStops)) {
        if (oStop.first >= 0.0 && oStop.first <= 1.0)
            oResult.append(oStop);
    }
    // Gradient stops have to be in ascending order. The stable sort keeps stops at equal positions
    // in the order they were added, so the colour change there keeps its direction.
    std::stable_sort(oResult.begin(), oResult.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    return oResult;
}

} // namespace NGaugeGeometry

namespace {
// Sizes in pixels: the picture has a fixed size in pixels, so its text must not grow with the screen's DPI.
QFont gaugeFont(int a_iPixelSize, int a_iWeight)
{
    QFont oFont(QStringLiteral("AnyStyle"));
    oFont.setPixelSize(a_iPixelSize);
    oFont.setWeight(a_iWeight);
    return oFont;
}
} // namespace

const QFont CWidgetAnalogGauge::m_oSCALE_FONT = gaugeFont(20, 50);
const QFont CWidgetAnalogGauge::m_oUNIT_TEXT_FONT = gaugeFont(14, 75);
const QString CWidgetAnalogGauge::m_oSTYLE_SHEET_LCD(
    QStringLiteral("color: rgb(255, 255, 255); background-color: rgb(50, 50, 50)"));

namespace {
constexpr int m_iSIZE = 248;
constexpr double m_f64UNIT_BOTTOM_MARGIN = 0.05;  // of the picture's height

QPixmap readFace(bool a_bNight)
{
    // Stored at the gauge's size, so it is read as it is (a larger one would be scaled down as an icon is). Read
    // as the PNG it is: asking the format plugins which of them knows it would load every one of them.
    QImageReader oReader(QStringLiteral(":/png/analog_gauge"), "png");
    oReader.setAutoDetectImageFormat(false);
    QImage oImage = oReader.read();
    if (oImage.isNull())
        return QPixmap();
    if (oImage.width() > m_iSIZE || oImage.height() > m_iSIZE)
        oImage = oImage.scaled(QSize(m_iSIZE, m_iSIZE), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The loop below reads the lines as QRgb, so it needs four bytes per pixel, and not yet
    // premultiplied, so that dimming works on the plain colours.
    oImage = oImage.convertToFormat(QImage::Format_ARGB32);
    // Premultiplied here, pixel by pixel: the toolkit's conversion of a picture this large hands its parts to the
    // thread pool and waits for them. At night the same face, dimmed to a dark grey so that it does not glare
    // beside the dark pages.
    QImage oFace(oImage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int iY = 0; iY < oImage.height(); ++iY) {
        const auto* pIn = reinterpret_cast<const QRgb*>(oImage.constScanLine(iY));
        auto* pOut = reinterpret_cast<QRgb*>(oFace.scanLine(iY));
        for (int iX = 0; iX < oImage.width(); ++iX) {
            QRgb uPixel = pIn[iX];
            // Multiplying before dividing matters in integers: 255 * 2 / 9 gives 56, while 2 / 9
            // alone would be 0. Alpha stays as it is, so the outline of the face does not change.
            if (a_bNight)
                uPixel = qRgba(qRed(uPixel) * 2 / 9, qGreen(uPixel) * 2 / 9, qBlue(uPixel) * 2 / 9, qAlpha(uPixel));
            pOut[iX] = qPremultiply(uPixel);
        }
    }
    return QPixmap::fromImage(oFace);
}

QRadialGradient radial(qreal a_rRadius, const QColor& a_oInner, const QColor& a_oOuter)
{
    // Centred on the origin, which drawNeedle() moves to the needle's pivot.
    QRadialGradient oGradient(QPointF(0, 0), a_rRadius);
    oGradient.setColorAt(0, a_oInner);
    oGradient.setColorAt(1, a_oOuter);
    return oGradient;
}
} // namespace

CWidgetAnalogGauge::CWidgetAnalogGauge(QWidget* a_poParent, const QVariant& a_oThreshold,
                                       const QVariant& a_oDefault, const QVariant& a_oMin, const QVariant& a_oMax,
                                       const QString& a_oUnit)
    : QWidget(a_poParent)
{
    // Has to come before resetBackground() reads the picture.
    initChartResources();

    m_poLayout = new QGridLayout();
    m_poLayout->setContentsMargins(0, 0, 0, 0);
    m_poLayout->setAlignment(Qt::AlignHCenter);

    m_poBackgroundLabel = new QLabel(this);
    m_poBackgroundLabel->setAutoFillBackground(false);
    m_poLayout->addWidget(m_poBackgroundLabel, 0, 0, 32, 3);

    m_poLcd = new QLCDNumber(5, this);
    m_poLcd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_poLcd->setMinimumSize(0, 40);
    m_poLcd->setFrameShape(QFrame::StyledPanel);
    m_poLcd->setFrameShadow(QFrame::Raised);
    m_poLcd->setSegmentStyle(QLCDNumber::Flat);
    m_poLcd->setStyleSheet(m_oSTYLE_SHEET_LCD);
    m_poLayout->addWidget(m_poLcd, 25, 1, 1, 1);

    m_poNeedleLabel = new QLabel(this);
    m_poNeedleLabel->setAutoFillBackground(false);
    // Fills the same cells as the face. Later siblings are stacked above earlier ones, so the
    // needles pass over both the face and the read-out.
    m_poLayout->addWidget(m_poNeedleLabel, 0, 0, 32, 3);

    setAutoFillBackground(false);
    setLayout(m_poLayout);
    setFixedSize(m_iSIZE, m_iSIZE);

    m_f32Threshold = a_oThreshold.toFloat();
    m_f32Default = a_oDefault.toFloat();
    m_f32Min = a_oMin.toFloat();
    m_f32Max = a_oMax.toFloat();
    m_oUnit = a_oUnit;
    // A needle drawn before its first value rests at the start of the scale.
    m_f32Value1 = m_f32Min;
    m_f32Value2 = m_f32Min;
    m_oScaleFont = m_oSCALE_FONT;
    // The face and the label colour both go by this stored state, so they match on every repaint.
    m_bNight = NChart::isNightMode();
    m_f32DegreesPerUnit = NGaugeGeometry::degreesPerUnit(m_f32Min, m_f32Max, m_f32StartAngle, m_f32EndAngle);

    // Needle shapes are relative to the pivot at (0, 0): the tip lies at positive y, the short
    // tail at negative y.
    m_oNeedle1.m_oShape = QPolygon({QPoint(-6, -33), QPoint(6, -33), QPoint(0, 110)});
    m_oNeedle1.m_oColor = Qt::red;
    m_oNeedle1.m_oNormalFill = radial(50, QColor(200, 255, 0), QColor(255, 15, 15));
    m_oNeedle1.m_oAlarmFill = radial(30, QColor(255, 211, 31), QColor(255, 15, 15));
    m_oNeedle2.m_oShape = QPolygon({QPoint(-6, -28), QPoint(6, -28), QPoint(0, 85)});
    m_oNeedle2.m_oColor = Qt::blue;
    m_oNeedle2.m_oNormalFill = radial(50, QColor("#7401DF"), QColor("#0101DF"));
    // The second needle looks the same with and without an alarm.
    m_oNeedle2.m_oAlarmFill = m_oNeedle2.m_oNormalFill;

    // QRect includes both corner points, so -20 to 19 makes a hub 40 units wide.
    m_oHubRect = QRect(QPoint(-20, -20), QPoint(19, 19));
    m_oHubGradient = QConicalGradient(QPointF(0, 0), -90);
    m_oHubGradient.setColorAt(0, QColor(95, 95, 95));
    m_oHubGradient.setColorAt(0.2, QColor(150, 150, 200));
    m_oHubGradient.setColorAt(0.5, QColor(255, 255, 255));
    m_oHubGradient.setColorAt(1, QColor(95, 95, 95));

    // Comes last because painting the face uses the limits, unit, font and night state set above.
    resetBackground();
}

CWidgetAnalogGauge::~CWidgetAnalogGauge() = default;

QPixmap CWidgetAnalogGauge::loadBackground() const
{
    // The face is one picture for every gauge of the program: read once for the day and dimmed once for the night.
    const QString oKey =
        m_bNight ? QStringLiteral("CWidgetAnalogGauge:night") : QStringLiteral("CWidgetAnalogGauge:day");
    QPixmap oFace;
    if (QPixmapCache::find(oKey, &oFace))
        return oFace;
    oFace = readFace(m_bNight);
    // A failed read is not stored, so the next call tries again.
    if (!oFace.isNull())
        QPixmapCache::insert(oKey, oFace);
    return oFace;
}

void CWidgetAnalogGauge::resetBackground()
{
    // This pixmap shares its data with the cached one until the painter opens on it and detaches
    // it, so the scale does not get into the face other gauges use.
    m_oBackground = loadBackground();
    // Without a face the needle layer is not created either, and redrawNeedles() then does
    // nothing. The read-out still works.
    if (m_oBackground.isNull()) {
        qDebug() << "CWidgetAnalogGauge::resetBackground()  Error: pixmap is empty";
        return;
    }
    {
        QPainter oPainter(&m_oBackground);
        // drawScale() leaves the painter moved, turned and scaled, while drawLabels() expects
        // untouched pixel coordinates.
        oPainter.save();
        drawScale(oPainter);
        oPainter.restore();
        drawLabels(oPainter);
    }
    createNeedleBitmap();
    m_poBackgroundLabel->setPixmap(m_oBackground);
    m_poBackgroundLabel->show();
}

void CWidgetAnalogGauge::createNeedleBitmap()
{
    // The same size as the face, so that both layers compute the same centre.
    m_oNeedles = QPixmap(m_oBackground.size());
    if (m_oNeedles.isNull()) {
        qWarning() << "CWidgetAnalogGauge::createNeedleBitmap() Error: pixmap is empty";
        return;
    }
    // A new pixmap has undefined content.
    m_oNeedles.fill(Qt::transparent);
}

void CWidgetAnalogGauge::updateScale()
{
    // Starts again from the bare face, since the old band and ticks are painted into the current
    // pixmap.
    m_oBackground = loadBackground();
    {
        QPainter oPainter(&m_oBackground);
        oPainter.save();
        drawScale(oPainter);
        oPainter.restore();
        drawLabels(oPainter);
    }
    m_poBackgroundLabel->setPixmap(m_oBackground);
    m_poBackgroundLabel->show();
}

QPointF CWidgetAnalogGauge::polar(float a_f32Angle, float a_f32Radius) const
{
    return NGaugeGeometry::polar(a_f32Angle, a_f32Radius);
}

void CWidgetAnalogGauge::drawScale(QPainter& a_oPainter)
{
    const int iW = a_oPainter.device()->width();
    const int iH = a_oPainter.device()->height();
    const int iCx = iW / 2;
    // The pivot lies below the middle: 124, 148 for a face of 248 pixels. drawLabels() and
    // drawNeedle() repeat this formula, so a change has to be made in all three.
    const int iCy = int(0.6 * iH);
    const float k = m_f32DegreesPerUnit;

    a_oPainter.translate(iCx, iCy);
    a_oPainter.rotate(-180);
    a_oPainter.setRenderHint(QPainter::Antialiasing, true);
    a_oPainter.scale(0.86, 0.86);
    a_oPainter.save();

    // The gradient's centre is that of the arc's rectangle, not the pivot. At 248 pixels it works
    // out at about (-0.5, 5.6).
    QConicalGradient oGradient(QPointF(double(int(0.98 * iW) / 2) - 0.98 * iCx, double(iH / 2) - 0.8 * iCy), 360);
    oGradient.setStops(
        NGaugeGeometry::bandStops(m_f32Min, m_f32Max, m_f32Threshold, m_f32Default, m_f32StartAngle, m_f32EndAngle));
    m_oArcPen.setWidth(12);
    m_oArcPen.setBrush(QBrush(oGradient));
    a_oPainter.setPen(m_oArcPen);
    // drawArc() counts in sixteenths of a degree and counter-clockwise, hence the factor 16 and
    // the minus signs.
    a_oPainter.drawArc(QRect(int(-0.98 * iCx), int(-0.8 * iCy), int(0.98 * iW), iH), int(-16 * m_f32StartAngle),
                       -16 * int((m_f32Max - m_f32Min) * k));

    m_oTickPen.setWidth(2);
    m_oTickPen.setColor(Qt::white);
    a_oPainter.setPen(m_oTickPen);
    a_oPainter.rotate(m_f32StartAngle);
    // Half a label step per tick, so the ticks cover the whole sweep when m_iTickSteps is twice
    // m_iLabelSteps.
    const double f64Step = double(m_f32EndAngle - m_f32StartAngle) / m_iLabelSteps * 0.5;
    for (int i = 0; i <= m_iTickSteps; ++i) {
        a_oPainter.drawLine(iCx - 12, 0, iCx + 4, 0);
        a_oPainter.rotate(f64Step);
    }
    a_oPainter.restore();
}

void CWidgetAnalogGauge::drawLabels(QPainter& a_oPainter)
{
    const int iW = a_oPainter.device()->width();
    const int iH = a_oPainter.device()->height();
    const int iCx = iW / 2;
    const int iCy = int(0.6 * iH);

    a_oPainter.setRenderHint(QPainter::Antialiasing, true);
    a_oPainter.setRenderHint(QPainter::TextAntialiasing, true);
    a_oPainter.setPen(QPen(Qt::white, 2));
    a_oPainter.setFont(m_oUNIT_TEXT_FONT);
    // The unit sits below the read-out, which the layout places just under the needle hub.
    a_oPainter.drawText(QRect(QPoint(0, 0), QPoint(iW - 1, iH - 1 - int(m_f64UNIT_BOTTOM_MARGIN * iH))),
                        Qt::AlignHCenter | Qt::AlignBottom, m_oUnit);

    // Text drawn at a point starts there with its left edge, so the shift to the left roughly
    // centres the labels on their positions.
    a_oPainter.translate(iCx - 16, iCy);
    a_oPainter.setPen(QPen(m_bNight ? QColor(235, 235, 235) : QColor(Qt::black), 2));
    a_oPainter.setFont(m_oScaleFont);
    // Shrinks the font and the label radius together: at a height of 248 the radius of about 94
    // becomes about 69 pixels.
    a_oPainter.scale(0.731, 0.731);
    const QVector<NGaugeGeometry::TScaleLabel> oLabels =
        NGaugeGeometry::scaleLabels(m_f32Min, m_f32Max, iH, m_f32StartAngle, m_f32EndAngle);
    for (const NGaugeGeometry::TScaleLabel& oLabel : oLabels)
        a_oPainter.drawText(polar(oLabel.m_f32Angle, oLabel.m_f32Radius), oLabel.m_oText);
}

void CWidgetAnalogGauge::drawNeedle(QPainter& a_oPainter, const TNeedle& a_oNeedle, float a_f32Value)
{
    const int iCx = a_oPainter.device()->width() / 2;
    const int iCy = int(0.6 * a_oPainter.device()->height());

    a_oPainter.save();
    a_oPainter.translate(iCx, iCy);
    a_oPainter.setRenderHint(QPainter::Antialiasing, true);
    a_oPainter.scale(0.86, 0.86);
    // Turning after the move to the pivot makes the needle swing about the hub.
    a_oPainter.rotate(NGaugeGeometry::needleAngle(a_f32Value, m_f32Min, m_f32Max, m_f32StartAngle, m_f32EndAngle));

    const bool bAlarm = NGaugeGeometry::isAlarm(a_f32Value, m_f32Min, m_f32Max, m_f32Threshold);
    a_oPainter.setBrush(bAlarm ? a_oNeedle.m_oAlarmFill : a_oNeedle.m_oNormalFill);
    a_oPainter.setPen(QPen(a_oNeedle.m_oColor, 1));
    a_oPainter.drawConvexPolygon(a_oNeedle.m_oShape);

    // The hub is painted after the needle to cover its foot.
    a_oPainter.setPen(Qt::NoPen);
    a_oPainter.setBrush(m_oHubGradient);
    a_oPainter.drawEllipse(m_oHubRect);
    a_oPainter.restore();
}

void CWidgetAnalogGauge::redrawNeedles()
{
    // A painter cannot open on a null pixmap.
    if (m_oNeedles.isNull())
        return;
    m_oNeedles.fill(Qt::transparent);
    {
        QPainter oPainter(&m_oNeedles);
        // The second needle goes first, so the main one lies over it where they cross.
        if (m_bShowValue2)
            drawNeedle(oPainter, m_oNeedle2, m_f32Value2);
        drawNeedle(oPainter, m_oNeedle1, m_f32Value1);
    }
    m_poNeedleLabel->setPixmap(m_oNeedles);
}

void CWidgetAnalogGauge::updateValue_1(TFloat32 value)
{
    m_f32Value1 = value;
    const QString oText = NGaugeGeometry::readoutText(value);
    m_oReadout = oText;
    // NaN and infinite values show dashes, which have no number to convert. The needle still
    // moves: to the minimum for NaN, to a limit for infinity.
    if (std::isfinite(value))
        m_poLcd->display(oText.toInt());
    else
        m_poLcd->display(oText);
    redrawNeedles();
}

void CWidgetAnalogGauge::updateValue_2(TFloat32 value)
{
    // Values that arrive before showValue_2() are dropped, not kept for later.
    if (!m_bShowValue2)
        return;
    m_f32Value2 = value;
    redrawNeedles();
}

void CWidgetAnalogGauge::showValue_2()
{
    m_bShowValue2 = true;
    redrawNeedles();
}

void CWidgetAnalogGauge::updateDefault(TFloat32 a_f32Value)
{
    m_f32Default = NGaugeGeometry::wholeLimit(a_f32Value);
    updateScale();
}

void CWidgetAnalogGauge::updateThreshold(TFloat32 a_f32Value)
{
    // The threshold also decides the alarm fill of the needle, which is chosen the next time the
    // needles are drawn.
    m_f32Threshold = NGaugeGeometry::wholeLimit(a_f32Value);
    updateScale();
}


} // namespace NMWidgets
