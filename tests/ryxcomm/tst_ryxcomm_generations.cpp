// Generations 3, 4, 5 and 100 and the controller models, each on the panel's stack over an in-process bus: which
// signals a received PDO of each row produces, in which order and with which elements; the 100 series' status
// words; the next local PDO number; the default layouts and their limits; the models' identities.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "ccm.h"
#include "common/base/logfile.h"
#include "localcanbus.h"
#include "paneldictionary.h"

#include <QtTest>

#include <cstring>
#include <memory>

using namespace NCommunication::NCANopen;

namespace {

constexpr TUint8 g_u8PANEL = 1;
constexpr TUint8 g_u8NODE = 40;

// A model with its protected state in reach of the test.
class IProbe
{
public:
    virtual ~IProbe() = default;
    virtual TOutputConfiguration& layout() = 0;
    virtual TUint expectedDeviceId() const = 0;
    virtual int statusCodeCount() const = 0;
};

template <class TModel>
class CProbe : public TModel, public IProbe
{
public:
    using TModel::TModel;
    TOutputConfiguration& layout() override { return this->m_oOutputConfig; }
    TUint expectedDeviceId() const override { return this->m_u32ExpectedDeviceId; }
    int statusCodeCount() const override { return this->m_iStatusCodeCount; }
};

std::unique_ptr<CRyxGenerationHandler> makeModel(int a_iType)
{
    switch (a_iType) {
    case NConfig::eDeviceType_RYX3: return std::make_unique<CProbe<CRyx3Handler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX4: return std::make_unique<CProbe<CRyx4Handler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX4Plus: return std::make_unique<CProbe<CRyx4PlusHandler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX5: return std::make_unique<CProbe<CRyx5Handler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX5Plus: return std::make_unique<CProbe<CRyx5PlusHandler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX5SE: return std::make_unique<CProbe<CRyx5SeHandler>>(g_u8NODE, 0x2000);
    case NConfig::eDeviceType_RYX6: return std::make_unique<CProbe<CRyx6Handler>>(g_u8NODE, 0x2000);
    default: return std::make_unique<CProbe<CRyx100Handler>>(g_u8NODE, 0x2000);
    }
}

IProbe& probe(CRyxGenerationHandler& a_roHandler)
{
    return dynamic_cast<IProbe&>(a_roHandler);
}

TOutputConfiguration& layoutOf(CRyxGenerationHandler& a_roHandler)
{
    return probe(a_roHandler).layout();
}

// The panel's stack on an in-process bus with one handler's variables and receive PDOs defined. The handler
// leaves the bring-up at once: nothing answers on this bus.
class CRig
{
public:
    explicit CRig(int a_iType) : m_oPanel(m_oBus), m_poHandler(makeModel(a_iType))
    {
        m_poHandler->detach();
        tCcmInitParam oInit{};
        oInit.m_u8NodeId = g_u8PANEL;
        oInit.m_u32BitRateIndex = NCan::BAUD_250K;
        oInit.m_pfnObdInit = ObdInitRam;
        oInit.m_pDriver = &m_oPanel;
        m_bOk = CcmInitCANopen(&oInit, 1) == kCopSuccessful && CcmStartLocalNode() == kCopSuccessful
                && CcmSendNmtCommand(g_u8PANEL, kNmtCmdStart) == kCopSuccessful
                && m_poHandler->setLocalPdoVariables() == 0;
    }
    ~CRig()
    {
        m_poHandler.reset();
        CcmShutDownCANopen();
    }

