// The scanner's configuration record and its XML file: round trip, the reader's rules for damaged and
// hand-edited files, and a power cut while the file is replaced.
#include "communication/CANopen/varnotek/varnotek_xml.h"
#include "platform/paths.h"
#include "testroot.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

using NCommunication::NCANopen::CVarnotekData;

namespace NCommunication {
namespace NCANopen {
// Lives in the record's own namespace so that argument-dependent lookup finds it when QVector
// compares its elements. The limits are compared exactly, so a whole-channel comparison after a
// round trip holds just for values that their written text keeps in full, such as -20 or 240.
inline bool operator==(const CVarnotekData::TChannel& a, const CVarnotekData::TChannel& b)
{
    return a.name == b.name && a.tag == b.tag && a.sensorType == b.sensorType && a.enabled == b.enabled
           && a.warningLow == b.warningLow && a.warningHigh == b.warningHigh && a.alertHigh == b.alertHigh
           && a.known == b.known;
}
} // namespace NCANopen
} // namespace NCommunication

namespace {

// The record with its protected members opened for the test; its channels are set (known) as the user set them.
class CRecord : public CVarnotekData
{
public:
    // The channels that AdjustCannels adds start as not known, and a channel that is not known is
    // written without settings, hence the loop. The defaults give a full record of 20 channels and
    // 4 groups; CRecord(0, 0) is the empty one to read into, so that what it holds afterwards came
    // from the file.
    CRecord(TUint a_uChannels = 20, TUint a_uGroups = 4)
    {
        AdjustCannels(a_uChannels);
        AdjustGroups(a_uGroups);
        for (TChannel& roChannel : m_oChannels)
            roChannel.known = true;
    }
    // These four hand out references to the live members, so a test can set up states such as
    // unsorted group members without a setter stepping in.
    QVector<TChannel>& channels() { return m_oChannels; }
    QVector<TGroup>& groups() { return m_oGroups; }
    QList<int>& warnings() { return m_oWarningChannels; }
    QList<int>& errors() { return m_oErrorChannels; }
    // A failed write returns a text that is no XML, so the comparisons that follow fail visibly
    // instead of working on a half-filled buffer.
    QByteArray write() const
    {
        QByteArray oData;
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::WriteOnly);
        return writeConfiguration(&oBuffer) ? oData : QByteArray("<failed>");
    }
    // The result tells whether the whole document was accepted. On false the record still holds
    // what was read before the damage, which the tests look at through the accessors.
    bool read(const QByteArray& a_oData)
    {
        QBuffer oBuffer;
        oBuffer.setData(a_oData);
        oBuffer.open(QIODevice::ReadOnly);
        return readConfiguration(&oBuffer);
    }
};


// The body goes in unescaped, so a caller can place foreign elements or broken markup inside the
// channel.
QByteArray channelXml(int a_iId, const QByteArray& a_oBody)
{
    return "<Channel Id=\"" + QByteArray::number(a_iId) + "\">" + a_oBody + "</Channel>";
}

// The announced number is separate from the channels passed in, so the two can disagree, as with
// 21 announced and 20 held. The rest follows the channel list and carries groups and outputs.
// There is no DOCTYPE here, unlike in the written file; the reader takes both.
QByteArray document(const QByteArray& a_oChannels, int a_iNumber, const QByteArray& a_oRest = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VarnotekConfiguration><Channels Number=\""
           + QByteArray::number(a_iNumber) + "\">" + a_oChannels + "</Channels>" + a_oRest
           + "</VarnotekConfiguration>";
}

// The path as the program knows it. The test root's readFile and writeFile take it in this form,
// while the record's own file methods and the system calls need the real location that path()
// returns.
const QString g_oFILE = QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml");

} // namespace

