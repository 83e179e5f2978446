// Scaling of the I/O handlers between raw module values and the dispatcher's scale, and the CiA 404 texts.
#include "communication/CANopen/io/cia404tables.h"
#include "communication/CANopen/io/profile404.h"
#include "communication/CANopen/io/ztarn.h"

#include <QtTest>

using namespace NCommunication::NCANopen;

// Qt Test runs the private slots in declaration order. A slot ending in _data only fills the table
// for the slot of the same name without that suffix, which then runs once per row, so the two
// names have to change together.
class CTestDevice401Scaling : public QObject
{
    Q_OBJECT

private slots:
    void cia401Output_data();
    void cia401Output();
    void ztarn_data();
    void ztarn();
    void cia404Input_data();
    void cia404Input();
    void cia404Output_data();
    void cia404Output();
    void cia404ZeroSpanIsRefused();
    void formatValue_data();
    void formatValue();
    void unitText_data();
    void unitText();
    void tables();
};

void CTestDevice401Scaling::cia401Output_data()
{
    // Column names and types must match the QFETCH calls in cia401Output, which look them up by
    // string at run time.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("raw");
    QTest::newRow("full scale") << 20000 << 32767;
    // 10000 * 32767 / 20000 is 16383.5, so the expected 16384 pins rounding up instead of
    // truncation.
    QTest::newRow("half") << 10000 << 16384;
    QTest::newRow("zero") << 0 << 0;
    // 30000 is treated apart from the clamp: 20400 ends at full scale, but 30000 has to give 0.
    QTest::newRow("invalid writes 0") << 30000 << 0;
    QTest::newRow("negative clamped") << -400 << 0;
    QTest::newRow("above full scale clamped") << 20400 << 32767;
}

void CTestDevice401Scaling::cia401Output()
{
    QFETCH(int, value);
    QFETCH(int, raw);
    QCOMPARE(int(CProfile401::scaleAnalogOutput(qint16(value))), raw);
}

void CTestDevice401Scaling::ztarn_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    // The output range starts at a live zero: 4000 + value * 16000 / 20000, so 10000 gives 12000.
    QTest::newRow("out 0") << true << 0 << 4000;
    QTest::newRow("out half") << true << 10000 << 12000;
    QTest::newRow("out full") << true << 20000 << 20000;
    // 30000 simply follows the same line, 4000 + 24000 = 28000, without the special case that
    // CProfile401 has.
    QTest::newRow("out invalid") << true << 30000 << 28000;
    QTest::newRow("in half") << false << 12000 << 10000;
    QTest::newRow("in live zero") << false << 4000 << 0;
    // The inverse is (3999 - 4000) * 20000 / 16000 = -1.25, and the fraction is dropped towards
    // zero, not down to -2.
    QTest::newRow("in truncates toward zero") << false << 3999 << -1;
    // There is no lower limit at this raw value: -4000 * 1.25 gives -5000.
    QTest::newRow("in broken wire") << false << 0 << -5000;
}

void CTestDevice401Scaling::ztarn()
{
    QFETCH(bool, output);
    QFETCH(int, in);
    QFETCH(int, out);
    QCOMPARE(int(output ? CzTarn::scaleAnalogOutput(qint16(in)) : CzTarn::scaleAnalogInput(qint16(in))), out);
}

void CTestDevice401Scaling::cia404Input_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("value");
    // With 2 decimals the 4-20 mA range is raw 400 to 2000, so 1200 (12.00 mA) gives (1200 - 400)
    // * 20000 / 1600 = 10000.
    QTest::newRow("4-20 mA mid") << 0x34 << 2 << 1200 << 10000;
    QTest::newRow("4-20 mA zero") << 0x34 << 2 << 400 << 0;
    QTest::newRow("4-20 mA full") << 0x34 << 2 << 2000 << 20000;
    // Unclamped this would be 1700 * 12.5 = 21250; the result stops at 20400.
    QTest::newRow("4-20 mA over range") << 0x34 << 2 << 2100 << 20400;
    // Unclamped this would be -400 * 12.5 = -5000; the lower limit is -399.
    QTest::newRow("4-20 mA broken wire") << 0x34 << 2 << 0 << -399;
    // The bottom of the range is subtracted first: with 3 decimals it spans -1000 to 1000, so -500
    // lies 500 above the bottom, and 500 * 20000 / 2000 = 5000.
    QTest::newRow("+-1 V mid") << 0x2B << 3 << -500 << 5000;
    QTest::newRow("+-1 V bottom") << 0x2B << 3 << -1000 << 0;
    QTest::newRow("undescribed 0..10") << 0 << 0 << 5 << 10000;
    // The product 32767 * 20000 = 655340000 fits a signed 32-bit integer, and the result then
    // stops at the upper limit.
    QTest::newRow("32767 raw stays in 32 bits") << 0x2E << 2 << 32767 << 20400;
}