    bool ok() const { return m_bOk; }
    CRyxGenerationHandler& handler() { return *m_poHandler; }
    // The controller sends row a_iRow (from 1) of the generation's table with this payload.
    void receive(int a_iRow, const QByteArray& a_oPayload)
    {
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = m_poHandler->localPdoTab()[a_iRow - 1].m_u32CobId + g_u8NODE;
        oFrame.m_u8Len = TUint8(a_oPayload.size());
        std::memcpy(oFrame.m_au8Data, a_oPayload.constData(), size_t(a_oPayload.size()));
        m_oPanel.push(oFrame);
        CcmProcess();
    }

private:
    NCanOpen::CLocalCanBus m_oBus;
    NCanOpen::CLocalCanInterface m_oPanel;
    std::unique_ptr<CRyxGenerationHandler> m_poHandler;
    bool m_bOk = false;
};

template <class TValue>
QString join(const char* a_pcName, const QVector<TValue>& a_aValues)
{
    QStringList oParts{QString::fromLatin1(a_pcName)};
    for (const TValue& rValue : a_aValues)
        oParts.append(QString::number(double(rValue)));
    return oParts.join(' ');
}

// Every live-value signal of the handler as one line each, in the order of emission.
QStringList* record(CRyxGenerationHandler& a_roHandler, QObject& a_roContext)
{
    auto* poLines = new QStringList;
    QObject::connect(&a_roContext, &QObject::destroyed, [poLines] { delete poLines; });
    const auto scalar = [&](auto a_pSignal, const char* a_pcName) {
        QObject::connect(&a_roHandler, a_pSignal, &a_roContext,
                         [poLines, a_pcName](auto a_Value) {
                             poLines->append(QStringLiteral("%1 %2").arg(QLatin1String(a_pcName))
                                                 .arg(double(a_Value)));
                         },
                         Qt::DirectConnection);
    };
    const auto vector = [&](auto a_pSignal, const char* a_pcName) {
        QObject::connect(&a_roHandler, a_pSignal, &a_roContext,
                         [poLines, a_pcName](const auto& a_aValues) { poLines->append(join(a_pcName, a_aValues)); },
                         Qt::DirectConnection);
    };
    using I = IRyxCommunicationHandler;
    scalar(&I::evUpdateSpeed, "Speed");
    scalar(&I::evUpdateActiveSchedule, "Schedule");
    scalar(&I::evUpdateDeviceStatus, "DeviceStatus");
    scalar(&I::evUpdateStatusFlags, "StatusFlags");
    scalar(&I::evUpdateGlobalTimingPoint, "Global");
    scalar(&I::evUpdateBaseTiming, "Base");
    scalar(&I::evUpdateSpeedCurveTiming, "SpeedCurve");
    scalar(&I::evUpdateAnalogVoltageTiming, "AnalogVoltage");
    scalar(&I::evUpdateAnalogCurrentTiming, "AnalogCurrent");
    scalar(&I::evUpdatePotentiometerTiming, "Potentiometer");
    scalar(&I::evUpdateTimingCorrection, "Correction");
    scalar(&I::evUpdateMinimalTiming, "Minimal");
    scalar(&I::evUpdateMaximalTiming, "Maximal");
    scalar(&I::evUpdateAverageTiming, "Average");
    vector(&I::evUpdateIgnitionOutputsA, "FlagsA");
    vector(&I::evUpdateIgnitionOutputsB, "FlagsB");
    vector(&I::evUpdateSparkDurationsA, "DurationsA");
    vector(&I::evUpdateSparkDurationsB, "DurationsB");
    vector(&I::evUpdateEnergyOutputA, "EnergiesA");
    vector(&I::evUpdateEnergyOutputB, "EnergiesB");
    vector(&I::evUpdateFiringAnglesA, "AnglesA");
    vector(&I::evUpdateFiringAnglesB, "AnglesB");
    vector(&I::evUpdateSecondaryVoltagesA, "VoltagesA");
    vector(&I::evUpdateSecondaryVoltagesB, "VoltagesB");
    return poLines;
}

QByteArray bytes(std::initializer_list<int> a_aValues)
{
    QByteArray oData;
    for (int i : a_aValues)
        oData.append(char(i));
    return oData;
}

QByteArray words(std::initializer_list<int> a_aValues)
{
    QByteArray oData;
    for (int i : a_aValues) {
        oData.append(char(i & 0xFF));
        oData.append(char((i >> 8) & 0xFF));
    }
    return oData;
}

QByteArray u32(TUint a_uValue)
{
    QByteArray oData;
    for (int i = 0; i < 4; ++i)
        oData.append(char(a_uValue >> (8 * i)));
    return oData;
}

// "Name v1 v2 ..." with a_iZeros zeros before and a_iZerosAfter zeros after the values.
QString line(const char* a_pcName, int a_iZeros, std::initializer_list<double> a_adValues, int a_iZerosAfter = 0)
{
    QStringList oParts{QString::fromLatin1(a_pcName)};
    for (int i = 0; i < a_iZeros; ++i)
        oParts.append(QStringLiteral("0"));
    for (double d : a_adValues)
        oParts.append(QString::number(d));
    for (int i = 0; i < a_iZerosAfter; ++i)
        oParts.append(QStringLiteral("0"));
    return oParts.join(' ');
}

// Entries of the event log with this text.
int eventCount(const QString& a_oText)
{
    const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    int iCount = 0;
    for (int i = 0; i < poLog->count(); ++i)
        iCount += poLog->at(i).toFileString().contains(a_oText) ? 1 : 0;
    return iCount;
}

} // namespace

class CTestRyxCommGenerations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NCommon::NLog::CLogFile::instance()->init(); }
    void rowsReachTheirSignals_data();
    void rowsReachTheirSignals();
    void everyRowCarriesItsValues_data();
    void everyRowCarriesItsValues();
    void outputFlagsFollowTheLayoutCount();
    void statusWordsOfThe100Series_data();
    void statusWordsOfThe100Series();
    void pdoMappingGivesTheNextIndex_data();
    void pdoMappingGivesTheNextIndex();
    void layoutDefaultsAndLimits_data();
    void layoutDefaultsAndLimits();
    void freshLiveValues_data();
    void freshLiveValues();
    void modelsCarryTheirIdentity_data();
    void modelsCarryTheirIdentity();
};

