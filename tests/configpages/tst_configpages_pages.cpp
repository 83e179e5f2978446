// The set-up pages and dialogs without a bus: the add/edit dialog, the device page's class table, demo mode,
// the binary output test on GPIO files below the root, the communication page's entries, the user-data
// clean-up, the access gates, and the gallery pictures by day and by night.
#include "configpagestest.h"
#include "gallerycheck.h"
#include "testroot.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/toolbuttonspinbox.h"
#include "communication/digitaloutputdevice.h"
#include "communication/digitaloutputhandler.h"
#include "config/pages/cleanupuserdatadialog.h"
#include "config/pages/communicationconfigurationpage.h"
#include "config/pages/devicesconfiguration.h"
#include "config/pages/devicesconfigurationpage.h"
#include "config/pages/testoutputpopup.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "core/shellresources.h"

#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using NConfig::CDeviceInfo;
using NConfig::CDevicesConfiguration;
using NConfig::CDevicesConfigurationPage;
using NConfig::CSystemConfiguration;
using NConfigPagesTest::CAnswers;
using NConfigPagesTest::choose;
using NConfigPagesTest::listed;
using NCommunication::NDigitalIO::CDigitalOutputHandler;

namespace {
// Both paths are written as the application sees them. They go through m_oRoot, whose path() gives
// the place of the file below the test root, so a plain QFile call needs m_oRoot.path() around
// them.
const QString g_oPRODUCT = QStringLiteral("/usr/local/share/quillorin");
const QString g_oSD = QStringLiteral("/media/mmcblk1p1");

// The node id and the logging flag are written after setType(), so the caller's values are the
// ones that stay, whatever setType() fills in.
CDeviceInfo device(NConfig::eDeviceType a_eType, TUint16 a_u16Node, bool a_bLogging = false)
{
    CDeviceInfo oDevice;
    oDevice.setType(a_eType);
    oDevice.m_u16NodeId = a_u16Node;
    oDevice.m_bLogging = a_bLogging;
    return oDevice;
}

// Gives the first row whose text matches exactly, or -1 if there is none. Callers hand the result
// straight to setCurrentRow(), where -1 leaves no row current, so a misspelt type name shows up in
// the checks that follow.
int rowOf(const QListWidget* a_poList, const QString& a_oText)
{
    for (int i = 0; i < a_poList->count(); ++i)
        if (a_poList->item(i)->text() == a_oText)
            return i;
    return -1;
}

// Sizes the widget before showing it and then handles the pending events, so that layout and first
// paint are done by the time the picture is taken.
void showForPicture(QWidget* a_poWidget, const QSize& a_oSize)
{
    a_poWidget->resize(a_oSize);
    a_poWidget->show();
    QApplication::processEvents();
}

// Text of the newest log entry. An empty log gives an empty string, which keeps at() from being
// called with -1.
QString lastEvent()
{
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    return poLog->count() > 0 ? poLog->at(poLog->count() - 1).m_oText : QString();
}
// A device manager that holds what it was given, refuses the nodes it is told to, and notes what a scanner's
// file held when the scanner was added (the scanner reads it then).
class CHeldDevices : public NConfig::IDeviceControl
{
public:
    // Keeps a reference only, so the root has to outlive the manager. The tests pass their member
    // m_oRoot to a local manager, which meets this.
    explicit CHeldDevices(const CTestRoot& a_roRoot) : m_roRoot(a_roRoot) {}
    void setLogging(TUint8, int) override {}
    void setLoggingState(TUint8, int) override {}
    bool registerCOB(TUint16) override { return true; }
    void unregisterCOB(TUint16) override {}
    int setNodeId(TUint8) override { return 0; }
    int setBaudrate(int) override { return 0; }
    int getBaudrate() override { return 3; }
    // Refuses a node id that is listed in m_oRefused or already held, and otherwise notes the
    // scanner file and holds the id. Adding 82 with "<old/>" on disk appends "<old/>" to
    // m_oFileAtAdd and gives eAdded; a second add of 82 gives eRegisterFailed.
    NConfig::EAddResult addCANopenDevice(const CDeviceInfo& a_roDevice, int) override
    {
        const int iNode = a_roDevice.m_u16NodeId;
        // The refusal comes before the file is looked at, so a refused add leaves no entry in
        // m_oFileAtAdd. Tests read an empty list as "no device was added".
        if (m_oRefused.contains(iNode) || m_oHeld.contains(iNode))
            return NConfig::eRegisterFailed;
        const QString oFile = QStringLiteral("/usr/local/share/quillorin/Varnotek%1.xml").arg(iNode);
        m_oFileAtAdd << (QFile::exists(m_roRoot.path(oFile)) ? m_roRoot.readFile(oFile) : QByteArray("<none>"));
        m_oHeld.insert(iNode);
        return NConfig::eAdded;
    }
    // A stuck id is turned down before the set is touched, so it stays held. For other ids
    // QSet::remove() reports whether the id was there, so removing a device that is not held fails
    // as well.
    bool removeCANopenDevice(TUint8 a_u8NodeId) override
    {
        return !m_oStuck.contains(a_u8NodeId) && m_oHeld.remove(a_u8NodeId);
    }
    // Goes by the node id alone: a device of another type on a held id counts as held too.
    bool holdsDevice(const CDeviceInfo& a_roDevice) override { return m_oHeld.contains(a_roDevice.m_u16NodeId); }

