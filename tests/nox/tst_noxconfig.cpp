/*
 * Checks how the NOx monitor reads and writes its settings, key and identity files, and how it
 * behaves when such a file is foreign, damaged or no regular file. The tests put files below a
 * temporary root, call the loaders and compare results, log entries and fallback values. The
 * demo's settings are also run through real engines, with simulated sensors feeding the J1939
 * device for two simulated hours. Root, board serial, clock, log observer and the keys read are
 * shared by the whole process, so a test that changes them has to put them back for the next.
 */
#include "noxconfig.h"
#include "noxsettingsfile.h"

#include "noxengine.h"
#include "noxenginedata.h"
#include "noxident.h"
#include "noxcalc.h"
#include "noxyearfile.h"
#include "simcanbox.h"
#include "simnoxsensor.h"

#include "common/jsoncrcfile.h"
#include "communication/J1939/j1939device.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A settings file cut off in its middle.
const char g_acCUT[] = "{\"Version\": 1, \"Facility\": {\"Na";

// The panel's bus "can1" as the demo's simulators reach it: what they send arrives at the panel's J1939 device.
class CDemoBus : public NCan::CCanInterface_if
{
public:
    bool Open(NCan::EBaudrateIndex) override { return true; }
    void Close() override {}
    // Traffic goes one way only: the simulators write, and nothing can be read back from this bus.
    bool read_nb(NCan::TCanFrame&) override { return false; }
    bool Write(const NCan::TCanFrame& a_roFrame) const override
    {
        // Hands the frame to the device directly, within the sender's call, so it has arrived when
        // Write() returns. Before that the frame is dropped, yet the sender is still told it was
        // sent and goes on as usual.
        if (m_bHeard)
            J1939_Device_1.Receive(a_roFrame);
        return true;
    }
    bool SetBaud(NCan::EBaudrateIndex) override { return true; }
    bool Restart() override { return true; }
    TInt ElapsedTicks() override { return 0; }

    // Until the panel's J1939 side runs, nothing the simulators send reaches it.
    bool m_bHeard = false;
};
} // namespace

using NNOX::CNoxEngineConfig;
using NNOX::CNoxSettingsFile;
using NNOX::TNoxCarrierInfo;

class CNoxConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readDefaults_data();
    void readDefaults();
    void writtenIdentifiersAndFactors();
    void roundTripThroughFile();
    void otherPanelTakesNothing();
    void fileFailures_data();
    void fileFailures();
    void carrierEmpty();
    void secretsFromFile();
    void manufacturerCodeInterval_data();
    void manufacturerCodeInterval();
    void demoSettingsFileLoads();
    void demoEnginesStayInsideTheirLimits_data();
    void demoEnginesStayInsideTheirLimits();
    void damagedKeyFile_data();
    void damagedKeyFile();
    void storedFilesNotRegular_data();
    void storedFilesNotRegular();

private:
    // Removed with all its content when the test object is destroyed. Tests that move the root
    // elsewhere set it back to this directory.
    QTemporaryDir m_oRoot;
};

void CNoxConfigTest::initTestCase()
{
    NPlatform::CPaths::setRoot(m_oRoot.path());
    // Tests write their files straight into these directories without creating them, so both
    // levels must exist from the start.
    QDir().mkpath(m_oRoot.path() + "/usr/local/share/quillorin/secure");
    // Settings are accepted only on the board they were saved on, so a fixed serial is needed for
    // a file written here to load again.
    TNoxCarrierInfo::setBoardSerialOverride("4711");
}

void CNoxConfigTest::readDefaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("modeLimit");
    QTest::addColumn<int>("layout");
    QTest::newRow("empty") << QByteArray("{}") << 1 << 1000.0 << 0;
    QTest::newRow("Temp1") << QByteArray(R"({"Mode":"Temp1"})") << 2 << 1000.0 << 0;
    QTest::newRow("unknown mode") << QByteArray(R"({"Mode":"Warp"})") << 1 << 1000.0 << 0;
    // A limit with a fraction is not rounded or cut to 450: the value is refused and the default
    // 1000 stays. An unknown mode name falls back in the same way, to mode 1.
    QTest::newRow("limit with fraction") << QByteArray(R"({"Mode-Limit":450.5})") << 1 << 1000.0 << 0;
    QTest::newRow("limit whole") << QByteArray(R"({"Mode-Limit":450})") << 1 << 450.0 << 0;
    QTest::newRow("NoCheck read") << QByteArray(R"({"TempSensorLayout":"NoCheck"})") << 1 << 1000.0 << 3;
}

