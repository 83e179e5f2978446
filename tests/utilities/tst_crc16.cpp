/*
 * Checks the CRC-16 class in two forms: the static calc, which takes its start value as an
 * argument, and an object that accumulates from 0xFFFF until reset takes it back there. Known
 * answers come from data tables that feed calc and addForms row by row. The other slots check
 * properties instead: chained halves equal one pass, and a block followed by its own CRC gives
 * zero. The typed adds for bool, text and double are compared with calc over the bytes they should
 * contribute, so calc is the yardstick for the rest.
 */
#include "utilities/crc16.h"

#include <QtTest>

using NCRC::CCRC16;

class TstCrc16 : public QObject
{
    Q_OBJECT

private slots:
    void tableIsTheReflectedPolynomial()
    {
        // Entry 0x80 is the polynomial itself: seven right shifts bring its single bit to position
        // 0, and the eighth shifts it out and XORs 0xA001 into zero.
        QCOMPARE(CCRC16::m_CRC_TABLE[0], uint16_t(0x0000));
        QCOMPARE(CCRC16::m_CRC_TABLE[1], uint16_t(0xC0C1));
        QCOMPARE(CCRC16::m_CRC_TABLE[0x80], uint16_t(0xA001));
        QCOMPARE(CCRC16::m_CRC_TABLE[255], uint16_t(0x4040));
    }