void CTestDevice401Scaling::cia404Input()
{
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, raw);
    QFETCH(int, value);
    const CProfile404AnalogInput oInput(TUint16(type), 0, TUint8(decimals));
    QCOMPARE(int(oInput.toDispatcherValue(qint16(raw))), value);
}

void CTestDevice401Scaling::cia404Output_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("raw");
    QTest::newRow("4-20 mA mid") << 0x15 << 2 << 10000 << 1200;
    QTest::newRow("4-20 mA zero") << 0x15 << 2 << 0 << 400;
    // 30000 is extrapolated, not clamped: 400 + 30000 * 1600 / 20000 = 2800.
    QTest::newRow("4-20 mA invalid writes 28.00 mA") << 0x15 << 2 << 30000 << 2800;
    QTest::newRow("+-20 mA mid") << 0x16 << 1 << 10000 << 0;
    QTest::newRow("0..10 V full") << 0x0A << 3 << 20000 << 10000;
}

void CTestDevice401Scaling::cia404Output()
{
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, value);
    QFETCH(int, raw);
    const CProfile404AnalogOutput oOutput(TUint16(type), 0, TUint8(decimals));
    QCOMPARE(int(oOutput.toRawValue(qint16(value))), raw);
}

void CTestDevice401Scaling::cia404ZeroSpanIsRefused()
{
    // 10^200 decimals cannot be represented: the channel is refused, never divided by a zero or wrapped span.
    const CProfile404AnalogInput oInput(0x34, 0, 200);
    // A refused channel still answers with fixed values: the input reports its upper limit 20400
    // and the output writes raw 0. With 2 decimals the same arguments would give 10000 and 1200.
    QVERIFY(!oInput.m_bValid);
    QCOMPARE(int(oInput.toDispatcherValue(1200)), 20400);
    const CProfile404AnalogOutput oOutput(0x15, 0, 200);
    QVERIFY(!oOutput.m_bValid);
    QCOMPARE(int(oOutput.toRawValue(10000)), 0);
}

void CTestDevice401Scaling::formatValue_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // Non-negative values carry a leading space where the minus sign would stand, so both signs
    // take equal width.
    QTest::newRow("two decimals") << 1234 << 2 << " 12.34";
    QTest::newRow("leading zeros") << 5 << 2 << " 0.05";
    QTest::newRow("negative") << -7 << 1 << "-0.7";
    QTest::newRow("no decimals") << 42 << 0 << " 42";
    // As a qint16 this pattern is -4370, which would otherwise be formatted as an ordinary
    // negative number.
    QTest::newRow("0xEEEE is a failure") << int(qint16(0xEEEE)) << 2 << "A";
    // Its magnitude 32768 does not fit a qint16, so the digits must come from a wider type.
    QTest::newRow("most negative") << -32768 << 0 << "-32768";
}

void CTestDevice401Scaling::formatValue()
{
    QFETCH(int, raw);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(CProfile404::formatValue(qint16(raw), TUint8(decimals)), text);
}

void CTestDevice401Scaling::unitText_data()
{
    QTest::addColumn<uint>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0u << "1";
    QTest::newRow("degrees C") << 0x002D0000u << QString::fromUtf8("°C");
    // The top byte is a signed power of ten: 0xFD is -3, hence milli, just as 0x03 gives kilo in
    // the km row.
    QTest::newRow("mV") << 0xFD260000u << "mV";
    // The second byte holds the numerator unit and the third the denominator; with no numerator
    // the text starts with 1, as in the 1/s row.
    QTest::newRow("m/s") << 0x00010300u << "m/s";
    QTest::newRow("km") << 0x03010000u << "km";
    QTest::newRow("1/s") << 0x00000300u << "1/s";
}

void CTestDevice401Scaling::unitText()
{
    QFETCH(uint, unit);
    QFETCH(QString, text);
    QCOMPARE(CProfile404::unitText(unit), text);
}

void CTestDevice401Scaling::tables()
{
    QCOMPARE(g_oCia303Units.size(), 66);
    QCOMPARE(g_oCia404SensorTypes.value(0x34), QString("4-20 mA"));
    QCOMPARE(CProfile404AnalogOutput(0x99, 0, 0).getTypeText(), QString("Unknown"));
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    QCOMPARE(analogOutputTypesOf("kVIO.4.ao-TRAX"), (QVector<TUint16>{0x0B, 0x15}));
    QCOMPARE(analogOutputTypesOf("other").size(), 7);
    QVERIFY(analogInputTypesOf("kVIO.6.ai-TRAX").isEmpty());
}

// Runs on QCoreApplication, so no display is needed. The moc file has to be included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CTestDevice401Scaling)
#include "tst_device401_scaling.moc"