// QTest runs the private slots one by one and takes the rows of a test from the slot with the same
// name and the ending _data. Each test builds its own records and, where it needs files, its own
// root. The child loop is a slot too, so that this executable can be started with its name to run
// just that.
class CTestScannerXml : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordIsWrittenAndReadBack();
    void fullRecordRoundTrip();
    void unknownChannelsKeepNoSettings();
    void channelElements_data();
    void channelElements();
    void membersAndRouting_data();
    void membersAndRouting();
    void damagedFilesKeepWhatWasRead();
    void storedFileStates_data();
    void storedFileStates();
    void durableFileReplacesAndKeepsOldOnFailure();
    void rewriteUntilKilled();
    void powerCutDuringSaveLeavesOldOrNewFile();
};

void CTestScannerXml::defaultRecordIsWrittenAndReadBack()
{
    CRecord oRecord;
    const QByteArray oXml = oRecord.write();
    // The degree sign is written as its two UTF-8 bytes, and the literal is split before the C
    // because C is a hex digit: unsplit, it would be taken into the escape \xb0.
    QVERIFY(oXml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE VarnotekConfiguration SYSTEM "
                            "\"VelDoctypes.dtd\"><VarnotekConfiguration><Channels Number=\"20\"><Channel Id=\"0\">"
                            "<SensorType>K</SensorType><SensorEnable>false</SensorEnable><WarningLow>-20 \xc2\xb0"
                            "C</WarningLow><WarningHigh>120 \xc2\xb0" "C</WarningHigh><AlertHigh>240 \xc2\xb0"
                            "C</AlertHigh></Channel>"));
    // A group without members or name shrinks to an empty element but keeps its Id, so the count
    // and the order survive the file.
    QVERIFY(oXml.endsWith("<Groups Number=\"4\"><Group Id=\"0\"/><Group Id=\"1\"/><Group Id=\"2\"/><Group Id=\"3\"/>"
                          "</Groups></VarnotekConfiguration>\n"));
    // With both routing lists empty the whole element is left out.
    QVERIFY(!oXml.contains("DigitalOutputs"));
    // The space after the name keeps the enclosing Channels element out of the count.
    QCOMPARE(oXml.count("<Channel "), 20);

    CRecord oRead(0, 0);
    QVERIFY(oRead.read(oXml));
    QCOMPARE(oRead.getNumberOfChannels(), 20u);
    QCOMPARE(oRead.getNumberOfGroups(), 4u);
    QVERIFY(oRead.channels() == oRecord.channels());
}

// A channel whose settings were never read or set is written with its name and tag only, and read back as such:
// padding never passes for settings.
void CTestScannerXml::unknownChannelsKeepNoSettings()
{
    // Channels 0 and 3 stay known as the constructor set them, so written settings stand on both
    // sides of the two bare channels.
    CRecord oRecord(4, 0);
    oRecord.channels()[1].known = false;
    oRecord.channels()[1].tag = QStringLiteral("B1");
    oRecord.channels()[2].known = false;
    const QByteArray oXml = oRecord.write();
    QVERIFY(oXml.contains("<Channel Id=\"1\"><ChannelTag>B1</ChannelTag></Channel><Channel Id=\"2\"/><Channel Id=\"3\">"
                          "<SensorType>K</SensorType>"));
    CRecord oRead(0, 0);
    QVERIFY(oRead.read(oXml));
    QVERIFY(oRead.channels() == oRecord.channels());
    // Padding to a larger count adds channels that are not known.
    CRecord oShort(0, 0);
    // One setting in the file is enough to make the channel known; the padding to three below must
    // leave that mark on channel 0 and give none to channels 1 and 2.
    QVERIFY(oShort.read(document(channelXml(0, "<SensorType>J</SensorType>"), 1)));
    QVERIFY(oShort.AdjustCannels(3));
    QVERIFY(oShort.channels()[0].known);
    QVERIFY(!oShort.channels()[1].known && !oShort.channels()[2].known);
}

