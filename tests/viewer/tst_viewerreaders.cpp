/*
 * Exercises the configuration reader and the two-column and three-column data file readers against
 * small files whose exact bytes are known. Each test writes its content into a new CRecording,
 * lets a new reader take the file from there, and compares what the getters return, so tests share
 * no reader or file. Table-driven tests get their rows from the slot of the same name ending in
 * _data. Later tests turn to limits, cancelling, memory held by the curves and files spanning
 * several read blocks. The last test takes its expected samples from a second, plain parser in
 * this file, so its rows need no hand-written results.
 */
#include "configurationreader.h"
#include "datafilereaderthreecolumns.h"
#include "datafilereadertwocolumns.h"
#include "viewertestsupport.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

using namespace NViewerTest;

// Qt Test calls the private slots in declaration order, treats initTestCase as set-up, and pairs a
// slot X with X_data by name alone. Renaming one half of such a pair leaves the test without its
// rows, and QFETCH then fails.
class TestViewerReaders : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The expected descriptions contain fixed clock times such as
    // 14:07:09, which hold only when the time zone does not depend on the machine.
    void initTestCase() { useUtc(); }

    void configurationOfScanner();
    void configurationCases_data();
    void configurationCases();
    void configurationMissingOrHuge();
    void description_data();
    void description();

    void twoColumns_data();
    void twoColumns();
    void threeColumns_data();
    void threeColumns();
    void threeColumnsRefusesNoChannels();
    void readersOnMissingAndEmptyFiles();
    void twoColumnsAppendsThreeColumnsRestarts();
    void rangesNotedWhileReading_data();
    void rangesNotedWhileReading();
    void cancelledReadEnds();
    void limitsRefuseHugeFiles();
    void capAppliesBeforeMemoryGrows();
    void nonFiniteValuesSkipped();
    void skippedLinesNeitherCapNorRoom();
    void linesAcrossReadBlocks();
    void firstBlockUnlikeTheRest();
    void linesAgreeWithFieldConversions_data();
    void linesAgreeWithFieldConversions();
};

void TestViewerReaders::configurationOfScanner()
{
    CRecording oRec(QStringLiteral("Varnotek4-ID32-240305140709"));
    QVERIFY(oRec.write("configuration.qlx3",
                       header(g_i64START, 5, 32, 4, "CylinderNames=T1,T2,T3,T4\nGroups=0,1,2,3\nAdditions=FAHRENHEIT\n")));
    ConfigurationReader oReader;
    QVERIFY(oReader.Parse(oRec.file("configuration.qlx3")));
    QVERIFY(oReader.IsValid());
    QCOMPARE(oReader.GetDateTime(), g_i64START);
    QCOMPARE(oReader.GetDeviceType(), 5);
    QCOMPARE(oReader.GetDeviceId(), 32);
    QCOMPARE(oReader.GetNumberCylinder(), 4);
    QCOMPARE(oReader.GetDataFormat(), 0);
    QCOMPARE(oReader.GetCylinderNames(), QStringList({ "T1", "T2", "T3", "T4" }));
    // Unlike the cylinder names, the groups are not split at the commas: the text of the one
    // Groups line comes back as a single list entry.
    QCOMPARE(oReader.GetGroups(), QStringList({ "0,1,2,3" }));
    QCOMPARE(oReader.GetTemperatureUnit(), QString::fromUtf8("°F"));
}

void TestViewerReaders::configurationCases_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("dateTime");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<int>("cylinders");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("unit");

    // The degree sign is not ASCII, so both units go through fromUtf8 rather than a Latin-1
    // conversion, which would turn its two bytes into two characters.
    const QString oC = QString::fromUtf8("°C");
    const QString oF = QString::fromUtf8("°F");
    QTest::newRow("no extra lines") << header(0x18e0fa1b2c8, 0, 5, 0) << true << qint64(0x18e0fa1b2c8) << 5 << 0
                                    << QStringList() << oC;
    // Three cylinders but only two usable names: the empty part between the commas is dropped, B1
    // moves up to position 1, and the list is filled up to the cylinder count. The filler carries
    // the zero-based position, hence "# 2" for the third entry.
    QTest::newRow("empty parts dropped, padded")
        << header(1, 0, 5, 3, "CylinderNames=A1,,B1\n") << true << qint64(1) << 5 << 3
        << QStringList({ "A1", "B1", "# 2" }) << oC;
    QTest::newRow("no names, placeholders") << header(1, 0, 5, 2) << true << qint64(1) << 5 << 2
                                            << QStringList({ "# 0", "# 1" }) << oC;
    // Keys may come in any order, with blank lines and unknown keys between them. DateTime is
    // hexadecimal, so 0000000000ff gives 255.
    QTest::newRow("other order and blank lines")
        << QByteArray("\nFoo=1\nNumberCylinder=1\n\nDataFormat=0\nDeviceId=7\nDeviceType=1\nDateTime=0000000000ff\n")
        << true << qint64(255) << 7 << 1 << QStringList({ "# 0" }) << oC;
    QTest::newRow("CR LF line ends") << QByteArray(header(2, 5, 3, 1, "Additions=FAHRENHEIT\n").replace("\n", "\r\n"))
                                     << true << qint64(2) << 3 << 1 << QStringList({ "# 0" }) << oF;
    // The last key must count even when the file ends without a line feed; otherwise the unit
    // would fall back to °C. DateTime=10 is hexadecimal and gives 16.
    QTest::newRow("last line without LF")
        << QByteArray("DateTime=10\nDeviceType=5\nDeviceId=3\nNumberCylinder=1\nDataFormat=0\nAdditions=FAHRENHEIT")
        << true << qint64(16) << 3 << 1 << QStringList({ "# 0" }) << oF;
    // The addition is matched exactly. Lower case, or a trailing blank as in the next row, leaves
    // the unit at °C without making the configuration invalid.
    QTest::newRow("lower-case fahrenheit") << header(2, 5, 3, 0, "Additions=fahrenheit\n") << true << qint64(2) << 3
                                           << 0 << QStringList() << oC;
    QTest::newRow("fahrenheit with blank") << header(2, 5, 3, 0, "Additions=FAHRENHEIT \n") << true << qint64(2) << 3
                                           << 0 << QStringList() << oC;
    // A number followed by other text is refused as a whole: the id becomes 0 instead of 12, and
    // the configuration is invalid. The keys after it are still read, as the cylinder count of 0
    // shows (it would be -1 if unread).
    QTest::newRow("DeviceId 12x") << QByteArray(header(2, 5, 3, 0).replace("DeviceId=3", "DeviceId=12x")) << false
                                  << qint64(2) << 0 << 0 << QStringList() << oC;
    QTest::newRow("no DataFormat") << QByteArray(header(2, 5, 3, 0).replace("DataFormat=0\n", "")) << false
                                   << qint64(2) << 3 << 0 << QStringList() << oC;
    // The replaced text must match what header() writes, the time as twelve hexadecimal digits.
    // Were that width to change, nothing would be replaced and the row would fail with a valid
    // time of 2.
    QTest::newRow("DateTime zz") << QByteArray(header(2, 5, 3, 0).replace("DateTime=000000000002", "DateTime=zz"))
                                 << false << qint64(0) << 3 << 0 << QStringList() << oC;
    // The length 9 is given because the text starts with a NUL byte, which would otherwise end it
    // at once. DateTime, ahead of the NUL, is still read as 2, while the device id and cylinder
    // count behind it keep their initial -1.
    QTest::newRow("keys behind a NUL byte are gone")
        << QByteArray(header(2, 5, 3, 0)).replace("DeviceId", QByteArray("\0DeviceId", 9)) << false << qint64(2) << -1
        << -1 << QStringList() << oC;
    // The count is reported as read, but the configuration is invalid and no placeholder names are
    // made. Filling up to the count here would mean building two billion strings.
    QTest::newRow("hostile cylinder count") << header(2, 5, 3, 2000000000) << false << qint64(2) << 3 << 2000000000
                                            << QStringList() << oC;
    // A negative count passes as valid and is returned unchanged, so users of GetNumberCylinder
    // must be ready for values below zero. It yields no names.
    QTest::newRow("negative cylinder count") << header(2, 5, 3, -4) << true << qint64(2) << 3 << -4 << QStringList()
                                             << oC;
    // The explicit length 15 covers all bytes of the literal. With no known key in the content,
    // the fields keep their initial values.
    QTest::newRow("binary junk") << QByteArray("\xff\xfe\x01garbage=\n=\n\n", 15) << false << qint64(-1) << -1 << -1
                                 << QStringList() << oC;
}