void CTestRyxCommGenerations::rowsReachTheirSignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");
    const int i4 = NConfig::eDeviceType_RYX4;
    const int i5 = NConfig::eDeviceType_RYX5;
    const int i100 = NConfig::eDeviceType_RYX100;
    const QByteArray oOneToEight = bytes({1, 2, 3, 4, 5, 6, 7, 8});

    QTest::newRow("4: speed row") << i4 << 1 << (words({1500, -1}) + bytes({1}) + words({25}))
                                  << QStringList{"Speed 1500", "Global -0.02", "Schedule 1", "Average 0.5"};
    QTest::newRow("4: bank A flags") << i4 << 8 << oOneToEight << QStringList{line("FlagsA", 0, {1, 2, 3, 4, 5, 6, 7, 8})};
    QTest::newRow("4: bank B flags, status bits only")
        << i4 << 9 << bytes({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0xF8})
        << QStringList{line("FlagsB", 0, {1, 2, 3, 4, 5, 6, 7, 8})};
    QTest::newRow("4: bank B energies") << i4 << 7 << bytes({1, 2, 3, 4, 5, 6, 7, 255})
                                        << QStringList{line("EnergiesB", 0, {2, 4, 6, 8, 10, 12, 14, 510})};
    QTest::newRow("4: bank B durations") << i4 << 11 << oOneToEight
                                         << QStringList{line("DurationsB", 0, {5, 10, 15, 20, 25, 30, 35, 40})};
    QTest::newRow("4: bank B angles 1-4") << i4 << 14 << words({50, 100, 150, -50})
                                          << QStringList{line("AnglesB", 0, {1, 2, 3, -1}, 4)};
    QTest::newRow("4: bank B angles 5-8") << i4 << 15 << words({50, 100, 150, 200})
                                          << QStringList{line("AnglesB", 4, {1, 2, 3, 4})};
    QTest::newRow("4: bank B voltages") << i4 << 17 << bytes({5, 10, 15, 20, 25, 30, 35, 40})
                                        << QStringList{line("VoltagesB", 0, {1, 2, 3, 4, 5, 6, 7, 8})};

    QTest::newRow("5: timing row") << i5 << 5 << words({100, -100, 50, 2000})
                                   << QStringList{"Base 2", "Correction -2", "Minimal 1", "Maximal 40"};
    QTest::newRow("5: bank B durations 1-8") << i5 << 11 << oOneToEight
                                             << QStringList{line("DurationsB", 0, {5, 10, 15, 20, 25, 30, 35, 40}, 4)};
    QTest::newRow("5: energies 9-12 of both banks")
        << i5 << 18 << oOneToEight
        << QStringList{line("EnergiesA", 8, {2, 4, 6, 8}), line("EnergiesB", 8, {10, 12, 14, 16})};
    QTest::newRow("5: flags 9-12 of both banks")
        << i5 << 19 << oOneToEight << QStringList{line("FlagsA", 8, {1, 2, 3, 4}), line("FlagsB", 8, {5, 6, 7, 8})};
    // Bank B element 9 is sub 21, the fifth byte.
    QTest::newRow("5: durations 9-12 of both banks")
        << i5 << 20 << oOneToEight
        << QStringList{line("DurationsA", 8, {5, 10, 15, 20}), line("DurationsB", 8, {25, 30, 35, 40})};
    QTest::newRow("5: bank A angles 9-12") << i5 << 21 << words({50, 100, 150, 200})
                                           << QStringList{line("AnglesA", 8, {1, 2, 3, 4})};
    QTest::newRow("5: bank B angles 9-12") << i5 << 22 << words({50, 100, 150, 200})
                                           << QStringList{line("AnglesB", 8, {1, 2, 3, 4})};
    QTest::newRow("5: voltages 9-12 of both banks")
        << i5 << 23 << bytes({5, 10, 15, 20, 25, 30, 35, 40})
        << QStringList{line("VoltagesA", 8, {1, 2, 3, 4}), line("VoltagesB", 8, {5, 6, 7, 8})};

    QTest::newRow("100: speed row") << i100 << 1 << words({900, 1000}) << QStringList{"Speed 900", "Global 20"};
    QTest::newRow("100: timing rows") << i100 << 4 << words({50, -50})
                                      << QStringList{"SpeedCurve 1", "AnalogCurrent -1"};
    QTest::newRow("100: base and correction") << i100 << 5 << words({100, 150}) << QStringList{"Base 2", "Correction 3"};
    QTest::newRow("100: energies") << i100 << 6 << oOneToEight
                                   << QStringList{line("EnergiesA", 0, {2, 4, 6, 8, 10, 12, 14, 16})};
    QTest::newRow("100: flags") << i100 << 7 << oOneToEight << QStringList{line("FlagsA", 0, {1, 2, 3, 4, 5, 6, 7, 8})};
    QTest::newRow("100: angles 5-8") << i100 << 9 << words({50, 100, 150, 200})
                                     << QStringList{line("AnglesA", 4, {1, 2, 3, 4})};
    QTest::newRow("100: durations") << i100 << 10 << oOneToEight
                                    << QStringList{line("DurationsA", 0, {5, 10, 15, 20, 25, 30, 35, 40})};
}