    const CTestRoot& m_roRoot;
    QSet<int> m_oHeld;
    // Node ids whose add fails. Fill it before the click that triggers the add.
    QSet<int> m_oRefused;
    // Held, but their removal is refused.
    QSet<int> m_oStuck;
    // One entry for each successful add, in call order, so its length also tells how many adds
    // went through.
    QList<QByteArray> m_oFileAtAdd;
};

// Installs a device manager on the settings service for one test.
struct TInstalled
{
    // The previous manager is read in the initialiser list, before the body replaces it. Declare
    // the guard after the manager it installs: locals are destroyed in reverse order, so the
    // service gets its old pointer back before the new manager is gone.
    explicit TInstalled(NConfig::IDeviceControl* a_poControl)
        : m_poPrevious(CSystemConfiguration::instance()->getDeviceControl())
    {
        CSystemConfiguration::instance()->setDeviceControl(a_poControl);
    }
    // Runs on an early exit too: a failed QCOMPARE or QVERIFY returns from the test function, and
    // the next test must not find a pointer to a destroyed manager.
    ~TInstalled() { CSystemConfiguration::instance()->setDeviceControl(m_poPrevious); }
    // Not owned, only put back.
    NConfig::IDeviceControl* m_poPrevious;
};

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot "x" once for each
// row of "x_data". The tests share the settings service, the access level, the output handler and
// the event log, all singletons, so a test sets the state it depends on before it builds a page
// and puts changed settings back at its end.
class CTestConfigPagesPages : public QObject
{
    Q_OBJECT

private:
    CTestRoot m_oRoot;
    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }
    // Writes the list straight into the settings without saving it. Call it before a page is
    // constructed, as the tests do; where the stored file matters, config()->save() has to follow.
    void setDevices(const QList<CDeviceInfo>& a_roDevices) { config()->m_oAttachedDevices = a_roDevices; }
    // Outputs count from 0 and the GPIO files from 1, so pin(0) reads dig_out1 and pin(1) reads
    // dig_out2. The result is the raw file content, "0" or "1".
    QString pin(int a_iOutput) const
    {
        return QString::fromLatin1(
            m_oRoot.readFile(QStringLiteral("/sys/class/gpio/dig_out%1/value").arg(a_iOutput + 1)));
    }

private slots:
    // Runs once before the tests and prepares what they share: texts, directories, pin files,
    // event log and shell resources.
    void initTestCase()
    {
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        QVERIFY(m_oRoot.mkdir(g_oPRODUCT));
        QVERIFY(m_oRoot.mkdir(g_oSD));
        // Both value files exist from the start and hold "0", the content that stands for an
        // output that is off.
        QVERIFY(m_oRoot.writeFile(QStringLiteral("/sys/class/gpio/dig_out1/value"), "0"));
        QVERIFY(m_oRoot.writeFile(QStringLiteral("/sys/class/gpio/dig_out2/value"), "0"));
        NCommon::NLog::CLogFile::instance()->init();
        NCore::initShellResources();
        // With access control off, a click on a protected button acts at once.
        // refusedAccessChangesNothing() turns it on for itself and off again, since the other
        // tests have no answer for a PIN prompt.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    }

    // A new device: every offered type in table order, "Generic" first with node id 15, "Save" usable at once.
    void addDialogOffersTheSelectableTypes()
    {
        CDeviceInfo oRecord;
        // The dialog works directly on the record it is given: the checks below read changes from
        // oRecord although "Save" is never clicked. A default record opens it as "Add Device".
        CDevicesConfiguration oDialog(&oRecord);
        QCOMPARE(oDialog.windowTitle(), QStringLiteral("Add Device"));
        QStringList oTypes;
        for (int i = 0; i < oDialog.listType->count(); ++i)
            oTypes << oDialog.listType->item(i)->text();
        // Compared as one list, so a missing, extra or reordered type fails. These are 14 entries,
        // the number editDialogKeepsAnUnofferedType() builds on.
        QCOMPARE(oTypes, QStringList({"Generic", "RYX3", "RYX3+", "RYX4", "RYX5", "RYX6", "RYX100", "Brisol16",
                                      "Brisol2/20", "Varnotek20", "NOx", "CiA401", "ZTarn", "CiA404"}));
        QCOMPARE(oDialog.listType->currentRow(), 0);
        // Type and node id are in the record as soon as the dialog is built, without any input.
        // That is why "Save" can be enabled from the start.
        QCOMPARE(int(oRecord.m_eType), int(NConfig::eDeviceType_Generic));
        QCOMPARE(oRecord.m_u16NodeId, TUint16(15));
        QCOMPARE(oDialog.nodeIdEntry()->intValue(), 15);
        QVERIFY(oDialog.btnSave->isEnabled());

        // NOx is no CANopen device: no node id to choose.
        oDialog.listType->setCurrentRow(rowOf(oDialog.listType, "NOx"));
        QVERIFY(!oDialog.nodeIdEntry()->isEnabled());
        // Node id 0 lies outside the 5..127 the entry offers to other types, so "Save" must not be
        // tied to that range when the type is NOx.
        QCOMPARE(oRecord.m_u16NodeId, TUint16(0));
        QCOMPARE(int(oRecord.m_eBus), int(NConfig::eBus_Internal));
        QVERIFY(oDialog.btnSave->isEnabled());
    }

    // The node id wraps within 5..127.
    void addDialogWrapsTheNodeId_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("shown");
        // Stepping past one end lands on the other: 5 down gives 127 and 127 up gives 5. The rows
        // for 6 and 126 reach the same two limits by a normal step, so a wrap that comes one step
        // too early fails as well.
        QTest::newRow("down from 5") << 5 << false << 127;
        QTest::newRow("up from 127") << 127 << true << 5;
        QTest::newRow("down from 6") << 6 << false << 5;
        QTest::newRow("up from 126") << 126 << true << 127;
    }
    void addDialogWrapsTheNodeId()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, shown);
        // The record carries the start value into the dialog, and the first check makes sure that
        // it was taken over and not replaced by a default of the type.
        CDeviceInfo oRecord = device(NConfig::eDeviceType_CiA401, TUint16(start));
        CDevicesConfiguration oDialog(&oRecord);
        QCOMPARE(oDialog.nodeIdEntry()->intValue(), start);
        (up ? oDialog.nodeIdEntry()->upButton() : oDialog.nodeIdEntry()->downButton())->click();
        QCOMPARE(oDialog.nodeIdEntry()->intValue(), shown);
        // The wrapped value has to reach the record too, not just the display.
        QCOMPARE(int(oRecord.m_u16NodeId), shown);
    }

    // Editing keeps the node id while the type stays; another type takes its default.
    void editDialogPreselectsTheDevice()
    {
        CDeviceInfo oRecord = device(NConfig::eDeviceType_RYX5, 35);
        CDevicesConfiguration oDialog(&oRecord);
        // A record that already describes a device gives the edit title, built from type name and
        // node id.
        QCOMPARE(oDialog.windowTitle(), QStringLiteral("Edit Device RYX5 : 35"));
        QCOMPARE(oDialog.listType->currentItem()->text(), QStringLiteral("RYX5"));
        QCOMPARE(oDialog.nodeIdEntry()->intValue(), 35);
        // A real change of type drops the 35 and takes 40, the default for Brisol16.
        oDialog.listType->setCurrentRow(rowOf(oDialog.listType, "Brisol16"));
        QCOMPARE(oRecord.m_u16NodeId, TUint16(40));
        QCOMPARE(int(oRecord.m_eType), int(NConfig::eDeviceType_Brisol16));
        // 44 is entered by hand, then the row that is already current is chosen again. That is no
        // change of type, so the 44 must stay and not fall back to 40.
        oDialog.nodeIdEntry()->setValue(44);
        oDialog.listType->setCurrentRow(rowOf(oDialog.listType, "Brisol16"));
        QCOMPARE(oRecord.m_u16NodeId, TUint16(44));
    }

    // A device of a type the list does not offer keeps its type while its node id is edited.
    void editDialogKeepsAnUnofferedType()
    {
        CDeviceInfo oRecord = device(NConfig::eDeviceType_RYX4Plus, 33);
        CDevicesConfiguration oDialog(&oRecord);
        QCOMPARE(oDialog.listType->currentItem()->text(), QStringLiteral("RYX4+"));
        // The 14 offered types plus the one entry added for this device, which is also the current
        // one.
        QCOMPARE(oDialog.listType->count(), 15);
        oDialog.nodeIdEntry()->setValue(34);
        // Changing the node id must not write one of the offered types into the record.
        QCOMPARE(int(oRecord.m_eType), int(NConfig::eDeviceType_RYX4Plus));
        QCOMPARE(oRecord.m_u16NodeId, TUint16(34));
    }

    // Which actions the page offers for the selected device, by class.
    void devicePageOffersActionsByClass_data()
    {
        // The type travels as an int and is cast back to the enum in the test, so the enum needs
        // no metatype registration for QFETCH.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("logging");
        QTest::addColumn<QString>("label");
        // The device under test has its logging flag set in each row. "Not Available" therefore
        // comes from the class of the device and not from the flag, and "On" shows that the flag
        // is read where the class allows logging.
        QTest::newRow("hour counter") << int(NConfig::eDeviceType_HourCounter) << false << false << "Not Available";
        QTest::newRow("generic") << int(NConfig::eDeviceType_Generic) << false << false << "Not Available";
        QTest::newRow("ignition") << int(NConfig::eDeviceType_RYX3) << true << true << "On";
        QTest::newRow("knock") << int(NConfig::eDeviceType_Brisol16) << true << true << "On";
        QTest::newRow("scanner") << int(NConfig::eDeviceType_Varnotek20) << true << true << "On";
        QTest::newRow("nox") << int(NConfig::eDeviceType_NOx) << false << false << "Not Available";
        QTest::newRow("io module") << int(NConfig::eDeviceType_CiA404) << true << false << "Not Available";
    }
    void devicePageOffersActionsByClass()
    {
        QFETCH(int, type);
        QFETCH(bool, edit);
        QFETCH(bool, logging);
        QFETCH(QString, label);
        // The CiA401 in front makes the tested device the second entry, so selecting row 1 shows
        // that the labels and buttons follow the selection. List texts count from 1: row 0 reads
        // "1: CiA401".
        setDevices({device(NConfig::eDeviceType_CiA401, 20), device(NConfig::eDeviceType(type), 33, true)});
        CDevicesConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.deviceList()->count(), 2);
        QCOMPARE(oPage.deviceList()->item(0)->text(), QStringLiteral("1: CiA401"));
        oPage.deviceList()->setCurrentRow(1);
        QCOMPARE(oPage.deviceList()->item(1)->text(),
                 QStringLiteral("2: %1").arg(CDeviceInfo::getDeviceName(type)));
        QCOMPARE(oPage.classLabel()->text(), CDeviceInfo::getClassNameOf(CDeviceInfo::getClassOfType(type)));
        QCOMPARE(oPage.nodeIdLabel()->text(), QStringLiteral("33"));
        QCOMPARE(oPage.editButton()->isEnabled(), edit);
        QCOMPARE(oPage.loggingButton()->isEnabled(), logging);
        QCOMPARE(oPage.loggingLabel()->text(), label);
        // Delete is expected for each class in the table, even where edit and logging are off.
        QVERIFY(oPage.deleteButton()->isEnabled());
        setDevices({});
    }

    // With no device only "Add", the outputs and demo mode are usable; a discarded dialog changes nothing.
    void emptyDevicePage()
    {
        // The list is emptied before the page is built, since the labels and buttons are checked
        // in the state the constructor leaves them in.
        setDevices({});
        CDevicesConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.classLabel()->text(), QStringLiteral("None"));
        QCOMPARE(oPage.nodeIdLabel()->text(), QStringLiteral("None"));
        QCOMPARE(oPage.loggingLabel()->text(), QStringLiteral("None"));
        QVERIFY(!oPage.editButton()->isEnabled());
        QVERIFY(!oPage.deleteButton()->isEnabled());
        QVERIFY(!oPage.loggingButton()->isEnabled());
        QVERIFY(oPage.addButton()->isEnabled());
        QVERIFY(oPage.demoButton()->isEnabled() && oPage.testButton()->isEnabled() && oPage.enableButton()->isEnabled());
        // No answer is queued for the dialog, so it opens, is noted by its class name and ends
        // without a device. The empty box list shows that discarding raises no message.
        CAnswers oAnswers;
        oPage.addButton()->click();
        QCOMPARE(oAnswers.m_oDialogs, QStringList({"NConfig::CDevicesConfiguration"}));
        QVERIFY(config()->getAttachedDevices().isEmpty());
        QVERIFY(oAnswers.m_oBoxes.isEmpty());
    }

    // A scanner added on a node with a stored file: the question decides whether the new scanner reads the
    // file; the file goes only when the add succeeded.
    void addingAScannerAsksForItsOldFile_data()
    {
        // "answer" is the reply to the old-file question and "refused" makes the manager turn the
        // add down. "read" is what the file held at the add, where an empty value means that no
        // add went through, and "kept" tells whether the file exists afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("kept");
        QTest::newRow("yes keeps") << int(QMessageBox::Yes) << false << QByteArray("<old/>") << true;
        QTest::newRow("no deletes") << int(QMessageBox::No) << false << QByteArray("<none>") << false;
        QTest::newRow("no, add refused") << int(QMessageBox::No) << true << QByteArray() << true;
    }
    void addingAScannerAsksForItsOldFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QByteArray, read);
        QFETCH(bool, kept);
        const QString oFile = QStringLiteral("/usr/local/share/quillorin/Varnotek82.xml");
        QVERIFY(m_oRoot.writeFile(oFile, "<old/>"));
        // The page and the test have to mean the same file, for node 82 "Varnotek82.xml" below the
        // root. Otherwise the checks on the file's fate would watch the wrong path.
        QCOMPARE(CDevicesConfigurationPage::scannerConfigurationFile(82), m_oRoot.path(oFile));
        CHeldDevices oManager(m_oRoot);
        if (refused)
            oManager.m_oRefused << 82;
        TInstalled oInstalled(&oManager);
        setDevices({});
        CDevicesConfigurationPage oPage(nullptr);
        CAnswers oAnswers;
        // Answers are queued before the click, because the click runs the dialog and the question
        // and returns only when both are finished.
        oAnswers.add(choose("Varnotek20", 82));
        oAnswers.addBox(QMessageBox::StandardButton(answer));
        oPage.addButton()->click();
        // Checked first, as at(0) on an empty list would abort the whole run and not just fail
        // this test.
        QVERIFY(!oAnswers.m_oBoxes.isEmpty());
        QCOMPARE(oAnswers.m_oBoxes.at(0), QStringLiteral("An old configuration file has been found for this device."));
        // An empty "read" turns into an empty list, so the refused row demands that no add was
        // accepted. The other rows demand exactly one.
        QCOMPARE(oManager.m_oFileAtAdd, read.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{read});
        QCOMPARE(QFile::exists(m_oRoot.path(oFile)), kept);
        if (kept)
            QCOMPARE(m_oRoot.readFile(oFile), QByteArray("<old/>"));
        QCOMPARE(listed(config()->getAttachedDevices()), refused ? QStringList() : QStringList{"Varnotek20:82"});
        // Two of the three rows leave the file behind. It is removed here so that it does not
        // reach later tests; if it is already gone, remove() just returns false.
        QFile::remove(m_oRoot.path(oFile));
    }

    // A scanner added on the node of an attached scanner: its file is that scanner's and is never deleted.
    void occupiedNodeKeepsTheAttachedScannersFile()
    {
        const QString oFile = QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml");
        QVERIFY(m_oRoot.writeFile(oFile, "<attached/>"));
        CHeldDevices oManager(m_oRoot);
        // The manager holds 80 from the start, matching the attached device, so an add on that
        // node is bound to be refused.
        oManager.m_oHeld << 80;
        TInstalled oInstalled(&oManager);
        setDevices({device(NConfig::eDeviceType_Varnotek20, 80)});
        CDevicesConfigurationPage oPage(nullptr);
        CAnswers oAnswers;
        oAnswers.add(choose("Varnotek20", 80));
        // A "No" to the old-file question is the answer that asks for deletion. With it queued,
        // the unchanged file content below carries weight.
        oAnswers.addBox(QMessageBox::No);
        oPage.addButton()->click();
        // Only this one question is ruled out. Other messages, such as one about the failed add,
        // may appear.
        QVERIFY(!oAnswers.m_oBoxes.contains(QStringLiteral("An old configuration file has been found for this device.")));
        QCOMPARE(m_oRoot.readFile(oFile), QByteArray("<attached/>"));
        QCOMPARE(listed(config()->getAttachedDevices()), QStringList{"Varnotek20:80"});
        QFile::remove(m_oRoot.path(oFile));
    }

    // A scanner moved to another node id finds its file there when it is added; a refused move puts the file
    // back for the previous device. A stale file already at the new node id neither blocks the move nor reaches
    // the moved scanner: it is kept as "<name>.old" (numbered beside older ones) and comes back if the move fails.
    void nodeIdChangeMovesTheFileFirst_data()
    {
        // "refused" makes the manager turn down node 81, and "stale" puts a foreign file there
        // before the move. The four rows are all combinations of the two.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("stale");
        QTest::newRow("accepted") << false << false;
        QTest::newRow("refused") << true << false;
        QTest::newRow("accepted, stale file at the new id") << false << true;
        QTest::newRow("refused, stale file at the new id") << true << true;
    }
    void nodeIdChangeMovesTheFileFirst()
    {
        QFETCH(bool, refused);
        QFETCH(bool, stale);
        const QString oFrom = QStringLiteral("/usr/local/share/quillorin/Varnotek80.xml");
        const QString oTo = QStringLiteral("/usr/local/share/quillorin/Varnotek81.xml");
        // Rows without a stale file need node 81 to be free of one, whatever ran before.
        QFile::remove(m_oRoot.path(oTo));
        QVERIFY(m_oRoot.writeFile(oFrom, "<scanner/>"));
        if (stale) {
            QVERIFY(m_oRoot.writeFile(oTo, "<stale/>"));
            // With ".old" already taken, the stale file has to move to the next name, ".old.1",
            // and must not overwrite the older copy.
            QVERIFY(m_oRoot.writeFile(oTo + QStringLiteral(".old"), "<older/>"));
        }
        CHeldDevices oManager(m_oRoot);
        // Node 80 is put into the set directly and not through an add, so m_oFileAtAdd is still
        // empty when the edit starts and records the edit alone.
        oManager.m_oHeld << 80;
        if (refused)
            oManager.m_oRefused << 81;
        TInstalled oInstalled(&oManager);
        setDevices({device(NConfig::eDeviceType_Varnotek20, 80)});
        CDevicesConfigurationPage oPage(nullptr);
        CAnswers oAnswers;
        oPage.deviceList()->setCurrentRow(0);
        oAnswers.add(choose("Varnotek20", 81));
        // The click removes 80, moves the file and tries 81. If 81 is refused, the file goes back
        // and 80 is added again. One add succeeds either way, so exactly one entry is expected:
        // "<scanner/>" read at 81 or, after the refusal, at 80.
        oPage.editButton()->click();
        // The device added (the moved one, or the previous one back) read the scanner's own file.
        QCOMPARE(oManager.m_oFileAtAdd, QList<QByteArray>{QByteArray("<scanner/>")});
        // The file is at the old node id only if the move was refused. An accepted move must not
        // leave a copy there.
        QCOMPARE(QFile::exists(m_oRoot.path(oFrom)), refused);
        // After a refused move node 81 looks as it did before: "<stale/>" if there was a stale
        // file, otherwise nothing, which shows as an empty read.
        QCOMPARE(m_oRoot.readFile(oTo), refused ? (stale ? QByteArray("<stale/>") : QByteArray())
                                                : QByteArray("<scanner/>"));
        QCOMPARE(listed(config()->getAttachedDevices()),
                 QStringList{refused ? QStringLiteral("Varnotek20:80") : QStringLiteral("Varnotek20:81")});
        if (stale) {
            // The older copy is untouched in both outcomes. ".old.1" stays only after an accepted
            // move, since a refused one brings the stale file back to its own name.
            QCOMPARE(m_oRoot.readFile(oTo + QStringLiteral(".old")), QByteArray("<older/>"));
            QCOMPARE(QFile::exists(m_oRoot.path(oTo + QStringLiteral(".old.1"))), !refused);
            if (!refused)
                QCOMPARE(m_oRoot.readFile(oTo + QStringLiteral(".old.1")), QByteArray("<stale/>"));
        }
        // All four names are cleared for the next row. A leftover ".old.1" would spoil the check
        // that a refused move leaves none.
        for (const QString& oName : {oFrom, oTo, oTo + QStringLiteral(".old"), oTo + QStringLiteral(".old.1")})
            QFile::remove(m_oRoot.path(oName));
    }

    // Edit and delete of a device the manager does not hold (its add failed at start-up) work on the settings
    // entry: a delete removes it, an edit replaces it and tries the add, and an edited entry whose add fails
    // stays for the next fix. A device the manager holds but will not let go stays as it was.
    void editAndDeleteOfADeviceByWhatTheManagerHolds_data()
    {
        // "held", "stuck" and "addRefused" set up the manager and "edit" picks the button.
        // "expected" is the device list in memory and on disk, "message" the start of the one
        // message shown, empty for none, and "heldAfter" the ids the manager ends up with.
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("stuck");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("addRefused");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("heldAfter");
        const QString oRemove = QStringLiteral("Could not remove Profile with node ID 20.");
        const QString oAdd = QStringLiteral("The CiA401 unit with node ID 22 could not be added.");
        QTest::newRow("not held, delete") << false << false << false << false << QStringList() << QString()
                                          << QList<int>();
        QTest::newRow("not held, edit") << false << false << true << false << QStringList{"CiA401:22"} << QString()
                                        << QList<int>{22};
        // Without a held device there is nothing to go back to, so the entry keeps the new id 22
        // although the manager holds nothing.
        QTest::newRow("not held, edit refused") << false << false << true << true << QStringList{"CiA401:22"} << oAdd
                                                << QList<int>();
        QTest::newRow("held, delete") << true << false << false << false << QStringList() << QString() << QList<int>();
        QTest::newRow("held, edit") << true << false << true << false << QStringList{"CiA401:22"} << QString()
                                    << QList<int>{22};
        // Here the old device was removed from the manager first, so the refused add of 22 is
        // undone: 20 is added again and the entry stays at 20. Compare "not held, edit refused".
        QTest::newRow("held, edit refused") << true << false << true << true << QStringList{"CiA401:20"} << oAdd
                                            << QList<int>{20};
        QTest::newRow("stuck, delete") << true << true << false << false << QStringList{"CiA401:20"} << oRemove
                                       << QList<int>{20};
        // The removal fails before the add is reached. The message is therefore the one about
        // removing 20, and 22 never gets into the held set.
        QTest::newRow("stuck, edit") << true << true << true << false << QStringList{"CiA401:20"} << oRemove
                                     << QList<int>{20};
    }
    void editAndDeleteOfADeviceByWhatTheManagerHolds()
    {
        QFETCH(bool, held);
        QFETCH(bool, stuck);
        QFETCH(bool, edit);
        QFETCH(bool, addRefused);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);
        QFETCH(QList<int>, heldAfter);
        CHeldDevices oManager(m_oRoot);
        if (held)
            oManager.m_oHeld << 20;
        if (stuck)
            oManager.m_oStuck << 20;
        if (addRefused)
            oManager.m_oRefused << 22;
        TInstalled oInstalled(&oManager);
        setDevices({device(NConfig::eDeviceType_CiA401, 20)});
        // Stores the start state with node 20, so the file check further down can only pass for a
        // changed list if the click itself saved it.
        QVERIFY(config()->save());
        CDevicesConfigurationPage oPage(nullptr);
        CAnswers oAnswers;
        oPage.deviceList()->setCurrentRow(0);
        // Created just before the click, so messages from the set-up are not counted.
        QSignalSpy oMessages(config(), &CSystemConfiguration::evMessage);
        if (edit) {
            oAnswers.add(choose("CiA401", 22));
            oPage.editButton()->click();
        } else {
            oPage.deleteButton()->click();
        }
        QCOMPARE(listed(config()->getAttachedDevices()), expected);
        // Reads the stored file into a structure of its own, which compares what is on disk with
        // the expected list and not the service's memory with itself. The path is given as the
        // application uses it, without m_oRoot.path().
        NConfig::TSystemConfigData oStored;
        QVERIFY(oStored.readXml(QStringLiteral("/usr/local/share/quillorin/Configuration.xml")));
        QCOMPARE(listed(oStored.m_oAttachedDevices), expected);
        QCOMPARE(oPage.deviceList()->count(), expected.size());
        // A QSet has no fixed order, so the ids are sorted before they are compared as a list.
        QList<int> oHeld = oManager.m_oHeld.values();
        std::sort(oHeld.begin(), oHeld.end());
        QCOMPARE(oHeld, heldAfter);
        // Exactly one message in the failing cases and none in the others. The text is the
        // signal's second argument and only its start is compared, so it may go on with further
        // advice.
        QCOMPARE(oMessages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(oMessages.at(0).at(1).toString().startsWith(message), qPrintable(oMessages.at(0).at(1).toString()));
    }

    // Demo mode: entering asks, leaving does not (and shows nothing while pop-ups are off); both are logged.
    void demoModeIsSwitchedAndLogged()
    {
        CDevicesConfigurationPage oPage(nullptr);
        // Pop-ups are off for the whole test. The question on entering must come up all the same,
        // which the box count of 1 shows.
        config()->setPopUps(false);
        CAnswers oAnswers;
        oAnswers.addBox(QMessageBox::No);
        oPage.demoButton()->click();
        QVERIFY(!config()->isDemoMode());
        QCOMPARE(oAnswers.m_oBoxes.size(), 1);
        QVERIFY(oAnswers.m_oBoxes.at(0).startsWith("You are entering demo mode."));
        // A declined question leaves no trace in the log.
        QVERIFY(!lastEvent().startsWith("Demo mode"));

        oAnswers.addBox(QMessageBox::Yes);
        oPage.demoButton()->click();
        QVERIFY(config()->isDemoMode());
        QCOMPARE(lastEvent(), QStringLiteral("Demo mode switched on"));
        NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
        // The entry is booked on the panel itself: device type HMI with its own node id, not an
        // attached device.
        QCOMPARE(int(poLog->at(poLog->count() - 1).m_eDeviceType), int(NConfig::eDeviceType_HMI));
        QCOMPARE(poLog->at(poLog->count() - 1).m_u16NodeId, TUint16(config()->getNodeId()));

        // No answer is queued for this click, and the box count stays at 2: one declined and one
        // accepted question, none for leaving.
        oPage.demoButton()->click();
        QVERIFY(!config()->isDemoMode());
        QCOMPARE(oAnswers.m_oBoxes.size(), 2);
        QCOMPARE(lastEvent(), QStringLiteral("Demo mode switched off"));
        config()->setPopUps(true);
    }

    // Releasing the outputs on a variant that drives them through I/O modules shows the hint; locking does not.
    void releasingTheOutputs()
    {
        // Set before the page is built, because the button text and the state label are checked
        // right after construction.
        config()->m_bGPO = false;
        CDevicesConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.enableButton()->text(), QStringLiteral("Unlock"));
        QCOMPARE(oPage.outputStateLabel()->text(), QStringLiteral("Off"));
        CAnswers oAnswers;
        oPage.enableButton()->click();
        // One click has to change three places: the setting, the output handler and, as checked
        // below, the stored configuration file.
        QVERIFY(config()->getGPO());
        QVERIFY(CDigitalOutputHandler::getInstance()->isEnabled());
        QCOMPARE(oPage.enableButton()->text(), QStringLiteral("Lock"));
        QCOMPARE(oPage.outputStateLabel()->text(), QStringLiteral("On"));
        QCOMPARE(oAnswers.m_oBoxes.size(), 1);
        QVERIFY(oAnswers.m_oBoxes.at(0).startsWith("Make sure that the functionalities"));
        QVERIFY(m_oRoot.readFile(g_oPRODUCT + "/Configuration.xml").contains("<GPO>true</GPO>"));
        oPage.enableButton()->click();
        QVERIFY(!config()->getGPO());
        // Still the one box from the release, so locking added none.
        QCOMPARE(oAnswers.m_oBoxes.size(), 1);
        QCOMPARE(oPage.enableButton()->text(), QStringLiteral("Unlock"));
    }

    // The test popup switches the GPIO files; closing it gives the outputs back to their requesters.
    void outputTestTogglesThePins_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled before") << true;
        QTest::newRow("disabled before") << false;
    }
    void outputTestTogglesThePins()
    {
        QFETCH(bool, enabled);
        // The warning output is device 0 and the error output is device 1, which pin(0) and pin(1)
        // read back.
        NCommunication::NDigitalIO::CDigitalOutputDevice oWarning(0);
        NCommunication::NDigitalIO::CDigitalOutputDevice oError(1);
        CDigitalOutputHandler* poOutputs = CDigitalOutputHandler::getInstance();
        poOutputs->setOutputs(&oWarning, &oError);
        // The handler tells requesters apart by address, not by value: iRequester and iLate are
        // both 0, and resetting iLate below leaves the request of iRequester in force.
        const int iRequester = 0;
        poOutputs->setEnabled(enabled);
        // The request is made in both rows, but it reaches the pin only while the outputs are
        // enabled. The row "disabled before" thus starts from "0" with a request pending.
        poOutputs->setWarning(&iRequester);
        QCOMPARE(pin(0), enabled ? QStringLiteral("1") : QStringLiteral("0"));
        {
            // The page lives in an inner block, so it is destroyed before the output devices are
            // taken back from the handler below.
            CDevicesConfigurationPage oPage(nullptr);
            QCOMPARE(oPage.warningLed()->isOn(), enabled);
            CAnswers oAnswers;
            QStringList oSeen;
            // Runs while the click on the test button is still waiting for the popup. It therefore
            // can drive the popup and watch the LEDs of the page behind it, and its captures by
            // reference stay valid.
            oAnswers.add([&](QDialog& a_roDialog) {
                auto& roPopup = static_cast<NConfig::CTestOutputPopup&>(a_roDialog);
                QCOMPARE(roPopup.windowTitle(), QStringLiteral("Binary Output Test"));
                QCOMPARE(roPopup.pos(), QPoint(20, 40));
                // Taken from the requesters: both off.
                oSeen << pin(0) + pin(1);
                roPopup.warningButton()->click();
                oSeen << pin(0) + pin(1) + (oPage.warningLed()->isOn() ? "W" : "-");
                roPopup.errorButton()->click();
                oSeen << pin(0) + pin(1) + (oPage.errorLed()->isOn() ? "E" : "-");
                roPopup.warningButton()->click();
                oSeen << pin(0) + pin(1) + (oPage.warningLed()->isOn() ? "W" : "-");
                // A warning raised during the test does not reach the pin.
                const int iLate = 0;
                // At this point the warning button is off, so pin 0 has to stay "0" although a new
                // request comes in.
                poOutputs->setWarning(&iLate);
                oSeen << pin(0);
                // The late request is withdrawn before the popup closes. Otherwise it, too, would
                // hold the warning on after the outputs are given back.
                poOutputs->resetWarning(&iLate);
                roPopup.closeButton()->click();
            });
            oPage.testButton()->click();
            // Each entry is the warning pin, the error pin and the LED just switched: "00" on
            // opening, "10W" with the warning on, "11E" with the error added, "01-" with the
            // warning off again. The last "0" is the warning pin alone during the late request.
            // The list is the same for both rows, so the test works on locked outputs too.
            QCOMPARE(oSeen, QStringList({"00", "10W", "11E", "01-", "0"}));
            // The popup must restore the former enable state. With it the pending request shows on
            // pin 0 again, or stays blocked if the outputs were disabled before.
            QCOMPARE(poOutputs->isEnabled(), enabled);
            QCOMPARE(pin(0), enabled ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(pin(1), QStringLiteral("0"));
            QCOMPARE(oPage.warningLed()->isOn(), enabled);
            QVERIFY(!oPage.errorLed()->isOn());
        }
        // The handler outlives this function while oWarning and oError are locals. The request is
        // withdrawn, the outputs are disabled and the devices detached before their memory goes.
        poOutputs->resetWarning(&iRequester);
        poOutputs->setEnabled(false);
        poOutputs->setOutputs(nullptr, nullptr);
    }

    // Own and remote node ids wrap within 1..127; edits enable the buttons that act on them.
    void communicationEntriesWrap()
    {
        // The page shows the node id it finds when it is built, so the setting is written first.
        config()->m_uNodeId = 1;
        NConfig::CCommunicationConfigurationPage oPage(nullptr);
        auto* poContent = oPage.content();
        QCOMPARE(oPage.headline(), QStringLiteral("Communication Setup"));
        QCOMPARE(oPage.ownNodeIdEntry()->value(), 1);
        QVERIFY(poContent->rbtnQLX250k->isChecked());
        QVERIFY(!poContent->btnSave->isEnabled() && !poContent->btnReset->isEnabled() && !poContent->btnSend->isEnabled());
        QCOMPARE(oPage.remoteNodeIdEntry()->value(), 127);
        // One below the range wraps to 127. That differs from the stored 1, so "Save" and "Reset"
        // come on, while "Send" belongs to the remote id and stays off.
        oPage.ownNodeIdEntry()->setValue(0);
        QCOMPARE(oPage.ownNodeIdEntry()->value(), 127);
        QVERIFY(poContent->btnSave->isEnabled() && poContent->btnReset->isEnabled());
        QVERIFY(!poContent->btnSend->isEnabled());
        // One above the range wraps to 1, and this edit enables "Send".
        oPage.remoteNodeIdEntry()->setValue(128);
        QCOMPARE(oPage.remoteNodeIdEntry()->value(), 1);
        QVERIFY(poContent->btnSend->isEnabled());
        // Reset takes back the own node id only. The remote id keeps the 1 it wrapped to.
        poContent->btnReset->click();
        QCOMPARE(oPage.ownNodeIdEntry()->value(), 1);
        QVERIFY(!poContent->btnSave->isEnabled());
        QCOMPARE(oPage.remoteNodeIdEntry()->value(), 1);
        // After the reset "Save" is off, so it is the changed bit rate alone that enables it
        // again.
        poContent->rbtnQLX125k->click();
        QVERIFY(poContent->btnSave->isEnabled());
        // Puts back the node id that refusedAccessChangesNothing() compares with.
        config()->m_uNodeId = 66;
    }

    // What each part deletes, and what it leaves.
    void cleanUpDeletesTheChosenParts_data()
    {
        // "parts" holds EPart values as ints, and "gone" lists the files that must be missing
        // after OK. Files not listed must survive.
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QStringList>("gone");
        // The rows refer to these files by index, so a new entry belongs at the end, or the
        // indexes below have to be adjusted.
        const QStringList oAll = {"/usr/local/share/quillorin/secure/keys",
                                  "/usr/local/share/quillorin/Configuration.xml",
                                  "/usr/local/share/quillorin/Varnotek80.xml",
                                  "/usr/local/share/quillorin/dev401_20.json",
                                  "/usr/local/share/quillorin/events.log",
                                  "/media/mmcblk1p1/ryx3-id30-2026/speed.qlx3",
                                  "/media/mmcblk1p1/BRI16-ID40-1/a.qlx3",
                                  "/media/mmcblk1p1/2026/day.csv",
                                  "/media/mmcblk1p1/logbook_0/book",
                                  "/media/mmcblk1p1/logbook_1/book",
                                  "/media/mmcblk1p1/lang/x.qm",
                                  "/media/mmcblk1p1/help/index.htm",
                                  "/media/mmcblk1p1/veldantik-slides/1.png"};
        // OK with nothing chosen must delete nothing.
        QTest::newRow("nothing") << QList<int>{} << QStringList{};
        QTest::newRow("access pins") << QList<int>{0} << QStringList{oAll.at(0)};
        QTest::newRow("config") << QList<int>{1} << QStringList{oAll.at(1), oAll.at(2), oAll.at(3)};
        QTest::newRow("logfile") << QList<int>{2} << QStringList{oAll.at(4)};
        QTest::newRow("device data") << QList<int>{3} << QStringList{oAll.at(5), oAll.at(6)};
        // Covers the year folder and both logbooks. The similar folder "20261" is not in the list
        // and has to stay.
        QTest::newRow("nox") << QList<int>{4} << QStringList{oAll.at(7), oAll.at(8), oAll.at(9)};
        QTest::newRow("misc") << QList<int>{5} << QStringList{oAll.at(10), oAll.at(11), oAll.at(12)};
    }
    void cleanUpDeletesTheChosenParts()
    {
        QFETCH(QList<int>, parts);
        QFETCH(QStringList, gone);
        // Holds the 13 files that some part deletes plus five that no part may touch:
        // ControlUnits.xml, nox_ident.json, .hidden.xml, sub/inner.xml and 20261/keep.csv. They
        // guard against patterns that are too wide, for example "*.xml" taken for hidden files or
        // subfolders as well.
        const QStringList oFiles = {"/usr/local/share/quillorin/secure/keys",
                                    "/usr/local/share/quillorin/Configuration.xml",
                                    "/usr/local/share/quillorin/Varnotek80.xml",
                                    "/usr/local/share/quillorin/dev401_20.json",
                                    "/usr/local/share/quillorin/ControlUnits.xml",
                                    "/usr/local/share/quillorin/nox_ident.json",
                                    "/usr/local/share/quillorin/.hidden.xml",
                                    "/usr/local/share/quillorin/events.log",
                                    "/usr/local/share/quillorin/sub/inner.xml",
                                    "/media/mmcblk1p1/ryx3-id30-2026/speed.qlx3",
                                    "/media/mmcblk1p1/BRI16-ID40-1/a.qlx3",
                                    "/media/mmcblk1p1/2026/day.csv",
                                    "/media/mmcblk1p1/20261/keep.csv",
                                    "/media/mmcblk1p1/logbook_0/book",
                                    "/media/mmcblk1p1/logbook_1/book",
                                    "/media/mmcblk1p1/lang/x.qm",
                                    "/media/mmcblk1p1/help/index.htm",
                                    "/media/mmcblk1p1/veldantik-slides/1.png"};
        // All files are written anew for each row, so what an earlier row deleted does not matter.
        for (const QString& roFile : oFiles)
            QVERIFY(m_oRoot.writeFile(roFile, "x"));
        // The dialog has no parent and deletes itself when it is finished, hence the heap.
        // QPointer turns null at that moment, which the test uses as its sign of completion.
        QPointer<NConfig::CCleanUpUserDataDialog> poDialog = new NConfig::CCleanUpUserDataDialog(nullptr);
        QCOMPARE(poDialog->windowTitle(), QStringLiteral("Delete User Data"));
        for (int iPart : parts)
            poDialog->partButton(NConfig::CCleanUpUserDataDialog::EPart(iPart))->click();
        poDialog->okButton()->click();
        // Waits with the event loop running, since the deletion may come only after the click has
        // returned. The files are checked after that.
        QTRY_VERIFY(poDialog.isNull());
        // The "!=" demands that exactly one of the two holds: the file exists, or it is listed as
        // gone. The file name is printed on a failure.
        for (const QString& roFile : oFiles)
            QVERIFY2(QFile::exists(m_oRoot.path(roFile)) != gone.contains(roFile), qPrintable(roFile));
    }

    // "Toggle All" checks all six, then unchecks all six; a log-off closes the dialog without deleting.
    void cleanUpToggleAllAndLogOff()
    {
        QVERIFY(m_oRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/events.log"), "x"));
        QPointer<NConfig::CCleanUpUserDataDialog> poDialog = new NConfig::CCleanUpUserDataDialog(nullptr);
        // One part is checked beforehand, so the first "Toggle All" starts from a mixed state. It
        // must check all six and not invert each button, which would leave this one off.
        poDialog->partButton(NConfig::CCleanUpUserDataDialog::ePART_CONFIG)->click();
        poDialog->toggleAllButton()->click();
        for (int i = 0; i < 6; ++i)
            QVERIFY(poDialog->partButton(NConfig::CCleanUpUserDataDialog::EPart(i))->isChecked());
        // Five of six are checked before the second press, which must then clear all of them, this
        // one not being switched on.
        poDialog->partButton(NConfig::CCleanUpUserDataDialog::ePART_CONFIG)->click();
        poDialog->toggleAllButton()->click();
        for (int i = 0; i < 6; ++i)
            QVERIFY(!poDialog->partButton(NConfig::CCleanUpUserDataDialog::EPart(i))->isChecked());
        // Chooses the parts again before the log-off, so that events.log surviving means more than
        // that nothing was selected.
        poDialog->toggleAllButton()->click();
        // Opened with show() and not exec(), which would block until the dialog closes and never
        // reach the log-off.
        poDialog->show();
        emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset();
        QTRY_VERIFY(poDialog.isNull());
        QVERIFY(QFile::exists(m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/events.log"))));
    }

    // Access control on and every PIN prompt cancelled: no protected action runs.
    void refusedAccessChangesNothing()
    {
        // Both devices have logging off, so a change made by the logging button would show in the
        // check below.
        setDevices({device(NConfig::eDeviceType_RYX3, 30), device(NConfig::eDeviceType_Varnotek20, 80)});
        config()->m_bGPO = false;
        NAccess::CAccessLevel::getInstance()->setAccessControl(true);
        {
            // No answer is queued, so each PIN prompt that opens is cancelled and only noted.
            CAnswers oAnswers;
            CDevicesConfigurationPage oPage(nullptr);
            // A scanner is selected because edit, delete and logging are all enabled for its
            // class. A click on a disabled button does nothing and would leave fewer than seven
            // prompts.
            oPage.deviceList()->setCurrentRow(1);
            for (QPushButton* poButton : {oPage.addButton(), oPage.editButton(), oPage.deleteButton(),
                                          oPage.loggingButton(), oPage.enableButton(), oPage.testButton(),
                                          oPage.demoButton()})
                poButton->click();
            // Seven PIN prompts and nothing else.
            QCOMPARE(oAnswers.m_oDialogs.size(), 7);
            QVERIFY(!oAnswers.m_oDialogs.contains("NConfig::CDevicesConfiguration"));
            QVERIFY(!oAnswers.m_oDialogs.contains("NConfig::CTestOutputPopup"));
            QCOMPARE(config()->getAttachedDevices().size(), 2);
            QVERIFY(!config()->getAttachedDevices().at(1).m_bLogging);
            QVERIFY(!config()->getGPO());
            QVERIFY(!config()->isDemoMode());
            QVERIFY(oAnswers.m_oBoxes.isEmpty());

            NConfig::CCommunicationConfigurationPage oComm(nullptr);
            // "Save" and "Send" are enabled only by an edit, so each value is changed before its
            // button is clicked.
            oComm.ownNodeIdEntry()->setValue(12);
            oComm.content()->btnSave->click();
            oComm.remoteNodeIdEntry()->setValue(12);
            oComm.content()->btnSend->click();
            // The seven prompts from the device page plus one each for "Save" and "Send".
            QCOMPARE(oAnswers.m_oDialogs.size(), 9);
            QCOMPARE(config()->getNodeId(), 66u);
            // Refused before anything: "Save" stays usable.
            QVERIFY(oComm.content()->btnSave->isEnabled());
        }
        // Back to the state that initTestCase() set up for the other tests.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        setDevices({});
    }

    // Supplies the rows with the "night" and "language" columns that gallery() fetches.
    void gallery_data() { NGallery::addLanguageRows(); }
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        // The language is set before any widget is built, so the pages create their texts in it.
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
        QDir().mkpath(oDir);
        // The row's name goes into each file name, so the rows do not overwrite each other's
        // pictures.
        const QString oSuffix = QString::fromLatin1(QTest::currentDataTag());
        // Created before night mode is switched and the first page is built, so style sheet
        // warnings from there on are collected. They are checked once at the end of the row.
        NGallery::CSheetWarnings oSheetWarnings;
        config()->setNightMode(night);
        // A mix of classes with logging on and off, so the list in the picture shows different
        // kinds of entries.
        setDevices({device(NConfig::eDeviceType_CiA401, 20), device(NConfig::eDeviceType_Varnotek20, 80, true),
                    device(NConfig::eDeviceType_NOx, 1), device(NConfig::eDeviceType_Brisol2_20, 40),
                    device(NConfig::eDeviceType_RYX100, 30, true)});
        {
            CDevicesConfigurationPage oPage(nullptr);
            oPage.deviceList()->setCurrentRow(1);
            showForPicture(&oPage, QSize(680, 480));
            QUILLORIN_SAVE_GALLERY(&oPage, oDir, "configpages_devices_" + oSuffix);
        }
        {
            CDeviceInfo oRecord = device(NConfig::eDeviceType_Varnotek20, 80);
            CDevicesConfiguration oDialog(&oRecord);
            showForPicture(&oDialog, oDialog.size());
            QUILLORIN_SAVE_GALLERY(&oDialog, oDir, "configpages_devicedialog_" + oSuffix);
            // The same dialog is pictured a second time with NOx chosen, which shows the node id
            // entry disabled.
            oDialog.listType->setCurrentRow(rowOf(oDialog.listType, "NOx"));
            QUILLORIN_SAVE_GALLERY(&oDialog, oDir, "configpages_devicedialog_nox_" + oSuffix);
        }
        {
            NConfig::CTestOutputPopup oPopup(nullptr);
            showForPicture(&oPopup, oPopup.sizeHint());
            QUILLORIN_SAVE_GALLERY(&oPopup, oDir, "configpages_outputtest_" + oSuffix);
        }
        {
            NConfig::CCommunicationConfigurationPage oPage(nullptr);
            // Fetched after setNightMode(), so that the sheet fits the row, and set before the
            // page is shown.
            oPage.setStyleSheet(config()->getStyleSheet());
            showForPicture(&oPage, QSize(680, 480));
            QUILLORIN_SAVE_GALLERY(&oPage, oDir, "configpages_communication_" + oSuffix);
        }
        {
            // On the heap because this dialog deletes itself when it is finished. As a local
            // object it would be destroyed twice.
            auto* poDialog = new NConfig::CCleanUpUserDataDialog(nullptr);
            poDialog->partButton(NConfig::CCleanUpUserDataDialog::ePART_LOGFILE)->setChecked(true);
            showForPicture(poDialog, poDialog->sizeHint());
            // Limits that must hold in each language: the part button is at least 120 pixels high,
            // and the whole dialog fits into a height of 480 even with long texts.
            QVERIFY(poDialog->partButton(NConfig::CCleanUpUserDataDialog::ePART_CONFIG)->height() >= 120);
            QVERIFY(poDialog->height() <= 480);
            QUILLORIN_SAVE_GALLERY(poDialog, oDir, "configpages_cleanup_" + oSuffix);
            // The last use of poDialog; the pointer must not be touched after this.
            poDialog->close();
        }
        setDevices({});
        config()->setNightMode(false);
        QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }
};

// Provides main() with the application object the widgets need. The .moc include has to follow, as
// the class with Q_OBJECT is defined in this source file and its generated code must be compiled
// together with it.
QTEST_MAIN(CTestConfigPagesPages)
#include "tst_configpages_pages.moc"
