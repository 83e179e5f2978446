#include "scopethermo.h"

#include "config/systemconfiguration.h"

#include <QBoxLayout>

#include <qwt_thermo.h>

namespace NCommon {

const QBrush CScopeThermo::m_oBrushHighHigh(Qt::red, Qt::SolidPattern);
const QBrush CScopeThermo::m_oBrushHighLow(Qt::yellow, Qt::SolidPattern);
const QBrush CScopeThermo::m_oBrushNormal(Qt::green, Qt::SolidPattern);
const QBrush CScopeThermo::m_oBrushLowHigh(Qt::cyan, Qt::SolidPattern);
const QBrush CScopeThermo::m_oBrushLowLow(Qt::blue, Qt::SolidPattern);

CScopeThermo::CScopeThermo(QWidget* a_poParent, double a_dLimit1, double a_dLimit2, double a_dLimit3,
                           double a_dLimit4)
    : QWidget(a_poParent)
    , m_poThermo(new QwtThermo(this))
    , m_poLayout(new QHBoxLayout(this))
    , m_dLimit1(a_dLimit1)
    , m_dLimit2(a_dLimit2)
    , m_dLimit3(a_dLimit3)
    , m_dLimit4(a_dLimit4)
{
    // White or black scale text on a transparent ground, by the display mode at construction. The text colour
    // goes through the thermometer's palette: a style-sheet colour would also repaint the fill, which the
    // thermometer keeps in the same palette, and hide the band colours.
    const QColor oText = NConfig::CSystemConfiguration::instance()->isNightMode() ? QColor(255, 255, 255)
                                                                                : QColor(0, 0, 0);
    setStyleSheet(QStringLiteral("QWidget {background-color: rgba(0, 0, 0, 0)}"));
    QPalette oPalette = m_poThermo->palette();
    oPalette.setColor(QPalette::WindowText, oText);
    oPalette.setColor(QPalette::Text, oText);
    m_poThermo->setPalette(oPalette);

    m_poLayout->addWidget(m_poThermo, 1, Qt::AlignVCenter);
    m_poThermo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_poLayout->setSpacing(0);
    m_poLayout->setContentsMargins(0, 0, 0, 0);
    m_poThermo->setFillBrush(m_oBrushNormal);

    if (m_dLimit2 > m_dLimit1)
        m_dLimit2 = m_dLimit1;
    if (m_dLimit3 > m_dLimit2)
        m_dLimit3 = m_dLimit2;
    if (m_dLimit4 > m_dLimit3)
        m_dLimit4 = m_dLimit3;
}

CScopeThermo::~CScopeThermo()
{
    delete m_poThermo;
    delete m_poLayout;
}

double CScopeThermo::limit(int a_iNumber) const
{
    switch (a_iNumber) {
    case 1:
        return m_dLimit1;
    case 2:
        return m_dLimit2;
    case 3:
        return m_dLimit3;
    default:
        return m_dLimit4;
    }
}

const QBrush& CScopeThermo::brushFor(double a_dValue) const
{
    // Comparisons with a value that is not a number are all false: it falls through to the lowest band.
    if (m_dLimit1 < a_dValue)
        return m_oBrushHighHigh;
    if (m_dLimit2 < a_dValue)
        return m_oBrushHighLow;
    if (m_dLimit3 < a_dValue)
        return m_oBrushNormal;
    if (m_dLimit4 < a_dValue)
        return m_oBrushLowHigh;
    return m_oBrushLowLow;
}

void CScopeThermo::setValue(double a_dValue)
{
    if (m_poThermo->value() == a_dValue)
        return;
    m_poThermo->setFillBrush(brushFor(a_dValue));
    m_poThermo->setValue(a_dValue);
}

void CScopeThermo::setOrientation(Qt::Orientation a_eOrientation)
{
    m_poThermo->setOrientation(a_eOrientation);
}

void CScopeThermo::setScale(double a_dMinimum, double a_dMaximum)
{
    m_poThermo->setScale(a_dMinimum, a_dMaximum);
}

} // namespace NCommon