void CNoxConfigTest::readDefaults()
{
    QFETCH(QByteArray, json);
    CNoxEngineConfig oConfig;
    oConfig.fromJson(QJsonDocument::fromJson(json).object());
    QTEST(int(oConfig.m_i32Mode), "mode");
    QTEST(double(oConfig.m_fModeLimit), "modeLimit");
    QTEST(int(oConfig.m_i32TempSensorLayout), "layout");
    // Values for keys missing from a file are not those of a newly made object: K becomes 1 here
    // but is written as 0.2 from a fresh configuration, and the name becomes "NOx" where a fresh
    // one has "Engine x".
    if (json == "{}")
    {
        QCOMPARE(oConfig.m_fK, 1.0f);
        QCOMPARE(oConfig.m_u16NOxWarning, uint16_t(500));
        QCOMPARE(oConfig.m_u16OutletOver, uint16_t(500));
        QCOMPARE(oConfig.m_i16DeltaMin, int16_t(-35));
        QCOMPARE(oConfig.m_u16WorkTempLimit, uint16_t(350));
        QCOMPARE(oConfig.m_oName, QStringLiteral("NOx"));
    }
}

void CNoxConfigTest::writtenIdentifiersAndFactors()
{
    CNoxEngineConfig oConfig;
    QCOMPARE(oConfig.m_oName, QStringLiteral("Engine x"));
    // Reading knows "NoCheck", writing does not: this layout is saved as "BeforeAfter" and so does
    // not survive a save and load. A mode out of range is saved as "Off".
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_NoCheck;
    oConfig.m_i32Mode = 9;
    const QJsonObject oJson = oConfig.toJson();
    QCOMPARE(oJson.value("TempSensorLayout").toString(), QStringLiteral("BeforeAfter"));
    QCOMPARE(oJson.value("Mode").toString(), QStringLiteral("Off"));
    // QCOMPARE lets doubles differ by only about one part in 10^12. The float 0.2 widened to
    // double is 0.200000003, so a plain conversion of a float factor would fail here.
    QCOMPARE(oJson.value("K").toDouble(), 0.2);
    QCOMPARE(oJson.value("KNO2").toDouble(), 0.8);
    // Numbers outside the known values must still give a text, since they can come from a
    // configuration such as the one above.
    QCOMPARE(CNoxEngineConfig::modeText(12), QStringLiteral("Off"));
    QCOMPARE(CNoxEngineConfig::tempLayoutText(3), QStringLiteral("Before & After Cat"));
    QCOMPARE(CNoxEngineConfig::workTempModeText(5), QStringLiteral("Load Only"));
}

void CNoxConfigTest::roundTripThroughFile()
{
    TNoxCarrierInfo oCarrier;
    oCarrier.m_oName = "Stadtwerke";
    oCarrier.m_oCity = "Nordheim";
    CNoxEngineConfig oFirst;
    // The fields set here and in the second engine differ from one engine to the other, so engines
    // swapped or lost on the way would show in the comparison.
    oFirst.m_i32Mode = CNoxEngineConfig::eMode_MapNA;
    oFirst.m_oSerialNumber = "E-17";
    CNoxEngineConfig oSecond;
    oSecond.m_i32WorkTempMode = CNoxEngineConfig::eWorkTemp_AndConnect;
    oSecond.m_i16Simulation = 7;
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, oCarrier, {oFirst, oSecond}));
    TNoxCarrierInfo oRead;
    QList<CNoxEngineConfig> oEngines;
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oRead, oEngines), 0);
    QCOMPARE(oEngines.size(), 2);
    QVERIFY(oEngines.at(0) == oFirst);
    QVERIFY(oEngines.at(1) == oSecond);
    QCOMPARE(oRead.m_oCity, QStringLiteral("Nordheim"));
}

void CNoxConfigTest::otherPanelTakesNothing()
{
    TNoxCarrierInfo oCarrier;
    oCarrier.m_oName = "Theirs";
    CNoxEngineConfig oConfig;
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_Temp1;
    // The file is saved under another serial and then loaded under the usual one, which is how a
    // file copied from another panel looks.
    TNoxCarrierInfo::setBoardSerialOverride("999");
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, oCarrier, {oConfig}));
    TNoxCarrierInfo::setBoardSerialOverride("4711");
    TNoxCarrierInfo oRead;
    // A value set beforehand tells "left alone" apart from "emptied": a refused file must change
    // neither the carrier nor the engines.
    oRead.m_oName = "Mine";
    QList<CNoxEngineConfig> oEngines;
    // Has to stand before the call that logs. It also works as a check, as the test fails when the
    // message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("checkFacility.*Facility Error"));
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oRead, oEngines), 3);
    QVERIFY(oEngines.isEmpty());
    QCOMPARE(oRead.m_oName, QStringLiteral("Mine"));
}