void TestViewerReaders::configurationCases()
{
    QFETCH(QByteArray, content);
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", content));
    ConfigurationReader oReader;
    // Parse reports whether the file could be taken in, not whether its content makes sense. It
    // returns true for the invalid rows too, and only IsValid tells them apart.
    QVERIFY(oReader.Parse(oRec.file("configuration.qlx3")));
    QTEST(oReader.IsValid(), "valid");
    QTEST(oReader.GetDateTime(), "dateTime");
    QTEST(oReader.GetDeviceId(), "deviceId");
    QTEST(oReader.GetNumberCylinder(), "cylinders");
    QTEST(oReader.GetCylinderNames(), "names");
    QTEST(oReader.GetTemperatureUnit(), "unit");
    // A carriage return left over from a CR LF line would be hard to spot in a printed name, so it
    // is looked for explicitly.
    for (const QString& oName : oReader.GetCylinderNames()) {
        QVERIFY(!oName.contains(QLatin1Char('\r')));
    }
}

void TestViewerReaders::configurationMissingOrHuge()
{
    CRecording oRec;
    ConfigurationReader oMissing;
    QVERIFY(!oMissing.Parse(oRec.file("configuration.qlx3")));
    QVERIFY(!oMissing.IsValid());
    // From here on the values are those of a reader that never read anything. Device type 9 is
    // also a kind that GetDescription shows as INVALID, so an unread reader does not pass for a
    // real device.
    QCOMPARE(oMissing.GetNumberCylinder(), -1);
    QCOMPARE(oMissing.GetDeviceType(), 9);
    QCOMPARE(oMissing.GetDataFormat(), 2);
    QCOMPARE(oMissing.GetDateTime(), qint64(-1));
    QCOMPARE(oMissing.GetDescription(), QStringLiteral("ERROR: Configuration invalid!"));

    QFile oHuge(oRec.file("configuration.qlx3"));
    QVERIFY(oHuge.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 3 << 30 does not fit a 32-bit int. The size is
    // 3221225472 bytes.
    QVERIFY(oHuge.resize(qint64(3) << 30));  // sparse: no disk space used
    oHuge.close();
    ConfigurationReader oReader;
    QVERIFY(!oReader.Parse(oRec.file("configuration.qlx3")));
    QVERIFY(!oReader.IsValid());
    // Too large is not missing.
    QVERIFY(oReader.IsTooLarge());
    QVERIFY(!oMissing.IsTooLarge());
    // The same reader is used again on a normal file: a successful Parse must clear the too-large
    // state of the previous one.
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 1)));
    QVERIFY(oReader.Parse(oRec.file("configuration.qlx3")));
    QVERIFY(!oReader.IsTooLarge());
}

void TestViewerReaders::description_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // The extra 123 ms must appear as .123 in the first line of the text, which shows that the
    // start time is held and printed in milliseconds.
    QTest::newRow("scanner") << header(g_i64START + 123, 5, 32, 4, "Additions=FAHRENHEIT\n")
                             << QStringLiteral("Start of trend data: 2024-03-05 14:07:09.123\nDevice type: Varnotek4\n"
                                               "Device CAN ID: 32\nNumber of Cylinders: 4\nAdditions: FAHRENHEIT\n");
    QTest::newRow("kind 9 without additions")
        << header(g_i64START, 9, 1, 0)
        << QStringLiteral("Start of trend data: 2024-03-05 14:07:09.000\nDevice type: INVALID\nDevice CAN ID: 1\n"
                          "Number of Cylinders: 0\n");
    // Kinds 12 and, in the next row, -1 lie on either side of the known range. Both must give the
    // text INVALID instead of being used as a position in a table; the configuration itself stays
    // valid and the other lines are printed.
    QTest::newRow("kind outside the table") << header(g_i64START, 12, 1, 0)
                                            << QStringLiteral("Start of trend data: 2024-03-05 14:07:09.000\nDevice "
                                                              "type: INVALID\nDevice CAN ID: 1\nNumber of Cylinders: 0\n");
    QTest::newRow("negative kind") << header(g_i64START, -1, 1, 0)
                                   << QStringLiteral("Start of trend data: 2024-03-05 14:07:09.000\nDevice type: "
                                                     "INVALID\nDevice CAN ID: 1\nNumber of Cylinders: 0\n");
    // One key alone does not make a valid configuration, so the description is the error text and
    // not a partly filled listing.
    QTest::newRow("invalid") << QByteArray("DeviceType=1\n") << QStringLiteral("ERROR: Configuration invalid!");
}

void TestViewerReaders::description()
{
    QFETCH(QByteArray, content);
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", content));
    ConfigurationReader oReader;
    QVERIFY(oReader.Parse(oRec.file("configuration.qlx3")));
    QTEST(oReader.GetDescription(), "expected");
}