// Compares field by field rather than channel by channel, because the save changes some values on
// purpose: limits are rounded, group members are sorted and an average flag without members is
// dropped.
void CTestScannerXml::fullRecordRoundTrip()
{
    CRecord oRecord;
    oRecord.channels()[0].name = QStringLiteral("Cyl A1 <&>");
    oRecord.channels()[0].tag = QStringLiteral("A1");
    oRecord.channels()[1].name = QStringLiteral("Only a name");
    oRecord.channels()[2].sensorType = 9;
    oRecord.channels()[2].enabled = true;
    // Needs more digits than the file keeps: written with six significant digits it becomes
    // 37.7778, and that is the value read back.
    oRecord.channels()[3].warningLow = 37.7777786f;
    // Members are given out of order and come out as 1,3,5.
    oRecord.groups()[0] = {QStringLiteral("Bank A"), {5, 1, 3}, true};
    oRecord.groups()[1] = {QString(), {2}, false};
    oRecord.groups()[2] = {QStringLiteral("NoMembers"), {}, true};
    // Unlike group members, the routing lists keep their order, so 3,1 stays 3,1. They hold
    // channel numbers counted from 1, so 20 is the last channel; members are ids counted from 0.
    oRecord.warnings() = {3, 1};
    oRecord.errors() = {20};
    const QByteArray oXml = oRecord.write();
    QVERIFY(oXml.contains("<WarningLow>37.7778 \xc2\xb0" "C</WarningLow>"));
    QVERIFY(oXml.contains("<Channel Id=\"1\"><ChannelName>Only a name</ChannelName><SensorType>"));
    QVERIFY(oXml.contains("<Group Id=\"0\" GroupName=\"Bank A\"><MemberChannels>1,3,5</MemberChannels>"
                          "<AverageShown>true</AverageShown></Group>"));
    QVERIFY(oXml.contains("<Group Id=\"1\"><MemberChannels>2</MemberChannels><AverageShown>false</AverageShown>"));
    QVERIFY(oXml.contains("<Group Id=\"2\" GroupName=\"NoMembers\"/>"));
    QVERIFY(oXml.contains("<DigitalOutputs><ErrorChannels>20</ErrorChannels><WarningChannels>3,1</WarningChannels>"
                          "</DigitalOutputs>"));

    CRecord oRead(0, 0);
    QVERIFY(oRead.read(oXml));
    QCOMPARE(oRead.getChannel(0).name, QStringLiteral("Cyl A1 <&>"));
    QCOMPARE(oRead.getChannel(1).tag, QString());
    QCOMPARE(oRead.getChannel(2).sensorType, 9);
    QVERIFY(oRead.getChannel(2).enabled);
    QCOMPARE(oRead.getChannel(3).warningLow, 37.7778f);
    QCOMPARE(oRead.getGroup(0).members, QList<int>({1, 3, 5}));
    QVERIFY(oRead.getGroup(0).averageShown);
    // A group without members loses its average flag with the save.
    QVERIFY(!oRead.getGroup(2).averageShown);
    // A group without a name is shown by a letter made from its index: 0 gives A, 1 gives B.
    QCOMPARE(CVarnotekData::getGroupName(oRead.getGroup(1), 1), QStringLiteral("B"));
    QCOMPARE(oRead.warnings(), QList<int>({3, 1}));
    QCOMPARE(oRead.errors(), QList<int>({20}));
    // Out of range: defaults.
    QCOMPARE(oRead.getChannel(20).sensorType, 2);
    // A record of 20 channels has the indexes 0 to 19, so 20 is the first one outside; the caller
    // gets a default channel, not a failed access.
    QCOMPARE(oRead.getChannel(20).alertHigh, 240.0f);
    QCOMPARE(CVarnotekData::getSensorTypeLetter(10), QStringLiteral("?"));
}

