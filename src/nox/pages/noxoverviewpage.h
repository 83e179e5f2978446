#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "nox/core/noxconfig.h"

class QGridLayout;
class QLCDNumber;

namespace NCommon {
class CLCDColorNumber;
class CLedWidget;
}

namespace NMWidgets {
class CWidgetAnalogGauge;
}

namespace NNOX {

struct TNoxEngineData;

// The overview series of one engine: the overview page, then the trend page.
class CNoxOverviewFactory : public NCommon::IAbstractSubpageFactory
{
public:
    CNoxOverviewFactory(int a_iEngine, QWidget* a_poParent);
    ~CNoxOverviewFactory() override;
    NCommon::CAbstractSubpage* createPage() override;

private:
    int m_iEngine;
};

// The live overview of one engine: gauge with the day average, state lamps, measuring-box temperatures, mode
// inputs, sensor readings and the operating and failure hours. Refreshes on every task tick.
class CNoxOverviewPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static const char* const m_pcSTYLE_NO_CONNECTION;
    static const char* const m_pcSTYLE_ALARM;
    static const char* const m_pcSTYLE_WARNING;

    CNoxOverviewPage(int a_iEngine, QWidget* a_poParent);
    ~CNoxOverviewPage() override;

    // Gauge end: a + 15 % of (a - b), rounded down to 250 and one step of 250 above.
    static int gaugeMaximum(int a_iA, int a_iB);
    // A value written with two decimals and cut to its first four characters.
    static QString shortText(double a_dValue);

    NCommon::CLedWidget* dewPointLed() const { return m_poDewPointLed; }
    NCommon::CLedWidget* normOperationLed() const { return m_poNormOperationLed; }
    NCommon::CLedWidget* trendLed() const { return m_poTrendLed; }
    QLCDNumber* averageLcd() const { return m_poAverageLcd; }
    NCommon::CLCDColorNumber* deltaLcd() const { return m_poDeltaLcd; }
    NMWidgets::CWidgetAnalogGauge* gauge() const { return m_poGauge; }
    NCommon::CLCDColorNumber* t1Lcd() const { return m_poT1Lcd; }
    NCommon::CLCDColorNumber* t2Lcd() const { return m_poT2Lcd; }
    QLCDNumber* inputLcd() const { return m_poInputLcd; }
    QLCDNumber* in4Lcd() const { return m_poIn4Lcd; }
    QLCDNumber* noxLcd() const { return m_poNoxLcd; }
    QLCDNumber* o2Lcd() const { return m_poO2Lcd; }
    QLCDNumber* operatingLcd() const { return m_poOperatingLcd; }
    QLCDNumber* alarmLcd() const { return m_poAlarmLcd; }

    // Shows one live record (onUpdate shows the task's).
    void showData(const TNoxEngineData& a_roData);

public slots:
    void onUpdate();

private:
    void addRow(QGridLayout* a_poGrid, const QString& a_oLabel, QWidget* a_poWidget, const QString& a_oUnit,
                const QString& a_oHelp);
    QLCDNumber* createLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight = 26);
    NCommon::CLCDColorNumber* createColorLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight = 26);

    int m_iEngine;
    QWidget* m_poContent;
    QGridLayout* m_poGrid = nullptr;
    NCommon::CLedWidget* m_poDewPointLed = nullptr;
    NCommon::CLedWidget* m_poNormOperationLed = nullptr;
    QLCDNumber* m_poAverageLcd = nullptr;
    NCommon::CLedWidget* m_poTrendLed = nullptr;
    NCommon::CLCDColorNumber* m_poDeltaLcd = nullptr;
    NMWidgets::CWidgetAnalogGauge* m_poGauge = nullptr;
    NCommon::CLCDColorNumber* m_poT1Lcd = nullptr;
    NCommon::CLCDColorNumber* m_poT2Lcd = nullptr;
    QLCDNumber* m_poInputLcd = nullptr;
    QLCDNumber* m_poIn4Lcd = nullptr;
    QLCDNumber* m_poNoxLcd = nullptr;
    QLCDNumber* m_poO2Lcd = nullptr;
    QLCDNumber* m_poOperatingLcd = nullptr;
    QLCDNumber* m_poAlarmLcd = nullptr;
    CNoxEngineConfig m_oConfig;
};

} // namespace NNOX