void CNoxConfigTest::fileFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("withCrc");
    QTest::addColumn<int>("expected");
    // Written with a valid checksum, so that only the version can be the cause of result 2; the
    // other row has a wrong checksum and gives 4.
    QTest::newRow("wrong version") << QByteArray(R"({"Version":2})") << true << 2;
    QTest::newRow("checksum") << QByteArray(R"({"Version":1,"CheckSum":1})") << false << 4;
}

void CNoxConfigTest::fileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, withCrc);
    const QString oPath = m_oRoot.path() + "/usr/local/share/quillorin/nox_bad";
    QJsonObject oObject = QJsonDocument::fromJson(content).object();
    // CJsonCrcFile and load() take the path without ".json", while the plain QFile below must name
    // it in full. Writing the bytes directly keeps the wrong checksum as it is.
    if (withCrc)
        QVERIFY(NCommon::CJsonCrcFile(oPath).write(oObject, false));
    else
    {
        QFile oFile(oPath + ".json");
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        oFile.write(content);
    }
    TNoxCarrierInfo oCarrier;
    QList<CNoxEngineConfig> oEngines;
    if (!withCrc)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    const int iResult = CNoxSettingsFile::load("/usr/local/share/quillorin/nox_bad", oCarrier, oEngines);
    QTEST(iResult, "expected");
    // A file that does not exist has a result of its own, 1, apart from the damaged ones.
    QCOMPARE(CNoxSettingsFile::load("/usr/local/share/quillorin/nothing", oCarrier, oEngines), 1);
}

void CNoxConfigTest::carrierEmpty()
{
    TNoxCarrierInfo oCarrier;
    oCarrier.m_oCity = "Nordheim";
    // The city alone does not make the carrier count as filled in, but a staff entry does, so
    // isEmpty() does not mean that all fields are blank.
    QVERIFY(oCarrier.isEmpty());
    oCarrier.m_oStaff = "A. B.";
    QVERIFY(!oCarrier.isEmpty());
}

void CNoxConfigTest::secretsFromFile()
{
    // Taken before the key file is written, to show later that the file's key really replaced it.
    const QByteArray oDefaultKey = NNOX::CNoxSecrets::dayFileKey();
    QCOMPARE(oDefaultKey.size(), 26);
    QVERIFY(oDefaultKey != NNOX::CNoxSecrets::archiveKey());
    QFile oFile(NPlatform::path(NNOX::CNoxSecrets::m_oFILE_PATH));
    QVERIFY(oFile.open(QIODevice::WriteOnly));
    oFile.write(R"({"DayFileKey":"abcdefghijklmnopqrstuvwxyz","ManufacturerCodeInterval":[20000,20009]})");
    oFile.close();
    // Readable by group or others: the site's keys are still used, the file is closed to others and that is said
    // once, however often the writers read it again.
    QStringList oLogs;
    NNOX::NNoxLog::setObserver([&oLogs](int a_iEngine, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
        oLogs << QStringLiteral("%1|%2|%3|%4").arg(a_iEngine).arg(a_iCategory).arg(a_bLogbook).arg(a_oText);
    });
    NNOX::NNoxLog::setNotifier([](const QString&) {});
    // Two rounds, each opening the file to others in a different way. The warning message is
    // expected in both, but the log entries compared after the loop only once.
    for (const QFileDevice::Permissions eOpen : {QFileDevice::ReadOther, QFileDevice::ReadGroup})
    {
        oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | eOpen);
        // Only makes the next access read the file again. The reading happens in dayFileKey(), so
        // the expected message can still be announced in between.
        NNOX::CNoxSecrets::reload();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CNoxSecrets.*readable by others"));
        QCOMPARE(NNOX::CNoxSecrets::dayFileKey(), QByteArray("abcdefghijklmnopqrstuvwxyz"));
        QVERIFY(NNOX::CNoxSecrets::isUsable());
        struct stat oStat {};
        QCOMPARE(::stat(QFile::encodeName(oFile.fileName()).constData(), &oStat), 0);
        // Reading the file also closed it: the mask leaves only the permission bits, which must be
        // read and write for the owner alone.
        QCOMPARE(oStat.st_mode & 0777, mode_t(0600));
        NNOX::CNoxSecrets::reload();
        QVERIFY(NNOX::CNoxSecrets::isUsable());
    }
    const QString oWarning = QStringLiteral("Key file nox_keys.json was readable by others; now owner only.");
    // One report makes two entries: an event under engine -1 and a logbook entry under engine -2,
    // with category 11.
    QCOMPARE(oLogs, (QStringList{"-1|-1|0|" + oWarning, "-2|11|1|" + oWarning}));
    // The observer holds a reference to the local list, so it must be gone before the test ends.
    NNOX::NNoxLog::setObserver(nullptr);
    NNOX::NNoxLog::setNotifier(nullptr);
    NNOX::CNoxSecrets::reload();
    QCOMPARE(NNOX::CNoxSecrets::dayFileKey(), QByteArray("abcdefghijklmnopqrstuvwxyz"));
    QVERIFY(oDefaultKey != NNOX::CNoxSecrets::dayFileKey());
    // Both ends belong to the interval.
    QVERIFY(NNOX::CNoxSecrets::isManufacturerCode(20000));
    QVERIFY(NNOX::CNoxSecrets::isManufacturerCode(20009));
    QVERIFY(!NNOX::CNoxSecrets::isManufacturerCode(20010));
    // Without the file and after another reload, the following tests start from the built-in
    // values.
    oFile.remove();
    NNOX::CNoxSecrets::reload();
}

