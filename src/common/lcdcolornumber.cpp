#include "lcdcolornumber.h"

#include <cmath>

namespace NCommon {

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
    if (!std::isfinite(a_dValue)) {
        display(QStringLiteral("A "));
        setStyleSheet(QLatin1String(m_pcStyleNan));
        return;
    }
    display(a_dValue);
    const char* pcStyle = ";";
    if (a_dValue > m_dHighWarning)
        pcStyle = (a_dValue > m_dHighAlarm) ? m_pcStyleHighAlarm : m_pcStyleHighWarning;
    else if (a_dValue >= m_dLowWarning)
        pcStyle = ";";
    else if (a_dValue >= m_dLowAlarm)
        pcStyle = m_pcStyleLowWarning;
    else
        pcStyle = m_pcStyleLowAlarm;
    setStyleSheet(QLatin1String(pcStyle));
}

void CLCDColorNumber::setNotConnected()
{
    display(QStringLiteral("---"));
    setStyleSheet(QLatin1String(m_pcStyleNotConnected));
}

} // namespace NCommon