void CTestScannerXml::channelElements_data()
{
    // The columns must stand in the order in which each row streams its values, and their types
    // must match those fetched in the test.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<float>("warningLow");
    // Blanks are trimmed before the cut: the 25 digits are cut to the first 20. Cutting first
    // would spend two of the 20 places on the leading blanks. The tag is cut to 5 characters.
    QTest::newRow("long texts cut") << QByteArray("<ChannelName>  1234567890123456789012345 </ChannelName>"
                                                  "<ChannelTag>ABCDEF</ChannelTag>")
                                    << "12345678901234567890" << "ABCDE" << 2 << false << -20.0f;
    // Type 2 is also the default, but an unrecognised letter gives 1, as the next row shows, so 2
    // here means that the small k was understood.
    QTest::newRow("lower-case k") << QByteArray("<SensorType>k</SensorType>") << "" << "" << 2 << false << -20.0f;
    QTest::newRow("unknown letter") << QByteArray("<SensorType>L</SensorType>") << "" << "" << 1 << false << -20.0f;
    // An empty element counts as an unknown letter and gives 1; a missing element leaves the
    // default 2.
    QTest::newRow("empty type") << QByteArray("<SensorType></SensorType>") << "" << "" << 1 << false << -20.0f;
    QTest::newRow("TRUE enables") << QByteArray("<SensorEnable>TRUE</SensorEnable>") << "" << "" << 2 << true << -20.0f;
    QTest::newRow("limit with unit") << QByteArray("<WarningLow>-20.5 \xc2\xb0" "C</WarningLow>") << "" << "" << 2
                                     << false << -20.5f;
    // A limit without a number becomes 0 and does not keep the default of -20.
    QTest::newRow("limit no number") << QByteArray("<WarningLow>cold</WarningLow>") << "" << "" << 2 << false << 0.0f;
    // The tag before the foreign element is kept and the name after it is lost, yet the read as a
    // whole still succeeds.
    QTest::newRow("unknown element ends the channel")
        << QByteArray("<ChannelTag>T</ChannelTag><Other/><ChannelName>late</ChannelName>") << "" << "T" << 2 << false
        << -20.0f;
}

void CTestScannerXml::channelElements()
{
    QFETCH(QByteArray, body);
    CRecord oRead(0, 0);
    QVERIFY(oRead.read(document(channelXml(0, body), 1)));
    QCOMPARE(oRead.channels().size(), 1);
    const CVarnotekData::TChannel oChannel = oRead.getChannel(0);
    QTEST(oChannel.name, "name");
    QTEST(oChannel.tag, "tag");
    QTEST(oChannel.sensorType, "type");
    QTEST(oChannel.enabled, "enabled");
    QTEST(oChannel.warningLow, "warningLow");
}

// The two lists treat a bad entry differently: in a member list it ends the list and the read
// still succeeds, in a routing list it makes the read fail. Numbers out of range are skipped in
// both without failing.
void CTestScannerXml::membersAndRouting_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QByteArray>("outputs");
    QTest::addColumn<QList<int>>("expectedMembers");
    QTest::addColumn<QList<int>>("expectedWarnings");
    QTest::addColumn<bool>("result");
    QTest::newRow("sorted") << QByteArray("3,1,2") << QByteArray() << QList<int>{1, 2, 3} << QList<int>{} << true;
    QTest::newRow("bad entry ends") << QByteArray("1,x,3") << QByteArray() << QList<int>{1} << QList<int>{} << true;
    // The document holds a single channel, yet 4 and 19 are accepted: the bound is the 20 channels
    // of the model, not the number read. 20 and -1 are skipped and the list goes on after them.
    QTest::newRow("out of range skipped") << QByteArray("19,20,-1,4") << QByteArray() << QList<int>{4, 19}
                                          << QList<int>{} << true;
    QTest::newRow("warnings only") << QByteArray("0") << QByteArray("<WarningChannels>2,7</WarningChannels>")
                                   << QList<int>{0} << QList<int>{2, 7} << true;
    // The 2 read before the bad entry stays in the list although the result is false.
    QTest::newRow("bad warning list fails") << QByteArray("0") << QByteArray("<WarningChannels>2,x</WarningChannels>")
                                            << QList<int>{0} << QList<int>{2} << false;
    QTest::newRow("foreign first child fails") << QByteArray("0") << QByteArray("<Other>1</Other>") << QList<int>{0}
                                               << QList<int>{} << false;
    // Channel numbers run from 1 to 20 here, so 0 and 21 are dropped and 5 remains.
    QTest::newRow("channel numbers checked") << QByteArray("0") << QByteArray("<WarningChannels>0,21,5</WarningChannels>")
                                             << QList<int>{0} << QList<int>{5} << true;
}