using TSamples = QVector<QPair<qint64, double>>;
// Lets the list travel through the QVariant behind addColumn and QFETCH. The alias above is needed
// because the macro would take the comma inside QPair<qint64, double> as the start of a second
// argument.
Q_DECLARE_METATYPE(TSamples)

void TestViewerReaders::twoColumns_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TSamples>("samples");

    QTest::newRow("panel speed line") << speedLine(255, 1500) << TSamples({ { 255, 1500.0 } });
    QTest::newRow("float value") << line(0, 1500.0) << TSamples({ { 0, 1500.0 } });
    QTest::newRow("negative time") << line(-255, -1.5) << TSamples({ { -255, -1.5 } });
    // A line needs exactly two fields here. One in the three-column form is skipped as a whole
    // rather than having its first or last two fields taken, and reading goes on with the next
    // line.
    QTest::newRow("three fields skipped") << (line(1, 2.0, 3) + line(2, 4.0)) << TSamples({ { 2, 4.0 } });
    QTest::newRow("nan skipped") << (line(1, std::nan("")) + line(2, 4.0)) << TSamples({ { 2, 4.0 } });
    // Values are read with a decimal point whatever the locale. 12,5 gives neither 12.5 nor 12;
    // the line is dropped.
    QTest::newRow("decimal comma refused") << (QByteArray("          1\t12,5\n") + line(2, 4.0))
                                           << TSamples({ { 2, 4.0 } });
    QTest::newRow("empty line skipped") << (line(1, 1.0) + "\n" + line(2, 2.0))
                                        << TSamples({ { 1, 1.0 }, { 2, 2.0 } });
    // chopped(1) takes away the final line feed, so the second sample is ended only by the end of
    // the file and must still be delivered.
    QTest::newRow("last line without LF") << (line(1, 1.0) + line(2, 2.0).chopped(1))
                                          << TSamples({ { 1, 1.0 }, { 2, 2.0 } });
    QTest::newRow("CR LF") << QByteArray(line(1, 1.0) + line(2, 2.0)).replace("\n", "\r\n")
                           << TSamples({ { 1, 1.0 }, { 2, 2.0 } });
    QTest::newRow("bad time skipped") << (QByteArray("         zz\t1.00\n") + line(2, 2.0))
                                      << TSamples({ { 2, 2.0 } });
    // A line of ten thousand digits must not derail the reader: it is dropped up to its own line
    // feed, and the line after it is read normally.
    QTest::newRow("over-long line skipped") << (QByteArray(10000, '7') + "\t1.00\n" + line(2, 2.0))
                                            << TSamples({ { 2, 2.0 } });
    // 7fffffffffffffff is the largest signed 64-bit value, so the field itself converts. Adding
    // the start time would overflow, and the line has to be skipped before that sum is used.
    QTest::newRow("time past 64 bits skipped") << (QByteArray("7fffffffffffffff\t1.00\n") + line(2, 2.0))
                                               << TSamples({ { 2, 2.0 } });
    QTest::newRow("upper-case hex time") << QByteArray("         FF\t1.5\n") << TSamples({ { 255, 1.5 } });
    QTest::newRow("seven decimals") << QByteArray("          1\t0.1234567\n") << TSamples({ { 1, 0.1234567 } });
    QTest::newRow("blank before value") << QByteArray("          1\t  -2.25\n") << TSamples({ { 1, -2.25 } });
    // The length 13 keeps the NUL bytes in the content. None of the four lines gives a sample, yet
    // read must still succeed, because a file without usable lines is not a failed read.
    QTest::newRow("binary junk") << QByteArray("\0\t\0\n\xff\t\xfe\n\t\n\t\t\n", 13) << TSamples();
}

void TestViewerReaders::twoColumns()
{
    QFETCH(QByteArray, content);
    QFETCH(TSamples, samples);
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", content));
    DatafileReaderTwoColumns oReader;
    QVERIFY(oReader.read(oRec.file("speed.qlx3"), g_i64START, 0));
    QCOMPARE(oReader.IsEmpty(), samples.isEmpty());
    // The two-column reader has a single curve, asked for with channel -1 throughout these tests.
    QCOMPARE(oReader.GetTimes(-1).size(), samples.size());
    QCOMPARE(oReader.GetValues(-1).size(), samples.size());
    QCOMPARE(oReader.GetTimestamps(-1).size(), samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        // The file holds offsets, and the reader adds the start time passed to read. The same
        // instant is kept twice, as an exact integer and as a double; millisecond times of this
        // size are far below 2^53, so the double loses nothing.
        QCOMPARE(oReader.GetTimestamps(-1).at(i), g_i64START + samples.at(i).first);
        QCOMPARE(oReader.GetTimes(-1).at(i), double(g_i64START + samples.at(i).first));
        QCOMPARE(oReader.GetValues(-1).at(i), samples.at(i).second);
    }
}

void TestViewerReaders::threeColumns_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("expected");  // "channel:offset:value" per accepted sample, in order

    const QByteArray oPanelLine = "         ff\t 3\t12.50\n";
    // The line names channel 3 at offset ff, which is 255. With four channels the valid indexes
    // are 0 to 3 and it is kept; with three, as in the next row, it is one past the end and
    // skipped.
    QTest::newRow("index 3 of 4 channels") << oPanelLine << 4 << QStringList({ "3:255:12.5" });
    QTest::newRow("index 3 of 3 channels skipped") << oPanelLine << 3 << QStringList();
    QTest::newRow("negative index skipped") << QByteArray("          1\t-1\t1.00\n") << 4 << QStringList();
    QTest::newRow("two fields skipped") << (line(1, 1.0) + line(2, 2.0, 0)) << 2 << QStringList({ "0:2:2" });
    // The sample at offset 2 is left out altogether. Nothing is put in its place, so offsets 1 and
    // 3 become neighbours in the curve.
    QTest::newRow("nan leaves a gap") << (line(1, 20.0, 1) + line(2, std::nan(""), 1) + line(3, 21.0, 1)) << 2
                                      << QStringList({ "1:1:20", "1:3:21" });
    QTest::newRow("wide index") << line(5, 7.0, 105) << 106 << QStringList({ "105:5:7" });
    QTest::newRow("bad index text") << QByteArray("          1\tx\t1.00\n") << 4 << QStringList();
    QTest::newRow("index with leading zero") << QByteArray("          1\t03\t1.00\n") << 4
                                             << QStringList({ "3:1:1" });
    QTest::newRow("index without blank") << QByteArray("          1\t3\t1.00\n") << 4 << QStringList({ "3:1:1" });
    QTest::newRow("four fields") << QByteArray("          1\t0\t1.00\t2\n") << 4 << QStringList();
    // Samples are not sorted by time: channel 0 keeps 9 before 1, as in the file. Channel 1 comes
    // last in the expected list only because the test walks channel by channel.
    QTest::newRow("file order kept") << (line(9, 1.0, 0) + line(3, 2.0, 1) + line(1, 3.0, 0)) << 2
                                     << QStringList({ "0:9:1", "0:1:3", "1:3:2" });
}