void CNoxConfigTest::manufacturerCodeInterval_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("taken");

    // An interval is taken when it is an array of two numbers of five digits each, with the first
    // not above the last; equal ends give a single code. Numbers written as texts are refused, not
    // converted.
    QTest::newRow("five digits") << QByteArray("[31000,31999]") << true;
    QTest::newRow("one code") << QByteArray("[45678,45678]") << true;
    QTest::newRow("reversed") << QByteArray("[31999,31000]") << false;
    QTest::newRow("four digits") << QByteArray("[9999,31000]") << false;
    QTest::newRow("six digits") << QByteArray("[31000,100000]") << false;
    QTest::newRow("one number") << QByteArray("31000") << false;
    QTest::newRow("texts") << QByteArray(R"(["31000","31999"])") << false;
}

void CNoxConfigTest::manufacturerCodeInterval()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, taken);
    NNOX::CNoxSecrets::reload();
    // Read while no key file is there, as the values a refused interval has to fall back to.
    const NNOX::TNoxCodeInterval oBuiltIn = NNOX::CNoxSecrets::manufacturerCodeInterval();
    QVERIFY(oBuiltIn.m_u32First >= 10000 && oBuiltIn.m_u32First <= oBuiltIn.m_u32Last && oBuiltIn.m_u32Last <= 99999);
    QVERIFY(NNOX::CNoxSecrets::isManufacturerCode(oBuiltIn.m_u32Last));
    QVERIFY(!NNOX::CNoxSecrets::isManufacturerCode(oBuiltIn.m_u32Last + 1));
    QFile oFile(NPlatform::path(NNOX::CNoxSecrets::m_oFILE_PATH));
    QVERIFY(oFile.open(QIODevice::WriteOnly));
    // Joined as raw text, so that values of the wrong type can be put in as well.
    oFile.write(R"({"ManufacturerCodeInterval":)" + value + "}");
    oFile.close();
    // Owner only, or reading the file would also raise the warning about others being able to read
    // it.
    oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    NNOX::CNoxSecrets::reload();
    const NNOX::TNoxCodeInterval oRead = NNOX::CNoxSecrets::manufacturerCodeInterval();
    if (taken)
    {
        // Drops the brackets and splits at the comma: "[31000,31999]" becomes 31000 and 31999.
        const QList<QByteArray> oNumbers = value.mid(1, value.size() - 2).split(',');
        QCOMPARE(oRead.m_u32First, oNumbers.at(0).toUInt());
        QCOMPARE(oRead.m_u32Last, oNumbers.at(1).toUInt());
    }
    else
    {
        // The interval falls back as a whole: a valid first number next to an invalid last one is
        // not kept.
        QCOMPARE(oRead.m_u32First, oBuiltIn.m_u32First);
        QCOMPARE(oRead.m_u32Last, oBuiltIn.m_u32Last);
    }
    // The keys keep their built-in values when only the interval is given.
    QCOMPARE(NNOX::CNoxSecrets::dayFileKey().size(), 26);
    oFile.remove();
    NNOX::CNoxSecrets::reload();
}