void CTestRyxCommGenerations::rowsReachTheirSignals()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    CRig oRig(type);
    QVERIFY(oRig.ok());
    QCOMPARE(oRig.handler().setupPdoMapping(0x1400), TUint16(0x1400 + oRig.handler().pdoRows()));
    QObject oContext;
    QStringList* poLines = record(oRig.handler(), oContext);
    oRig.receive(row, payload);
    QCOMPARE(*poLines, expected);
}

namespace {
// What a row carries, as the controller's documentation lists it: entries "index.sub:Signal" for a value and
// "index.first-last:SignalBankN" for consecutive outputs from output N on. Words of the 100 series are
// "Word1" and "Word2".
struct TEntry
{
    TUint16 m_u16Index;
    TUint8 m_u8Sub;
    QString m_oSignal; // scalar name, or array name with its bank letter
    int m_iElement;    // array element from 0, -1 for a scalar
};

QVector<TEntry> entriesOf(const QString& a_oRow)
{
    QVector<TEntry> aEntries;
    for (const QString& roPart : a_oRow.split(' ', Qt::SkipEmptyParts)) {
        const QStringList oSides = roPart.split(':');
        const QStringList oObject = oSides[0].split('.');
        const TUint16 u16Index = TUint16(oObject[0].toUInt(nullptr, 16));
        const QStringList oSubs = oObject[1].split('-');
        const int iFirst = oSubs[0].toInt();
        const int iLast = oSubs.value(1, oSubs[0]).toInt();
        QString oSignal = oSides[1];
        int iElement = -1;
        const int iDigits = oSignal.indexOf(QRegularExpression(QStringLiteral("[0-9]+$")));
        if (iDigits > 0 && !oSignal.startsWith(QLatin1String("Word"))) {
            iElement = oSignal.mid(iDigits).toInt() - 1;
            oSignal.truncate(iDigits);
        }
        for (int iSub = iFirst; iSub <= iLast; ++iSub)
            aEntries.append(TEntry{u16Index, TUint8(iSub), oSignal, iElement < 0 ? -1 : iElement + iSub - iFirst});
    }
    return aEntries;
}

int bitsOf(const TEntry& a_roEntry)
{
    if (a_roEntry.m_oSignal == QLatin1String("Schedule"))
        return 8;
    if (a_roEntry.m_oSignal.startsWith(QLatin1String("Word")))
        return 32;
    if (a_roEntry.m_oSignal == QLatin1String("DeviceStatus") || a_roEntry.m_oSignal == QLatin1String("StatusFlags"))
        return 64;
    if (a_roEntry.m_iElement < 0 || a_roEntry.m_oSignal.startsWith(QLatin1String("Angles")))
        return 16;
    return 8;
}
} // namespace