void TestViewerReaders::threeColumns()
{
    QFETCH(QByteArray, content);
    QFETCH(int, channels);
    QFETCH(QStringList, expected);
    CRecording oRec;
    QVERIFY(oRec.write("temperatures.qlx3", content));
    DatafileReaderThreeColumns oReader;
    QVERIFY(oReader.read(oRec.file("temperatures.qlx3"), g_i64START, channels));
    QStringList oActual;
    for (int c = 0; c < channels; ++c) {
        // The three lists of a channel run in parallel. This must hold before the loop below uses
        // one index for all of them.
        QCOMPARE(oReader.GetTimes(c).size(), oReader.GetValues(c).size());
        QCOMPARE(oReader.GetTimestamps(c).size(), oReader.GetValues(c).size());
        for (int i = 0; i < oReader.GetTimes(c).size(); ++i) {
            QCOMPARE(oReader.GetTimes(c).at(i), double(oReader.GetTimestamps(c).at(i)));
            oActual << QStringLiteral("%1:%2:%3")
                           .arg(c)
                           .arg(oReader.GetTimestamps(c).at(i) - g_i64START)
                           .arg(oReader.GetValues(c).at(i));
        }
    }
    QCOMPARE(oActual, expected);
    QCOMPARE(oReader.IsEmpty(), expected.isEmpty());
    // Channels outside 0 to channels - 1 give empty lists, so a caller may ask for them without
    // checking first.
    QVERIFY(oReader.GetTimes(-1).isEmpty());
    QVERIFY(oReader.GetValues(channels).isEmpty());
    QVERIFY(oReader.GetTimestamps(channels).isEmpty());
}

void TestViewerReaders::threeColumnsRefusesNoChannels()
{
    CRecording oRec;
    QVERIFY(oRec.write("firing_angles.qlx3", line(1, 1.0, 0)));
    DatafileReaderThreeColumns oReader;
    // The file exists and its line is well formed, so the refusal can come only from the channel
    // count. Zero and negative counts are both refused, and nothing is stored.
    QVERIFY(!oReader.read(oRec.file("firing_angles.qlx3"), g_i64START, 0));
    QVERIFY(!oReader.read(oRec.file("firing_angles.qlx3"), g_i64START, -3));
    QVERIFY(oReader.IsEmpty());
}

void TestViewerReaders::readersOnMissingAndEmptyFiles()
{
    CRecording oRec;
    DatafileReaderTwoColumns oTwo;
    DatafileReaderThreeColumns oThree;
    // A missing file makes read fail, while an existing file of zero bytes below is a successful
    // read without samples. Callers can thus tell the two apart by the return value.
    QVERIFY(!oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QVERIFY(!oThree.read(oRec.file("temperatures.qlx3"), 0, 4));
    QVERIFY(oRec.write("speed.qlx3", QByteArray()));
    QVERIFY(oRec.write("temperatures.qlx3", QByteArray()));
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QVERIFY(oTwo.IsEmpty());
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 4));
    QVERIFY(oThree.IsEmpty());
}

void TestViewerReaders::twoColumnsAppendsThreeColumnsRestarts()
{
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", line(1, 1.0)));
    QVERIFY(oRec.write("temperatures.qlx3", line(1, 1.0, 0)));
    DatafileReaderTwoColumns oTwo;
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    // Reading the same one-line file twice gives two samples here, because the two-column reader
    // adds to what it holds. The three-column reader below drops its earlier samples at each read
    // and stays at one.
    QCOMPARE(oTwo.GetValues(-1).size(), 2);
    DatafileReaderThreeColumns oThree;
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    QCOMPARE(oThree.GetValues(0).size(), 1);
}

void TestViewerReaders::rangesNotedWhileReading_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("channels");  // 0: the two-column reader
    QTest::addColumn<int>("reads");     // the two-column reader appends
    QByteArray oLong;
    QByteArray oBack;
    QByteArray oChannels;
    for (int i = 0; i < 70000; ++i) {
        // Rounded to hundredths between -10 and 10, so that lows and highs differ from block to
        // block and a range noted for the wrong block would show.
        const double f64Value = std::round(1000 * std::sin(i / 700.0)) / 100.0;
        oLong += line(qint64(i) * 7, f64Value);
        // One time goes back, far into the file (past the reader's first steps and blocks).
        oBack += line(i == 50001 ? 3 : qint64(i) * 7, f64Value);
        // Channel 1 goes back once; channel 0 stays in order.
        oChannels += line(i == 30001 ? 5 : qint64(i) * 7, f64Value + i % 3, i % 3);
    }
    QTest::newRow("in order, across steps and blocks") << oLong << 0 << 1;
    QTest::newRow("one time back") << oBack << 0 << 1;
    QTest::newRow("a few samples") << QByteArray(line(5, 1.5) + line(6, -2.0) + line(6, 7.0)) << 0 << 1;
    // Equal neighbours still count as in order; only a time smaller than the one before breaks the
    // order.
    QTest::newRow("equal times") << QByteArray(line(5, 1.0) + line(5, 2.0)) << 0 << 1;
    // The second counted read begins again at offset 5 after offset 9 with the same start time, so
    // the joined curve is no longer in order although the file is.
    QTest::newRow("appended read starts over") << QByteArray(line(5, 1.0) + line(9, 2.0)) << 0 << 2;
    // The test holds 70000 samples before it asks for ranges, and two more reads follow, 210000 in
    // all. 70000 is not a multiple of 64 (1093 * 64 is 69952), so the first appended samples must
    // extend a partly filled block.
    QTest::newRow("appended long read") << oLong << 0 << 2;
    QTest::newRow("three columns") << oChannels << 3 << 1;
}

