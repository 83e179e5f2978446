// The unit registry: groups, conversions, formatting and the temperature scale from the settings.
#include "ryx/data/unit.h"
#include "ryx/data/unitgroup.h"
#include "ryx/data/units.h"

#include <QSignalSpy>
#include <QtTest>

using namespace NRYX::NUnits;

namespace {
// Scale returned to CUnits: 0 Celsius, 1 Fahrenheit, other values Kelvin. Tests leave it at 0.
int g_iScale = 0;
}

// CUnits::instance() returns one shared registry and on each call brings the preferred temperature
// unit in line with the setting. Tests that change the scale or the preferred unit therefore end
// with a call that restores Celsius.
class TestRyxUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CUnits::setTemperatureScaleSource([] { return g_iScale; });
    }

    void registryContent()
    {
        // Groups and units are looked up separately: 0x10 names both the temperature group and its
        // base unit, while 0x11 is a unit only. An unknown id gives a null pointer.
        CUnits* poUnits = CUnits::instance();
        QCOMPARE(poUnits->getGroups().size(), 4);
        const CUnitGroup* poTemperature = poUnits->getGroup(0x10);
        QVERIFY(poTemperature);
        QCOMPARE(poTemperature->getName(), QStringLiteral("Temperature"));
        QCOMPARE(poTemperature->getBaseUnitId(), 0x10u);
        for (unsigned uId : {0x10u, 0x11u, 0x12u})
            QCOMPARE(poUnits->getUnit(uId)->getGroup(), poTemperature);
        QCOMPARE(poUnits->getGroup(0x40)->getName(), QStringLiteral("Rotational speed"));
        QCOMPARE(poUnits->getUnit(0x40)->getName(), QStringLiteral("Revolutions per minute"));
        QCOMPARE(poUnits->getUnit(0x40)->getSymbol(), QStringLiteral("rpm"));
        QCOMPARE(poUnits->getUnit(0x11)->getSymbol(), QString::fromUtf8("°C"));
        QVERIFY(!poUnits->getUnit(0x50));
        QVERIFY(!poUnits->getGroup(0x11));
    }

    void temperatureScale_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<unsigned>("preferred");
        QTest::newRow("Celsius") << 0 << 0x11u;
        QTest::newRow("Fahrenheit") << 1 << 0x12u;
        QTest::newRow("Kelvin") << 2 << 0x10u;
        // Any value except 0 and 1 ends at Kelvin, the base unit.
        QTest::newRow("other") << 7 << 0x10u;
    }

    void temperatureScale()
    {
        QFETCH(int, scale);
        QFETCH(unsigned, preferred);
        // The signal is sent only on a change. Starting from another unit guarantees exactly one;
        // without this step the Celsius row could see none.
        g_iScale = scale == 0 ? 1 : 0; // start from a different unit
        CUnits* poUnits = CUnits::instance();
        QSignalSpy oSpy(poUnits, &CUnits::preferredUnitChanged);
        g_iScale = scale;
        CUnits::instance();
        QCOMPARE(oSpy.count(), 1);
        CUnits::instance(); // no change, no signal
        QCOMPARE(oSpy.count(), 1);
        QCOMPARE(poUnits->getGroup(0x10)->getPreferredUnitId(), preferred);
        g_iScale = 0;
        CUnits::instance();
    }

    // Unit 0x20 does not belong to the temperature group, so the group falls back to its base
    // unit, Kelvin, instead of keeping the foreign unit.
    void foreignPreferredUnitFallsBackToBase()
    {
        CUnits* poUnits = CUnits::instance();
        CUnitGroup* poTemperature = poUnits->getGroup(0x10);
        QSignalSpy oSpy(poUnits, &CUnits::preferredUnitChanged);
        poTemperature->setPreferredUnit(poUnits->getUnit(0x20));
        QCOMPARE(oSpy.count(), 0);
        QCOMPARE(poTemperature->getPreferredUnitId(), 0x10u);
        // The scale itself did not change here. The registry must therefore compare with the
        // group's actual preferred unit, not with the scale it read last.
        CUnits::instance(); // the setting makes Celsius preferred again
        QCOMPARE(poTemperature->getPreferredUnitId(), 0x11u);
        QCOMPARE(oSpy.count(), 1);
    }

    // An empty group has no preferred unit and reports 0 as base id. None of its units has the
    // base id, so the first one added takes over; addUnit() also sets the unit's link to its
    // group.
    void groupWithoutBaseUsesFirstUnit()
    {
        CUnitGroup oGroup(0x99, QStringLiteral("x"));
        QVERIFY(!oGroup.getPreferredUnit());
        QCOMPARE(oGroup.getBaseUnitId(), 0u);
        CUnitVolt oVolt;
        oGroup.addUnit(&oVolt);
        QCOMPARE(oGroup.getPreferredUnit(), &oVolt);
        QCOMPARE(oVolt.getGroup(), &oGroup);
    }

    // Kelvin is the base: 0 °C and 32 °F are both 273.15, and 100 °C is 212 °F. The Fahrenheit
    // results pass through a factor and get a tolerance for rounding.
    void conversions()
    {
        CUnitCelsius oCelsius;
        CUnitFahrenheit oFahrenheit;
        QVERIFY(!oCelsius.getGroup());
        QCOMPARE(oCelsius.toBase(0, false), 273.15);
        QCOMPARE(oCelsius.fromBase(273.15, false), 0.0);
        QVERIFY(qAbs(oFahrenheit.toBase(32, false) - 273.15) < 1e-9);
        QVERIFY(qAbs(oFahrenheit.fromBase(oCelsius.toBase(100, false), false) - 212.0) < 1e-9);
        QCOMPARE(oCelsius.toBase(0, true), 273.15); // relative values keep the offset
    }

    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QChar>("fill");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("expected");
        // The width applies to the number alone. "000005.5" has eight characters, then a blank and
        // the symbol follow.
        QTest::newRow("zero fill") << 5.5 << 8 << QChar('0') << 1 << "000005.5 V";
        // Five blanks fill the number up to eight characters; the sixth separates the symbol.
        QTest::newRow("left aligned") << 5.5 << -8 << QChar(' ') << 1 << "5.5      V";
        QTest::newRow("no groups") << 12345.0 << 0 << QChar(' ') << 0 << "12345 V";
    }

    void format()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(QChar, fill);
        QFETCH(int, precision);
        QFETCH(QString, expected);
        QCOMPARE(CUnitVolt().format(value, false, width, 'f', precision, fill), expected);
    }

    // German formatting changes the decimal mark to a comma but adds no group separator to 1097,3.
    // The locale is restored before the comparison, since a failure would leave the function
    // early.
    void formatUsesLocaleDecimalMark()
    {
        QCOMPARE(CUnitCelsius().format(97.26, false, 0, 'f', 1, QLatin1Char(' ')), QString::fromUtf8("97.3 °C"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString oText = CUnitCelsius().format(1097.26, false, 0, 'f', 1, QLatin1Char(' '));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(oText, QString::fromUtf8("1097,3 °C"));
    }
};

// No GUI application is needed to format units.
QTEST_GUILESS_MAIN(TestRyxUnits)
#include "tst_ryxunits.moc"