void CTestRyxCommGenerations::everyRowCarriesItsValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("carries");
    QTest::addColumn<int>("outputsA");
    QTest::addColumn<int>("outputsB");
    const QStringList oThree = {
        "2700.8:Speed 2700.7:Global 2700.1:Schedule 2700.27:Average",
        "2700.19:DeviceStatus",
        "2700.20:StatusFlags",
        "2700.3:SpeedCurve 2700.4:AnalogVoltage 2700.5:AnalogCurrent 2700.6:Potentiometer",
        "2700.2:Base 2800.1:Correction 2700.25:Minimal 2700.26:Maximal",
        "2728.1-8:EnergiesA1",
        "2710.1-8:FlagsA1",
        "2728.9-12:EnergiesA9 2710.9-12:FlagsA9",
        "2734.1-4:AnglesA1",
        "2734.5-8:AnglesA5",
        "2734.9-12:AnglesA9",
        "2724.1-8:DurationsA1",
        "272C.1-8:VoltagesA1",
        "2724.9-12:DurationsA9 272C.9-12:VoltagesA9"};
    const QStringList oFour = {
        oThree[0], oThree[1], oThree[2], oThree[3], oThree[4],
        "2728.1-8:EnergiesA1",
        "2729.1-8:EnergiesB1",
        "2710.1-8:FlagsA1",
        "2711.1-8:FlagsB1",
        "2724.1-8:DurationsA1",
        "2725.1-8:DurationsB1",
        "2734.1-4:AnglesA1",
        "2734.5-8:AnglesA5",
        "2735.1-4:AnglesB1",
        "2735.5-8:AnglesB5",
        "272C.1-8:VoltagesA1",
        "272D.1-8:VoltagesB1"};
    const QStringList oFive = oFour + QStringList{
        "2728.9-12:EnergiesA9 2729.9-12:EnergiesB9",
        "2710.9-12:FlagsA9 2711.9-12:FlagsB9",
        "2724.9-12:DurationsA9 2725.9-12:DurationsB9",
        "2734.9-12:AnglesA9",
        "2735.9-12:AnglesB9",
        "272C.9-12:VoltagesA9 272D.9-12:VoltagesB9"};
    const QStringList oHundred = {
        "2700.8:Speed 2700.7:Global",
        "2701.1:Word1",
        "2701.2:Word2",
        "2700.3:SpeedCurve 2700.5:AnalogCurrent",
        "2700.2:Base 2800.1:Correction",
        "2728.1-8:EnergiesA1",
        "2710.1-8:FlagsA1",
        "2730.1-4:AnglesA1",
        "2730.5-8:AnglesA5",
        "2724.1-8:DurationsA1"};
    const struct {
        const char* m_pcName;
        int m_iType;
        const QStringList& m_roRows;
        int m_iOutputsA;
        int m_iOutputsB;
    } aGenerations[] = {{"3", NConfig::eDeviceType_RYX3, oThree, 12, 0},
                        {"4", NConfig::eDeviceType_RYX4, oFour, 8, 8},
                        {"5", NConfig::eDeviceType_RYX5, oFive, 12, 12},
                        {"100", NConfig::eDeviceType_RYX100, oHundred, 8, 0}};
    for (const auto& ro : aGenerations)
        for (int i = 0; i < ro.m_roRows.size(); ++i)
            QTest::addRow("%s: row %d", ro.m_pcName, i + 1)
                << ro.m_iType << i + 1 << ro.m_roRows[i] << ro.m_iOutputsA << ro.m_iOutputsB;
}

void CTestRyxCommGenerations::everyRowCarriesItsValues()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(QString, carries);
    QFETCH(int, outputsA);
    QFETCH(int, outputsB);
    const QVector<TEntry> aEntries = entriesOf(carries);
    CRig oRig(type);
    QVERIFY(oRig.ok());
    CRyxGenerationHandler& roHandler = oRig.handler();
    roHandler.setupPdoMapping(0x1400);

    // The controller is asked to send exactly these objects in this row.
    const tPdoParam& roRemote = roHandler.remotePdoTab()[row - 1];
    QCOMPARE(int(roRemote.m_u8MapCount), aEntries.size());
    for (int i = 0; i < aEntries.size(); ++i)
        QCOMPARE(QString::number(roRemote.m_au32Mapping[i], 16),
                 QString::number(TUint(aEntries[i].m_u16Index) << 16 | TUint(aEntries[i].m_u8Sub) << 8
                                     | TUint(bitsOf(aEntries[i])), 16));
    QCOMPARE(roRemote.m_u32CobId, roHandler.localPdoTab()[row - 1].m_u32CobId);

    // Each value gets a number of its own, so a value that lands in another signal or element shows.
    QByteArray oPayload;
    QStringList oOrder;
    QMap<QString, QVector<double>> oArrays;
    QMap<QString, QString> oScalars;
    for (int i = 0; i < aEntries.size(); ++i) {
        const TEntry& ro = aEntries[i];
        const int iBits = bitsOf(ro);
        qint64 i64Raw = 0;
        QString oSignal = ro.m_oSignal;
        double dShown = 0.0;
        if (oSignal == QLatin1String("Speed")) {
            i64Raw = 1000 + 10 * row + i;
            dShown = double(i64Raw);
        } else if (oSignal == QLatin1String("Schedule")) {
            i64Raw = 1;
            dShown = 1;
        } else if (oSignal == QLatin1String("DeviceStatus") || oSignal == QLatin1String("Word1")) {
            i64Raw = 0xA1; // ready, firing detected, ignition enabled
            oSignal = QStringLiteral("DeviceStatus");
            dShown = 0xA1;
        } else if (oSignal == QLatin1String("StatusFlags")) {
            i64Raw = qint64(1ull << 53 | 1ull << 8); // ignition enabled, primary-open detection
            dShown = 0x20 | 0x200;
        } else if (oSignal == QLatin1String("Word2")) {
            i64Raw = 0x400; // its first flag
            oSignal = QStringLiteral("StatusFlags");
            dShown = 1;
        } else if (ro.m_iElement < 0) { // a timing
            i64Raw = (i % 2 == 0 ? 1 : -1) * (100 * (i + 1) + row);
            dShown = double(float(i64Raw) * 0.02f);
        } else {
            i64Raw = iBits == 16 ? (i % 2 == 0 ? 1 : -1) * 50 * (i + 1) : i + 1;
            const double dScale = oSignal.startsWith(QLatin1String("Energies"))    ? 2
                                  : oSignal.startsWith(QLatin1String("Durations")) ? 5
                                  : oSignal.startsWith(QLatin1String("Voltages"))  ? double(0.2f)
                                  : oSignal.startsWith(QLatin1String("Angles"))    ? double(0.02f)
                                                                                   : 1;
            dShown = oSignal.startsWith(QLatin1String("Voltages")) || oSignal.startsWith(QLatin1String("Angles"))
                         ? double(float(i64Raw) * float(dScale))
                         : double(i64Raw) * dScale;
        }
        for (int iByte = 0; iByte < iBits / 8; ++iByte)
            oPayload.append(char(quint64(i64Raw) >> (8 * iByte)));
        if (!oOrder.contains(oSignal))
            oOrder.append(oSignal);
        if (ro.m_iElement < 0) {
            oScalars[oSignal] = QStringLiteral("%1 %2").arg(oSignal).arg(dShown);
        } else {
            if (!oArrays.contains(oSignal))
                oArrays[oSignal] = QVector<double>(oSignal.endsWith('A') ? outputsA : outputsB, 0.0);
            oArrays[oSignal][ro.m_iElement] = dShown;
        }
    }
    QStringList oExpected;
    for (const QString& roSignal : oOrder)
        oExpected.append(oScalars.contains(roSignal) ? oScalars[roSignal]
                                                     : join(qPrintable(roSignal), oArrays[roSignal]));

    QObject oContext;
    QStringList* poLines = record(roHandler, oContext);
    oRig.receive(row, oPayload);
    QCOMPARE(*poLines, oExpected);
}