// The ranges the reader notes for a plot are those a walk over the samples read finds.
void TestViewerReaders::rangesNotedWhileReading()
{
    QFETCH(QByteArray, data);
    QFETCH(int, channels);
    QFETCH(int, reads);
    CRecording oRec;
    QVERIFY(oRec.write("data.qlx3", data));
    DatafileReaderTwoColumns oTwo;
    DatafileReaderThreeColumns oThree;
    // Both branches must be references to the same base type, hence the cast on one side. Only the
    // chosen reader is used.
    DatafileReaderInterface& roReader = channels > 0 ? static_cast<DatafileReaderInterface&>(oThree) : oTwo;
    QVERIFY(roReader.read(oRec.file("data.qlx3"), 0, channels));
    QVERIFY(!roReader.GetRanges(channels > 0 ? 0 : -1));  // not kept unless asked for
    // Asked for after a first read on purpose. The two-column reader still holds those samples,
    // and the count compared below takes in all of them, so ranges must also cover what was read
    // before they were wanted.
    roReader.KeepRanges(true);
    for (int i = 0; i < reads; ++i) {
        QVERIFY(roReader.read(oRec.file("data.qlx3"), g_i64START, channels));
    }
    // With channels the loop runs from 0 to channels - 1. Without, it starts at -1 and ends before
    // 0, which is one pass over the single curve of the two-column reader.
    for (int c = channels > 0 ? 0 : -1; c < qMax(channels, 0); ++c) {
        const QVector<qint64>& roTimes = roReader.GetTimestamps(c);
        const QVector<double>& roValues = roReader.GetValues(c);
        const NViewer::CSampleRanges* poRanges = roReader.GetRanges(c);
        QVERIFY(poRanges);
        QCOMPARE(poRanges->count(), roValues.size());
        bool bInOrder = true;
        for (int i = 1; i < roTimes.size(); ++i) {
            bInOrder = bInOrder && roTimes.at(i) >= roTimes.at(i - 1);
        }
        QCOMPARE(poRanges->timesInOrder(), bInOrder);
        // Rounds up, so a partly filled last block counts. 210000 samples give 3282 blocks, the
        // last with 16 samples.
        const int iBlocks = (roValues.size() + 63) / 64;
        QCOMPARE(poRanges->blockLows().size(), iBlocks);
        QCOMPARE(poRanges->blockHighs().size(), iBlocks);
        for (int b = 0; b < iBlocks; ++b) {
            // mid() returns fewer than 64 values for the last block. It is never empty, as iBlocks
            // was rounded up from the size, so dereferencing the min_element result is valid.
            const auto oBlock = roValues.mid(b * 64, 64);
            QCOMPARE(poRanges->blockLows().at(b), *std::min_element(oBlock.begin(), oBlock.end()));
            QCOMPARE(poRanges->blockHighs().at(b), *std::max_element(oBlock.begin(), oBlock.end()));
        }
    }
}

// A read told to stop ends early and says it failed, in the pass that counts the samples first as well (a cap
// below the bound the file's size gives).
void TestViewerReaders::cancelledReadEnds()
{
    CRecording oRec;
    QByteArray oTwoColumns;
    QByteArray oThreeColumns;
    for (int i = 0; i < 1000; ++i) {
        oTwoColumns += line(i, 1.0);
        oThreeColumns += line(i, 1.0, i % 2);
    }
    QVERIFY(oRec.write("two.qlx3", oTwoColumns));
    QVERIFY(oRec.write("three.qlx3", oThreeColumns));
    // The reader gets the address of this flag, so it is declared outside the loops and outlives
    // every reader that is given it.
    const std::atomic<bool> bCancel{ true };
    for (const bool bCounted : { false, true }) {
        DatafileReaderTwoColumns oTwo;
        DatafileReaderThreeColumns oThree;
        for (DatafileReaderInterface* poReader : { static_cast<DatafileReaderInterface*>(&oTwo),
                                                   static_cast<DatafileReaderInterface*>(&oThree) }) {
            if (bCounted) {
                // The two-column reader still holds 1000 samples when it reads 1000 more. That
                // makes exactly 2000, which the cap allows, so the failure of the second read
                // comes from the cancel flag and not from the cap.
                poReader->SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 2000);
            }
            const QString oFile = oRec.file(poReader == &oTwo ? "two.qlx3" : "three.qlx3");
            // This uncancelled read must succeed first; it shows that file and limits are fine and
            // that only the flag set afterwards makes the difference.
            QVERIFY(poReader->read(oFile, 0, 2));
            QVERIFY(!poReader->IsEmpty());
            poReader->SetCancel(&bCancel);
            QVERIFY(!poReader->read(oFile, 0, 2));
        }
    }
}

void TestViewerReaders::limitsRefuseHugeFiles()
{
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", line(1, 1.0) + line(2, 2.0) + line(3, 3.0)));
    QVERIFY(oRec.write("temperatures.qlx3", line(1, 1.0, 0) + line(2, 2.0, 1) + line(3, 3.0, 0)));

    DatafileReaderTwoColumns oTwo;
    // Three samples against a cap of two. The size limit stays at its default, so only the sample
    // count can cause the refusal.
    oTwo.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 2);
    QVERIFY(!oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    DatafileReaderThreeColumns oThree;
    oThree.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 2);
    QVERIFY(!oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    // Now the other limit alone: ten bytes is less than the first line, while a cap of 100 samples
    // would let the file through.
    oThree.SetLimits(10, 100);
    QVERIFY(!oThree.read(oRec.file("temperatures.qlx3"), 0, 2));

    // A file far beyond anything a panel writes is refused before it is read.
    QFile oHuge(oRec.file("speed.qlx3"));
    // ReadWrite keeps the three good lines at the front of the enlarged file, where WriteOnly
    // would have truncated it. The default limits must refuse it all the same.
    QVERIFY(oHuge.open(QIODevice::ReadWrite));
    QVERIFY(oHuge.resize(qint64(3) << 30));
    oHuge.close();
    DatafileReaderTwoColumns oDefault;
    QVERIFY(!oDefault.read(oRec.file("speed.qlx3"), 0, 0));
}

// A file over the sample cap is refused before any sample is held: the curves stay as they were.
void TestViewerReaders::capAppliesBeforeMemoryGrows()
{
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", line(1, 1.0)));
    QVERIFY(oRec.write("more.qlx3", line(1, 1.0) + line(2, 2.0) + line(3, 3.0)));
    QVERIFY(oRec.write("temperatures.qlx3", line(1, 1.0, 0) + line(2, 2.0, 1) + line(3, 3.0, 0)));
    DatafileReaderTwoColumns oTwo;
    oTwo.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 3);
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    // The cap of three covers the samples already held too: one from the first read plus three
    // from this file makes four, so the read fails although the file alone would fit.
    QVERIFY(!oTwo.read(oRec.file("more.qlx3"), 0, 0));
    QCOMPARE(oTwo.GetTimes(-1).size(), 1);
    QCOMPARE(oTwo.GetTimestamps(-1).size(), 1);
    // The size alone would not show memory taken for the refused file and kept, so the capacity is
    // checked as well.
    QVERIFY(oTwo.GetValues(-1).capacity() < 3);
    DatafileReaderThreeColumns oThree;
    oThree.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 2);
    QVERIFY(!oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    QVERIFY(oThree.IsEmpty());
    QCOMPARE(oThree.GetValues(0).capacity(), 0);
    // Within the cap every curve holds exactly its samples.
    oThree.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 3);
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    // Of the three samples two belong to channel 0 and one to channel 1. Each curve gets room for
    // its own share, not for the sample count of the whole file.
    QCOMPARE(oThree.GetValues(0).capacity(), 2);
    QCOMPARE(oThree.GetTimes(1).capacity(), 1);
}

