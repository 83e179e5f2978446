#pragma once

#include <QBrush>
#include <QWidget>

class QHBoxLayout;
class QwtThermo;

namespace NCommon {

// A thermometer whose fill colour shows in which of five bands the value lies: above limit 1 red, then yellow,
// green, cyan and, at or below limit 4 (or not a number), blue.
class CScopeThermo : public QWidget
{
    Q_OBJECT

public:
    static const QBrush m_oBrushHighHigh;
    static const QBrush m_oBrushHighLow;
    static const QBrush m_oBrushNormal;
    static const QBrush m_oBrushLowHigh;
    static const QBrush m_oBrushLowLow;

    CScopeThermo(QWidget* a_poParent, double a_dLimit1, double a_dLimit2, double a_dLimit3, double a_dLimit4);
    ~CScopeThermo() override;

    void setOrientation(Qt::Orientation a_eOrientation);
    void setScale(double a_dMinimum, double a_dMaximum);

    QwtThermo* thermo() const { return m_poThermo; }
    double limit(int a_iNumber) const;
    // The brush of the band a value lies in.
    const QBrush& brushFor(double a_dValue) const;

public slots:
    void setValue(double a_dValue);

private:
    QwtThermo* m_poThermo;
    QHBoxLayout* m_poLayout;
    double m_dLimit1;
    double m_dLimit2;
    double m_dLimit3;
    double m_dLimit4;
};

} // namespace NCommon
