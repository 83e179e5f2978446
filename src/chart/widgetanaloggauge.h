#pragma once

#include "common/base/types.h"

#include <QConicalGradient>
#include <QFont>
#include <QGradientStops>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygon>
#include <QRadialGradient>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLCDNumber;
class QPainter;

namespace NMWidgets {

// Geometry of the analog gauge, kept free of widgets so that it can be checked directly.
namespace NGaugeGeometry {

constexpr float m_f32START_ANGLE = -30.0f;
constexpr float m_f32END_ANGLE = 210.0f;
constexpr int m_iLABEL_STEPS = 10;
constexpr int m_iTICK_STEPS = 20;

// (end - start) / (max - min).
float degreesPerUnit(float a_f32Min, float a_f32Max, float a_f32Start = m_f32START_ANGLE,
                     float a_f32End = m_f32END_ANGLE);
// The value clamped to [min, max]; a value that is not a number rests on the minimum.
float clampValue(float a_f32Value, float a_f32Min, float a_f32Max);
// Rotation of a needle (tip on its positive y axis) that points at the value's place on the band.
float needleAngle(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Start = m_f32START_ANGLE,
                  float a_f32End = m_f32END_ANGLE);
// The first needle shows its alarm fill when its clamped value is at or above the threshold.
bool isAlarm(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Threshold);
// A new default or threshold: truncated toward zero to a whole number.
float wholeLimit(float a_f32Value);
// What the read-out shows: the value truncated to an integer, "---" for a value that is not finite.
QString readoutText(float a_f32Value);

struct TScaleLabel
{
    QString m_oText;
    float m_f32Angle;   // degrees, clockwise from the positive x axis
    float m_f32Radius;
    QPointF m_oPos;     // base point of the text, from the label origin before scaling
};
// The six scale numbers, one every fifth of the scale, for a picture of the given height.
QVector<TScaleLabel> scaleLabels(float a_f32Min, float a_f32Max, int a_iHeight,
                                 float a_f32Start = m_f32START_ANGLE, float a_f32End = m_f32END_ANGLE);
// The values marked by the 21 ticks.
QVector<float> tickValues(float a_f32Min, float a_f32Max);

// Position of a value on the band's conical gradient.
double bandPosition(float a_f32Value, float a_f32Min, float a_f32Max, float a_f32Start = m_f32START_ANGLE,
                    float a_f32End = m_f32END_ANGLE);
// Colour stops of the band: green up to the default, amber up to the threshold, red up to the maximum; a limit
// of 100 leaves its zone out. Positions outside [0, 1] are dropped.
QGradientStops bandStops(float a_f32Min, float a_f32Max, float a_f32Threshold, float a_f32Default,
                         float a_f32Start = m_f32START_ANGLE, float a_f32End = m_f32END_ANGLE);

QPointF polar(float a_f32Angle, float a_f32Radius);

} // namespace NGaugeGeometry

// Circular dial of 248 x 248 pixels: scale band in three zones, ticks, six numbers and the unit painted once into
// a background picture (a dark face with light numbers in night mode); one or two needles on a transparent picture above it; a seven-segment read-out.
class CWidgetAnalogGauge : public QWidget
{
    Q_OBJECT
public:
    struct TNeedle
    {
        QPolygon m_oShape;
        QColor m_oColor;
        QRadialGradient m_oNormalFill;
        QRadialGradient m_oAlarmFill;
    };

    static const QFont m_oSCALE_FONT;
    static const QFont m_oUNIT_TEXT_FONT;
    static const QString m_oSTYLE_SHEET_LCD;

    CWidgetAnalogGauge(QWidget* a_poParent, const QVariant& a_oThreshold, const QVariant& a_oDefault,
                       const QVariant& a_oMin, const QVariant& a_oMax, const QString& a_oUnit);
    ~CWidgetAnalogGauge() override;

    void showValue_2();

    float value1() const { return m_f32Value1; }
    float value2() const { return m_f32Value2; }
    bool isValue2Shown() const { return m_bShowValue2; }
    float minimum() const { return m_f32Min; }
    float maximum() const { return m_f32Max; }
    float threshold() const { return m_f32Threshold; }
    float defaultValue() const { return m_f32Default; }
    const QString& readout() const { return m_oReadout; }
    const QPixmap& background() const { return m_oBackground; }
    const QPixmap& needles() const { return m_oNeedles; }

public slots:
    void updateValue_1(TFloat32 value);
    void updateValue_2(TFloat32 value);
    void updateDefault(TFloat32 a_f32Value);
    void updateThreshold(TFloat32 a_f32Value);

private:
    void drawNeedle(QPainter& a_oPainter, const TNeedle& a_oNeedle, float a_f32Value);
    void drawScale(QPainter& a_oPainter);
    void drawLabels(QPainter& a_oPainter);
    void updateScale();
    void resetBackground();
    void createNeedleBitmap();
    void redrawNeedles();
    QPixmap loadBackground() const;
    QPointF polar(float a_f32Angle, float a_f32Radius) const;

    QGridLayout* m_poLayout = nullptr;
    float m_f32Min;
    float m_f32Max;
    float m_f32Threshold;
    float m_f32Default;
    float m_f32StartAngle = NGaugeGeometry::m_f32START_ANGLE;
    float m_f32EndAngle = NGaugeGeometry::m_f32END_ANGLE;
    QLabel* m_poBackgroundLabel = nullptr;
    QPixmap m_oBackground;
    QPen m_oTickPen;
    QPen m_oArcPen;
    int m_iLabelSteps = NGaugeGeometry::m_iLABEL_STEPS;
    int m_iTickSteps = NGaugeGeometry::m_iTICK_STEPS;
    QFont m_oScaleFont;
    QString m_oUnit;
    QLabel* m_poNeedleLabel = nullptr;
    float m_f32DegreesPerUnit;
    QRect m_oHubRect;
    QConicalGradient m_oHubGradient;
    QPixmap m_oNeedles;
    float m_f32Value1;
    QLCDNumber* m_poLcd = nullptr;
    TNeedle m_oNeedle1;
    bool m_bShowValue2 = false;
    float m_f32Value2;
    TNeedle m_oNeedle2;
    QString m_oReadout;  // what the read-out shows
    bool m_bNight = false;  // dark face and light numbers, chosen when the gauge is made
};

} // namespace NMWidgets