// Infinite values, written out or past the double range, are skipped like not-a-number.
void TestViewerReaders::nonFiniteValuesSkipped()
{
    CRecording oRec;
    // The largest double is about 1.8e308, so 1e999 and -1e400 look like ordinary numbers but have
    // no finite value.
    const QByteArray oBad = "          1\tinf\n          2\t-inf\n          3\t1e999\n          4\t-1e400\n"
                            "          5\tinfinity\n";
    QVERIFY(oRec.write("speed.qlx3", oBad + line(6, 6.0)));
    QByteArray oThreeBad = oBad;
    // Putting an index field between time and value turns every two-column line into a
    // three-column line for channel 0, so both readers meet the same bad values.
    oThreeBad.replace("\t", "\t 0\t");
    QVERIFY(oRec.write("temperatures.qlx3", oThreeBad + line(6, 6.0, 0)));
    DatafileReaderTwoColumns oTwo;
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QCOMPARE(oTwo.GetValues(-1), QVector<double>({ 6.0 }));
    DatafileReaderThreeColumns oThree;
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 1));
    QCOMPARE(oThree.GetValues(0), QVector<double>({ 6.0 }));
}



// Lines that give no sample neither make a file within the cap refused nor leave unused room in the curves.
void TestViewerReaders::skippedLinesNeitherCapNorRoom()
{
    // Three lines without a sample: one without a tab, an empty one, and one with a valid time but
    // a bad value. Inserted three times, they bring the two-column file to twelve lines against a
    // cap of three, so counting lines instead of samples would refuse it.
    const QByteArray oJunk = "junk\n\n          9\tx\n";
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", oJunk + line(1, 1.0) + oJunk + line(2, 2.0) + line(3, 3.0) + oJunk));
    // The extra lines have a bad value or four fields but a valid channel index. Counting them by
    // index would leave spare room in channel 0 or 1, which the capacity checks below would
    // reveal.
    QVERIFY(oRec.write("temperatures.qlx3", oJunk + line(1, 1.0, 0) + "          2\t 1\tx\n" + line(2, 2.0, 1)
                                                + line(3, 3.0, 0) + "          4\t 0\t1\t5\n" + oJunk));
    DatafileReaderTwoColumns oTwo;
    oTwo.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 3);
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QCOMPARE(oTwo.GetValues(-1), QVector<double>({ 1.0, 2.0, 3.0 }));
    QCOMPARE(oTwo.GetValues(-1).capacity(), 3);
    QCOMPARE(oTwo.GetTimestamps(-1).capacity(), 3);
    DatafileReaderThreeColumns oThree;
    oThree.SetLimits(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE, 3);
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 2));
    QCOMPARE(oThree.GetValues(0), QVector<double>({ 1.0, 3.0 }));
    QCOMPARE(oThree.GetValues(1), QVector<double>({ 2.0 }));
    QCOMPARE(oThree.GetValues(0).capacity(), 2);
    QCOMPARE(oThree.GetTimestamps(0).capacity(), 2);
    QCOMPARE(oThree.GetValues(1).capacity(), 1);
    QCOMPARE(oThree.GetTimestamps(1).capacity(), 1);
}

// A file of several read blocks: lines cut by a block end, CR LF lines, skipped and over-long lines read as in a
// small file.
void TestViewerReaders::linesAcrossReadBlocks()
{
    QByteArray oTwoFile;
    QByteArray oThreeFile;
    QVector<double> oExpected;
    QVector<double> oExpectedChannel1;
    for (int i = 0; i < 150000; ++i) {
        // Multiples of 0.25 are exact in binary and need at most two decimals, so the value read
        // back from text can be compared for equality.
        const double f64Value = (i % 1000) / 4.0;
        QByteArray oLine = line(i, f64Value);
        QByteArray oIndexed = line(i, f64Value, i % 3);
        if (i % 997 == 0) {
            oLine.replace("\n", "\r\n");
            oIndexed.replace("\n", "\r\n");
        }
        if (i % 5003 == 0) {
            // x is no hexadecimal digit, so the time field fails and the line is skipped. It
            // happens for i = 0, 5003 and so on, 30 times in all, leaving 149970 expected samples.
            oLine = "x" + oLine;
            oIndexed = "x" + oIndexed;
        } else {
            oExpected << f64Value;
            if (i % 3 == 1) {
                oExpectedChannel1 << f64Value;
            }
        }
        oTwoFile += oLine;
        oThreeFile += oIndexed;
        if (i == 70000) {
            // One over-long line amid good ones. In the three-column file it names channel 1 with
            // value 1, so if it were wrongly accepted the comparison with oExpectedChannel1 would
            // fail.
            oTwoFile += QByteArray(9000, '7') + "\t1\n";
            oThreeFile += QByteArray(9000, '7') + "\t 1\t1\n";
        }
    }
    // Guards the purpose of the test: were the lines ever to become shorter, the file might no
    // longer span several read blocks and the test would pass without checking anything.
    QVERIFY(oTwoFile.size() > 2 * (1 << 20));
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", oTwoFile));
    QVERIFY(oRec.write("temperatures.qlx3", oThreeFile));
    DatafileReaderTwoColumns oTwo;
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QCOMPARE(oTwo.GetValues(-1), oExpected);
    // Room left over from the first block's estimate is bounded (and never written).
    QVERIFY(oTwo.GetValues(-1).capacity() <= oExpected.size() + oExpected.size() / 16);
    DatafileReaderThreeColumns oThree;
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 3));
    QCOMPARE(oThree.GetValues(1), oExpectedChannel1);
    QVERIFY(oThree.GetTimestamps(1).capacity() <= oExpectedChannel1.size() + oExpectedChannel1.size() / 16);
    // Channels 0 and 2 are compared by total only. The sum shows that no sample was lost or
    // counted in two channels.
    QCOMPARE(oThree.GetValues(0).size() + oThree.GetValues(1).size() + oThree.GetValues(2).size(), oExpected.size());
}