// The demo run's settings file must keep loading on the demo's board serial, or its engines stay Off.
void CNoxConfigTest::demoSettingsFileLoads()
{
    QFile oDemo(QStringLiteral(QUILLORIN_DEMO_DIR "/nox_config.json"));
    QVERIFY(oDemo.open(QIODevice::ReadOnly));
    QFile oFile(NPlatform::path(CNoxSettingsFile::m_oFILE_PATH + ".json"));
    QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Copied byte for byte, so the version, checksum and serial in the demo's own file are what
    // gets tested.
    oFile.write(oDemo.readAll());
    oFile.close();
    // The serial the demo's EEPROM tool reports.
    TNoxCarrierInfo::setBoardSerialOverride("000104711");
    TNoxCarrierInfo oCarrier;
    QList<CNoxEngineConfig> oEngines;
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines), 0);
    // Put back before the remaining checks, any of which may end the test early.
    TNoxCarrierInfo::setBoardSerialOverride("4711");
    QVERIFY(!oCarrier.isEmpty());
    QCOMPARE(oEngines.size(), 2);
    QCOMPARE(oEngines.at(0).m_i32Mode, int32_t(CNoxEngineConfig::eMode_MapNA));
    QCOMPARE(oEngines.at(1).m_i32Mode, int32_t(CNoxEngineConfig::eMode_Temp1));
}

// The demo's simulated sensors, read with the demo's settings, keep both engines below their warning levels, but for
// engine 1's short excursion beyond its limit; the day average stays below the warning level all the same.
void CNoxConfigTest::demoEnginesStayInsideTheirLimits_data()
{
    QTest::addColumn<int>("startSeconds");
    // The later the panel starts, the more of the sensors' course it misses, so averaging begins
    // at a different point of it in each row.
    QTest::newRow("panel with the simulators") << 0;
    QTest::newRow("panel 10 s after them") << 10;
    QTest::newRow("panel a minute after them") << 60;
}

