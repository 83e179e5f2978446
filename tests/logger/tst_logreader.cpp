/*
 * Tests CLogReader on log folders that the tests build themselves: header and data files are
 * written into a fresh temporary folder, a reader is constructed on it, and its getters or the
 * tables it fills are compared with expected numbers. The small tests spell those numbers out. The
 * larger ones compute them with the reader's static field parsers, whose own results are pinned by
 * literals in fieldParsers, so a change in a parser should be judged there first. Files have to be
 * written before the reader that is to see them is constructed.
 */
#include "communication/logger/loggerbase.h"
#include "communication/logger/logreader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using NCommunication::NLogger::CLogReader;
using NCommunication::NLogger::TDataTables;

namespace {

// Exposes the data-file rules of the base on two fixed file names.
class CTestReader : public CLogReader
{
public:
    using CLogReader::CLogReader;
    // Returns true whenever the file could be read, even if its lines are garbage, and false when
    // it is missing. The message text is matched word for word in missingDataFile, so change both
    // together.
    bool readSingle(TDataTables* a_poTable)
    {
        return readSingleCurve(QStringLiteral("speed.qlx3"), a_poTable, "Open Speed file failed", Q_FUNC_INFO);
    }
    // The number of tables in a_poTables sets the range of accepted curve indices: with three
    // tables, a line for index 3 is dropped and the call still returns true.
    bool readMulti(QVector<TDataTables>* a_poTables, int a_iOptions = eLINES_DEFAULT)
    {
        return readMultiCurve(QStringLiteral("temperatures.qlx3"), a_poTables, "Open file failed", Q_FUNC_INFO,
                              a_iOptions);
    }
};

// The size comparison makes a short write count as a failure, so a full disk fails the test at
// this step and not later as a puzzling reader result. Leaving the function destroys oFile, which
// closes and flushes it before a reader opens the same path.
bool writeFile(const QString& a_oPath, const QByteArray& a_oBytes)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oBytes) == a_oBytes.size();
}

// A complete header that gives a valid reader. It ends with an empty line, and header_data appends
// further keys behind that line, so those rows also prove that an empty line does not end the
// header.
const QByteArray g_oHEADER = "DateTime=018e04b5e1c8\nDeviceType=4\nDeviceId=30\nNumberCylinder=3\nDataFormat=0\n\n";

} // namespace