void CTestRyxCommGenerations::outputFlagsFollowTheLayoutCount()
{
    CRig oRig(NConfig::eDeviceType_RYX100);
    QVERIFY(oRig.ok());
    oRig.handler().setupPdoMapping(0x1400);
    QObject oContext;
    QStringList* poLines = record(oRig.handler(), oContext);
    oRig.receive(7, bytes({1, 1, 1, 1, 1, 1, 1, 1}));
    layoutOf(oRig.handler()).m_u8OutputCount = 5;
    oRig.receive(7, bytes({2, 2, 2, 2, 2, 2, 2, 2}));
    QCOMPARE(*poLines, (QStringList{line("FlagsA", 0, {1, 1, 1, 1, 1, 1, 1, 1}),
                                    line("FlagsA", 0, {2, 2, 2, 2, 2, 1, 1, 1})}));
}

void CTestRyxCommGenerations::statusWordsOfThe100Series_data()
{
    // Steps "row:word"; row 2 carries the first status word, row 3 the second.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("warnings");
    QTest::newRow("unmapped bits change nothing") << "2:0x100000,3:0x80000" << QStringList{} << 0;
    QTest::newRow("device status once per value")
        << "2:0x8,2:0x8,2:0x100008" << QStringList{"DeviceStatus 8"} << 0;
    QTest::newRow("first word sets flags") << "2:0x10023000"
                                           << QStringList{"StatusFlags 1632"} << 0; // bits 5, 6, 9, 10
    QTest::newRow("warning from any of bits 0 to 5")
        << "3:0x8,3:0x18,3:0x1" << QStringList{"StatusFlags 4"} << 1;
    QTest::newRow("second word bits 10 and 6") << "3:0x440" << QStringList{"StatusFlags 129"} << 0;
    QTest::newRow("second word keeps bit 6 of the first")
        << "2:0x10000000,3:0x400" << QStringList{"StatusFlags 64", "StatusFlags 65"} << 0;
    QTest::newRow("both signals from one word")
        << "2:0x20008" << QStringList{"DeviceStatus 8", "StatusFlags 32"} << 0;
}

void CTestRyxCommGenerations::statusWordsOfThe100Series()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    QFETCH(int, warnings);
    const int iWarningsBefore = eventCount(QStringLiteral("Status Warning"));
    CRig oRig(NConfig::eDeviceType_RYX100);
    QVERIFY(oRig.ok());
    oRig.handler().setupPdoMapping(0x1400);
    QObject oContext;
    QStringList* poLines = record(oRig.handler(), oContext);
    for (const QString& roStep : steps.split(',')) {
        const QStringList oParts = roStep.split(':');
        oRig.receive(oParts[0].toInt(), u32(oParts[1].toUInt(nullptr, 16)));
    }
    QCOMPARE(*poLines, expected);
    QTRY_COMPARE(eventCount(QStringLiteral("Status Warning")), iWarningsBefore + warnings);
}