// What the demo's panel shows of its engines for two hours: the demo run's sensors and boxes send to the panel's
// J1939 device, whose side starts a_iStart seconds after them, and the engines with the demo's settings evaluate
// once a second, as on the panel. From the first averaged sample on, the day average (the gauge's second needle and
// "24h Average", which the warning and limit lamps judge) stays below the warning level, and neither lamp comes on;
// engine 1's reading (the gauge and the trend) goes beyond its limit in each excursion of its sensor.
void CNoxConfigTest::demoEnginesStayInsideTheirLimits()
{
    QFETCH(int, startSeconds);
    QFile oDemo(QStringLiteral(QUILLORIN_DEMO_DIR "/nox_config.json"));
    QVERIFY(oDemo.open(QIODevice::ReadOnly));
    // Takes the engines straight from the JSON, without load(), so neither checksum nor serial
    // matters here; demoSettingsFileLoads() covers those.
    const QJsonArray oEngineSettings = QJsonDocument::fromJson(oDemo.readAll()).object().value("Engines").toArray();
    QCOMPARE(oEngineSettings.size(), 2);

    // A panel of its own: the day average goes on from today's day file.
    QTemporaryDir oPanelRoot;
    NPlatform::CPaths::setRoot(oPanelRoot.path());
    QDir().mkpath(oPanelRoot.path() + "/usr/local/share/quillorin");
    QDir().mkpath(NNOX::CYearWrite::baseDir());
    // Two hours from 8:00 stay within one day, so no midnight divides the day average.
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 6, 10), QTime(8, 0), Qt::OffsetFromUTC, 3600));
    NPlatform::setCurrentClock(&oClock);
    CDemoBus oBus;
    J1939_Device_1.StartStack(false);
    std::vector<std::unique_ptr<NSim::CSimJ1939Node>> oNodes;
    QList<NSim::CSimNOxSensor*> oSensors;
    for (const TUint8 u8Address : {TUint8(0x51), TUint8(0x52)}) {
        oNodes.push_back(std::make_unique<NSim::CSimNOxSensor>(u8Address));
        // oNodes owns the sensors and this list only points to them. The pointers stay good while
        // oNodes grows, because only the owning pointers move and not the sensors.
        oSensors << static_cast<NSim::CSimNOxSensor*>(oNodes.back().get());
    }
    for (const TUint8 u8Address : {TUint8(0x40), TUint8(0x41)}) {
        // The demo's boxes: exhaust gas of about 450 degrees C before the catalyst, 80 after it, and engine 1's
        // MAP of about 1500 mbar (12 mA) on input 3, below its mode limit.
        auto poBox = std::make_unique<NSim::CSimCanBox>(u8Address);
        // The raw values are tenths of a degree and thousandths of a milliampere: 4500 is 450
        // degrees, 12000 is 12 mA.
        poBox->setT1Raw(4500);
        poBox->setT2Raw(800);
        poBox->setIn3Raw(12000);
        poBox->setIn4Raw(8000);
        oNodes.push_back(std::move(poBox));
    }
    std::vector<std::unique_ptr<NNOX::CNOxEngine>> oEngines;
    QList<CNoxEngineConfig> oConfigs;
    for (int iEngine = 0; iEngine < oEngineSettings.size(); ++iEngine) {
        CNoxEngineConfig oConfig;
        oConfig.fromJson(oEngineSettings.at(iEngine).toObject());
        oConfigs << oConfig;
        oEngines.push_back(std::make_unique<NNOX::CNOxEngine>(iEngine, 4711));
        oEngines.back()->setConfig(oConfig);
        oEngines.back()->Init();
    }

    struct TShown
    {
        int m_iAveragedFrom = -1; // the simulators' second of the first averaged sample
        double m_dHighestAverage = 0.0;
        int m_iLampSeconds = 0;
        int m_iBeyondLimitSeconds = 0;
    };
    QVector<TShown> oShown(oEngines.size());
    // Two hours in the simulators' steps of 100 ms.
    for (int iStep = 0; iStep < 72000; ++iStep) {
        const double dSeconds = iStep / 10.0;
        for (NSim::CSimNOxSensor* poSensor : oSensors) {
            // The gas is set before the sensors' tick in the same step, so the frames sent carry
            // the present values.
            const NSim::TDemoGas oGas = NSim::TDemoGas::of(poSensor->address(), dSeconds);
            poSensor->setNOx(oGas.m_dPpm);
            poSensor->setO2(oGas.m_dO2);
        }
        // The sensors run from step 0 in any case. With a start after 60 s their first 600 steps
        // reach nobody, as on a panel switched on later.
        oBus.m_bHeard = dSeconds >= startSeconds;
        for (const auto& roNode : oNodes)
            roNode->handleTick(oBus, qint64(iStep) * 100);
        // The engines are evaluated in the last of every ten steps, after that second's frames
        // have arrived. For a start at 10 s the first evaluation is step 109, and the clock stands
        // still until then.
        if (!oBus.m_bHeard || iStep % 10 != 9)
            continue;
        oClock.advanceMs(1000);
        for (int iEngine = 0; iEngine < int(oEngines.size()); ++iEngine) {
            oEngines[iEngine]->tick(1000);
            const NNOX::TNoxEngineData tData = oEngines[iEngine]->getData();
            TShown& rtShown = oShown[iEngine];
            // An invalid (NaN) reading compares as false and so is not counted as beyond the
            // limit.
            if (tData.m_dMg > oConfigs.at(iEngine).m_u16NOxLimit)
                ++rtShown.m_iBeyondLimitSeconds;
            if (tData.m_oWarning.m_bState || tData.m_oLimit.m_bState)
                ++rtShown.m_iLampSeconds;
            // Without a sample there is no average to judge. The limit and lamp seconds above are
            // counted before this point, so they cover the time before averaging too.
            if (tData.m_oDayAverage.m_u32Count == 0)
                continue;
            if (rtShown.m_iAveragedFrom < 0)
                rtShown.m_iAveragedFrom = int(dSeconds);
            rtShown.m_dHighestAverage = qMax(rtShown.m_dHighestAverage, tData.m_oDayAverage.getAverage());
        }
    }
    // The engines go first, while the clock, the root and the device they worked with are still in
    // place. Everything shared is then put back before the checks below, which may return early.
    oEngines.clear();
    J1939_Device_1.StopStack();
    NPlatform::setCurrentClock(nullptr);
    NPlatform::CPaths::setRoot(m_oRoot.path());

    for (int iEngine = 0; iEngine < oShown.size(); ++iEngine) {
        const TShown& rtShown = oShown.at(iEngine);
        const QString oWhat = QStringLiteral("engine %1, averaged from %2 s: day average up to %3 mg/Nm3, %4 s with a "
                                             "lamp on, %5 s beyond the limit")
                                  .arg(QString::number(iEngine + 1), QString::number(rtShown.m_iAveragedFrom),
                                       QString::number(rtShown.m_dHighestAverage),
                                       QString::number(rtShown.m_iLampSeconds),
                                       QString::number(rtShown.m_iBeyondLimitSeconds));
        // Printed for passing runs as well, so the margin left to the warning level can be seen.
        qInfo().noquote() << oWhat;
        QVERIFY2(rtShown.m_dHighestAverage < oConfigs.at(iEngine).m_u16NOxWarning, qPrintable(oWhat));
        QVERIFY2(rtShown.m_iLampSeconds == 0, qPrintable(oWhat));
        if (iEngine == 0) {
            // Its day average is shown (the sensor is ready five minutes after the panel first hears it), and each
            // excursion shows beyond the limit: about 30 s of every ten minutes, the filter's rise and fall aside.
            QVERIFY2(rtShown.m_iAveragedFrom > 0, qPrintable(oWhat));
            // Counts the excursions that begin within the two hours. If the first came at 300 s
            // and one followed every 600 s, 6899 / 600 gives 11, plus the first makes 12. Each
            // must then show for more than its length less 10 s, so 30 s excursions would need
            // over 240 s in all.
            const int iExcursions = (7200 - 1 - NSim::TDemoGas::m_iFIRST_S) / NSim::TDemoGas::m_iEVERY_S + 1;
            QVERIFY2(rtShown.m_iBeyondLimitSeconds > iExcursions * (NSim::TDemoGas::m_iEXCURSION_S - 10),
                     qPrintable(oWhat));
        } else {
            QVERIFY2(rtShown.m_iBeyondLimitSeconds == 0, qPrintable(oWhat));
        }
    }
}