void CTestScannerXml::membersAndRouting()
{
    QFETCH(QByteArray, members);
    QFETCH(QByteArray, outputs);
    const QByteArray oRest = "<Groups Number=\"1\"><Group Id=\"0\"><MemberChannels>" + members
                             + "</MemberChannels></Group></Groups><DigitalOutputs>" + outputs + "</DigitalOutputs>";
    CRecord oRead(0, 0);
    QTEST(oRead.read(document(channelXml(0, QByteArray()), 1, oRest)), "result");
    QTEST(oRead.getGroup(0).members, "expectedMembers");
    QTEST(oRead.warnings(), "expectedWarnings");
}

void CTestScannerXml::damagedFilesKeepWhatWasRead()
{
    // More channels announced than held: all are read, the result is false.
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i)
        oChannels += channelXml(i, "<ChannelTag>C" + QByteArray::number(i) + "</ChannelTag>");
    CRecord oShort(0, 0);
    QVERIFY(!oShort.read(document(oChannels, 21)));
    QCOMPARE(oShort.channels().size(), 20);
    // This is how a short or damaged record is brought to its full size after reading; with 20
    // channels already there it must neither add nor lose one.
    oShort.AdjustCannels(20);
    QCOMPARE(oShort.getNumberOfChannels(), 20u);

    // Ids 0, 1, 3: the reading stops at the third; groups and routing are not read.
    const QByteArray oRest = "<Groups Number=\"1\"><Group Id=\"0\"><MemberChannels>1</MemberChannels></Group></Groups>"
                             "<DigitalOutputs><ErrorChannels>1</ErrorChannels></DigitalOutputs>";
    // The ids must run on without a gap. Where 2 is expected comes 3, so two channels remain, and
    // the groups and outputs behind the gap stay empty even though they are well formed.
    CRecord oGap(0, 0);
    QVERIFY(!oGap.read(document(channelXml(0, "") + channelXml(1, "<ChannelTag>B</ChannelTag>") + channelXml(3, ""), 3,
                                oRest)));
    QCOMPARE(oGap.channels().size(), 2);
    QCOMPARE(oGap.getChannel(1).tag, QStringLiteral("B"));
    QVERIFY(oGap.groups().isEmpty());
    QVERIFY(oGap.errors().isEmpty());
    oGap.AdjustCannels(20);
    oGap.AdjustGroups(4);
    QCOMPARE(oGap.getChannel(5).sensorType, 2);

    // The invalid marker stops the reading.
    CRecord oInvalid(0, 0);
    QVERIFY(!oInvalid.read(document(channelXml(0, "<ChannelName>$$$invalid$$$</ChannelName>"), 1)));
    // The channel that carries the marker is itself not kept.
    QVERIFY(oInvalid.channels().isEmpty());

    // A foreign root, cut-off XML and plain garbage give nothing or what came before the damage.
    CRecord oForeign(0, 0);
    QVERIFY(!oForeign.read("<?xml version=\"1.0\"?><Configuration/>"));
    CRecord oCut(0, 0);
    // The first 900 bytes hold 15 complete channels and the start of the sixteenth, so the cut
    // falls inside the channel list.
    QVERIFY(!oCut.read(document(oChannels, 20).left(900)));
    QVERIFY(oCut.channels().size() < 20);
    CRecord oGarbage(0, 0);
    // The length is given because the data starts with a zero byte; taken as a C string it would
    // be empty. The six bytes include the literal's own terminator.
    QVERIFY(!oGarbage.read(QByteArray("\x00\xff<<<", 6)));

    // The model limits are refused, not asserted.
    CRecord oLimits(0, 0);
    QVERIFY(!oLimits.AdjustCannels(30));
    QVERIFY(!oLimits.AdjustGroups(5));
    QCOMPARE(oLimits.getNumberOfChannels(), 0u);
}

