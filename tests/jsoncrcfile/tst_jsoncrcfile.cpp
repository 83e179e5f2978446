/*
 * Tests how CJsonCrcFile stores a JSON object with a checksum as text or binary and how it judges
 * the file on reading. The file tests first build a CTestRoot, which places the fixed device path
 * in a private folder, then write through the class, change the stored bytes or the surroundings,
 * and load again. Three load results matter: 0 for a matching checksum, 1 for a file that cannot
 * be opened, 4 for a wrong checksum or unusable content. Expected log messages are registered
 * before the call that emits them.
 */
#include "common/jsoncrcfile.h"
#include "testroot.h"
#include "utilities/crc16.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <sys/stat.h>

using NCommon::CJsonCrcFile;

namespace {
// Path without suffix; the binary flag of write() and load() decides between .bson and .json.
const QString g_oBase = QStringLiteral("/usr/local/share/quillorin/Dev401_5");

// Mixes the value kinds the format must carry: integer, fraction, bool, non-ASCII text, null, and
// objects inside an array. It has no "CheckSum" member, so calcCrc(sample()) gives the value that
// write() is expected to store.
QJsonObject sample()
{
    QJsonObject oInner;
    oInner["Name"] = "Out 1";
    oInner["Function"] = 7;
    QJsonArray oChannels;
    oChannels.append(oInner);
    oChannels.append(QJsonObject{{"Name", "Out 2"}, {"Inverted", true}});
    return QJsonObject{{"Node", 5}, {"Active", true}, {"Label", QString::fromUtf8("Kühler")},
                       {"Scale", 0.25}, {"Channels", oChannels}, {"Nothing", QJsonValue()}};
}

// Expected values are computed from plain bytes, independent of how the class walks the JSON. The
// start value 0xFFFF must match the one calcCrc() uses, or no comparison here would hold.
uint16_t crcOfBytes(const QByteArray& a_oBytes)
{
    return NCRC::CCRC16::calc(a_oBytes, 0xFFFF);
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies rows for the slot
// of the same name without that ending.
class TstJsonCrcFile : public QObject
{
    Q_OBJECT

private slots:
    void checksumFollowsKeyOrderAndValueRules()
    {
        // Keys a < arr < b < c < n: "x", then the array's objects (numbers in arrays add nothing),
        // true as one byte, 2.5 as text, then the nested object where its "CheckSum" number is skipped.
        const QJsonObject oObject{
            {"b", true},
            {"n", QJsonObject{{"k", "y"}, {"CheckSum", 7}}},
            {"a", "x"},
            {"c", 2.5},
            {"arr", QJsonArray{1, "s", QJsonObject{{"z", false}}, QJsonArray{QJsonObject{{"deep", "no"}}}}},
            {"CheckSum", 12345}};
        // No CTestRoot is needed because calcCrc() works on the object alone. The expected bytes
        // are "x", 00, 01, "2.5", "y": neither the plain "s" in the array nor "no" inside the
        // nested array shows up, so only objects placed directly in an array contribute.
        CJsonCrcFile oFile(g_oBase);
        QCOMPARE(oFile.calcCrc(oObject), crcOfBytes(QByteArray("x") + QByteArray(1, '\0') + QByteArray(1, '\1')
                                                    + QByteArray("2.5y")));
        // With no values to add, the start value comes back unchanged.
        QCOMPARE(oFile.calcCrc(QJsonObject()), uint16_t(0xFFFF));
        // Numbers count with six significant digits only.
        QCOMPARE(oFile.calcCrc({{"v", 1234567.0}}), oFile.calcCrc({{"v", 1234571.0}}));
        // 1234567 and 1234571 both round to 1.23457e+06, and that text is what enters the
        // checksum.
        QCOMPARE(oFile.calcCrc({{"v", 1234567.0}}), crcOfBytes("1.23457e+06"));
    }

    // The smallest case: nothing is hashed, so the stored checksum is the start value, 0xFFFF =
    // 65535.
    void emptyObjectRoundTrip()
    {
        CTestRoot oRoot;
        // write() does not create the folder; failedWriteKeepsOldFileAndObject shows it failing
        // when the folder is absent.
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oEmpty;
        QVERIFY(oFile.write(oEmpty, false));
        // write() also adds the checksum to the caller's object, which is why the object is passed
        // as a variable and is no longer empty afterwards.
        QCOMPARE(oEmpty, (QJsonObject{{"CheckSum", 65535}}));
        const QJsonDocument oDoc = QJsonDocument::fromJson(oRoot.readFile(g_oBase + ".json"));
        QCOMPARE(oDoc.object(), (QJsonObject{{"CheckSum", 65535}}));

        QJsonObject oLoaded;
        // A loaded object keeps its "CheckSum" member, so it equals the object as write() left it.
        QCOMPARE(oFile.load(oLoaded, false), 0);
        QCOMPARE(oLoaded, oEmpty);
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::newRow("text .json") << false;
        QTest::newRow("binary .bson") << true;
    }

    void roundTrip()
    {
        QFETCH(bool, binary);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oObject = sample();
        QVERIFY(oFile.write(oObject, binary));
        // The caller's object carries the stored checksum.
        QCOMPARE(oObject.value("CheckSum").toInt(-1), int(oFile.calcCrc(sample())));
        QVERIFY(QFile::exists(oRoot.path(g_oBase + (binary ? ".bson" : ".json"))));
        // Only the requested format may appear, since a stray second file could later be loaded as
        // outdated data.
        QVERIFY(!QFile::exists(oRoot.path(g_oBase + (binary ? ".json" : ".bson"))));
        // After a successful write the temporary file must be gone from beside the target.
        QVERIFY(!QFile::exists(oRoot.path(g_oBase + (binary ? ".bson.tmp" : ".json.tmp"))));

        QJsonObject oLoaded;
        // A new instance does the loading, so the result can only come from the file and not from
        // state held in oFile.
        QCOMPARE(CJsonCrcFile(g_oBase).load(oLoaded, binary), 0);
        QCOMPARE(oLoaded, oObject);

        // Writing again over an existing file with its old checksum inside gives the same checksum.
        QJsonObject oAgain = oLoaded;
        // This works because the old "CheckSum" member is left out of the calculation; otherwise
        // every save would change the value.
        QVERIFY(oFile.write(oAgain, binary));
        QCOMPARE(oAgain, oObject);
    }

    // Each row replaces the first match of "from" in the stored text and names the load result.
    // Edits that leave the hashed bytes alone give 0, the others 4.
    void editedText_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("result");
        // Key names are not hashed, only their sort order matters. "Labex" still sorts between
        // "CheckSum" and "List", so the values are visited in the same sequence.
        QTest::newRow("key renamed, same place") << QByteArray("\"Label\"") << QByteArray("\"Labex\"") << 0;
        QTest::newRow("string changed") << QByteArray("\"A\"") << QByteArray("\"B\"") << 4;
        QTest::newRow("bool changed") << QByteArray("true") << QByteArray("false") << 4;
        QTest::newRow("number changed") << QByteArray("2.5") << QByteArray("2.6") << 4;
        QTest::newRow("number beyond 6 digits") << QByteArray("1234567") << QByteArray("1234571") << 0;
        // The pattern relies on the indented layout of the text, where array elements of a
        // top-level member stand behind eight spaces.
        QTest::newRow("array number changed") << QByteArray("[\n        1,") << QByteArray("[\n        9,") << 0;
        QTest::newRow("object in array changed") << QByteArray("\"in\"") << QByteArray("\"out\"") << 4;
        // The newline directly after the 3 picks the nested member, the last one in its object;
        // the top-level checksum is followed by a comma.
        QTest::newRow("nested CheckSum changed") << QByteArray("\"CheckSum\": 3\n") << QByteArray("\"CheckSum\": 4\n")
                                                 << 0;
        // Under the new spelling the number is an ordinary member and no stored checksum is left
        // to match.
        QTest::newRow("checksum removed") << QByteArray("\"CheckSum\"") << QByteArray("\"Checksum\"") << 4;
        // Makes the checksum a string and moves the old number to a new key "y", so the text stays
        // valid JSON.
        QTest::newRow("checksum not a number") << QByteArray("\"CheckSum\": ") << QByteArray("\"CheckSum\": \"x\", \"y\": ")
                                               << 4;
        // Breaks the opening brace, so parsing yields an empty object.
        QTest::newRow("not JSON") << QByteArray("{") << QByteArray("<") << 4;
    }

    void editedText()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, result);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        // Holds one target for each row's pattern; a changed member here may need a changed
        // pattern above.
        QJsonObject oObject{{"Label", "A"},
                            {"Mode", true},
                            {"Scale", 2.5},
                            {"Big", 1234567},
                            {"List", QJsonArray{1, QJsonObject{{"k", "in"}}}},
                            {"Sub", QJsonObject{{"CheckSum", 3}}}};
        QVERIFY(oFile.write(oObject, false));