void CNoxConfigTest::damagedKeyFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut JSON") << "cut" << "no valid JSON object";
    QTest::newRow("key not a text") << "number" << "DayFileKey is not a text";
    QTest::newRow("directory") << "directory" << "not a regular file";
    QTest::newRow("FIFO") << "fifo" << "not a regular file";
    QTest::newRow("over 1 MiB") << "large" << "larger than 1024 KiB";
    QTest::newRow("dangling link") << "dangling" << "a dangling link";
}

// A key file that is there but cannot be used is reported once with the file and the reason, never blocks
// (a FIFO in its place), and leaves the keys unusable for signing until it is mended.
void CNoxConfigTest::damagedKeyFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString oPath = NPlatform::path(NNOX::CNoxSecrets::m_oFILE_PATH);
    QStringList oLogs;
    QStringList oNotes;
    NNOX::NNoxLog::setObserver([&oLogs](int a_iEngine, const QString& a_oText, int, bool a_bLogbook) {
        oLogs << QStringLiteral("%1|%2|%3").arg(a_iEngine).arg(a_bLogbook).arg(a_oText);
    });
    NNOX::NNoxLog::setNotifier([&oNotes](const QString& a_oText) { oNotes << a_oText; });
    // An earlier run may have left a file or a directory under this name, and neither call removes
    // both kinds.
    QFile::remove(oPath);
    QDir(oPath).removeRecursively();
    QFile oFile(oPath);
    if (kind == "directory")
        QVERIFY(QDir().mkpath(oPath));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(oPath).constData(), 0600), 0);
    else if (kind == "dangling")
        QVERIFY(QFile::link(oPath + ".gone", oPath));
    else
    {
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        if (kind == "cut")
            oFile.write(R"({"DayFileKey":"abcdefghijklm)");
        else if (kind == "number")
            oFile.write(R"({"DayFileKey":12345})");
        else
            oFile.write(QByteArray(1024 * 1024 + 1, ' '));
        oFile.close();
        // With closed permissions the warning about readable files cannot mix with the entries
        // compared below.
        oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QByteArray oBuiltIn = NNOX::CNoxSecrets::archiveKey();
    NNOX::CNoxSecrets::reload();
    QVERIFY(!NNOX::CNoxSecrets::isUsable());
    QCOMPARE(NNOX::CNoxSecrets::problem(), reason);
    QCOMPARE(NNOX::CNoxSecrets::archiveKey(), oBuiltIn);
    // Read again (as a waiting writer does each minute): no second entry.
    NNOX::CNoxSecrets::reload();
    QVERIFY(!NNOX::CNoxSecrets::isUsable());
    const QString oText = QStringLiteral("Key file nox_keys.json: %1. NOx records wait.").arg(reason);
    // The file was read twice, yet there is one event, one logbook entry and one note, all with
    // the same text.
    QCOMPARE(oLogs, (QStringList{"-1|0|" + oText, "-2|1|" + oText}));
    QCOMPARE(oNotes, QStringList{oText});
    if (kind == "directory")
        QDir(oPath).removeRecursively();
    else
        QFile::remove(oPath);
    // A missing file is not a damaged one, so the keys are usable again. This good read also ends
    // the "once": the directory and FIFO rows have the same text, and each expects its own report.
    NNOX::CNoxSecrets::reload();
    QVERIFY(NNOX::CNoxSecrets::isUsable());
    NNOX::NNoxLog::setObserver(nullptr);
    NNOX::NNoxLog::setNotifier(nullptr);
}