void CTestScannerXml::storedFileStates_data()
{
    // What sits at the file's place; the reader's result, the state it reports and the channels it delivers.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    // The state is carried as an int, which QTest can store and print without the enumeration
    // being registered as a metatype.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("channels");
    QTest::newRow("whole") << "whole" << true << int(CVarnotekData::eFile_Read) << 20;
    QTest::newRow("missing") << "missing" << false << int(CVarnotekData::eFile_Missing) << 0;
    QTest::newRow("damaged") << "damaged" << false << int(CVarnotekData::eFile_Damaged) << 5;
    // The cut falls in the channel with Id 3, after its first element. That half-read channel is
    // dropped and the three complete ones before it remain.
    QTest::newRow("cut inside channel 4") << "cut" << false << int(CVarnotekData::eFile_Damaged) << 3;
    // The document at the front is complete and only blanks follow it, yet no channel is
    // delivered: the size alone refuses the file.
    QTest::newRow("oversize") << "oversize" << false << int(CVarnotekData::eFile_Damaged) << 0;
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
    // that simply opened the file would hang this test.
    QTest::newRow("FIFO") << "fifo" << false << int(CVarnotekData::eFile_Damaged) << 0;
    QTest::newRow("directory") << "directory" << false << int(CVarnotekData::eFile_Damaged) << 0;
}

void CTestScannerXml::storedFileStates()
{
    QFETCH(QString, kind);
    QFETCH(bool, result);
    QFETCH(int, state);
    QFETCH(int, channels);
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin")));
    const QString oPath = oRoot.path(g_oFILE);
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i)
        oChannels += channelXml(i, "<SensorEnable>true</SensorEnable><WarningLow>1</WarningLow>"
                                   "<AlertHigh>520</AlertHigh>");
    const QByteArray oWhole = document(oChannels, 20);
    // The kind "missing" has no branch of its own: nothing is placed and the folder stays empty.
    if (kind == QLatin1String("whole"))
        QVERIFY(oRoot.writeFile(g_oFILE, oWhole));
    else if (kind == QLatin1String("damaged"))
        QVERIFY(oRoot.writeFile(g_oFILE, oWhole.left(oWhole.indexOf("<Channel Id=\"5\">")) + "<Channel Id=\"5\"><</Channels>"));
    else if (kind == QLatin1String("cut"))
        QVERIFY(oRoot.writeFile(g_oFILE, oWhole.left(oWhole.indexOf("<WarningLow>", oWhole.indexOf("<Channel Id=\"3\">")))));
    else if (kind == QLatin1String("oversize"))
        QVERIFY(oRoot.writeFile(g_oFILE, oWhole + QByteArray(1024 * 1024, ' ')));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(oPath).constData(), 0600) == 0);
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(oPath));

    CRecord oRecord(0, 0);
    // Starts as eFile_Read so that a reader that forgot to report its state would be caught in
    // each of the failing rows.
    CVarnotekData::EFileState eState = CVarnotekData::eFile_Read;
    QCOMPARE(oRecord.readFile(oPath, &eState), result);
    QCOMPARE(int(eState), state);
    QCOMPARE(oRecord.channels().size(), channels);
    // Whatever is delivered must be complete. AlertHigh is the last element of a channel, so one
    // that was read in part would show the default 240 instead of 520.
    for (const CVarnotekData::TChannel& roChannel : qAsConst(oRecord.channels())) {
        QVERIFY(roChannel.enabled);
        QCOMPARE(roChannel.alertHigh, 520.0f);
    }
}

void CTestScannerXml::durableFileReplacesAndKeepsOldOnFailure()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin")));
    const QString oPath = oRoot.path(g_oFILE);
    CRecord oRecord;
    oRecord.channels()[0].tag = QStringLiteral("Old");
    QVERIFY(oRecord.writeFile(oPath));
    // The old file's bytes are kept here to compare with after the failed write.
    const QByteArray oOld = oRoot.readFile(g_oFILE);
    QCOMPARE(oOld, oRecord.write());
    QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".tmp")));

    // The replacement cannot be made: the old file stays and the write says so.
    QVERIFY(QDir().mkdir(oPath + QStringLiteral(".tmp")));
    // A directory now sits at the name of the temporary file, so that file cannot be created,
    // whatever rights the test runs with.
    oRecord.channels()[0].tag = QStringLiteral("New");
    QVERIFY(!oRecord.writeFile(oPath));
    QCOMPARE(oRoot.readFile(g_oFILE), oOld);
    // rmdir removes empty directories only, so this also shows that the failed write left nothing
    // inside. With the name free again the same record can be saved.
    QVERIFY(QDir().rmdir(oPath + QStringLiteral(".tmp")));
    QVERIFY(oRecord.writeFile(oPath));
    CRecord oRead(0, 0);
    QVERIFY(oRead.readFile(oPath));
    QCOMPARE(oRead.getChannel(0).tag, QStringLiteral("New"));
    QVERIFY(!CRecord(0, 0).readFile(oPath + QStringLiteral(".missing")));
}