        QByteArray oText = oRoot.readFile(g_oBase + ".json");
        // Without this check, a pattern that no longer matches would leave the file unedited, and
        // rows expecting 0 would pass without testing anything.
        QVERIFY2(oText.contains(from), oText.constData());
        // Keys are sorted, so the top-level "CheckSum" comes before the nested one in "Sub".
        oText.replace(oText.indexOf(from), from.size(), to);
        QVERIFY(oRoot.writeFile(g_oBase + ".json", oText));

        QJsonObject oLoaded;
        // Must come before load(). Qt Test also fails the test if a registered message never
        // arrives, so the log line is required for result 4.
        if (result == 4)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^load CRC Error [0-9a-f]+ [0-9a-f-]+$"));
        QCOMPARE(oFile.load(oLoaded, false), result);
        // The parsed content is handed over either way.
        QCOMPARE(oLoaded, QJsonDocument::fromJson(oText).object());
    }

    void keyOrderInTextDoesNotMatter()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oObject = sample();
        // Adds "CheckSum" to oObject, so the text built below carries a valid checksum.
        QVERIFY(oFile.write(oObject, false));

        // Hand-written text with the keys in descending order and no indentation.
        QByteArray oText("{");
        QStringList oKeys = oObject.keys();
        std::reverse(oKeys.begin(), oKeys.end());
        for (const QString& oKey : oKeys) {
            // QJsonDocument takes only an array or object at the top, so the value is wrapped in
            // an array and the brackets are cut off again: "[true]" has 6 characters, and mid(1,
            // 4) leaves "true".
            const QByteArray oValue = QJsonDocument(QJsonArray{oObject.value(oKey)}).toJson(QJsonDocument::Compact);
            oText += "\"" + oKey.toUtf8() + "\":" + oValue.mid(1, oValue.size() - 2) + ",";
        }
        // Removes the comma after the last member, which JSON does not allow.
        oText.chop(1);
        oText += "}";
        // "Scale" is the highest key, so its place at the front proves that the order really was
        // reversed.
        QVERIFY(oText.startsWith("{\"Scale\""));
        QVERIFY(oRoot.writeFile(g_oBase + ".json", oText));

        QJsonObject oLoaded;
        // QJsonObject sorts its keys on parsing, so the checksum sees the same sequence as when
        // the file was written.
        QCOMPARE(oFile.load(oLoaded, false), 0);
        QCOMPARE(oLoaded, oObject);
    }

    void crcErrorNamesBothValues()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oBase + ".json", "{ \"Name\": \"x\", \"CheckSum\": 4660 }"));
        // 4660 is 0x1234. The message gives the calculated value first and the stored one second,
        // both in hexadecimal without a prefix.
        const uint16_t u16Expected = crcOfBytes("x");
        QTest::ignoreMessage(QtCriticalMsg,
                             qPrintable(QStringLiteral("load CRC Error %1 1234").arg(u16Expected, 0, 16)));
        QJsonObject oLoaded;
        QCOMPARE(CJsonCrcFile(g_oBase).load(oLoaded, false), 4);
        QCOMPARE(oLoaded.value("Name").toString(), QString("x"));
    }

    void tamperedBinary()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oObject{{"Label", "ABCD"}};
        QVERIFY(oFile.write(oObject, true));
        QByteArray oData = oRoot.readFile(g_oBase + ".bson");
        const int iAt = oData.indexOf("ABCD");
        QVERIFY(iAt > 0);
        // Changing one byte in place keeps all lengths and offsets of the binary format intact, so
        // the data still parses and only the checksum can reveal the change.
        oData[iAt] = 'X';
        QVERIFY(oRoot.writeFile(g_oBase + ".bson", oData));
        QJsonObject oLoaded;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^load CRC Error"));
        QCOMPARE(oFile.load(oLoaded, true), 4);
        QCOMPARE(oLoaded.value("Label").toString(), QString("XBCD"));

        // Garbage that is not binary JSON reads as an empty object.
        QVERIFY(oRoot.writeFile(g_oBase + ".bson", "garbage, not qbjs"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^load CRC Error ffff 0$"));
        // The empty object gives ffff as calculated value and 0 for the absent checksum. oLoaded
        // still held "XBCD" from the load before, so the next check also shows that old content is
        // cleared.
        QCOMPARE(oFile.load(oLoaded, true), 4);
        QVERIFY(oLoaded.isEmpty());
    }

    void missingFileLeavesObject()
    {
        CTestRoot oRoot;
        QJsonObject oObject{{"keep", "me"}};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^load Couldn't open file\\. "));
        // Result 1 is the one case here in which the caller's object stays as it was; result 4
        // replaces its content.
        QCOMPARE(CJsonCrcFile(g_oBase).load(oObject, false), 1);
        QCOMPARE(oObject, (QJsonObject{{"keep", "me"}}));
    }

    // What sits at the file's place: anything but a regular file within 1 MiB reads like a damaged file and
    // delivers nothing; the reader never waits on a FIFO.
    void storedFileStates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("whole") << "whole" << 0 << true;
        QTest::newRow("value changed") << "changed" << 4 << true;
        // Half of the text is no longer valid JSON, so nothing is delivered, whereas a changed
        // value still parses and is handed over despite result 4.
        QTest::newRow("cut") << "cut" << 4 << false;
        // Trailing spaces keep the JSON valid, so only the size limit can cause the rejection.
        QTest::newRow("oversize") << "oversize" << 4 << false;
        QTest::newRow("FIFO") << "fifo" << 4 << false;
        QTest::newRow("directory") << "directory" << 4 << false;
    }
    void storedFileStates()
    {
        QFETCH(QString, kind);
        QFETCH(int, result);
        QFETCH(bool, delivered);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oStored = sample();
        QVERIFY(oFile.write(oStored, false));
        const QByteArray oText = oRoot.readFile(g_oBase + ".json");
        const QString oReal = oRoot.path(g_oBase + ".json");
        // Frees the path first, because neither a FIFO nor a folder can be made where a file
        // exists.
        QVERIFY(QFile::remove(oReal));
        if (kind == QLatin1String("whole"))
            QVERIFY(oRoot.writeFile(g_oBase + ".json", oText));
        else if (kind == QLatin1String("changed"))
            QVERIFY(oRoot.writeFile(g_oBase + ".json", QByteArray(oText).replace("Out 2", "Out 3")));
        else if (kind == QLatin1String("cut"))
            QVERIFY(oRoot.writeFile(g_oBase + ".json", oText.left(oText.size() / 2)));
        else if (kind == QLatin1String("oversize"))
            QVERIFY(oRoot.writeFile(g_oBase + ".json", oText + QByteArray(1024 * 1024, ' ')));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(oReal).constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkpath(oReal));

        // The preset member tells an object emptied by load() from one that was left untouched.
        QJsonObject oLoaded{{"before", true}};
        QCOMPARE(oFile.load(oLoaded, false), result);
        if (delivered)
            QCOMPARE(oLoaded.value("Label").toString(), QString::fromUtf8("Kühler"));
        else
            QVERIFY(oLoaded.isEmpty());
    }

    void failedWriteKeepsOldFileAndObject()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        CJsonCrcFile oFile(g_oBase);
        QJsonObject oFirst{{"Value", "old"}};
        QVERIFY(oFile.write(oFirst, false));
        const QByteArray oOldText = oRoot.readFile(g_oBase + ".json");

        // A folder where the temporary file must go makes the replacement write fail (also as root).
        QVERIFY(oRoot.mkdir(g_oBase + ".json.tmp"));
        QJsonObject oSecond{{"Value", "new"}};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write Couldn't open file\\. "));
        QVERIFY(!oFile.write(oSecond, false));
        // No "CheckSum" was added: the caller's object changes only when the write succeeds.
        QCOMPARE(oSecond, (QJsonObject{{"Value", "new"}}));
        QCOMPARE(oRoot.readFile(g_oBase + ".json"), oOldText);

        // A missing folder fails the same way.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write Couldn't open file\\. "));
        QJsonObject oThird;
        QVERIFY(!CJsonCrcFile("/usr/local/share/missing/x").write(oThird, true));
        QVERIFY(oThird.isEmpty());
    }
};

// Needs no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TstJsonCrcFile)
#include "tst_jsoncrcfile.moc"
