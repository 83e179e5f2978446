#pragma once

#include <QLCDNumber>

namespace NCommon {

// A seven-segment number whose background colour shows the band of its value: alarm and warning above and below
// the normal range, "A " for a value that is not finite and "---" on magenta for a device that is not connected.
class CLCDColorNumber : public QLCDNumber
{
    Q_OBJECT

public:
    static const char* const m_StyleNC_const;
    static const char* const m_StyleNAN_const;
    static const char* const m_StyleHiAl_const;
    static const char* const m_StyleHiWr_const;
    static const char* const m_StyleLoAl_const;
    static const char* const m_StyleLoWr_const;

    explicit CLCDColorNumber(QWidget* a_poParent = nullptr);
    CLCDColorNumber(uint a_uDigits, QWidget* a_poParent = nullptr);

    void setValue(double a_dValue);
    void setNotConnected();
    // The band limits: below a_dLowAlarm the low alarm, below a_dLowWarning the low warning, above
    // a_dHighWarning the high warning and above a_dHighAlarm the high alarm.
    void setLimits(double a_dLowAlarm, double a_dLowWarning, double a_dHighWarning, double a_dHighAlarm);

private:
    double m_dHighAlarm = 100.0;
    double m_dHighWarning = 90.0;
    double m_dLowAlarm = 0.0;
    double m_dLowWarning = 10.0;
    const char* m_pcStyleNotConnected = m_StyleNC_const;
    const char* m_pcStyleNan = m_StyleNAN_const;
    const char* m_pcStyleHighAlarm = m_StyleHiAl_const;
    const char* m_pcStyleHighWarning = m_StyleHiWr_const;
    const char* m_pcStyleLowAlarm = m_StyleLoAl_const;
    const char* m_pcStyleLowWarning = m_StyleLoWr_const;
};

} // namespace NCommon