void CTestScannerXml::rewriteUntilKilled()
{
    // The child of powerCutDuringSaveLeavesOldOrNewFile: saves two records by turns until it is killed.
    const QString oRoot = qEnvironmentVariable("QUILLORIN_SCANNER_CHILD_ROOT");
    // An ordinary run of all tests reaches this slot too; without the variable it must skip, as
    // the loop below has no end of its own.
    if (oRoot.isEmpty())
        QSKIP("runs only as the child of powerCutDuringSaveLeavesOldOrNewFile");
    NPlatform::CPaths::setRoot(oRoot);
    // These two records must be set up exactly as in the parent, which compares the file with the
    // bytes of its own pair.
    CRecord aRecords[2];
    aRecords[1].channels()[0].name = QStringLiteral("Second record");
    aRecords[1].groups()[0].members = {0, 1, 2};
    const QString oPath = NPlatform::path(g_oFILE);
    // Saved once before the parent is told, so a complete file exists whenever the kill comes.
    QVERIFY(aRecords[0].writeFile(oPath));
    std::fputs("saving\n", stdout);
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // wait for a line that never leaves this process.
    std::fflush(stdout);
    // Starts with record 1, as record 0 is already on disk, then alternates, so each save changes
    // the content. A failed save ends the loop through QVERIFY.
    for (int i = 1;; ++i)
        QVERIFY(aRecords[i % 2].writeFile(oPath));
}

void CTestScannerXml::powerCutDuringSaveLeavesOldOrNewFile()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin")));
    CRecord aRecords[2];
    aRecords[1].channels()[0].name = QStringLiteral("Second record");
    aRecords[1].groups()[0].members = {0, 1, 2};
    const QByteArray aFiles[2] = {aRecords[0].write(), aRecords[1].write()};
    // The rounds share one root, so whatever a killed child leaves beside the file is still there
    // for the next child, whose first save must succeed all the same.
    for (int iRound = 0; iRound < 10; ++iRound) {
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_SCANNER_CHILD_ROOT"), oRoot.root());
        oChild.setProcessEnvironment(oEnv);
        // Starts this same executable with the slot's name, so the child runs that one slot and
        // not the whole suite.
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("rewriteUntilKilled")});
        QVERIFY(oChild.waitForStarted());
        while (!oChild.readAllStandardOutput().contains("saving"))
            QVERIFY2(oChild.waitForReadyRead(20000), "the child never reached its save loop");
        // Waits from 10 ms in the first round to 163 ms in the last, so the kills fall at
        // different points of a save.
        QTest::qWait(10 + 17 * iRound);
        // On Unix this sends SIGKILL, which cannot be caught: the child gets no chance to finish
        // or tidy up a save.
        oChild.kill();
        QVERIFY(oChild.waitForFinished());
        const QByteArray oData = oRoot.readFile(g_oFILE);
        // Either record is right, since the kill may come before or after the replacement; a
        // mixed, short or empty file is not. The size is printed to tell these cases apart.
        QVERIFY2(oData == aFiles[0] || oData == aFiles[1], qPrintable(QString::number(oData.size())));
        CRecord oRead(0, 0);
        QVERIFY(oRead.readFile(oRoot.path(g_oFILE)));
    }
}

// Makes a QCoreApplication, so the test and the children it starts need no display; the
// application object also supplies the path used to start the child.
QTEST_GUILESS_MAIN(CTestScannerXml)
#include "tst_scanner_xml.moc"