class CTestLogReader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row, so no file of an
    // earlier row can leak into the next. Replacing the pointer destroys the previous
    // QTemporaryDir, which deletes its folder.
    void init() { m_poDir.reset(new QTemporaryDir); }

    void header_data()
    {
        // The values of a row must follow in the order of these columns and have exactly their
        // types, which QtTest checks at run time. That is why the rows write qint64(0) and
        // QString() and not a plain 0 or a literal.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("dateTime");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("cylinders");
        QTest::addColumn<int>("dataFormat");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("additions");

        const QStringList oNone;
        QTest::newRow("as written") << g_oHEADER << true << qint64(0x018e04b5e1c8) << 4 << 30 << 3 << 0 << oNone
                                    << QString();
        // A header without DataFormat is not valid, but the other keys are still delivered. The 2
        // is what getDataFormat gives when the key was never read.
        QTest::newRow("no DataFormat") << QByteArray("DateTime=018e04b5e1c8\nDeviceType=4\nDeviceId=30\nNumberCylinder=3\n")
                                       << false << qint64(0x018e04b5e1c8) << 4 << 30 << 3 << 2 << oNone << QString();
        // The same time as in the first row without its leading zero: blanks around the number,
        // upper case and a shorter field must not change the result.
        QTest::newRow("11 hex digits, upper case") << QByteArray("DateTime= 18E04B5E1C8 \nDeviceType=4\nDeviceId=30\n"
                                                                 "NumberCylinder=3\nDataFormat=0\n")
                                                   << true << qint64(0x18e04b5e1c8) << 4 << 30 << 3 << 0 << oNone
                                                   << QString();
        // An unreadable DateTime becomes 0 and makes the header invalid, although the remaining
        // keys are all good.
        QTest::newRow("DateTime zz") << QByteArray("DateTime=zz\nDeviceType=4\nDeviceId=30\nNumberCylinder=3\nDataFormat=0\n")
                                     << false << qint64(0) << 4 << 30 << 3 << 0 << oNone << QString();
        // Each comma separates two names, so "A1,,B1," gives four entries, the second and the last
        // of them empty. Additions has no line feed behind it and must still be read to its last
        // character.
        QTest::newRow("names with gaps, no last LF")
            << QByteArray(g_oHEADER + "CylinderNames=A1,,B1,\nAdditions=CELSIUS") << true << qint64(0x018e04b5e1c8) << 4
            << 30 << 3 << 0 << QStringList{QStringLiteral("A1"), QString(), QStringLiteral("B1"), QString()}
            << QStringLiteral("CELSIUS");
        // An untagged channel keeps its place, so the names after it stay on their own channels.
        QTest::newRow("only some names empty")
            << QByteArray(g_oHEADER + "CylinderNames=,Z2,\n") << true << qint64(0x018e04b5e1c8) << 4 << 30 << 3 << 0
            << QStringList{QString(), QStringLiteral("Z2"), QString()} << QString();
        // Nothing behind the equals sign means no names at all: the list is empty and does not
        // hold one empty entry.
        QTest::newRow("empty names") << QByteArray(g_oHEADER + "CylinderNames=\n") << true << qint64(0x018e04b5e1c8) << 4
                                     << 30 << 3 << 0 << oNone << QString();
        // Unlike a bad DateTime, unreadable values of these three keys leave the header valid.
        // They read as 0, also for the device type, whose value is 12 only when the key is absent,
        // and "9z" is not cut down to 9.
        QTest::newRow("unreadable numbers") << QByteArray("DateTime=1\nDeviceType=x\nDeviceId=\nNumberCylinder=9z\nDataFormat=0")
                                            << true << qint64(1) << 0 << 0 << 0 << 0 << oNone << QString();
        // The NUL is added as a single char because a literal containing it would end there when
        // converted to QByteArray. What stands before it counts, so DeviceId is 3; what follows
        // does not, so the cylinders stay 0, the format stays 2 and the header is invalid.
        QTest::newRow("cut at NUL") << (QByteArray("DateTime=1\nDeviceType=4\nDeviceId=3") + '\0' + "NumberCylinder=3\nDataFormat=0\n")
                                    << false << qint64(1) << 4 << 3 << 0 << 2 << oNone << QString();
        // The carriage return belongs to the line end and not to the value: "ff" followed by CR
        // must give 255, not an unreadable time.
        QTest::newRow("CRLF lines") << QByteArray("DateTime=ff\r\nDeviceType=4\r\nDeviceId=30\r\nNumberCylinder=3\r\nDataFormat=0\r\n")
                                    << true << qint64(255) << 4 << 30 << 3 << 0 << oNone << QString();
        QTest::newRow("keys in any order") << QByteArray("DataFormat=0\nDeviceId=7\nNumberCylinder=1\nDeviceType=11\nDateTime=a\n")
                                           << true << qint64(10) << 11 << 7 << 1 << 0 << oNone << QString();
        // Shows the values of a reader that found no key: device type 12, data format 2 and zeros
        // or empty values for the rest.
        QTest::newRow("empty file") << QByteArray() << false << qint64(0) << 12 << 0 << 0 << 2 << oNone << QString();
    }
    void header()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), content));
        const CLogReader oReader(m_poDir->path());
        // QTEST compares with the column of the given name in the current row, so these strings
        // must match the names in header_data.
        QTEST(oReader.isValid(), "valid");
        QTEST(oReader.getDateTime(), "dateTime");
        QTEST(oReader.getDeviceType(), "deviceType");
        QTEST(oReader.getDeviceId(), "deviceId");
        QTEST(oReader.getNumberCylinder(), "cylinders");
        QTEST(oReader.getDataFormat(), "dataFormat");
        QTEST(oReader.getCylinderNames(), "names");
        QTEST(oReader.getAdditions(), "additions");
    }

    void missingHeader()
    {
        // The folder exists but is empty. The reader must end up with the same defaults as for an
        // empty header file.
        const CLogReader oReader(m_poDir->path());
        QVERIFY(!oReader.isValid());
        QCOMPARE(oReader.getDeviceType(), 12);
        QCOMPARE(oReader.getDataFormat(), 2);
        QCOMPARE(oReader.getDateTime(), qint64(0));
        // A folder in the header's place.
        QVERIFY(QDir(m_poDir->path()).mkdir(QStringLiteral("configuration.qlx3")));
        QVERIFY(!CLogReader(m_poDir->path()).isValid());
    }

    void twoColumnLines()
    {
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), g_oHEADER));
        // LF and CR LF endings, an empty line, a short line, a negative time, unreadable fields, a last line
        // without LF whose last character must stay.
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("speed.qlx3")),
                          "         ff\t1500\n"
                          "\n"
                          "          1\t12.57\r\n"
                          "nothing here\n"
                          "    -36ee80\t-3\n"
                          "         zz\tabc\n"
                          "          2\t7\textra\n"
                          "          3\t12.57"));
        CTestReader oReader(m_poDir->path());
        TDataTables oTable;
        // An entry already in the table shows whether the reader appends or overwrites.
        oTable.m_oTimes << -1.0;
        oTable.m_oValues << -1.0;
        QVERIFY(oReader.readSingle(&oTable));
        // Appended to what the caller passed.
        QCOMPARE(oTable.m_oTimes, (QVector<double>{-1.0, 255.0, 1.0, -3600000.0, 0.0, 2.0, 3.0}));
        // Eight lines give six points: the empty line and the one without a tab are dropped, while
        // the line with two unreadable fields stays as 0 and 0. Hex 36ee80 is 3600000, so that
        // time is -3600000. The third field of "2, 7, extra" is ignored. The parentheses around
        // the list keep its commas from splitting the macro's arguments.
        QCOMPARE(oTable.m_oValues, (QVector<double>{-1.0, 1500.0, 12.57, -3.0, 0.0, 7.0, 12.57}));
    }

    void threeColumnLines_data()
    {
        QTest::addColumn<int>("curves");
        QTest::addColumn<int>("options");
        QTest::addColumn<QVector<int>>("points");
        // Lines: index 3, index -1, index 0, index " x" (reads as 0), nan on curve 1, short line.
        QTest::newRow("three curves") << 3 << 0 << QVector<int>{2, 1, 0};
        // With a fourth table the line for index 3 finds its place. Curve 0 gets two points, from
        // index 0 and from the unreadable " x"; curve 1 keeps its nan; curve 2 stays empty because
        // its only line has no value field.
        QTest::newRow("four curves") << 4 << 0 << QVector<int>{2, 1, 0, 1};
        QTest::newRow("nan skipped") << 4 << int(CLogReader::eLINES_SKIP_NAN | CLogReader::eLINES_SILENT)
                                     << QVector<int>{2, 0, 0, 1};
        // An empty vector is allowed: every line is out of range, and the call still succeeds.
        QTest::newRow("no curves") << 0 << 0 << QVector<int>{};
    }
    void threeColumnLines()
    {
        QFETCH(int, curves);
        QFETCH(int, options);
        QFETCH(QVector<int>, points);
        // No header file is written here, so the reader is not valid. Reading a data file must
        // work regardless.
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")),
                          "         ff\t 3\t12.50\n"
                          "         fe\t-1\t1.00\n"
                          "          0\t 0\t-0.25\n"
                          "          1\t x\t2.00\r\n"
                          "          2\t 1\tnan\n"
                          "          5\t 2\n"));
        CTestReader oReader(m_poDir->path());
        QVector<TDataTables> oTables(curves);
        QVERIFY(oReader.readMulti(&oTables, options));
        for (int i = 0; i < curves; ++i)
            QCOMPARE(oTables.at(i).m_oTimes.size(), points.at(i));
        if (curves == 4) {
            QCOMPARE(oTables.at(3).m_oTimes.first(), 255.0);
            QCOMPARE(oTables.at(3).m_oValues.first(), 12.5);
            QCOMPARE(oTables.at(0).m_oValues, (QVector<double>{-0.25, 2.0}));
            // Only the row without options keeps the nan. With eLINES_SKIP_NAN curve 1 is empty,
            // and first() must not be called on it.
            if (!options)
                QVERIFY(std::isnan(oTables.at(1).m_oValues.first()));
        }
    }

    // Index fields in every width: the loggers' two-wide form and the others are read alike. Fields of many digits
    // (a damaged or forged file) are read as the field parser reads them: a number out of the curves' range is
    // skipped, one beyond int reads as 0, and none overflows on the way.
    void indexFields_data()
    {
        QTest::addColumn<QByteArray>("index");
        // The curve that must receive the single point, or -1 when the line has to be dropped.
        QTest::addColumn<int>("curve");
        QTest::newRow("two digits") << QByteArray("12") << 12;
        QTest::newRow("blank and digit") << QByteArray(" 7") << 7;
        QTest::newRow("leading zero") << QByteArray("07") << 7;
        QTest::newRow("one wide") << QByteArray("7") << 7;
        QTest::newRow("three wide") << QByteArray("  7") << 7;
        QTest::newRow("blank behind") << QByteArray(" 7 ") << 7;
        QTest::newRow("blanks only") << QByteArray("  ") << 0;
        QTest::newRow("blank and letter") << QByteArray(" x") << 0;
        QTest::newRow("digit and blank") << QByteArray("1 ") << 1;
        QTest::newRow("negative") << QByteArray("-1") << -1;
        QTest::newRow("5 digits") << QByteArray("00002") << 2;
        // 1234567890 still fits into an int, so it is a real index far beyond the 13 curves and
        // the line is dropped. The next row, 9999999999, does not fit, reads as 0 and therefore
        // lands on curve 0.
        QTest::newRow("10 digits") << QByteArray("1234567890") << -1;
        QTest::newRow("10 digits beyond int") << QByteArray("9999999999") << 0;
        QTest::newRow("20 digits") << QByteArray("99999999999999999999") << 0;
    }
    void indexFields()
    {
        QFETCH(QByteArray, index);
        QFETCH(int, curve);
        QVERIFY(
            writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")), "         ff\t" + index + "\t12.5\n"));
        CTestReader oReader(m_poDir->path());
        // Thirteen tables make 12, the largest index expected to be found, the last valid one.
        QVector<TDataTables> oTables(13);
        QVERIFY(oReader.readMulti(&oTables, CLogReader::eLINES_SILENT));
        for (int i = 0; i < oTables.size(); ++i) {
            // Checks all curves and not just the expected one, so a point that went astray is
            // noticed. With curve -1 no i matches and all tables must be empty.
            QCOMPARE(oTables.at(i).m_oTimes.size(), i == curve ? 1 : 0);
            QCOMPARE(oTables.at(i).m_oValues.size(), i == curve ? 1 : 0);
        }
        if (curve >= 0) {
            QCOMPARE(oTables.at(curve).m_oTimes.first(), 255.0);
            QCOMPARE(oTables.at(curve).m_oValues.first(), 12.5);
        }
    }

    void missingDataFile()
    {
        CTestReader oReader(m_poDir->path());
        TDataTables oTable;
        // QtTest fails the test if this message does not arrive, so the line both hides the output
        // and demands it.
        QTest::ignoreMessage(QtDebugMsg, "Open Speed file failed");
        QVERIFY(!oReader.readSingle(&oTable));
        QVERIFY(oTable.m_oTimes.isEmpty());
    }

    void fieldParsers_data()
    {
        // Each text goes through both parsers, as a hexadecimal time and as a decimal value. "-10"
        // is thus -16 and -10, and "ff" is 255 as a time but unreadable, hence 0, as a value.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("value");
        QTest::newRow("blanks") << QByteArray("   ff ") << 255.0 << 0.0;
        QTest::newRow("decimal") << QByteArray("12.50") << 0.0 << 12.5;
        QTest::newRow("negative") << QByteArray("-10") << -16.0 << -10.0;
        QTest::newRow("inf") << QByteArray("inf") << 0.0 << qInf();
        QTest::newRow("minus inf") << QByteArray("-inf") << 0.0 << -qInf();
        QTest::newRow("comma") << QByteArray("1,5") << 0.0 << 0.0;
        // One digit too many for 64 bits: the time becomes 0 and is neither clamped nor wrapped
        // round.
        QTest::newRow("overflow") << QByteArray("1ffffffffffffffff") << 0.0 << 0.0;
        // The smallest 64-bit integer, -2^63. Its magnitude does not fit into a positive qint64,
        // so a parser that reads the digits first and negates afterwards would fail here.
        QTest::newRow("lowest time") << QByteArray("-8000000000000000") << -9223372036854775808.0 << -8e15;
        QTest::newRow("empty") << QByteArray("") << 0.0 << 0.0;
        QTest::newRow("sign only") << QByteArray("-") << 0.0 << 0.0;
    }
    void fieldParsers()
    {
        QFETCH(QByteArray, text);
        const char* pcBegin = text.constData();
        const char* pcEnd = pcBegin + text.size();
        QTEST(CLogReader::parseTime(pcBegin, pcEnd), "time");
        QTEST(CLogReader::parseValue(pcBegin, pcEnd), "value");
        QVERIFY(std::isnan(CLogReader::parseValue("nan", "nan" + 3)));
    }

    // Whole lines give exactly what the field parsers give for their fields, in both layouts: the common forms
    // the loggers write and every neighbour of them (blanks, case, signs, digit counts, exponents, nan).
    void linesReadAsTheFieldParsersRead()
    {
        const QList<QByteArray> oTimes = {"ff", "         ff", "FF", "0x1f", "-36ee80", " 1 ", "", "fffffffffffffff",
                                          "1000000000000000", "7fffffffffffffff", "g"};
        // The last value is 2^53 + 1, which a double cannot hold exactly, so the line reader and
        // the field parser must also round alike. "-0" is there for its sign.
        const QList<QByteArray> oValues = {"1500", "12.57", "-3", "0.000001", "1234567.123456", "123456789012345",
                                           "1234567890123456", "1.", ".5", "-.5", "+5", " 7", "7 ", "nan", "inf",
                                           "1e3", "0.1234567", "-0", "", "4.2.1", "9007199254740993"};
        QByteArray oSingle;
        QByteArray oMulti;
        QVector<double> oExpectedTimes;
        QVector<double> oExpectedValues;
        // Pairs every time with every value, so a shortcut for one field is also tried next to
        // each form of the other. Pairs with an empty field still count as lines with a point,
        // since only the tabs make the layout.
        for (const QByteArray& oTime : oTimes) {
            for (const QByteArray& oValue : oValues) {
                oSingle += oTime + '\t' + oValue + '\n';
                oMulti += oTime + "\t 1\t" + oValue + '\n';
                oExpectedTimes << CLogReader::parseTime(oTime.constData(), oTime.constData() + oTime.size());
                oExpectedValues << CLogReader::parseValue(oValue.constData(), oValue.constData() + oValue.size());
            }
        }
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), g_oHEADER));
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("speed.qlx3")), oSingle));
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")), oMulti));
        CTestReader oReader(m_poDir->path());
        TDataTables oTable;
        QVERIFY(oReader.readSingle(&oTable));
        QVector<TDataTables> oTables(2);
        QVERIFY(oReader.readMulti(&oTables));
        QVERIFY(oTables.at(0).m_oTimes.isEmpty());
        // Stricter than QCOMPARE, which compares doubles with a tolerance: the numbers must be
        // equal, 0 and -0 are told apart by the sign bit, and two nan count as the same although
        // == denies it.
        const auto same = [](double a_dA, double a_dB) {
            return (std::isnan(a_dA) && std::isnan(a_dB)) || (a_dA == a_dB && std::signbit(a_dA) == std::signbit(a_dB));
        };
        const QVector<const TDataTables*> oRead = {&oTable, &oTables.at(1)};
        for (const TDataTables* poTable : oRead) {
            QCOMPARE(poTable->m_oTimes.size(), oExpectedTimes.size());
            QCOMPARE(poTable->m_oValues.size(), oExpectedValues.size());
            for (int i = 0; i < oExpectedTimes.size(); ++i) {
                // Both files were built in the same order, so line i of the two-column text also
                // names the failing pair for the three-column table.
                const QByteArray oLine = oSingle.split('\n').at(i);
                QVERIFY2(same(poTable->m_oTimes.at(i), oExpectedTimes.at(i)), oLine.constData());
                QVERIFY2(same(poTable->m_oValues.at(i), oExpectedValues.at(i)), oLine.constData());
            }
        }
    }

    // Lines as the loggers write them, in a file larger than a read block, the block's end shifted over every place
    // of the line it cuts (the whole-word path must not look past it), a last line without LF: every line gives
    // what the field parsers give for its fields, in both layouts.
    void loggerLinesAcrossReadBlocks()
    {
        using NCommunication::NLogger::CLoggerBase;
        const int iLines = 16000;
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), g_oHEADER));
        for (int iShift = 0; iShift < 24; ++iShift) {
            // A first line whose blanks move the rest, then values of changing length, sign and decimals.
            QByteArray oSingle = QByteArray(iShift, ' ') + "1\t1\n";
            QByteArray oMulti = QByteArray(iShift, ' ') + "1\t0\t1\n";
            for (int i = 0; i < iLines; ++i) {
                const qint64 iTime = qint64(i) * 250;
                // Every seventh value is negative, for example i = 3 gives -111, and the remainder
                // keeps the numbers below 100000.
                const int iValue = (i % 7 == 3 ? -1 : 1) * (i * 37 % 100000);
                oSingle += CLoggerBase::makeLine(iTime, iValue, -1).toLatin1() + '\n';
                // Dividing by 8 gives fractions that a float holds exactly: -111 becomes -13.875.
                // The index runs through 0, 1 and 2, so neighbouring lines go to different curves.
                oMulti += CLoggerBase::makeLine(iTime, static_cast<TFloat32>(iValue) / 8.0f, i % 3).toLatin1() + '\n';
            }
            // Removes the last line feed. Besides testing an unfinished last line, this keeps
            // split() below from returning an empty last line, on which oFields[1] would be out of
            // range.
            oSingle.chop(1);
            oMulti.chop(1);
            QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("speed.qlx3")), oSingle));
            QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")), oMulti));
            CTestReader oReader(m_poDir->path());
            TDataTables oTable;
            QVERIFY(oReader.readSingle(&oTable));
            QVector<TDataTables> oTables(3);
            QVERIFY(oReader.readMulti(&oTables));
            TDataTables oExpected;
            QVector<TDataTables> oExpectedCurves(3);
            for (const QByteArray& oLine : oSingle.split('\n')) {
                const QList<QByteArray> oFields = oLine.split('\t');
                // The expected numbers come from the text in the file and not from iTime and
                // iValue, so any rounding done by makeLine has no influence on the comparison.
                oExpected.m_oTimes << CLogReader::parseTime(oFields[0].constBegin(), oFields[0].constEnd());
                oExpected.m_oValues << CLogReader::parseValue(oFields[1].constBegin(), oFields[1].constEnd());
            }
            for (const QByteArray& oLine : oMulti.split('\n')) {
                const QList<QByteArray> oFields = oLine.split('\t');
                TDataTables& roCurve =
                    oExpectedCurves[CLogReader::parseIndex(oFields[1].constBegin(), oFields[1].constEnd())];
                roCurve.m_oTimes << CLogReader::parseTime(oFields[0].constBegin(), oFields[0].constEnd());
                roCurve.m_oValues << CLogReader::parseValue(oFields[2].constBegin(), oFields[2].constEnd());
            }
            QCOMPARE(oTable.m_oTimes, oExpected.m_oTimes);
            QCOMPARE(oTable.m_oValues, oExpected.m_oValues);
            for (int iCurve = 0; iCurve < 3; ++iCurve) {
                QCOMPARE(oTables.at(iCurve).m_oTimes, oExpectedCurves.at(iCurve).m_oTimes);
                QCOMPARE(oTables.at(iCurve).m_oValues, oExpectedCurves.at(iCurve).m_oValues);
            }
        }
    }

    // The room is sized from the first block: a file whose later lines are far shorter holds many times more lines
    // than that, and every one still arrives, in order, after what the table held; a curve without lines stays as
    // it was.
    void tablesOutgrowTheirRoom()
    {
        const int iLong = 8000;
        const int iShort = 150000;
        QByteArray oSingle;
        QByteArray oMulti;
        for (int i = 0; i < iLong + iShort; ++i) {
            const QByteArray oTime = QByteArray::number(i, 16);
            // The zeros only lengthen the line and leave the value equal to i, so the first 8000
            // lines are long and the 150000 after them are short.
            const QByteArray oValue = i < iLong ? QByteArray::number(i) + ".000000000000000000000000000000" : "7";
            oSingle += oTime + '\t' + oValue + '\n';
            oMulti += oTime + "\t" + QByteArray::number(i % 2) + '\t' + oValue + '\n';
        }
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), g_oHEADER));
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("speed.qlx3")), oSingle));
        QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")), oMulti));
        CTestReader oReader(m_poDir->path());
        TDataTables oTable;
        // Different numbers for time and value, so that swapped columns would show.
        oTable.m_oTimes << -1.0;
        oTable.m_oValues << -2.0;
        QVERIFY(oReader.readSingle(&oTable));
        QCOMPARE(oTable.m_oTimes.size(), 1 + iLong + iShort);
        QCOMPARE(oTable.m_oValues.size(), 1 + iLong + iShort);
        QCOMPARE(oTable.m_oTimes.first(), -1.0);
        QCOMPARE(oTable.m_oValues.first(), -2.0);
        for (int i = 0; i < iLong + iShort; ++i) {
            // The offset of 1 skips the entry put in before reading.
            QCOMPARE(oTable.m_oTimes.at(1 + i), double(i));
            QCOMPARE(oTable.m_oValues.at(1 + i), i < iLong ? double(i) : 7.0);
        }
        QVector<TDataTables> oTables(3);
        // No line carries index 2, so this point must come out unchanged at the end.
        oTables[2].m_oTimes << 5.0;
        oTables[2].m_oValues << 6.0;
        QVERIFY(oReader.readMulti(&oTables));
        for (int iCurve = 0; iCurve < 2; ++iCurve) {
            const TDataTables& roCurve = oTables.at(iCurve);
            QCOMPARE(roCurve.m_oTimes.size(), (iLong + iShort) / 2);
            QCOMPARE(roCurve.m_oValues.size(), (iLong + iShort) / 2);
            for (int k = 0; k < roCurve.m_oTimes.size(); ++k) {
                const int iLine = 2 * k + iCurve;
                QCOMPARE(roCurve.m_oTimes.at(k), double(iLine));
                QCOMPARE(roCurve.m_oValues.at(k), iLine < iLong ? double(iLine) : 7.0);
            }
        }
        QCOMPARE(oTables.at(2).m_oTimes, QVector<double>{5.0});
        QCOMPARE(oTables.at(2).m_oValues, QVector<double>{6.0});
    }

    // Damaged and hostile files never crash the reader and never put a point outside the given curves.
    void hostileFilesNeverCrash()
    {
        // The fixed seed produces the same files on each run, so a failing round can be repeated.
        QRandomGenerator oRandom(4711);
        // It has to stay an array: sizeof then counts the NUL in the middle as a character to
        // draw, and the - 1 below leaves out only the terminating one. A pointer with strlen would
        // stop at the first NUL.
        const char acAlphabet[] = "0123456789abcdefxz-+. \t\n\r\0=DateTimeDeviceTypeIdNumberCylinder,;";
        for (int iRound = 0; iRound < 60; ++iRound) {
            QByteArray oHeader;
            QByteArray oData;
            const int iSize = static_cast<int>(oRandom.bounded(4000));
            for (int i = 0; i < iSize; ++i) {
                oHeader += acAlphabet[oRandom.bounded(int(sizeof(acAlphabet) - 1))];
                oData += acAlphabet[oRandom.bounded(int(sizeof(acAlphabet) - 1))];
            }
            if (iRound % 3 == 0)
                oData += QByteArray(70000, 'f'); // a very long line
            // Random text rarely begins with a whole key, so every fifth round supplies one and
            // lets random bytes follow as its value.
            if (iRound % 5 == 0)
                oHeader.prepend("DateTime=");
            QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("configuration.qlx3")), oHeader));
            QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("speed.qlx3")), oData));
            QVERIFY(writeFile(m_poDir->filePath(QStringLiteral("temperatures.qlx3")), oData));
            CTestReader oReader(m_poDir->path());
            TDataTables oTable;
            // Random content is no reason to fail: the file can be opened, so the result is true,
            // and times and values must stay paired.
            QVERIFY(oReader.readSingle(&oTable));
            QCOMPARE(oTable.m_oTimes.size(), oTable.m_oValues.size());
            QVector<TDataTables> oTables(3);
            QVERIFY(oReader.readMulti(&oTables, CLogReader::eLINES_SILENT));
            for (const TDataTables& roTable : oTables)
                QCOMPARE(roTable.m_oTimes.size(), roTable.m_oValues.size());
        }
    }

private:
    // Replaced by init() before each row; the last folder is deleted together with the test
    // object.
    std::unique_ptr<QTemporaryDir> m_poDir;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// behind it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CTestLogReader)
#include "tst_logreader.moc"
