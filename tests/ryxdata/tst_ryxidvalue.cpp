// Id/value records: wire decoding, item conversions and the formatting helpers they build on.
#include "ryx/data/formatting.h"
#include "ryx/data/idvaluelist.h"
#include "ryx/data/idvaluelistdecoder.h"

#include <QtTest>

// Lets a TIdValue travel in a QVariant, which the "item" column and its QFETCH depend on. The
// macro has to stand at global scope.
Q_DECLARE_METATYPE(NRYX::NIdValueList::TIdValue)

using namespace NRYX::NIdValueList;

namespace {
// "id:type:value" per item, joined by ";".
QString describe(const CIdValueList& a_oList)
{
    QStringList oParts;
    for (int i = 0; i < a_oList.count(); ++i) {
        const TIdValue oItem = a_oList.at(i);
        // An unsigned 4105 with id 3 gives "3:0:4105". The text goes in with the last arg(), so a
        // "%1" inside a string value is not taken for a placeholder.
        oParts << QStringLiteral("%1:%2:%3").arg(oItem.getId()).arg(int(oItem.getType())).arg(oItem.toString());
    }
    return oParts.join(QLatin1Char(';'));
}
} // namespace

// Checks the id/value records by tables and by direct calls. The decode tests feed raw bytes to
// CIdValueList or straight to CIdValueListDecoder, the conversion tests build their TIdValue
// objects by hand, and the helper tests call free functions. The slots share the process-wide
// default QLocale, so a slot that changes it has to put it back.
class TestRyxIdValue : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts such as "1,234,567" need US English grouping whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // An item is a varint key and a value. The low three bits of the key are the type, the rest
    // the id: 0x18 is id 3, type 0. Varints carry seven bits a byte, lowest first, so 89 20 is 9 +
    // 32 * 128 = 4105. In failing rows "items" lists what was decoded ahead of the fault and stays
    // in the list.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("items");
        QTest::newRow("unsigned") << QByteArray("188920") << true << "3:0:4105";
        // Zigzag keeps the sign in bit 0: 5 is odd and stands for -(5 + 1) / 2 = -3.
        QTest::newRow("zigzag -3") << QByteArray("5105") << true << "10:1:-3";
        QTest::newRow("zigzag min") << QByteArray("51ffffffffffffffffff01") << true << "10:1:-9223372036854775808";
        QTest::newRow("zigzag max") << QByteArray("51feffffffffffffffff01") << true << "10:1:9223372036854775807";
        // Floating-point values are four or eight bytes, highest byte first: 3f c0 00 00 is 1.5.
        QTest::newRow("float") << QByteArray("5b3fc00000") << true << "11:3:1.5";
        QTest::newRow("double") << QByteArray("64406cc00000000000") << true << "12:4:230";
        // A string starts with a varint of its byte length times four plus the encoding, 0 for
        // Latin-1 and 1 for UTF-8. Here 0x0d = 3 * 4 + 1.
        QTest::newRow("utf-8 string") << QByteArray("6d0d505531") << true << "13:5:PU1";
        QTest::newRow("latin-1 string") << QByteArray("6d0c505531") << true << "13:5:PU1";
        // ASCII reads the same in both encodings; c3 a9 gives two characters as Latin-1 and one as
        // UTF-8.
        QTest::newRow("latin-1 high bytes") << QByteArray("6d08c3a9") << true << QString::fromUtf8("13:5:Ã©");
        QTest::newRow("utf-8 high bytes") << QByteArray("6d09c3a9") << true << QString::fromUtf8("13:5:é");
        QTest::newRow("empty string") << QByteArray("6d01") << true << "13:5:";
        QTest::newRow("three items") << QByteArray("10011889201002") << true << "2:0:1;3:0:4105;2:0:2";
        // Nine bytes fill bits 0 to 62, so the tenth has just bit 63 to give. Its other value bits
        // are dropped, but a continuation bit there makes the decoding fail.
        QTest::newRow("largest varint") << QByteArray("00ffffffffffffffffff01") << true << "0:0:18446744073709551615";
        QTest::newRow("tenth byte bits 1-6 ignored") << QByteArray("00ffffffffffffffffff7f") << true
                                                      << "0:0:18446744073709551615";
        QTest::newRow("eleven-byte varint") << QByteArray("00ffffffffffffffffffff01") << false << "";
        QTest::newRow("eleven-byte key") << QByteArray("ffffffffffffffffffff01") << false << "";
        QTest::newRow("type 2") << QByteArray("0a01") << false << "";
        QTest::newRow("type 6 after an item") << QByteArray("10010e") << false << "2:0:1";
        QTest::newRow("type 7") << QByteArray("0f") << false << "";
        QTest::newRow("truncated float keeps item") << QByteArray("10015b3fc000") << false << "2:0:1";
        QTest::newRow("truncated double") << QByteArray("64406cc000") << false << "";
        QTest::newRow("truncated value varint") << QByteArray("100118") << false << "2:0:1";
        QTest::newRow("truncated varint") << QByteArray("1080") << false << "";
        QTest::newRow("string longer than record") << QByteArray("6d0d5055") << false << "";
        QTest::newRow("string encoding 2") << QByteArray("6d0e505531") << false << "";
        QTest::newRow("string encoding 3") << QByteArray("6d0f505531") << false << "";
        // The header decodes to 2^40 - 4, which is encoding 0 and a length of 2^38 - 1. Cut down
        // to a 32-bit int that length would be -1, so it has to be checked before it is narrowed.
        QTest::newRow("string length beyond int") << QByteArray("6dfcffffffff1f") << false << "";
        QTest::newRow("lone continuation byte") << QByteArray("80") << false << "";
        QTest::newRow("empty") << QByteArray() << true << "";
    }

    void decode()
    {
        QFETCH(QByteArray, hex);
        QFETCH(bool, ok);
        QFETCH(QString, items);
        CIdValueList oList;
        oList.append(TIdValue(99, quint64(1))); // decode replaces earlier content
        QCOMPARE(oList.decode(QByteArray::fromHex(hex)), ok);
        QCOMPARE(describe(oList), items);
    }

    void lookupByIdAndPosition()
    {
        CIdValueList oList;
        QVERIFY(oList.decode(QByteArray::fromHex("10011889201002")));
        QCOMPARE(oList.count(), 3);
        // Id 2 occurs twice. The list keeps both, and lookup by id returns the later one, while
        // position 0 still holds the first.
        QCOMPARE(oList.value(2).toUInt64(), quint64(2));
        QCOMPARE(oList.at(0).toUInt64(), quint64(1));
        QCOMPARE(oList.idAt(1), quint64(3));
        QVERIFY(oList.contains(3));
        QVERIFY(!oList.contains(4));

        // An unknown id gives an invalid item that reads as zero. A caller that must tell a real 0
        // from a missing value has to ask isValid() or contains().
        const TIdValue oMissing = oList.value(4);
        QVERIFY(!oMissing.isValid());
        QCOMPARE(oMissing.getType(), eSigned);
        QCOMPARE(oMissing.toInt64(), qint64(0));
        QCOMPARE(oMissing.toUInt64(), quint64(0));
        QCOMPARE(oMissing.toDouble(), 0.0);
        QVERIFY(oMissing.toString().isNull());
        QVERIFY(oMissing.toLocaleString().isNull());
        QVERIFY(!oMissing.isNumeric());

        oList.append(TIdValue()); // invalid items are ignored
        QCOMPARE(oList.count(), 3);
        // 0x5B is 01011 011 in binary: id 11, type 3.
        QCOMPARE(CIdValueList::keyToId(0x5B), quint64(11));
        QCOMPARE(CIdValueList::keyToType(0x5B), 3u);
    }

    void decoderErrorFlag()
    {
        const QByteArray oBytes = QByteArray::fromHex("80");
        CIdValueListDecoder oDecoder(oBytes);
        TIdValue oItem(7, quint64(5));
        QVERIFY(!oDecoder.readItem(oItem));
        QVERIFY(oDecoder.hasError());
        QVERIFY(oDecoder.atEnd());
        QCOMPARE(oItem.getId(), quint64(7)); // untouched on failure
        QCOMPARE(oItem.toUInt64(), quint64(5));

        // A bad value type fails the item but is not a key error.
        const QByteArray oType2 = QByteArray::fromHex("0a01");
        CIdValueListDecoder oTyped(oType2);
        QVERIFY(!oTyped.readItem(oItem));
        // readItem() returns false in both cases, but hasError() reports just the broken key. A
        // loop that looks at hasError() alone would miss the bad type.
        QVERIFY(!oTyped.hasError());
    }

    void conversions_data()
    {
        QTest::addColumn<TIdValue>("item");
        QTest::addColumn<qint64>("asInt64");
        QTest::addColumn<quint64>("asUInt64");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("localeText");
        QTest::newRow("unsigned") << TIdValue(1, quint64(1234567)) << qint64(1234567) << quint64(1234567) << 1234567.0
                                  << "1234567" << "1,234,567";
        // Reading as signed keeps the 64 bits, so the largest unsigned value becomes -1. The next
        // row goes the other way, from -2 to 2^64 - 2.
        QTest::newRow("unsigned top bit") << TIdValue(1, quint64(0xFFFFFFFFFFFFFFFFull)) << qint64(-1)
                                          << quint64(0xFFFFFFFFFFFFFFFFull) << 18446744073709551615.0
                                          << "18446744073709551615" << "18,446,744,073,709,551,615";
        QTest::newRow("signed") << TIdValue(1, qint64(-2)) << qint64(-2) << quint64(0xFFFFFFFFFFFFFFFEull) << -2.0
                                << "-2" << "-2";
        // Fractions are cut toward zero, and the unsigned reading is the two's complement of that
        // -2 rather than 0.
        QTest::newRow("float") << TIdValue(1, -2.75f) << qint64(-2) << quint64(0xFFFFFFFFFFFFFFFEull) << -2.75
                               << "-2.75" << "-2.75";
        QTest::newRow("double precision 6") << TIdValue(1, 1234567.891) << qint64(1234567) << quint64(1234567)
                                            << 1234567.891 << "1.23457e+06" << "1.23457e+06";
        QTest::newRow("double nan") << TIdValue(1, qQNaN()) << qint64(0) << quint64(0) << 0.0 << "nan" << "nan";
        // Integer reads take the base from the prefix, double reads are decimal: "0x10" is 16 but
        // reads 0.0 as a double, and "010" is 8 but 10.0. Text that does not parse as the wanted
        // kind gives 0.
        QTest::newRow("hex string") << TIdValue(1, QStringLiteral("0x10")) << qint64(16) << quint64(16) << 0.0
                                    << "0x10" << "0x10";
        QTest::newRow("octal string") << TIdValue(1, QStringLiteral("010")) << qint64(8) << quint64(8) << 10.0
                                      << "010" << "010";
        QTest::newRow("float string") << TIdValue(1, QStringLiteral("2.5")) << qint64(0) << quint64(0) << 2.5
                                      << "2.5" << "2.5";
        QTest::newRow("no number") << TIdValue(1, QStringLiteral("abc")) << qint64(0) << quint64(0) << 0.0 << "abc"
                                   << "abc";
    }

    void conversions()
    {
        QFETCH(TIdValue, item);
        QFETCH(qint64, asInt64);
        QFETCH(quint64, asUInt64);
        QFETCH(double, asDouble);
        QFETCH(QString, text);
        QFETCH(QString, localeText);
        QCOMPARE(item.toInt64(), asInt64);
        QCOMPARE(item.toUInt64(), asUInt64);
        // A NaN on either side skips the comparison, so the 0.0 in the NaN row is a filler.
        if (!qIsNaN(asDouble) && !qIsNaN(item.toDouble()))
            QCOMPARE(item.toDouble(), asDouble);
        QCOMPARE(item.toString(), text);
        QCOMPARE(item.toLocaleString(), localeText);
    }

    void settersKeepIdAndChangeType()
    {
        TIdValue oItem(5, QStringLiteral("x"));
        QVERIFY(oItem.isString() && !oItem.isNumeric());
        oItem.setFloat(1.5f);
        QVERIFY(oItem.isFloatingPoint() && oItem.isNumeric());
        QCOMPARE(oItem.getId(), quint64(5));
        QCOMPARE(oItem.getType(), eFloat);
        oItem.clear();
        QVERIFY(!oItem.isValid() && !oItem.isFloatingPoint());
        QCOMPARE(oItem.getId(), quint64(5));
        QCOMPARE(oItem.getType(), eSigned); // reported for any invalid item
        oItem.setUnsigned(3);
        QVERIFY(oItem.isValid() && oItem.isUnsigned() && !oItem.isSigned());
    }

    void helpers_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time 0") << NRYX::formatOperatingTime(0) << "0:00:00.000";
        // Times are in microseconds, and what is below a millisecond is cut, not rounded: 4999
        // gives .004.
        QTest::newRow("time 1:02:03.004999")
            << NRYX::formatOperatingTime(3723004999ull) << "1:02:03.004";
        QTest::newRow("time 12345 h") << NRYX::formatOperatingTime(12345ull * 3600000000ull) << "12345:00:00.000";
        QTest::newRow("version 0") << NRYX::formatVersion(0) << "not available";
        // The fields are 8, 8, 16 and 32 bits wide from the top.
        QTest::newRow("version 1.2.3.4") << NRYX::formatVersion(0x0102000300000004ull) << "1.2.3.4";
        QTest::newRow("version unsigned low") << NRYX::formatVersion(0x01020003FFFFFFFFull) << "1.2.3.4294967295";
        // Here the fields are 8, 16 and 8 bits, so the middle one is 0x0203 = 515. Zero is an
        // ordinary version in this format, unlike in formatVersion().
        QTest::newRow("short version 16-bit middle") << NRYX::formatShortVersion(0x01020304u) << "1.515.4";
        QTest::newRow("short version") << NRYX::formatShortVersion(0x01000A05u) << "1.10.5";
        QTest::newRow("short version 0") << NRYX::formatShortVersion(0) << "0.0.0";
    }

    void helpers()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    // Hours of a running time carry no group separator in any language.
    void operatingTimeWithoutGroupSeparator()
    {
        const quint64 u64Time = 1234ull * 3600000000ull + 5ull * 60000000ull + 51000ull;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString oGerman = NRYX::formatOperatingTime(u64Time);
        // Restored ahead of the checks, because a failing QCOMPARE returns at once and would leave
        // German set for the slots that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(oGerman, QStringLiteral("1234:05:00.051"));
        QCOMPARE(NRYX::formatOperatingTime(u64Time), QStringLiteral("1234:05:00.051"));
    }

    void reverseBytes()
    {
        // The float 10.0 with its highest byte first; reversed, it is in little-endian order.
        unsigned char au8Four[] = {0x41, 0x20, 0x00, 0x00};
        NRYX::reverseBytes(au8Four, 4);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(au8Four), 4), QByteArray::fromHex("00002041"));
        unsigned char au8Three[] = {1, 2, 3};
        NRYX::reverseBytes(au8Three, 3);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(au8Three), 3), QByteArray::fromHex("030201"));
        unsigned char u8One = 9;
        NRYX::reverseBytes(&u8One, 1);
        NRYX::reverseBytes(&u8One, 0);
        QCOMPARE(u8One, static_cast<unsigned char>(9));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestRyxIdValue)
#include "tst_ryxidvalue.moc"
