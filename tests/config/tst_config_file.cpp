/*
 * Tests how TSystemConfigData is written to and read from its XML file. Helpers build a record
 * near the defaults and one with changed values; the tests write them, read them back or feed in
 * hand-made text, then compare field by field. Text tests go through a buffer in memory, while
 * file tests work below a CTestRoot. Because reading fills an existing record, most tests preload
 * it with other values, which shows whether a field was read, reset or left alone. The last tests
 * cover failed writes and damaged files, which are kept beside the original.
 */
#include "config/model/systemconfigdata.h"

#include "testroot.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>

#include <sys/stat.h>

using namespace NConfig;

namespace {

// The path as the program uses it; oRoot.path() gives the place where a test finds the real file.
const QString g_oPath = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");

// A record with the languages that start-up would have found.
TSystemConfigData makeRecord()
{
    TSystemConfigData oData;
    for (const TLanguage& roLanguage : TSystemConfigData::m_languages) {
        // The table ends with a row whose country code is 0, which must not become a language. Of
        // the eight real rows seven are inserted, as Chinese is skipped.
        if (roLanguage.m_u16CountryCode == 0)
            break;
        if (roLanguage.m_u16CountryCode != 86) // no Chinese translation installed
            oData.m_oLanguages.insert(roLanguage.m_u16CountryCode, roLanguage);
    }
    return oData;
}

// Builds a device from a table row and then overrides it. setType() has to come first, because it
// resets node id, logging and options and would wipe values set before it.
CDeviceInfo makeDevice(eDeviceType a_eType, int a_iNode, bool a_bLogging, const QString& a_oOptions)
{
    CDeviceInfo oDevice;
    oDevice.setType(a_eType);
    oDevice.m_u16NodeId = static_cast<TUint16>(a_iNode);
    oDevice.m_bLogging = a_bLogging;
    oDevice.m_oOptions = a_oOptions;
    return oDevice;
}

// Builds a counter whose flags follow from the arguments: starts are shown for odd sources, and
// reverse is the opposite of alarm, so two swapped flags cannot go unnoticed.
NCounter::TCounterConfig makeCounter(int a_iSource, const QString& a_oName, bool a_bAlarm, TUint a_uLimit,
                                     int a_iOutput)
{
    NCounter::TCounterConfig oCounter;
    oCounter.m_eSource = a_iSource;
    oCounter.m_oName = a_oName;
    oCounter.m_oUnit = QStringLiteral("h");
    oCounter.m_bShowStarts = a_iSource % 2 == 1;
    oCounter.m_bAlarm = a_bAlarm;
    oCounter.m_uLimit = a_uLimit;
    oCounter.m_bReverse = !a_bAlarm;
    oCounter.m_eOutput = a_iOutput;
    return oCounter;
}

// Every field differs from its default.
TSystemConfigData makeChangedRecord()
{
    TSystemConfigData oData = makeRecord();
    // The code must belong to a language that makeRecord() inserts, or reading it back would
    // select 44 instead.
    oData.m_u16CountryCode = 48;
    oData.m_bAccessControl = true;
    oData.m_eTemperatureScale = 1;
    oData.m_bPopUps = false;
    oData.m_eScreensaverMode = 3;
    oData.m_uScreensaverTimeOut = 42;
    oData.m_bNightMode = true;
    oData.m_bGPO = true;
    oData.m_eBaudRate = 5;
    oData.m_uNodeId = 17;
    oData.m_eJ1939BaudRate = 2;
    oData.m_uJ1939NodeId = 250;
    // The option strings cover none, outputs mixed with free text, one output alone and free text
    // without a semicolon; "<2>&x" needs escaping in XML. Outputs stand before free tokens,
    // because the reader returns them in that order and compareDevices() compares the whole
    // string.
    oData.m_oAttachedDevices = {
        makeDevice(eDeviceType_RYX5, 31, true, QString()),
        makeDevice(eDeviceType_Brisol16, 41, false, QStringLiteral("TripInversion;WarningOutput;Gain<2>&x;B;")),
        makeDevice(eDeviceType_NOx, 2, true, QStringLiteral("ErrorOutput;")),
        makeDevice(eDeviceType_KDX, 127, false, QStringLiteral("Free text")),
    };
    oData.m_oHourCounter.m_bEnable = true;
    // Covers sources 0 to 6, with outputs cycling through 0, 1 and 2. Limits run from 4000000000
    // to 4000021600, above the signed 32-bit maximum of 2147483647 but below 4294967295, so a
    // reader that parsed them as signed 32-bit numbers would lose them. The names carry an umlaut,
    // quotes and markup characters.
    for (int i = 0; i <= 6; ++i)
        oData.m_oHourCounter.m_oCounters.append(
            makeCounter(i, QStringLiteral("Zähler \"%1\" <&>").arg(i), i % 2 == 0, 3600u * TUint(i) + 4000000000u,
                        i % 3));
    return oData;
}

// Compares the members one by one, because CDeviceInfo's own equality ignores bus, logging and
// options, and those are what the file has to preserve.
void compareDevices(const QList<CDeviceInfo>& a_roActual, const QList<CDeviceInfo>& a_roExpected)
{
    // Must come before the loop: on a mismatch QCOMPARE returns from this helper, so at(i) cannot
    // run past a shorter expected list.
    QCOMPARE(a_roActual.size(), a_roExpected.size());
    for (int i = 0; i < a_roActual.size(); ++i) {
        QCOMPARE(int(a_roActual.at(i).m_eType), int(a_roExpected.at(i).m_eType));
        QCOMPARE(a_roActual.at(i).m_eBus, a_roExpected.at(i).m_eBus);
        QCOMPARE(a_roActual.at(i).m_u16NodeId, a_roExpected.at(i).m_u16NodeId);
        QCOMPARE(a_roActual.at(i).m_bLogging, a_roExpected.at(i).m_bLogging);
        QCOMPARE(a_roActual.at(i).m_oOptions, a_roExpected.at(i).m_oOptions);
        // The time is not stored in the file, so a device that was just read has none.
        QVERIFY(a_roActual.at(i).m_oTime.isNull());
    }
}

// Covers the fields that are stored in the file. The default node id and the language list are
// not, so they are left out. A newly stored field has to be added here and in makeChangedRecord(),
// or the round trip will not notice its loss.
void compareStored(const TSystemConfigData& a_roActual, const TSystemConfigData& a_roExpected)
{
    QCOMPARE(a_roActual.m_u16CountryCode, a_roExpected.m_u16CountryCode);
    QCOMPARE(a_roActual.m_bAccessControl, a_roExpected.m_bAccessControl);
    QCOMPARE(a_roActual.m_eTemperatureScale, a_roExpected.m_eTemperatureScale);
    QCOMPARE(a_roActual.m_bPopUps, a_roExpected.m_bPopUps);
    QCOMPARE(a_roActual.m_eScreensaverMode, a_roExpected.m_eScreensaverMode);
    QCOMPARE(a_roActual.m_uScreensaverTimeOut, a_roExpected.m_uScreensaverTimeOut);
    QCOMPARE(a_roActual.m_bNightMode, a_roExpected.m_bNightMode);
    QCOMPARE(a_roActual.m_bGPO, a_roExpected.m_bGPO);
    QCOMPARE(a_roActual.m_eBaudRate, a_roExpected.m_eBaudRate);
    QCOMPARE(a_roActual.m_uNodeId, a_roExpected.m_uNodeId);
    QCOMPARE(a_roActual.m_eJ1939BaudRate, a_roExpected.m_eJ1939BaudRate);
    QCOMPARE(a_roActual.m_uJ1939NodeId, a_roExpected.m_uJ1939NodeId);
    compareDevices(a_roActual.m_oAttachedDevices, a_roExpected.m_oAttachedDevices);
    QCOMPARE(a_roActual.m_oHourCounter.m_bEnable, a_roExpected.m_oHourCounter.m_bEnable);
    // Compared ahead of the full equality check, so that a wrong number of counters is reported
    // with both counts and not just as false.
    QCOMPARE(a_roActual.m_oHourCounter.m_oCounters.size(), a_roExpected.m_oHourCounter.m_oCounters.size());
    QVERIFY(a_roActual.m_oHourCounter == a_roExpected.m_oHourCounter);
}

// Reads a document given as text into a_roData.
bool readText(TSystemConfigData& a_roData, const QByteArray& a_oXml)
{
    // Uses the readXml() overload that takes an open device, so no file and no test root are
    // needed.
    QBuffer oBuffer;
    oBuffer.setData(a_oXml);
    oBuffer.open(QIODevice::ReadOnly);
    return a_roData.readXml(oBuffer, QStringLiteral("test"));
}

// Puts a fragment into a complete document. Country code 44 is included because a document without
// one logs a warning and falls back to 44, which would blur the tests of other elements.
QByteArray wrap(const QByteArray& a_oBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n    <CountryCode>44</CountryCode>\n"
        + a_oBody + "\n</Configuration>\n";
}

} // namespace