// The room taken at the start comes from the first block; a file whose first block holds few long (skipped) lines
// and then many short ones, all on one channel, still gives every sample, and the room grown meanwhile is given
// back.
void TestViewerReaders::firstBlockUnlikeTheRest()
{
    QByteArray oTwoFile;
    QByteArray oThreeFile;
    // Fills 1.5 MiB (1572864 bytes) with lines of 2002 bytes, 786 of them. An estimate made from
    // this stretch expects very few lines and falls far short of the 200000 samples that follow.
    while (oTwoFile.size() < (3 << 20) / 2) {
        oTwoFile += "#" + QByteArray(2000, ' ') + "\n";
        oThreeFile += "#" + QByteArray(2000, ' ') + "\n";
    }
    QVector<double> oExpected;
    for (int i = 0; i < 200000; ++i) {
        oExpected << i % 100;
        oTwoFile += line(i, i % 100);
        // Every sample goes to channel 2, so an even split of room among the three channels would
        // be wrong as well.
        oThreeFile += line(i, i % 100, 2);
    }
    CRecording oRec;
    QVERIFY(oRec.write("speed.qlx3", oTwoFile));
    QVERIFY(oRec.write("temperatures.qlx3", oThreeFile));
    DatafileReaderTwoColumns oTwo;
    QVERIFY(oTwo.read(oRec.file("speed.qlx3"), 0, 0));
    QCOMPARE(oTwo.GetValues(-1), oExpected);
    QCOMPARE(oTwo.GetTimestamps(-1).size(), oExpected.size());
    // Here the capacity must equal the size exactly: room grown in steps during the read has to be
    // trimmed at the end.
    QCOMPARE(oTwo.GetValues(-1).capacity(), oExpected.size());
    DatafileReaderThreeColumns oThree;
    QVERIFY(oThree.read(oRec.file("temperatures.qlx3"), 0, 3));
    QCOMPARE(oThree.GetValues(2), oExpected);
    QCOMPARE(oThree.GetTimestamps(2).capacity(), oExpected.size());
    QVERIFY(oThree.GetValues(0).isEmpty());
    // Channels that got no sample may not keep room from the first estimate either.
    QCOMPARE(oThree.GetValues(0).capacity(), 0);
}

namespace {

// A sample as "channel:offset:value bits", for exact comparison.
QString sampleText(int a_iChannel, qint64 a_i64Offset, double a_f64Value)
{
    // QCOMPARE on two doubles allows a small relative difference. Comparing the 64 bits as text
    // instead shows a difference in the last bit and tells -0 from 0; 1.0, for example, becomes
    // 3ff0000000000000. memcpy is the well-defined way to get at those bits.
    quint64 u64Bits = 0;
    std::memcpy(&u64Bits, &a_f64Value, sizeof(u64Bits));
    return QStringLiteral("%1:%2:%3").arg(a_iChannel).arg(a_i64Offset).arg(u64Bits, 16, 16, QLatin1Char('0'));
}

// The samples of a data file by the rules of the file format alone, with Qt's conversions: lines split at LF with
// one CR before it removed, empty lines skipped, fields split at TAB, the time as hexadecimal, the index as
// decimal, the value as a C-locale number and finite. a_iChannels 0 reads two columns; channel-major, file order.
QStringList referenceSamples(const QByteArray& a_oContent, int a_iChannels)
{
    // Two-column content needs one list as well, so the size is at least 1 and iChannel stays 0.
    QVector<QStringList> oChannels(qMax(a_iChannels, 1));
    // split also returns the piece after the last line feed. A final line without one is therefore
    // read like the others, and a file that does end in one only adds an empty piece, which is
    // skipped below.
    for (QByteArray oLine : a_oContent.split('\n')) {
        if (oLine.endsWith('\r')) {
            oLine.chop(1);
        }
        const QList<QByteArray> oFields = oLine.split('\t');
        // An empty field still counts as a field, so a tab at the end or two in a row change the
        // number. Lines with too many fields are dropped just like those with too few.
        if (oLine.isEmpty() || oFields.size() != (a_iChannels > 0 ? 3 : 2)) {
            continue;
        }
        bool bOk = false;
        int iChannel = 0;
        if (a_iChannels > 0) {
            iChannel = oFields.at(1).toInt(&bOk, 10);
            if (!bOk || iChannel < 0 || iChannel >= a_iChannels) {
                continue;
            }
        }
        const qint64 i64Offset = oFields.first().toLongLong(&bOk, 16);
        if (!bOk) {
            continue;
        }
        const double f64Value = oFields.last().toDouble(&bOk);
        // The conversion may succeed for inf and nan, so success alone is not enough.
        if (bOk && std::isfinite(f64Value)) {
            oChannels[iChannel] << sampleText(iChannel, i64Offset, f64Value);
        }
    }
    QStringList oSamples;
    for (const QStringList& oChannel : oChannels) {
        oSamples << oChannel;
    }
    return oSamples;
}

// Lines "time<TAB>value" (a_oIndex empty) or "time<TAB>index<TAB>value", each with its LF.
QByteArray joinLines(const QList<QByteArray>& a_oTimes, const QList<QByteArray>& a_oValues, const QByteArray& a_oIndex)
{
    QByteArray oContent;
    for (const QByteArray& oTime : a_oTimes) {
        for (const QByteArray& oValue : a_oValues) {
            // The test is for a null array, not an empty one. QByteArray() gives two columns,
            // while QByteArray("") is empty but not null and gives a three-column line whose index
            // field is empty, which the row of indexes relies on.
            oContent += oTime + '\t' + (a_oIndex.isNull() ? QByteArray() : a_oIndex + '\t') + oValue + '\n';
        }
    }
    return oContent;
}

}  // namespace