void CNoxConfigTest::storedFilesNotRegular_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* pcFile : {"nox_config", "nox_ident"})
    {
        QTest::newRow(qPrintable(QStringLiteral("%1: FIFO").arg(pcFile))) << pcFile << "fifo" << "not a regular file";
        QTest::newRow(qPrintable(QStringLiteral("%1: directory").arg(pcFile)))
            << pcFile << "directory" << "not a regular file";
        QTest::newRow(qPrintable(QStringLiteral("%1: over 1 MiB").arg(pcFile)))
            << pcFile << "large" << "larger than 1024 KiB";
        // A regular file that holds no settings: named with what is wrong with it, not as a checksum error.
        QTest::newRow(qPrintable(QStringLiteral("%1: empty").arg(pcFile))) << pcFile << "empty" << "empty";
        // The error text and offset come from the parser itself, so the expected reason follows
        // the Qt in use and is not a fixed wording.
        QJsonParseError tParse{};
        QJsonDocument::fromJson(g_acCUT, &tParse);
        QTest::newRow(qPrintable(QStringLiteral("%1: cut").arg(pcFile)))
            << pcFile << "cut"
            << QStringLiteral("no JSON document (%1 at byte %2)").arg(tParse.errorString()).arg(tParse.offset);
    }
}

// The settings and identity files are read only when they are regular files within 1 MiB: anything else in their
// place is reported like a damaged file, and a FIFO never blocks the start. The entry names the file and why.
void CNoxConfigTest::storedFilesNotRegular()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString oPath = NPlatform::path("/usr/local/share/quillorin/" + file + ".json");
    QFile::remove(oPath);
    QDir(oPath).removeRecursively();
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(oPath).constData(), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkpath(oPath));
    else
    {
        QFile oFile(oPath);
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        oFile.write(kind == "large" ? QByteArray(1024 * 1024 + 1, ' ') : kind == "cut" ? QByteArray(g_acCUT) : QByteArray());
    }
    QStringList oEvents;
    NNOX::NNoxLog::setObserver([&oEvents](int a_iEngine, const QString& a_oText, int, bool a_bLogbook) {
        // Keeps the events only; logbook entries are left out of the comparison.
        if (!a_bLogbook)
            oEvents << QStringLiteral("%1|%2").arg(a_iEngine).arg(a_oText);
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Stored file"));
    // Empty and cut files can be opened, so they also go through the checksum test and log its
    // error as well as the entry naming the file. The other kinds are turned away before that.
    const bool bRegular = kind == "empty" || kind == "cut";
    if (bRegular)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*CRC Error.*"));
    if (bRegular && file == "nox_ident")
        QTest::ignoreMessage(QtWarningMsg, "read 4");
    if (file == "nox_config")
    {
        TNoxCarrierInfo oCarrier;
        QList<CNoxEngineConfig> oEngines;
        // The result keeps the two cases apart: a file with bad content counts as a checksum
        // error, while something that is no usable file counts as not opened.
        QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines),
                 bRegular ? int(NCommon::CJsonCrcFile::eLoad_CrcError) : int(CNoxSettingsFile::eOpenError));
    }
    else
    {
        NNOX::CIdentVerification oIdent;
        QVERIFY(!oIdent.load());
    }
    // Removed before the comparison: the observer refers to the local list, and a failing QCOMPARE
    // would return with it still in place.
    NNOX::NNoxLog::setObserver(nullptr);
    QCOMPARE(oEvents, QStringList{QStringLiteral("-1|File %1.json cannot be used: %2.").arg(file, reason)});
    // Two removals, since the row may have put either a directory or something else there; the
    // next row needs the name free.
    QFile::remove(oPath);
    QDir(oPath).removeRecursively();
}

QTEST_GUILESS_MAIN(CNoxConfigTest)
#include "tst_noxconfig.moc"