// Tests that touch the disk create a CTestRoot of their own and the others use text in memory, so
// no test relies on what another left behind.
class TstConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const TSystemConfigData oData;
        // The same 66 is expected of the node id in use further down; a fresh record starts out on
        // the default node id.
        QCOMPARE(oData.m_uDefaultNodeId, 66u);
        QVERIFY(oData.m_oLanguages.isEmpty());
        QCOMPARE(int(oData.m_u16CountryCode), 44);
        QVERIFY(!oData.m_bAccessControl);
        QCOMPARE(oData.m_eTemperatureScale, 0);
        QVERIFY(oData.m_bPopUps);
        QCOMPARE(oData.m_eScreensaverMode, 0);
        QCOMPARE(oData.m_uScreensaverTimeOut, 10u);
        QVERIFY(!oData.m_bNightMode);
        QVERIFY(!oData.m_bGPO);
        QCOMPARE(oData.m_eBaudRate, 3);
        QCOMPARE(oData.m_uNodeId, 66u);
        QCOMPARE(oData.m_eJ1939BaudRate, 3);
        QCOMPARE(oData.m_uJ1939NodeId, 0u);
        QVERIFY(oData.m_oAttachedDevices.isEmpty());
        QVERIFY(!oData.m_oHourCounter.m_bEnable);
        QVERIFY(oData.m_oHourCounter.m_oCounters.isEmpty());

        // The language table ends with a zero row; help pages exist in German and English only.
        QCOMPARE(int(TSystemConfigData::m_languages[8].m_u16CountryCode), 0);
        QCOMPARE(TSystemConfigData::m_languages[2].m_oName, QStringLiteral("Türkçe"));
        QCOMPARE(QByteArray(TSystemConfigData::m_languages[5].m_acTranslationCode), QByteArray("cn"));
        QCOMPARE(TSystemConfigData::m_languages[5].m_oLocale.language(), QLocale::Chinese);
        // Runs over the eight real languages: country code 49 is expected to give "de", the other
        // seven "en".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(QByteArray(TSystemConfigData::m_languages[i].m_acHelpCode),
                     QByteArray(TSystemConfigData::m_languages[i].m_u16CountryCode == 49 ? "de" : "en"));
    }

    // Compares the written file byte for byte, so indentation, element order and attribute order
    // are all fixed here. A deliberate change of layout needs the expected text changed too.
    void writtenDocumentLayout()
    {
        CTestRoot oRoot;
        // The folder has to exist beforehand, as writeXml() fails without it and does not create
        // it.
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        TSystemConfigData oData = makeRecord();
        oData.m_oAttachedDevices = {makeDevice(eDeviceType_Brisol2_20, 40, true,
                                               QStringLiteral("TripInversion;WarningOutput;")),
                                    makeDevice(eDeviceType_CiA404, 20, false, QString()),
                                    makeDevice(eDeviceType_Unknown, 5, false, QStringLiteral("A;ErrorOutput;B;"))};
        // Source 9 and output 7 have no name, so both are written as "off". The odd source gives
        // Show-Starts "true", and the alarm being on gives Reverse "false".
        oData.m_oHourCounter.m_oCounters = {makeCounter(9, QStringLiteral("Run"), true, 7200, 7)};
        QVERIFY(oData.writeXml(g_oPath));
        // Saving goes through a ".tmp" file beside the target, and a successful save must leave
        // none behind.
        QVERIFY(!QFile::exists(oRoot.path(g_oPath + ".tmp")));
        // The three devices show the forms an option string can take. Known outputs become
        // attributes and the rest becomes the element text, so "A;ErrorOutput;B;" turns into
        // ErrorOutput="true" with the text "A;B;". With outputs only, the text is empty but the
        // closing tag is still written; with no options at all the element closes itself.
        const QByteArray oExpected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Configuration>\n"
            "    <CountryCode>44</CountryCode>\n"
            "    <AccessControl>false</AccessControl>\n"
            "    <TemperatureScale>Celsius</TemperatureScale>\n"
            "    <Misc>\n"
            "        <PopUps>true</PopUps>\n"
            "        <Screensaver>\n"
            "            <TimeOut>10</TimeOut>\n"
            "            <Mode>off</Mode>\n"
            "        </Screensaver>\n"
            "        <NightMode>false</NightMode>\n"
            "        <GPO>false</GPO>\n"
            "    </Misc>\n"
            "    <HourCounter Enable=\"false\">\n"
            "        <Counter Source=\"off\" Name=\"Run\" Unit=\"h\" Show-Starts=\"true\">\n"
            "            <Alarm Enable=\"true\" Limit=\"7200\" Reverse=\"false\" Output=\"off\"/>\n"
            "        </Counter>\n"
            "    </HourCounter>\n"
            "    <AttachedDevices>\n"
            "        <Device Name=\"Brisol2/20\" CanId=\"40\" Logging=\"true\" TripInversion=\"true\" "
            "WarningOutput=\"true\"></Device>\n"
            "        <Device Name=\"CiA404\" CanId=\"20\"/>\n"
            "        <Device Name=\"???\" CanId=\"5\" ErrorOutput=\"true\">A;B;</Device>\n"
            "    </AttachedDevices>\n"
            "    <BaudRate>3</BaudRate>\n"
            "    <NodeID>66</NodeID>\n"
            "    <J1939BaudRate>3</J1939BaudRate>\n"
            "    <J1939NodeID>0</J1939NodeID>\n"
            "</Configuration>\n";
        QCOMPARE(oRoot.readFile(g_oPath), oExpected);

        // An empty device list is still written, as an empty element.
        oData.m_oAttachedDevices.clear();
        QVERIFY(oData.writeXml(g_oPath));
        QVERIFY(oRoot.readFile(g_oPath).contains("\n    <AttachedDevices/>\n"));
    }

    void roundTripsEveryField()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        const TSystemConfigData oWritten = makeChangedRecord();
        QVERIFY(oWritten.writeXml(g_oPath));

        // Reading into a record near the defaults means that each changed value can only have come
        // from the file.
        TSystemConfigData oRead = makeRecord();
        QVERIFY(oRead.readXml(g_oPath));
        compareStored(oRead, oWritten);

        // Never-stored fields keep what the reading record had.
        QCOMPARE(oRead.m_uDefaultNodeId, 66u);
        // Eight languages in the table less the Chinese one; reading must neither clear nor refill
        // this list.
        QCOMPARE(oRead.m_oLanguages.size(), 7);

        // Writing what was read gives the same document.
        const QByteArray oFirst = oRoot.readFile(g_oPath);
        QVERIFY(oRead.writeXml(g_oPath));
        QCOMPARE(oRoot.readFile(g_oPath), oFirst);
    }

    // Numbers without a name are written under the name of entry 0, so they do not survive a round
    // trip as themselves.
    void outOfTableValuesComeBackAsZero()
    {
        TSystemConfigData oData = makeRecord();
        oData.m_eTemperatureScale = 5;
        oData.m_eScreensaverMode = 7;
        // Sources 0 to 6 are valid, so 7 and -1 lie just past either end. Outputs 3 and -2 do the
        // same job for the range 0 to 2.
        oData.m_oHourCounter.m_oCounters = {makeCounter(7, "a", true, 1, 3), makeCounter(-1, "b", true, 1, -2)};
        // makeDevice() goes through setType(), which turns 30 into type 0, so both devices reach
        // the writer as type 0. Their node ids are set afterwards and are written unchanged.
        oData.m_oAttachedDevices = {makeDevice(static_cast<eDeviceType>(30), 9, false, QString()),
                                    makeDevice(eDeviceType_Unknown, 8, false, QString())};
        TSystemConfigData oRead = makeRecord();
        QVERIFY(readText(oRead, oData.toXml()));
        QCOMPARE(oRead.m_eTemperatureScale, 0);
        QCOMPARE(oRead.m_eScreensaverMode, 0);
        for (const NCounter::TCounterConfig& roCounter : oRead.m_oHourCounter.m_oCounters) {
            QCOMPARE(roCounter.m_eSource, 0);
            QCOMPARE(roCounter.m_eOutput, 0);
        }
        // Types outside the table are written as "???", which reads back as the panel itself.
        QCOMPARE(oRead.m_oAttachedDevices.size(), 2);
        QCOMPARE(int(oRead.m_oAttachedDevices.at(0).m_eType), int(eDeviceType_HMI));
        QCOMPARE(int(oRead.m_oAttachedDevices.at(0).m_u16NodeId), 9);
        QCOMPARE(int(oRead.m_oAttachedDevices.at(1).m_eType), int(eDeviceType_HMI));
    }

    void unreadableFilesLeaveRecord_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false << QByteArray() << "Error " + g_oPath;
        QTest::newRow("empty") << true << QByteArray() << "No Config: " + g_oPath;
        QTest::newRow("foreign root") << true << QByteArray("<?xml version=\"1.0\"?><Settings><CountryCode>49"
                                                            "</CountryCode></Settings>")
                                      << "No Config: " + g_oPath;
        // The length is given because the text begins with a null byte; without it the array would
        // end there and this row would repeat the "empty" one.
        QTest::newRow("not xml") << true << QByteArray("\x00\x01garbage", 9) << "No Config: " + g_oPath;
    }

    // A file that is missing, or whose root is not Configuration, makes readXml() return false
    // without touching the record. Starting from the changed record makes an unwanted reset to
    // defaults visible.
    void unreadableFilesLeaveRecord()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        CTestRoot oRoot;
        if (exists)
            QVERIFY(oRoot.writeFile(g_oPath, content));
        TSystemConfigData oData = makeChangedRecord();
        // A missing file is logged as critical, while one that exists but holds no configuration
        // is only a warning.
        QTest::ignoreMessage(exists ? QtWarningMsg : QtCriticalMsg, qPrintable(message));
        QVERIFY(!oData.readXml(g_oPath));
        compareStored(oData, makeChangedRecord());
    }

    // A valid root without children counts as read. The absent country code is treated as 0, which
    // is no supported language, so 44 is selected; the other fields keep their values.
    void rootOnlyResetsOnlyTheLanguage()
    {
        TSystemConfigData oData = makeChangedRecord();
        QTest::ignoreMessage(QtWarningMsg, "CSystemConfiguration::readXml() LanguageCode not Supported: 0");
        QVERIFY(readText(oData, "<?xml version=\"1.0\"?>\n<Configuration/>\n"));
        TSystemConfigData oExpected = makeChangedRecord();
        oExpected.m_u16CountryCode = 44;
        compareStored(oData, oExpected);
    }

    void languageWithoutTranslationSelectsEnglish()
    {
        TSystemConfigData oData = makeRecord();
        // Starts from 49, so that the change to 44 is visible and cannot be the default left
        // standing.
        oData.m_u16CountryCode = 49;
        QTest::ignoreMessage(QtWarningMsg, "CSystemConfiguration::readXml() LanguageCode not Supported: 86");
        QVERIFY(readText(oData, "<Configuration><CountryCode>86</CountryCode></Configuration>"));
        QCOMPARE(int(oData.m_u16CountryCode), 44);
        // 49 is among the installed languages, so it is taken as it is; this shows that 44 was a
        // fallback and not a fixed result.
        QVERIFY(readText(oData, "<Configuration><CountryCode>49</CountryCode></Configuration>"));
        QCOMPARE(int(oData.m_u16CountryCode), 49);
    }

    // The expected columns follow the order in which the file is written: counters, devices, baud
    // rate, node id, J1939 baud rate. A cut loses the block it falls into and whatever comes after
    // it. A device count of -1 means that the record's old list is still in place.
    void truncatedFileKeepsWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("cutAfter");
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("countersRead");
        QTest::addColumn<bool>("nodeRead");
        // Cut inside the counters: the half-read block is not taken, nor anything after it.
        QTest::newRow("in counters") << QByteArray("<Counter Source=\"In1-On\"") << -1 << false << false;
        // Cut inside the second device: the devices read so far stand.
        QTest::newRow("in devices") << QByteArray("<Device Name=\"Brisol16\" CanId=\"4") << 1 << true << false;
        // Cuts the value 17 after its first digit. The half number 1 must not be taken, so the
        // node id stays at 66.
        QTest::newRow("before node id") << QByteArray("<NodeID>1") << 4 << true << false;
        QTest::newRow("after node id") << QByteArray("<J1939BaudRate>") << 4 << true << true;
    }

    void truncatedFileKeepsWhatWasRead()
    {
        QFETCH(QByteArray, cutAfter);
        QFETCH(int, devices);
        QFETCH(bool, countersRead);
        QFETCH(bool, nodeRead);
        const TSystemConfigData oWritten = makeChangedRecord();
        const QByteArray oXml = oWritten.toXml();
        // Each marker has to occur in the written text, otherwise indexOf() gives -1 and the cut
        // would mean nothing. The marker itself is kept, so the text ends right behind it.
        const int iCut = oXml.indexOf(cutAfter);
        QVERIFY(iCut > 0);

        TSystemConfigData oData = makeRecord();
        // A device and a counter that the file does not contain tell "kept from before" apart from
        // "read from the file".
        oData.m_oAttachedDevices = {makeDevice(eDeviceType_ZTarn, 10, false, QString())};
        oData.m_oHourCounter.m_oCounters = {makeCounter(1, "old", false, 5, 0)};
        // A truncated document still returns true, because the part before the cut was usable.
        QVERIFY(readText(oData, oXml.left(iCut + cutAfter.size())));
        // Everything before the cut was taken; the language rule still applies.
        QCOMPARE(int(oData.m_u16CountryCode), 48);
        QVERIFY(oData.m_bAccessControl);
        QCOMPARE(oData.m_eScreensaverMode, 3);
        // The ZTarn device put in above is still first when the cut comes before the device list.
        if (devices < 0) {
            QCOMPARE(int(oData.m_oAttachedDevices.first().m_eType), int(eDeviceType_ZTarn));
        } else {
            QCOMPARE(oData.m_oAttachedDevices.size(), devices);
            compareDevices(oData.m_oAttachedDevices, oWritten.m_oAttachedDevices.mid(0, devices));
        }
        // Compares the result of the equality with the expected flag, so for the cut inside the
        // counters the two blocks have to differ.
        QCOMPARE(oData.m_oHourCounter == oWritten.m_oHourCounter, countersRead);
        QCOMPARE(oData.m_uNodeId, nodeRead ? 17u : 66u);
        // The written value is 2, but no row gets further than the opening tag of this element, so
        // the default 3 has to remain.
        QCOMPARE(oData.m_eJ1939BaudRate, 3);
    }

    // Values as a person might type them. The record they are read into is the changed one, so a
    // value that cannot be understood has to show up as 0 and not as the old setting.
    void handEditedValues_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        // Scale names are matched by exact case, and an unknown name sets 0 even though the record
        // held 1.
        QTest::newRow("fahrenheit lower case") << QByteArray("<TemperatureScale>fahrenheit</TemperatureScale>")
                                               << "scale" << 0;
        QTest::newRow("Fahrenheit") << QByteArray("<TemperatureScale>Fahrenheit</TemperatureScale>") << "scale" << 1;
        // Only the exact text "true" switches this element on. The Enable attributes of the hour
        // counter block are more lenient and take any case.
        QTest::newRow("True capital") << QByteArray("<AccessControl>True</AccessControl>") << "access" << 0;
        QTest::newRow("true") << QByteArray("<AccessControl>true</AccessControl>") << "access" << 1;
        // A file with Activated instead of Mode is still understood: "true" gives mode 1 and, as
        // the next row shows, other text gives 0.
        QTest::newRow("legacy activated")
            << QByteArray("<Misc><Screensaver><Activated>true</Activated><TimeOut>7</TimeOut></Screensaver></Misc>")
            << "mode" << 1;
        QTest::newRow("legacy deactivated")
            << QByteArray("<Misc><Screensaver><Activated>yes</Activated></Screensaver></Misc>") << "mode" << 0;
        QTest::newRow("mode slideshow")
            << QByteArray("<Misc><Screensaver><Mode>SlideShow</Mode></Screensaver></Misc>") << "mode" << 2;
        // A number that does not parse becomes 0 and does not leave the earlier 42 in place.
        QTest::newRow("timeout not a number")
            << QByteArray("<Misc><Screensaver><TimeOut>ten</TimeOut></Screensaver></Misc>") << "timeout" << 0;
        // The last direct child wins, so 13 replaces 12. The unknown element between them is
        // skipped with its content, and the reader has to find its way back to the second NodeID.
        QTest::newRow("later element overrides") << QByteArray("<NodeID>12</NodeID><Foo><NodeID>9</NodeID></Foo>"
                                                               "<NodeID>13</NodeID>")
                                                 << "node" << 13;
        QTest::newRow("baud rate not a number") << QByteArray("<BaudRate>fast</BaudRate>") << "baud" << 0;
        // An unexpected child inside a value must not throw the reader off its level; the BaudRate
        // that follows is still read as 4.
        QTest::newRow("child inside a value") << QByteArray("<NodeID>21<x/></NodeID><BaudRate>4</BaudRate>")
                                              << "baud" << 4;
        QTest::newRow("night mode in misc") << QByteArray("<Misc><Other><NightMode>false</NightMode></Other>"
                                                          "<NightMode>true</NightMode></Misc>")
                                            << "night" << 1;
    }

    void handEditedValues()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        QFETCH(int, expected);
        TSystemConfigData oData = makeChangedRecord();
        QVERIFY(readText(oData, wrap(body)));
        // Maps a field name to its value after reading, with booleans and unsigned numbers turned
        // into int, so one expected column serves all rows.
        const QMap<QString, int> oValues = {
            {"scale", oData.m_eTemperatureScale},  {"access", oData.m_bAccessControl},
            {"mode", oData.m_eScreensaverMode},     {"timeout", int(oData.m_uScreensaverTimeOut)},
            {"node", int(oData.m_uNodeId)},        {"baud", oData.m_eBaudRate},
            {"night", oData.m_bNightMode},
        };
        // value() returns 0 for an unknown key, so without this check a misspelt field name would
        // pass in each row that expects 0.
        QVERIFY(oValues.contains(field));
        QCOMPARE(oValues.value(field), expected);
        QCOMPARE(int(oData.m_u16CountryCode), 44);
    }

    // Reads a list that mixes usable, odd and unusable entries. An entry with an unknown name or
    // an impossible node id is dropped with a warning, and the entries after it are still read.
    void devicesFromHandEditedFile()
    {
        TSystemConfigData oData = makeRecord();
        QTest::ignoreMessage(QtWarningMsg, "getType obsolete \"Tavonix\"");
        QTest::ignoreMessage(QtWarningMsg, "getType Not found \"Mystery\"");
        QTest::ignoreMessage(QtWarningMsg, "TSystemConfigData::readDevice()   Unknowen Device \"Mystery\"");
        QTest::ignoreMessage(QtWarningMsg, "TSystemConfigData::readDevice()   Unknowen Element  \"Sensor\"");
        QTest::ignoreMessage(QtWarningMsg, "TSystemConfigData::readDevice() CanId out of range \"70000\"");
        // CanId 70000 does not fit the 16-bit node id, whose maximum is 65535, so that device is
        // dropped. The device inside Sensor goes with its unknown parent. For RYX6 the text up to
        // the first child is kept, while the nested KDX and "tail" are not.
        QVERIFY(readText(oData, wrap("<AttachedDevices>\n"
                                     "  <Device Name=\"Tavonix\" CanId=\"1\"/>\n"
                                     "  <Device Name=\"Mystery\" CanId=\"5\"/>\n"
                                     "  <Device Name=\"RYX6\" Logging=\"yes\">Mode=2;<Child><Device Name=\"KDX\"/>"
                                     "</Child>tail</Device>\n"
                                     "  <Sensor><Device Name=\"CiA401\"/></Sensor>\n"
                                     "  <Device Name=\"Brisol16\" CanId=\"44\" Logging=\"true\" ErrorOutput=\"true\" "
                                     "TripInversion=\"true\" WarningOutput=\"TRUE\">   </Device>\n"
                                     "  <Device Name=\"Generic\" CanId=\"70000\"/>\n"
                                     "  <Device Name=\"ZTarn\" CanId=\"x\">Free &amp; more;</Device>\n"
                                     "</AttachedDevices>\n"
                                     "<NodeID>9</NodeID>")));
        // Reading the element after the list shows that the reader left the block at the right
        // level despite the nested and skipped parts.
        QCOMPARE(oData.m_uNodeId, 9u);
        // Without a CanId, RYX6 gets its table value 30, whereas the unreadable "x" gives ZTarn
        // node id 0. Output options come back in a fixed order, here TripInversion before
        // ErrorOutput although the attributes stood the other way round. "TRUE" is not accepted
        // for WarningOutput, "yes" does not turn logging on, and text of blanks only adds no
        // option.
        QList<CDeviceInfo> oExpected = {
            makeDevice(eDeviceType_HMI, 1, false, QString()),
            makeDevice(eDeviceType_RYX6, 30, false, QStringLiteral("Mode=2;")),
            makeDevice(eDeviceType_Brisol16, 44, true, QStringLiteral("TripInversion;ErrorOutput;")),
            makeDevice(eDeviceType_ZTarn, 0, false, QStringLiteral("Free & more;")),
        };
        oExpected[0].m_eBus = 0;
        compareDevices(oData.m_oAttachedDevices, oExpected);
    }

    // An absent block means "no change", while a block that is present but empty means "none".
    void presentAndAbsentBlocks()
    {
        TSystemConfigData oData = makeChangedRecord();
        QVERIFY(readText(oData, wrap("<NodeID>5</NodeID>")));
        // Without the elements, devices and counters stay as they were.
        compareDevices(oData.m_oAttachedDevices, makeChangedRecord().m_oAttachedDevices);
        QVERIFY(oData.m_oHourCounter == makeChangedRecord().m_oHourCounter);

        // The empty HourCounter has no Enable attribute either, so the flag falls back to false
        // although the record held true.
        QVERIFY(readText(oData, wrap("<AttachedDevices/><HourCounter/>")));
        QVERIFY(oData.m_oAttachedDevices.isEmpty());
        QVERIFY(!oData.m_oHourCounter.m_bEnable);
        QVERIFY(oData.m_oHourCounter.m_oCounters.isEmpty());
    }

    // Each row gives the option string, the exact element written for it and the string read back.
    // The first and last differ where outputs move ahead of free tokens, where a repeated output
    // is merged, or where a character cannot be stored in XML.
    void optionsRoundTrip_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("two outputs")
            << "TripInversion;WarningOutput;"
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\" TripInversion=\"true\" WarningOutput=\"true\">"
                          "</Device>")
            << "TripInversion;WarningOutput;";
        QTest::newRow("outputs and free tokens")
            << "TripInversion;A;B;"
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\" TripInversion=\"true\">A;B;</Device>")
            << "TripInversion;A;B;";
        // Outputs travel as attributes and free tokens as text, and the reader puts the attributes
        // first, so the original order is not kept.
        QTest::newRow("free token first")
            << "Free;ErrorOutput;"
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\" ErrorOutput=\"true\">Free;</Device>")
            << "ErrorOutput;Free;";
        // Only whole tokens name an output.
        QTest::newRow("output within a longer token")
            << "NoErrorOutputs;"
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\">NoErrorOutputs;</Device>") << "NoErrorOutputs;";
        // An attribute can appear only once; a repeated token must not make the file unreadable.
        QTest::newRow("repeated token")
            << "WarningOutput;X;WarningOutput;"
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\" WarningOutput=\"true\">X;</Device>")
            << "WarningOutput;X;";
        // What the reader could not take back is not written raw: a carriage return as a reference, control
        // characters not at all.
        QTest::newRow("carriage return and control character")
            << QString("a\rb;\x01" "c;")
            << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\">a&#13;b;c;</Device>") << QString("a\rb;c;");
        // The text is written and read as it stands; no semicolon is added at the end.
        QTest::newRow("no trailing separator")
            << "Gain=3" << QByteArray("<Device Name=\"Brisol16\" CanId=\"40\">Gain=3</Device>") << "Gain=3";
    }

    void optionsRoundTrip()
    {
        QFETCH(QString, options);
        QFETCH(QByteArray, element);
        QFETCH(QString, readBack);
        TSystemConfigData oData = makeRecord();
        // The plain second device shows that the element under test does not spoil the reading of
        // what follows it.
        oData.m_oAttachedDevices = {makeDevice(eDeviceType_Brisol16, 40, false, options),
                                    makeDevice(eDeviceType_CiA401, 21, false, QString())};
        const QByteArray oXml = oData.toXml();
        // The eight blanks in front and the line break behind make this a match of the whole line,
        // so an extra attribute or stray text would fail. The full document is printed on a
        // mismatch.
        QVERIFY2(oXml.contains("        " + element + "\n"), oXml.constData());

        TSystemConfigData oRead = makeRecord();
        QVERIFY(readText(oRead, oXml));
        QCOMPARE(oRead.m_oAttachedDevices.size(), 2);
        QCOMPARE(oRead.m_oAttachedDevices.at(0).m_oOptions, readBack);
        QCOMPARE(oRead.m_uNodeId, 66u);
    }

    // Reads counters typed by hand over a record that already has seven, so the result also shows
    // that the old ones are replaced and not added to.
    void countersFromHandEditedFile()
    {
        TSystemConfigData oData = makeChangedRecord();
        // Names and flags in this block ignore case: "in1-on" is source 3 and "tRuE" is true. The
        // unknown source "Hydraulic" becomes 0 but its counter stays in the list, while the Note
        // element is skipped.
        QVERIFY(readText(oData, wrap("<HourCounter Enable=\"TRUE\">\n"
                                     "  <Counter Source=\"in1-on\" Name=\"A\" Show-Starts=\"True\">\n"
                                     "    <Alarm Enable=\"tRuE\" Limit=\"360000\" Reverse=\"true\" Output=\"error\"/>\n"
                                     "  </Counter>\n"
                                     "  <Counter Source=\"Hydraulic\" Unit=\"min\"/>\n"
                                     "  <Note/>\n"
                                     "  <Counter Source=\"In2-Off\"><Info/><Alarm Enable=\"true\" Limit=\"9\"/>"
                                     "</Counter>\n"
                                     "  <Counter Source=\"Power-Off\"><Alarm Limit=\"many\" Output=\"Warning\">"
                                     "<Alarm Limit=\"5\"/></Alarm></Counter>\n"
                                     "</HourCounter>\n"
                                     "<NodeID>8</NodeID>")));
        QVERIFY(oData.m_oHourCounter.m_bEnable);
        // The expected counters start from their defaults and set only what the file supplies, so
        // an attribute that is absent must leave its default in place.
        NCounter::TCounterConfig oFirst;
        oFirst.m_eSource = 3;
        oFirst.m_oName = "A";
        oFirst.m_bShowStarts = true;
        oFirst.m_bAlarm = true;
        oFirst.m_uLimit = 360000;
        oFirst.m_bReverse = true;
        oFirst.m_eOutput = 2;
        NCounter::TCounterConfig oSecond;
        oSecond.m_oUnit = "min";
        NCounter::TCounterConfig oThird; // the alarm is not the first child
        oThird.m_eSource = 6;
        // Limit "many" is no number and the alarm nested in the other one is ignored, so of this
        // alarm only the output "Warning" is expected to have an effect.
        NCounter::TCounterConfig oFourth;
        oFourth.m_eSource = 2;
        oFourth.m_eOutput = 1;
        const QVector<NCounter::TCounterConfig> oExpected = {oFirst, oSecond, oThird, oFourth};
        QCOMPARE(oData.m_oHourCounter.m_oCounters.size(), oExpected.size());
        for (int i = 0; i < oExpected.size(); ++i)
            QVERIFY2(oData.m_oHourCounter.m_oCounters.at(i) == oExpected.at(i), qPrintable(QString::number(i)));
        QCOMPARE(oData.m_uNodeId, 8u);

        // "yes" is not accepted as true. A Counter without attributes still counts as an entry,
        // and the list now holds that one instead of the four before.
        QVERIFY(readText(oData, wrap("<HourCounter Enable=\"yes\"><Counter/></HourCounter>")));
        QVERIFY(!oData.m_oHourCounter.m_bEnable);
        QCOMPARE(oData.m_oHourCounter.m_oCounters.size(), 1);
    }

    // A save that fails has to report it and leave the previous file byte for byte as it was.
    void failedWriteKeepsOldFile()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        const TSystemConfigData oOld = makeChangedRecord();
        QVERIFY(oOld.writeXml(g_oPath));
        const QByteArray oOldBytes = oRoot.readFile(g_oPath);

        // The temporary file cannot be made (a folder is in its place); this holds for root as well.
        QVERIFY(oRoot.mkdir(g_oPath + ".tmp"));
        // The new record differs from the stored one, so even a partial overwrite would change the
        // bytes compared below.
        TSystemConfigData oNew = makeRecord();
        QVERIFY(!oNew.writeXml(g_oPath));
        QCOMPARE(oRoot.readFile(g_oPath), oOldBytes);

        // A missing product folder is a failure, not a success.
        QVERIFY(QDir(oRoot.path("/usr/local/share/quillorin")).removeRecursively());
        QVERIFY(!oNew.writeXml(g_oPath));
        // The failed save must not have created the folder or the file on its own.
        QVERIFY(!QFile::exists(oRoot.path(g_oPath)));
    }

    // Damaged files: what was read before the fault stays, the fault is reported, and the file is kept as
    // "Configuration.xml.bad" (newest copy) before anything can be written over it.
    void damagedFilesAreKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("devices");    // devices in the record afterwards (-1: the old list stands)

        const QByteArray oXml = makeChangedRecord().toXml();
        // 500 bytes end inside the hour counters, ahead of the device list, so the old list
        // stands.
        QTest::newRow("cut at 500 bytes") << oXml.left(500) << true << -1;

        // Older versions wrote a repeated attribute; the error sits in the second of six devices.
        QByteArray oDevices = "<Device Name=\"CiA401\" CanId=\"20\"/>\n"
                              "<Device Name=\"Brisol16\" CanId=\"41\" CanId=\"41\"/>\n";
        // Four sound devices follow the faulty one. Reading stops at the fault, so none of them is
        // taken and only the CiA401 in front of it remains.
        for (int i = 0; i < 4; ++i)
            oDevices += "<Device Name=\"CiA404\" CanId=\"" + QByteArray::number(50 + i) + "\"/>\n";
        QTest::newRow("repeated attribute") << wrap("<AttachedDevices>\n" + oDevices + "</AttachedDevices>\n"
                                                    "<BaudRate>2</BaudRate><NodeID>0</NodeID>")
                                            << true << 1;

        // Each entity refers ten times to the one before it. Starting from the 10 characters of
        // "a", "b" stands for 100 and "j" for 10^10, although the file itself stays small.
        QByteArray oBomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE Configuration [\n<!ENTITY a \"aaaaaaaaaa\">\n";
        for (char c = 'b'; c <= 'j'; ++c) {
            QByteArray oRefs;
            for (int i = 0; i < 10; ++i)
                oRefs += QByteArray("&") + char(c - 1) + ';';
            oBomb += QByteArray("<!ENTITY ") + c + " \"" + oRefs + "\">\n";
        }
        oBomb += "]>\n<Configuration><CountryCode>49</CountryCode><AttachedDevices/>"
                 "<NodeID>&j;</NodeID></Configuration>\n";
        // This document is refused as a whole: the result is false, and even the empty device list
        // ahead of the entity does not clear the old one.
        QTest::newRow("entity bomb") << oBomb << false << -1;

        // Over the size bound: what lies beyond 1 MiB is not read.
        const QByteArray oPadding = "<Padding>" + QByteArray(1100 * 1024, 'x') + "</Padding>\n";
        // The padding alone is 1100 KiB, or 1126400 bytes, against a bound of 1048576. The bound
        // therefore falls inside it, with the device list in front and the node id behind.
        QTest::newRow("over 1 MiB") << wrap("<AttachedDevices><Device Name=\"CiA401\" CanId=\"20\"/>"
                                            "</AttachedDevices>\n" + oPadding + "<NodeID>9</NodeID>")
                                    << true << 1;
    }

    // Reads a damaged file, saves over it as a repair would, and then reads the new file, checking
    // at each stage what happened to the user's original.
    void damagedFilesAreKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, result);
        QFETCH(int, devices);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oPath, content));
        // With ".bad" already taken, the new copy has to find a free name, which is ".bad.1".
        QVERIFY(oRoot.writeFile(g_oPath + QStringLiteral(".bad"), "an older damaged file"));

        TSystemConfigData oData = makeRecord();
        // 33 is neither the default 66 nor a node id found in one of the documents, so it can only
        // survive by not being overwritten.
        oData.m_uNodeId = 33;
        oData.m_oAttachedDevices = {makeDevice(eDeviceType_ZTarn, 10, false, QString())};
        QCOMPARE(oData.readXml(g_oPath), result);
        // The damage flag is separate from the return value: a file that could be read in part
        // returns true and is still marked as damaged.
        QVERIFY(oData.lastReadDamaged());
        // value(0) gives a default device on an empty list, so a list cleared by mistake fails the
        // comparison and does not trip an index check.
        if (devices < 0)
            QCOMPARE(int(oData.m_oAttachedDevices.value(0).m_eType), int(eDeviceType_ZTarn));
        else
            QCOMPARE(oData.m_oAttachedDevices.size(), devices);
        // The node id after the fault (behind an entity, or beyond the bound) is not taken.
        QCOMPARE(oData.m_uNodeId, 33u);

        // The repair save that follows replaces the file; the user's file is still there beside it, numbered
        // after the older copy, which stays as it was.
        QVERIFY(oData.writeXml(g_oPath));
        // The copy has to match the whole original, including the part beyond the fault that was
        // never read into the record.
        QCOMPARE(oRoot.readFile(g_oPath + QStringLiteral(".bad.1")), content);
        QCOMPARE(oRoot.readFile(g_oPath + QStringLiteral(".bad")), QByteArray("an older damaged file"));
        QVERIFY(oRoot.readFile(g_oPath) != content);

        // A sound file is no damage and leaves the kept copies alone.
        QVERIFY(oData.readXml(g_oPath));
        // The flag describes the latest read, so a sound file has to clear what the damaged one
        // had set.
        QVERIFY(!oData.lastReadDamaged());
        QCOMPARE(oRoot.readFile(g_oPath + QStringLiteral(".bad.1")), content);
        // Reading a sound file must not produce another copy, or the numbered files would pile up
        // with each start.
        QVERIFY(!QFileInfo::exists(oRoot.path(g_oPath + QStringLiteral(".bad.2"))));
    }

    // A FIFO or a directory in the file's place is damage: nothing waits on it, the record stays, and it is moved
    // aside as "Configuration.xml.bad" so the repair save can write the file.
    void nonRegularFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("directory") << "directory";
    }
    // Puts something other than a regular file at the path and follows it through reading, setting
    // aside and saving again.
    void nonRegularFileIsSetAside()
    {
        QFETCH(QString, kind);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        const QString oReal = oRoot.path(g_oPath);
        // An ordinary blocking open of a FIFO for reading waits until a writer appears. There is
        // none here, so a reader that opened it that way would hang the test.
        if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(oReal).constData(), 0600) == 0);
        else
            QVERIFY(QDir().mkpath(oReal));
        TSystemConfigData oData = makeChangedRecord();
        // Nothing could be read, so the result is false and, as checked below, the record keeps
        // its changed values.
        QVERIFY(!oData.readXml(g_oPath));
        QVERIFY(oData.lastReadDamaged());
        compareStored(oData, makeChangedRecord());
        // The object is moved and not copied: the path has to be free again, since a directory
        // left there would stop the save from putting a file in its place.
        QVERIFY(!QFileInfo::exists(oReal));
        QVERIFY(QFileInfo::exists(oReal + QStringLiteral(".bad")));
        // Saving and reading again shows that the path works normally once the obstacle is out of
        // the way.
        QVERIFY(oData.writeXml(g_oPath));
        QVERIFY(oData.readXml(g_oPath));
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstConfigFile)
#include "tst_config_file.moc"