// Lines near the form the panel writes, and lines that only look like it: every reader gives exactly what the
// field conversions give, whichever way it reads a line.
void TestViewerReaders::linesAgreeWithFieldConversions_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("channels");  // 0: two columns

    QList<QByteArray> oTimes;
    // All sixteen digits make 123456789abcdef0, which leaves ample space below the 64-bit limit
    // for the start time. That matters because referenceSamples has no rule for a sum that
    // overflows.
    const QByteArray oDigits = "123456789abcdef0";
    for (int i = 1; i <= 16; ++i) {
        // Pads to eleven characters, the width of the time field in the panel's lines. The last
        // three digits give eight blanks and ef0, which is 3824. Texts of twelve digits and more
        // are not cut, so the field also comes too wide.
        oTimes << oDigits.right(i).rightJustified(11, ' ');
    }
    // Upper case, signs, a 0x prefix, blanks inside or behind, a field too short or empty, and a
    // CR in the middle. Which of them count as numbers is left to Qt's conversion in
    // referenceSamples, so no result is written here.
    oTimes << "         FF" << "    aBcDeF0" << "00000000fff" << "        -ff" << "         -1" << "      0x1f0"
           << "       +1f0" << "           " << "   12 34567" << "  1234567  " << "     zzzzzz" << "          g"
           << "ff" << "" << " \xff       1" << "        1\r0";
    const QList<QByteArray> oPanelValues = { "1500", "-12", "412.34" };
    QTest::newRow("time fields, two columns") << joinLines(oTimes, oPanelValues, QByteArray()) << 0;
    QTest::newRow("time fields, three columns") << joinLines(oTimes, oPanelValues, " 3") << 20;

    const QList<QByteArray> oValues = { "1500", "-1500", "0", "-0", "412.34", "-412.34", "1234567", "-123456",
                                        "12345678", "-1234567", "0.000001", "0.0000001", "99.9999", "9999999",
                                        ".5", "-.5", "5.", "1.2.3", "1,5", " 1500", "1500 ", "+15", "1.5e3", "nan",
                                        "inf", "1e400", "", "-", ".", "-.", "12a", "0x10", "1\r5", "\xb9" "5" };
    // Three times that fill the eleven characters differently: a single digit, seven digits
    // (ee6b280 is 250000000), and eleven digits with no blank at all.
    const QList<QByteArray> oPanelTimes = { "          0", "    ee6b280", "fffffffffff" };
    QTest::newRow("values, two columns") << joinLines(oPanelTimes, oValues, QByteArray()) << 0;
    QTest::newRow("values, three columns") << joinLines(oPanelTimes, oValues, "19") << 20;

    // Values of one length one after the other, in the same shape and in others ('-' and '.' moved, doubled, or in
    // the place of a digit).
    const QList<QByteArray> oValueShapes = { "412.34", "412.35", "12.345", "-12.34", "412-34", "4123.4", "412.34",
                                             "41.234", "4.1234", "412.3.", "412..4", ".41234", "41234.", "412 34",
                                             "-412.3", "-41.23", "--12.3", "412.34", "1500",   "1501",   "150.",
                                             "15.0",   "1.50",   ".150",   "-150",   "1-50",   "15x0",   "1500",
                                             "-1.5",   "-1.6",   "-.15",   "-15.",   "-1500" };
    QByteArray oShapeLines;
    for (const QByteArray& oValue : oValueShapes) {
        oShapeLines += joinLines({ "    ee6b280" }, { oValue }, QByteArray());
    }
    QTest::newRow("value shapes, two columns") << oShapeLines << 0;
    QTest::newRow("value shapes, three columns") << QByteArray(oShapeLines).replace("\t", "\t 7\t") << 20;

    QByteArray oIndexes;
    // Around the limit of 20 channels: 19 is the last valid index and 20 the first refused. The
    // others vary width, sign, blanks and leading zeros, including the empty field.
    for (const char* pcIndex : { " 0", " 9", "00", "19", "20", "-1", " -", "3", "  3", "003", "x", "", " 3 " }) {
        oIndexes += joinLines({ "    ee6b280" }, { "412.34" }, QByteArray(pcIndex));
    }
    QTest::newRow("indexes") << oIndexes << 20;

    // Lines of one length with others between them, so a line's end is not where the line before ended.
    const QByteArray oLine = "    ee6b280\t1500\n";
    const QByteArray oIndexed = "    ee6b280\t 3\t1500\n";
    // The pieces with a line feed or CR inside are 17 bytes long, just like oLine. In "
    // ee6b280\n1500\n" a line feed stands in place of the tab, giving two one-field lines;
    // "\t15\n0\n" ends its line early with value 15; "\t150\r\n" has a CR as its fourth value
    // character. Assuming an end at the usual distance would misread them.
    const QByteArray oShapes = oLine + oLine + "\n" + oLine + "\n\n" + oLine + "    ee6b280\n1500\n" + oLine
                               + "    ee6b280\t15\n0\n" + oLine + "    ee6b280\t150\r\n" + oLine + "\r\n" + oLine
                               + "    ee6b280\t1500\t1\n" + "    ee6b280\t 3\t1500\n" + oLine + "\t\n" + oLine
                               + "    ee6b281\t1501";
    QTest::newRow("line shapes, two columns") << oShapes << 0;
    QByteArray oIndexedShapes = oShapes;
    // The last piece has time ee6b281 and is not touched, so it keeps two fields and is skipped in
    // the three-column row. It has no line feed either, which is why one is added before the
    // further lines.
    oIndexedShapes.replace("    ee6b280\t", "    ee6b280\t 3\t");
    QTest::newRow("line shapes, three columns") << (oIndexedShapes + "\n" + oIndexed + oLine + oIndexed) << 20;
    QTest::newRow("CR LF throughout") << QByteArray(oLine + oLine + oIndexed + oLine).replace("\n", "\r\n") << 0;
}

void TestViewerReaders::linesAgreeWithFieldConversions()
{
    QFETCH(QByteArray, content);
    QFETCH(int, channels);
    const QStringList oExpected = referenceSamples(content, channels);
    // If the reference gave nothing, a reader that returned nothing would pass. Each row must
    // therefore hold at least one good line.
    QVERIFY(!oExpected.isEmpty());
    CRecording oRec;
    QVERIFY(oRec.write("data.qlx3", content));
    QStringList oActual;
    if (channels == 0) {
        DatafileReaderTwoColumns oReader;
        QVERIFY(oReader.read(oRec.file("data.qlx3"), g_i64START, 0));
        QCOMPARE(oReader.GetValues(-1).size(), oReader.GetTimestamps(-1).size());
        for (int i = 0; i < oReader.GetValues(-1).size(); ++i) {
            // Subtracting the start time brings the timestamps back to the offsets in the file,
            // which is what referenceSamples writes into its texts.
            oActual << sampleText(0, oReader.GetTimestamps(-1).at(i) - g_i64START, oReader.GetValues(-1).at(i));
        }
    } else {
        DatafileReaderThreeColumns oReader;
        QVERIFY(oReader.read(oRec.file("data.qlx3"), g_i64START, channels));
        // Channel by channel, and in file order within each, to match the order in which
        // referenceSamples joins its lists.
        for (int c = 0; c < channels; ++c) {
            QCOMPARE(oReader.GetValues(c).size(), oReader.GetTimestamps(c).size());
            for (int i = 0; i < oReader.GetValues(c).size(); ++i) {
                oActual << sampleText(c, oReader.GetTimestamps(c).at(i) - g_i64START, oReader.GetValues(c).at(i));
            }
        }
    }
    QCOMPARE(oActual, oExpected);
}

// Creates an application object without a GUI, so the tests run without a display. The moc include
// after it is required because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestViewerReaders)
#include "tst_viewerreaders.moc"