void CTestRyxCommGenerations::pdoMappingGivesTheNextIndex_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("next");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << 0x1411;
    QTest::newRow("RYX4+") << int(NConfig::eDeviceType_RYX4Plus) << 0x1411;
    QTest::newRow("RYX5se") << int(NConfig::eDeviceType_RYX5SE) << 0x1411;
    QTest::newRow("RYX6") << int(NConfig::eDeviceType_RYX6) << 0x1411;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << 0x1417;
    QTest::newRow("RYX5+") << int(NConfig::eDeviceType_RYX5Plus) << 0x1417;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << 0x140A;
}

void CTestRyxCommGenerations::pdoMappingGivesTheNextIndex()
{
    QFETCH(int, type);
    QFETCH(int, next);
    CRig oRig(type);
    QVERIFY(oRig.ok());
    CRyxGenerationHandler& roHandler = oRig.handler();
    QCOMPARE(int(roHandler.setupPdoMapping(0x1400)), next);
    QVERIFY(roHandler.isPdoMappingOk());
    // The SDO response and one COB-ID per row, each the row's base plus the node id.
    const QList<TUint16> aCobs = roHandler.getRegisteredCOBs();
    QCOMPARE(aCobs.size(), int(roHandler.pdoRows()) + 1);
    QCOMPARE(aCobs.first(), TUint16(0x580 + g_u8NODE));
    for (unsigned int uRow = 0; uRow < roHandler.pdoRows(); ++uRow) {
        QCOMPARE(aCobs.at(int(uRow) + 1), TUint16(roHandler.localPdoTab()[uRow].m_u32CobId + g_u8NODE));
        QCOMPARE(roHandler.remotePdoTab()[uRow].m_u8ValidMask, TUint8(0x7F));
        QCOMPARE(roHandler.remotePdoTab()[uRow].m_u16InhibitTime, TUint16(2500));
    }
    // A second device whose COB-IDs overlap: the mapping is refused and reported.
    auto poOther = makeModel(type);
    poOther->detach();
    poOther->setupPdoMapping(TUint16(next));
    QVERIFY(!poOther->isPdoMappingOk());
}

void CTestRyxCommGenerations::layoutDefaultsAndLimits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("read");     // bank mode, outputs A, outputs B, output count
    QTest::addColumn<QList<int>>("limited");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << QList<int>{2, 10, 6, 16} << QList<int>{2, 8, 6, 16};
    QTest::newRow("RYX4 count") << int(NConfig::eDeviceType_RYX6) << QList<int>{3, 9, 9, 20} << QList<int>{3, 8, 8, 16};
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << QList<int>{3, 14, 13, 30} << QList<int>{3, 12, 12, 24};
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << QList<int>{2, 10, 4, 12} << QList<int>{1, 8, 0, 8};
}

void CTestRyxCommGenerations::layoutDefaultsAndLimits()
{
    QFETCH(int, type);
    QFETCH(QList<int>, read);
    QFETCH(QList<int>, limited);
    auto poHandler = makeModel(type);
    poHandler->detach();
    TOutputConfiguration& roLayout = layoutOf(*poHandler);
    roLayout.m_u8BankMode = TUint8(read[0]);
    roLayout.m_u8OutputsA = TUint8(read[1]);
    roLayout.m_u8OutputsB = TUint8(read[2]);
    roLayout.m_u8OutputCount = TUint8(read[3]);
    poHandler->limitOutputConfiguration(roLayout);
    QCOMPARE((QList<int>{roLayout.m_u8BankMode, roLayout.m_u8OutputsA, roLayout.m_u8OutputsB,
                         roLayout.m_u8OutputCount}),
             limited);
    QCOMPARE(roLayout.m_af32AngleA.size(), limited[1]);
    QCOMPARE(roLayout.m_au8OutputA.size(), limited[1]);
    QCOMPARE(roLayout.m_au16NameIndexB.size(), limited[2]);
    QCOMPARE(roLayout.m_au8OutputB.size(), limited[2]);
}

void CTestRyxCommGenerations::freshLiveValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("outputsA");
    QTest::addColumn<int>("outputsB");
    QTest::addColumn<int>("voltagesA");
    QTest::addColumn<int>("bankMode");
    QTest::addColumn<float>("lastAngleA");
    QTest::addColumn<int>("names");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << 8 << 8 << 8 << 2 << 0.0f << 16;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << 12 << 12 << 12 << 2 << 0.0f << 24;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << 8 << 0 << 0 << 1 << 300.0f << 8;
}

