/*
 * Shows a number and colours its background by the band the value falls in. setLimits() stores
 * four limits, and setValue() compares each new value with them and picks a style. bandStyle()
 * then adapts that style to night mode, which it reads from the system configuration on each call,
 * so a mode change shows at the next update.
 */
#include "lcdcolornumber.h"

#include "config/systemconfiguration.h"

#include <cmath>

namespace NCommon {

namespace {

// The band colours are light; the night sheet's white digits would vanish on them, so a band gets black digits.
QString bandStyle(const char* a_pcStyle)
{
    QString oStyle = QLatin1String(a_pcStyle);
    const NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // The normal band's style is just ";" and has no background, so its digits keep the colour of
    // the surrounding sheet.
    if (poConfig->isNightMode() && oStyle.contains(QLatin1String("background-color")))
        oStyle += QStringLiteral(" color: rgb(0, 0, 0);");
    return oStyle;
}

} // namespace

const char* const CLCDColorNumber::m_StyleNC_const = "background-color: #ff00ff;";
const char* const CLCDColorNumber::m_StyleNAN_const = ";";
const char* const CLCDColorNumber::m_StyleHiAl_const = "background-color: #ff4422;";
const char* const CLCDColorNumber::m_StyleHiWr_const = "background-color: #dd8010;";
const char* const CLCDColorNumber::m_StyleLoAl_const = "background-color: #66b3ff;";
const char* const CLCDColorNumber::m_StyleLoWr_const = "background-color: #77ddff;";

CLCDColorNumber::CLCDColorNumber(QWidget* a_poParent)
    : QLCDNumber(a_poParent)
{
}

CLCDColorNumber::CLCDColorNumber(uint a_uDigits, QWidget* a_poParent)
    : QLCDNumber(a_uDigits, a_poParent)
{
}

void CLCDColorNumber::setValue(double a_dValue)
{
    // Must come before the comparisons: NaN compares false with every limit and would end in the
    // last branch as a low alarm.
    if (!std::isfinite(a_dValue)) {
        display(QStringLiteral("A "));
        setStyleSheet(QLatin1String(m_pcStyleNan));
        return;
    }
    display(a_dValue);
    const char* pcStyle = ";";
    // A value equal to a limit belongs to the milder band. With the default limits 0, 10, 90 and
    // 100, 90 is normal, 100 a high warning, 100.5 a high alarm, 10 normal, 0 a low warning and -1
    // a low alarm.
    if (a_dValue > m_dHighWarning)
        pcStyle = (a_dValue > m_dHighAlarm) ? m_pcStyleHighAlarm : m_pcStyleHighWarning;
    else if (a_dValue >= m_dLowWarning)
        pcStyle = ";";
    else if (a_dValue >= m_dLowAlarm)
        pcStyle = m_pcStyleLowWarning;
    else
        pcStyle = m_pcStyleLowAlarm;
    setStyleSheet(bandStyle(pcStyle));
}

void CLCDColorNumber::setLimits(double a_dLowAlarm, double a_dLowWarning, double a_dHighWarning,
                                double a_dHighAlarm)
{
    // Only stores the limits, which are expected in rising order; the colour on show changes with
    // the next setValue().
    m_dLowAlarm = a_dLowAlarm;
    m_dLowWarning = a_dLowWarning;
    m_dHighWarning = a_dHighWarning;
    m_dHighAlarm = a_dHighAlarm;
}

void CLCDColorNumber::setNotConnected()
{
    display(QStringLiteral("---"));
    setStyleSheet(bandStyle(m_pcStyleNotConnected));
}

} // namespace NCommon