    void calc_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("expected");
        // The catalogue check value of CRC-16/MODBUS.
        QTest::newRow("check value") << QByteArray("123456789") << 0xFFFFu << 0x4B37u;
        // Same algorithm with start 0 is CRC-16/ARC, check value 0xBB3D.
        QTest::newRow("start 0 (ARC)") << QByteArray("123456789") << 0x0000u << 0xBB3Du;
        QTest::newRow("empty keeps start") << QByteArray() << 0x1234u << 0x1234u;
        QTest::newRow("empty from FFFF") << QByteArray() << 0xFFFFu << 0xFFFFu;
        // Modbus RTU request "read holding registers" 01 03 00 00 00 0A carries CRC C5CD (bytes CD C5).
        QTest::newRow("modbus frame") << QByteArray::fromHex("01030000000A") << 0xFFFFu << 0xCDC5u;
        // Bytes >= 0x80 are taken as unsigned.
        QTest::newRow("high bytes") << QByteArray::fromHex("FF80") << 0xFFFFu << 0xE041u;
    }

    void calc()
    {
        QFETCH(QByteArray, data);
        QFETCH(uint, start);
        QFETCH(uint, expected);
        QCOMPARE(uint(CCRC16::calc(data, uint16_t(start))), expected);
        QCOMPARE(uint(CCRC16::calc(data.constData(), data.size(), uint16_t(start))), expected);

        CCRC16 oCrc;
        // A new object starts at 0xFFFF and is given no other start here, so the rows with 0x0000
        // and 0x1234 go through the static forms only.
        if (start == 0xFFFF) {
            QCOMPARE(uint(oCrc.add(data)), expected);
            QCOMPARE(uint(oCrc.value()), expected);
        }
    }

    void startValueChains()
    {
        // Feeding the CRC of a first half as start of the second equals one pass over the whole.
        const QByteArray oData("The quick brown fox jumps over the lazy dog");
        // The text has 43 characters, so the splits run 0, 7 and so on to 42: the first has an
        // empty left part, the last leaves one byte for the right.
        for (int iSplit = 0; iSplit <= oData.size(); iSplit += 7) {
            const uint16_t u16First = CCRC16::calc(oData.left(iSplit), 0xFFFF);
            QCOMPARE(CCRC16::calc(oData.mid(iSplit), u16First), CCRC16::calc(oData, 0xFFFF));
        }
        // With length 0 the null pointer is not read and the start value comes back unchanged.
        QCOMPARE(CCRC16::calc(nullptr, 0, 0xBEEF), uint16_t(0xBEEF));
    }

    void blockWithItsCrcGivesZero()
    {
        QByteArray oBlock = QByteArray::fromHex("0011223344556677889900AABBCCDDEEFF7F80");
        const uint16_t u16Crc = CCRC16::calc(oBlock, 0xFFFF);
        // The low byte goes first, as the reflected CRC needs: 0x4B37 would be appended as 37 4B.
        // Swapped, the remainder would not be zero.
        oBlock.append(char(u16Crc & 0xFF));
        oBlock.append(char(u16Crc >> 8));
        QCOMPARE(CCRC16::calc(oBlock, 0xFFFF), uint16_t(0));

        CCRC16 oCrc;
        oCrc.add(oBlock.constData(), oBlock.size());
        QVERIFY(oCrc.isZero());
        oCrc.reset();
        QCOMPARE(oCrc.value(), uint16_t(0xFFFF));
        QVERIFY(!oCrc.isZero());
    }

    void addForms_data()
    {
        // The kind picks the overload of add: 0 is bool, 1 is text, anything else is double.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("bool true") << 0 << QVariant(true) << QByteArray(1, '\1');
        QTest::newRow("bool false") << 0 << QVariant(false) << QByteArray(1, '\0');
        QTest::newRow("string A") << 1 << QVariant(QString("A")) << QByteArray("A");
        QTest::newRow("latin-1 umlaut") << 1 << QVariant(QString::fromUtf8("Ä")) << QByteArray("\xC4");
        // One character outside Latin-1 counts as a single question mark, although the euro sign
        // takes three bytes in UTF-8.
        QTest::newRow("outside latin-1") << 1 << QVariant(QString::fromUtf8("a€b")) << QByteArray("a?b");
        // Doubles count as text with six significant digits and no trailing zeros: 999999 stays
        // fixed, 1e6 turns to exponent form, and so does 0.00001.
        QTest::newRow("0.1") << 2 << QVariant(0.1) << QByteArray("0.1");
        QTest::newRow("1e6") << 2 << QVariant(1e6) << QByteArray("1e+06");
        QTest::newRow("2.053") << 2 << QVariant(2.053) << QByteArray("2.053");
        QTest::newRow("66") << 2 << QVariant(66.0) << QByteArray("66");
        QTest::newRow("1.25 million") << 2 << QVariant(1.25e6) << QByteArray("1.25e+06");
        QTest::newRow("0.00001") << 2 << QVariant(0.00001) << QByteArray("1e-05");
        QTest::newRow("0.0001 stays fixed") << 2 << QVariant(0.0001) << QByteArray("0.0001");
        QTest::newRow("999999") << 2 << QVariant(999999.0) << QByteArray("999999");
        QTest::newRow("rounds to 6 digits") << 2 << QVariant(1234567.0) << QByteArray("1.23457e+06");
        QTest::newRow("negative") << 2 << QVariant(-3.5) << QByteArray("-3.5");
    }

    void addForms()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, bytes);

        CCRC16 oCrc;
        uint16_t u16Result = 0;
        switch (kind) {
        case 0:
            u16Result = oCrc.add(value.toBool());
            break;
        case 1:
            u16Result = oCrc.add(value.toString());
            break;
        default:
            u16Result = oCrc.add(value.toDouble());
            break;
        }
        QCOMPARE(u16Result, CCRC16::calc(bytes, 0xFFFF));
        QCOMPARE(oCrc.value(), u16Result);
    }

    void byteAndStringAgree()
    {
        CCRC16 oByte;
        CCRC16 oString;
        // The byte overload adds the raw value 0x41, not the digits of a number, and so matches
        // the one-letter text.
        QCOMPARE(oByte.add(uint8_t(0x41)), oString.add(QString("A")));
        // Accumulates: a second add continues from the running value.
        oByte.add(uint8_t(0x42));
        QCOMPARE(oByte.value(), CCRC16::calc(QByteArray("AB"), 0xFFFF));
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TstCrc16)
#include "tst_crc16.moc"