void CTestRyxCommGenerations::freshLiveValues()
{
    QFETCH(int, type);
    QFETCH(int, outputsA);
    QFETCH(int, outputsB);
    QFETCH(int, voltagesA);
    QFETCH(int, bankMode);
    QFETCH(float, lastAngleA);
    QFETCH(int, names);
    auto poHandler = makeModel(type);
    poHandler->detach();
    const TLiveValues oLive = poHandler->getLiveValues();
    QCOMPARE(oLive.m_u16Speed, TUint16(0));
    QCOMPARE(oLive.m_oBankA.m_au16Energies, QVector<TUint16>(outputsA, 0));
    QCOMPARE(oLive.m_oBankA.m_af32FiringAngles.size(), outputsA);
    QCOMPARE(oLive.m_oBankA.m_au16SparkDurations.size(), outputsA);
    QCOMPARE(oLive.m_oBankA.m_af32Voltages.size(), voltagesA);
    QCOMPARE(oLive.m_oBankB.m_au16Energies.size(), outputsB);
    QCOMPARE(oLive.m_oBankB.m_af32Voltages.size(), outputsB);
    QCOMPARE(poHandler->getIgnitionOutputFlags().m_aFlagsB.size(), outputsB);

    // The default layout, uncached and not valid.
    TOutputConfiguration oDefault;
    poHandler->setDefaultOutputConfiguration(oDefault);
    QCOMPARE(int(oDefault.m_u8Valid), 0);
    QCOMPARE(int(oDefault.m_u8BankMode), bankMode);
    QCOMPARE(int(oDefault.m_u8OutputCount), outputsA + outputsB);
    QCOMPARE(oDefault.m_au16NameIndexA, QVector<TUint16>(outputsA, 0xFFFF));
    QCOMPARE(oDefault.m_au16NameIndexB, QVector<TUint16>(outputsB, 0xFFFF));
    QCOMPARE(int(oDefault.m_au8OutputA.last()), outputsA - 1);
    QCOMPARE(oDefault.m_af32AngleA.last(), lastAngleA);
    QCOMPARE(oDefault.m_af32AngleB.size(), outputsB);
    QCOMPARE(oDefault.m_aoNames.size(), names);
    QVERIFY(!poHandler->isOutputConfigurationCached());
    if (outputsB > 0) {
        QCOMPARE(int(oDefault.m_au8OutputB.last()), outputsB - 1);
        // Default names alternate between the banks.
        QCOMPARE(poHandler->getDefaultOutputName(1), QString("B1"));
        QCOMPARE(poHandler->getDefaultOutputName(2 * outputsA - 1), QString("B%1").arg(outputsB));
    } else {
        QCOMPARE(poHandler->getDefaultOutputName(outputsA - 1), QString("A%1").arg(outputsA));
    }
}

void CTestRyxCommGenerations::modelsCarryTheirIdentity_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("statusCodes");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << "RYX4" << 5 << 0x1FF << 4 << 7;
    QTest::newRow("RYX4+") << int(NConfig::eDeviceType_RYX4Plus) << "RYX4+" << 11 << 0x1FF << 4 << 7;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << "RYX5" << 9 << 0x1FF << 5 << 7;
    QTest::newRow("RYX5+") << int(NConfig::eDeviceType_RYX5Plus) << "RYX5+" << 12 << 0x1FF << 5 << 7;
    QTest::newRow("RYX5se") << int(NConfig::eDeviceType_RYX5SE) << "RYX5se" << 15 << 0x1FF << 4 << 7;
    QTest::newRow("RYX6") << int(NConfig::eDeviceType_RYX6) << "RYX6" << 6 << 0x3FF << 4 << 7;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << "RYX100" << 13 << 0 << 100 << 6;
}

void CTestRyxCommGenerations::modelsCarryTheirIdentity()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, deviceId);
    QFETCH(int, features);
    QFETCH(int, generation);
    QFETCH(int, statusCodes);
    auto poHandler = makeModel(type);
    poHandler->detach();
    IProbe& roProbe = probe(*poHandler);
    QCOMPARE(poHandler->getTypeName(), name);
    QCOMPARE(poHandler->getDisplayName(), QStringLiteral("%1 %2").arg(name).arg(g_u8NODE));
    QCOMPARE(int(poHandler->getDeviceType()), type);
    QCOMPARE(poHandler->getDeviceClass(), int(NConfig::eDeviceClass_IgnitionController));
    QCOMPARE(int(roProbe.expectedDeviceId()), deviceId);
    QCOMPARE(QString::fromLatin1(CRyxCommonHandler::m_RyxDeviceName[deviceId]),
             name == "RYX5se" ? QString("RYX5-SE") : name);
    QCOMPARE(int(poHandler->getFeatureFlags()), features);
    QCOMPARE(roProbe.statusCodeCount(), statusCodes);
    const int iGeneration = qobject_cast<CRyx5CommunicationHandler*>(poHandler.get()) != nullptr     ? 5
                            : qobject_cast<CRyx100CommunicationHandler*>(poHandler.get()) != nullptr ? 100
                            : qobject_cast<CRyx4CommunicationHandler*>(poHandler.get()) != nullptr   ? 4
                                                                                                    : 0;
    QCOMPARE(iGeneration, generation);
}

QTEST_GUILESS_MAIN(CTestRyxCommGenerations)
#include "tst_ryxcomm_generations.moc"
