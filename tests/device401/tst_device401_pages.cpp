// The I/O device pages without a bus: menus and their back navigation, the input/output pages with their test
// outputs, the function selection of the preferences pages, and the gallery pictures by day and by night.
#include "eventloopprobe.h"
#include "builtintranslation.h"
#include "device401/dev401functionfile.h"
#include "device401/device401iopages.h"
#include "device401/device401menus.h"
#include "device401/device401preferencespages.h"
#include "device401/functionselection.h"

#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"
#include "communication/CANopen/io/profile404.h"
#include "config/systemconfiguration.h"
#include "core/services/dispatcher.h"
#include "fingerdrag.h"
#include "gallerycheck.h"
#include "filecases.h"
#include "filemodes.h"
#include "pinanswers.h"
#include "testroot.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "common/base/logfile.h"

#include "common/base/devicerequests.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QThread>
#include <QLCDNumber>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cerrno>
#include <cstring>

using NCommunication::NCANopen::CProfile401;
using NCore::CDispatcher;
using namespace NDevice401;

namespace {

// A module as the configuration read leaves it, without a bus (node 0: never attached).
class CTestProfile : public CProfile401
{
public:
    // The counts go straight into the inherited m_oCounts, so no transfer is needed before a page
    // is built. A kind given 0 has no channels, and the tests use that to get a module with only
    // the channels they look at.
    CTestProfile(TUint8 a_u8Di, TUint8 a_u8Do, TUint8 a_u8Ai, TUint8 a_u8Ao) : CProfile401(QStringLiteral("IO-Test"))
    {
        m_oCounts.m_u8DigitalInputs = a_u8Di;
        m_oCounts.m_u8DigitalOutputs = a_u8Do;
        m_oCounts.m_u8AnalogInputs = a_u8Ai;
        m_oCounts.m_u8AnalogOutputs = a_u8Ao;
    }
    // As the device manager does before it deletes a device: a page's write under way ends first.
    ~CTestProfile() override { NCommon::CDeviceRequests::releaseDevice(this); }
    // Each call is one transfer to a live module, which the pages ask for off the GUI thread.
    void setAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Value) override
    {
        // Recorded before the base class acts on the write, with the value as the page passed it,
        // so the entry is the unscaled one.
        m_aAnalogWrites.append(qMakePair(int(a_u8Channel), int(a_i16Value)));
        CProfile401::setAnalogOutput(a_u8Channel, a_i16Value);
    }
    // Channel and unscaled value of each write, in order. The slider position counts a hundredfold
    // here: 50 on channel 0 gives (0, 5000), and switching off channel 1 gives (1, 0).
    QVector<QPair<int, int>> m_aAnalogWrites;
};

// A live module that does not answer: every analog write runs into the transfer's time-out.
class CSilentProfile : public CTestProfile
{
public:
    CSilentProfile() : CTestProfile(0, 0, 0, 2) {}
    // The release is repeated here although the base class does it too. By the time the base
    // destructor runs, the object is no longer a CSilentProfile, so a write still inside the slow
    // override has to end before this destructor does.
    ~CSilentProfile() override { NCommon::CDeviceRequests::releaseDevice(this); }
    void setAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Value) override
    {
        // The delay comes before the recording, so an entry in m_aAnalogWrites means the slow
        // transfer is over. A page that waited for its switch-off on leaving would hold up the
        // caller for at least these 600 ms.
        QThread::msleep(600);
        CTestProfile::setAnalogOutput(a_u8Channel, a_i16Value);
    }
};

// A measuring module as its configuration read leaves it: values with decimals, each channel with its unit.
class CMeasuringProfile : public CTestProfile
{
public:
    // Three analog inputs and one analog output; the lists below have one entry per channel and
    // must keep to these counts.
    CMeasuringProfile() : CTestProfile(0, 0, 3, 1) {}
    QVector<QString> getAnalogInputTexts() const override { return {" 12.34", " 450.0", " 5.00"}; }
    QVector<QString> getAnalogInputUnits() const override { return {"mA", QString::fromUtf8("°C"), "V"}; }
    QVector<QString> getAnalogOutputTexts() const override { return {" 4.00"}; }
    QVector<QString> getAnalogOutputUnits() const override { return {"mA"}; }
};

// An hour after the last call on a manual clock (set until the caller takes it back), with the repetition series
// of earlier tests closed, so the same entry made before is not folded into the next one.
void closeRepetitions()
{
    // Static because setCurrentClock() is handed its address, which has to stay valid after the
    // return. It is set up on the first call only, a year ahead, and each later call adds another
    // hour, so time does not run backwards from one test to the next.
    static NPlatform::CManualClock s_oClock(QDateTime::currentDateTime().addYears(1));
    s_oClock.advanceMs(3600 * 1000);
    // The clock is moved and installed before the log's checks run, because they are to see the
    // hour as already passed. The callers go back with setCurrentClock(nullptr).
    NPlatform::setCurrentClock(&s_oClock);
    for (int i = 0; i < 20; ++i)
        NCommon::NLog::CLogFile::instance()->checkMarker();
}

// The texts of the unit column, channel by channel.
QStringList unitTexts(QWidget* a_poPage)
{
    QStringList aUnits;
    auto* poScroll = a_poPage->findChild<QScrollArea*>();
    // A page without a scroll area, without a widget in it or with another layout leads to a null
    // grid and an empty list. The comparison in unitColumn() then fails with a message instead of
    // a crash.
    auto* poGrid = poScroll != nullptr && poScroll->widget() != nullptr
                       ? qobject_cast<QGridLayout*>(poScroll->widget()->layout())
                       : nullptr;
    // Channels begin in row 1 and their units stand in column 2, so channel 0 is read from (1, 2).
    // A cell without a label adds nothing, which leaves the list too short and shows up in the
    // comparison.
    for (int iRow = 1; poGrid != nullptr && iRow < poGrid->rowCount(); ++iRow) {
        QLayoutItem* poItem = poGrid->itemAtPosition(iRow, 2);
        if (auto* poLabel = poItem != nullptr ? qobject_cast<QLabel*>(poItem->widget()) : nullptr)
            aUnits.append(poLabel->text());
    }
    return aUnits;
}

// The entries are kept in their order, so comparing two of these lists also compares the position
// of each function.
QStringList items(const QComboBox* a_poCombo)
{
    QStringList aItems;
    for (int i = 0; i < a_poCombo->count(); ++i)
        aItems.append(a_poCombo->itemText(i));
    return aItems;
}

// The fixed size makes the layout the same for each picture, and processing the events lets the
// layout and the first painting happen before the page is grabbed.
void showForPicture(QWidget* a_poPage)
{
    a_poPage->resize(680, 480);
    a_poPage->show();
    QApplication::processEvents();
}

// The gallery's page of that name.
QWidget* newPage(const QString& a_oPage, CProfile401* a_poProfile)
{
    // The names are those of the data rows. The pages get no parent, so the caller owns the result
    // and has to delete it; the tests hold it in a unique_ptr.
    if (a_oPage == "mainmenu")
        return new CDevice401MainMenuPage(a_poProfile, nullptr);
    if (a_oPage == "preferencesmenu")
        return new CDevice401PreferencesMenuPage(a_poProfile, nullptr);
    if (a_oPage == "digitalinputs")
        return new CDevice401DigitalInputsPage(a_poProfile, nullptr);
    if (a_oPage == "digitaloutputs")
        return new CDevice401DigitalOutputsPage(a_poProfile, nullptr);
    if (a_oPage == "analoginputs")
        return new CDevice401AnalogInputsPage(a_poProfile, nullptr);
    if (a_oPage == "analogoutputs")
        return new CDevice401AnalogOutputsPage(a_poProfile, nullptr);
    if (a_oPage == "digitalinputsprefs")
        return new CDevice401DigitalInputsPreferencesPage(a_poProfile, nullptr);
    if (a_oPage == "digitaloutputsprefs")
        return new CDevice401DigitalOutputsPreferencesPage(a_poProfile, nullptr);
    if (a_oPage == "analoginputsprefs")
        return new CDevice401AnalogInputsPreferencesPage(a_poProfile, nullptr);
    if (a_oPage == "analogoutputsprefs")
        return new CDevice401AnalogOutputsPreferencesPage(a_poProfile, nullptr);
    // An unknown name gives null. The "-measuring" names are not known here: gallery() cuts the
    // ending off before it asks.
    return nullptr;
}

} // namespace

// Each slot checks one behaviour of the pages against a profile of its own, while access level,
// language, night mode, dispatcher, log and function file are shared by the whole process. Qt Test
// calls initTestCase() first and runs a slot once for each row of its "_data" partner. Since the
// shared state outlives a slot, a test that sets a clock, a dialog hook, a language or a medium
// fault takes it back, where possible before the checks that could end it early. Input functions
// have one writer at a time, so a binding left behind by one test would be refused in the next.
class CTestDevice401Pages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void inputFunctionsAreOfferedOnOneChannel();
    void outputFunctionsAreOfferedOnEveryChannel();
    void refusedBindingIsNotShownAsMade();
    void leavingPreferencesWritesTheFile();
    void damagedFileIsNotWrittenOver_data();
    void damagedFileIsNotWrittenOver();
    void damagedFileIsLogged_data();
    void damagedFileIsLogged();
    void functionFileEntriesInThePanelsLanguage_data();
    void functionFileEntriesInThePanelsLanguage();
    void digitalTestOutput();
    void analogTestOutput();
    void sliderDragWritesTheLatestValueOnce();
    void testOutputsOffAtLogout();
    void leavingNeverWaitsForASilentModule();
    void menusNavigateBack();
    void refusedPinChangesNothing();
    void gatesAskForTheirLevel_data();
    void gatesAskForTheirLevel();
    void nullDeviceShowsNothing();
    void unitColumn_data();
    void unitColumn();
    void demoFunctionFilesLoad_data();
    void demoFunctionFilesLoad();
    void gallery_data();
    void gallery();
    void sixteenChannels_data();
    void sixteenChannels();

private:
    // Panel paths such as the function file's are turned into paths of the test's own tree by
    // path(), so the tests can delete and damage files there.
    CTestRoot m_oRoot;
};

void CTestDevice401Pages::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    // The function files are written into this folder, so it has to be there before the first
    // save.
    m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
    // The profile loads and saves its functions through the store set here; the tests read the
    // files back through the same instance.
    CProfile401::setFunctionFileStore(CDev401FunctionFile::instance());
    // With access control off, the pages accept changes without a PIN prompt. Tests of the prompts
    // switch it on for themselves.
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
}

// A function bound to one input disappears from the other channel's list at once and comes back
// when it is given up.
void CTestDevice401Pages::inputFunctionsAreOfferedOnOneChannel()
{
    CTestProfile oProfile(2, 0, 0, 0);
    CDevice401DigitalInputsPreferencesPage oPage(&oProfile, nullptr);
    const QList<QComboBox*> apCombos = oPage.findChildren<QComboBox*>();
    QCOMPARE(apCombos.size(), 2);
    const QString oEnable1 = CDispatcher::getName(NCore::NOX1_ENABLE_IN);
    QVERIFY(items(apCombos[1]).contains(oEnable1));
    // Setting the index from code emits the same change signal as a choice by the user, so this
    // runs the page's whole path down to the binding in the profile.
    apCombos[0]->setCurrentIndex(apCombos[0]->findText(oEnable1));
    QCOMPARE(oProfile.getFunction(CProfile401::eKind_DigitalIn, 0), NCore::NOX1_ENABLE_IN);
    QVERIFY(!items(apCombos[1]).contains(oEnable1));
    // Index 0 is "not used"; choosing it frees the function, which the profile reports as DIS_NIL.
    apCombos[0]->setCurrentIndex(0);
    QCOMPARE(oProfile.getFunction(CProfile401::eKind_DigitalIn, 0), NCore::DIS_NIL);
    QStringList aExpected = items(apCombos[0]);
    // Both lists have to match entry by entry, which also shows that the freed function returns to
    // its old position and not to the end.
    QCOMPARE(items(apCombos[1]), aExpected);
    QCOMPARE(apCombos[1]->itemText(0), QString("not used"));
}

// Unlike an input function, an output function stays in the lists of the other channels after it
// is bound, so several outputs can follow the same signal.
void CTestDevice401Pages::outputFunctionsAreOfferedOnEveryChannel()
{
    CTestProfile oProfile(0, 3, 0, 0);
    CDevice401DigitalOutputsPreferencesPage oPage(&oProfile, nullptr);
    const QList<QComboBox*> apCombos = oPage.findChildren<QComboBox*>();
    QCOMPARE(apCombos.size(), 3);
    const QString oWarning = CDispatcher::getName(NCore::QLX_WARNING_OUT);
    apCombos[0]->setCurrentIndex(apCombos[0]->findText(oWarning));
    // findText() gives -1 for a missing text and 0 would be "not used", so only a value above 0
    // shows that the function is offered.
    QVERIFY(apCombos[1]->findText(oWarning) > 0);
    QCOMPARE(apCombos[0]->count(), apCombos[1]->count());
    QCOMPARE(oProfile.getFunction(CProfile401::eKind_DigitalOut, 0), NCore::QLX_WARNING_OUT);
}

void CTestDevice401Pages::refusedBindingIsNotShownAsMade()
{
    CTestProfile oProfile(0, 0, 1, 0);
    CDevice401AnalogInputsPreferencesPage oPage(&oProfile, nullptr);
    QComboBox* poCombo = oPage.findChild<QComboBox*>();
    QVERIFY(poCombo != nullptr);
    // Someone else starts writing the entry while the page is open.
    QObject oOther;
    // An entry takes one writer at a time. The page filled its list before this call, so it still
    // offers the function, and the refusal comes only when the page tries to bind it.
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oOther, NCore::NOX1_LOAD_IN));
    poCombo->setCurrentIndex(poCombo->findText(CDispatcher::getName(NCore::NOX1_LOAD_IN)));
    // The profile, the box and the page's selection each hold the choice, so all three are
    // checked: a box left on the refused function would show a binding that does not exist.
    QCOMPARE(oProfile.getFunction(CProfile401::eKind_AnalogIn, 0), NCore::DIS_NIL);
    QCOMPARE(poCombo->currentIndex(), 0);
    QCOMPARE(oPage.selection()->currentFunction(0), NCore::DIS_NIL);
    // The entry is given back while oOther still exists. Later tests bind NOX1_LOAD_IN themselves
    // and would be refused if it stayed taken.
    CDispatcher::getInstance()->detach_writer(&oOther, NCore::DIS_NIL);
}

void CTestDevice401Pages::leavingPreferencesWritesTheFile()
{
    CTestProfile oProfile(0, 0, 0, 2);
    const QString oFile = m_oRoot.path(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"));
    // A file from an earlier test would make the checks for its existence below meaningless.
    QFile::remove(oFile);
    {
        CDevice401PreferencesMenuHandler oHandler(&oProfile, nullptr);
        oHandler.onAnalogOutPreferences();
        auto* poPage = qobject_cast<CDevice401AnalogOutputsPreferencesPage*>(oHandler.currentPage());
        QVERIFY(poPage != nullptr);
        QList<QComboBox*> apCombos = poPage->findChildren<QComboBox*>();
        apCombos[1]->setCurrentIndex(apCombos[1]->findText(CDispatcher::getName(NCore::NOX2_ACTUAL_OUT)));
        // The choice is already in the profile here but not yet on the medium; going back from the
        // page is what writes the file.
        QVERIFY(!QFile::exists(oFile));
        oHandler.onBackButton();
        QVERIFY(QFile::exists(oFile));
    }
    QJsonObject oObject;
    QString oProblem;
    // The load returns 0 on success.
    QCOMPARE(CDev401FunctionFile::instance()->load(CProfile401::getConfigurationPath(0), oObject, oProblem), 0);
    // The array has one entry per channel, with the position as the channel number: channel 0 was
    // left alone and is written as "nil", channel 1 carries the function's name.
    QCOMPARE(oObject.value("AnaOut-Function").toArray(), (QJsonArray{"nil", "NOX2_ACTUAL_OUT"}));
}

// Every way the function file can be found unusable is logged alike; only a file that is not there says nothing.
void CTestDevice401Pages::damagedFileIsLogged_data()
{
    QTest::addColumn<QString>("fileCase");
    // The rows are added to the column declared just before, so the order of these two calls
    // matters.
    NFileCases::addRows();
    QTest::newRow("missing") << QString();
}

void CTestDevice401Pages::damagedFileIsLogged()
{
    QFETCH(QString, fileCase);
    const QString oFile = m_oRoot.path(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"));
    // Two calls, because an earlier row may have left a directory in the file's place: remove()
    // takes files, links and FIFOs, removeRecursively() takes the directory.
    QFile::remove(oFile);
    QDir(oFile).removeRecursively();
    if (!fileCase.isEmpty()) {
        // A file that loads when it can be read: only the case makes it unusable.
        CTestProfile oWriter(2, 0, 0, 0);
        QVERIFY(oWriter.saveConfiguration());
        const QByteArray oGood = m_oRoot.readFile(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"));
        QVERIFY(NFileCases::place(oFile, fileCase, oGood));
    }
    // The row without read permission only means something where file modes bind this process, so
    // that is checked before the load. The file is written and placed before this point.
    const CFileModesBind oModes;
    QVERIFY(oModes.holds());
    closeRepetitions();
    // Counted after the repetitions are closed, so entries that closing them may add are not taken
    // for entries of the load.
    const int iLogged = NCommon::NLog::CLogFile::instance()->count();

    CTestProfile oProfile(2, 0, 0, 0);
    {
        // Opening a FIFO for reading blocks until a writer turns up, which would hang the whole
        // run. The helper ends such a wait, and release() then reports that it had to, which
        // counts as a failure.
        CFifoRelease oRelease(oFile);
        QVERIFY(!oProfile.loadConfiguration());
        QVERIFY2(!oRelease.release(), "the load waited on a FIFO");
    }
    QStringList oEntries;
    for (int i = iLogged; i < NCommon::NLog::CLogFile::instance()->count(); ++i)
        oEntries << NCommon::NLog::CLogFile::instance()->at(i).m_oText;
    // Taken back before the checks, because a failing QCOMPARE returns from the function and would
    // leave the manual clock to the tests that follow.
    NPlatform::setCurrentClock(nullptr);
    // A missing file also makes the load return false, but as the normal state of a module without
    // functions it must not fill the log.
    if (fileCase.isEmpty()) {
        QCOMPARE(oEntries, QStringList());
        return;
    }
    // The entry names the file and the system's reason, behind the text of the damaged file.
    const QMap<QString, QString> oReasons = {{"empty", "empty"},
                                             {"cut", "no JSON document ("},
                                             {"fifo", "not a regular file"},
                                             {"directory", "not a regular file"},
                                             {"dangling link", "a dangling link"},
                                             {"no read permission", "cannot be read: " + QString::fromLocal8Bit(std::strerror(EACCES))},
                                             {"oversize", "larger than 1024 KiB"}};
    // For a case without an entry, value() would give an empty text and the comparison of the
    // start would accept any reason. A newly added file case therefore has to get its reason in
    // the map.
    QVERIFY2(oReasons.contains(fileCase), qPrintable(fileCase));
    QCOMPARE(oEntries.size(), 1);
    // For the case "empty" the entry has to begin with the message, a bracket, the file's name and
    // ": empty". Only the beginning is compared, since some reasons go on, as "no JSON document ("
    // does with the details.
    const QString oStart = QStringLiteral("Function file damaged, channel functions not loaded (%1: %2")
                               .arg(QFileInfo(oFile).fileName(), oReasons.value(fileCase));
    QVERIFY2(oEntries.first().startsWith(oStart), qPrintable(oEntries.first() + " / " + oStart));
}

void CTestDevice401Pages::functionFileEntriesInThePanelsLanguage_data()
{
    // The texts stand in the order in which the test causes the entries: first the refused load,
    // then the failed write.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en") << "en"
                        << QStringList{"Function file damaged, channel functions not loaded",
                                       "Function file could not be written"};
    QTest::newRow("de") << "de"
                        << QStringList{"Funktionsdatei beschädigt, Kanalfunktionen nicht geladen",
                                       "Funktionsdatei konnte nicht geschrieben werden"};
    QTest::newRow("pl") << "pl"
                        << QStringList{"Plik funkcji uszkodzony, funkcje kanałów nie zostały wczytane",
                                       "Nie można zapisać pliku funkcji"};
}

// A function file changed outside the panel, then a full medium: both entries in the panel's language.
void CTestDevice401Pages::functionFileEntriesInThePanelsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    const QString oFolder = m_oRoot.path(QStringLiteral("/usr/local/share/quillorin"));
    const QString oFile = m_oRoot.path(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"));
    // The text is well-formed JSON, so the load cannot refuse it for its syntax; the check sum was
    // put in by hand.
    QVERIFY(m_oRoot.writeFile(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"),
                              "{\"DiIn-Function\": [\"nil\"], \"CheckSum\": 1}"));
    closeRepetitions();
    const int iLogged = NCommon::NLog::CLogFile::instance()->count();
    {
        // Both entries are made while this translation is installed. It ends with the block, so
        // the checks and later tests run without it.
        CBuiltInTranslation oTranslation(code);
        QVERIFY(oTranslation.isInstalled());
        CTestProfile oProfile(2, 0, 0, 0);
        QVERIFY(!oProfile.loadConfiguration());
        // The fault is set on the folder, so it also meets files the save creates under another
        // name beside the old one.
        NPlatform::CMediumFaults::set(oFolder, ENOSPC);
        const bool bSaved = oProfile.saveConfiguration();
        // Cleared before the result is checked; a failing check would otherwise leave the medium
        // full for the tests that follow.
        NPlatform::CMediumFaults::set(oFolder, 0);
        QVERIFY(!bSaved);
    }
    QStringList oEntries;
    for (int i = iLogged; i < NCommon::NLog::CLogFile::instance()->count(); ++i)
        oEntries << NCommon::NLog::CLogFile::instance()->at(i).m_oText;
    NPlatform::setCurrentClock(nullptr);
    // The pattern also catches files whose names only begin like the function file's, such as a
    // ".bad" copy, so nothing is left over for the next row.
    for (const QString& roPath : QDir(oFolder).entryList({QFileInfo(oFile).fileName() + QStringLiteral("*")}))
        QFile::remove(oFolder + QLatin1Char('/') + roPath);
    // The damaged file's entry goes on with the file and the reason; the texts before are the panel's language.
    QCOMPARE(oEntries.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(oEntries.at(i).startsWith(texts.at(i)), qPrintable(oEntries.at(i)));
}

void CTestDevice401Pages::damagedFileIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("fileCase");
    QTest::addColumn<bool>("change");
    // Five kinds of damage, each once without and once with a change by the user, make ten rows
    // with names such as "cut, changed".
    for (bool bChange : {false, true}) {
        for (const char* pcCase : {"cut", "empty", "directory", "dangling link", "fifo"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(pcCase, bChange ? "changed" : "only looked at")))
                << QString(pcCase) << bChange;
    }
}

// A function file that did not load leaves the page showing "not used": looking at the page and leaving it
// writes nothing, and a change the user makes keeps the old file as ".bad" before the new one takes its place.
void CTestDevice401Pages::damagedFileIsNotWrittenOver()
{
    QFETCH(QString, fileCase);
    QFETCH(bool, change);
    const QString oBase = CProfile401::getConfigurationPath(0);
    const QString oFile = m_oRoot.path(oBase + QStringLiteral(".json"));
    // Both names are cleared, since the row before may have left a file, a link, a FIFO or a
    // directory under either of them.
    for (const QString& oOld : {oFile, oFile + ".bad"}) {
        QFile::remove(oOld);
        QDir(oOld).removeRecursively();
    }
    QByteArray oGood;
    {
        CTestProfile oWriter(2, 0, 0, 0);
        oWriter.setFunction(NCore::NOX1_ENABLE_IN, 0);
        oWriter.setFunction(NCore::NOX2_ENABLE_IN, 1);
        QVERIFY(oWriter.saveConfiguration());
        // The file keeps both functions, as it is already saved; only the bindings are given up.
        // If they stayed, NOX2_ENABLE_IN would still have its writer and the page could not bind
        // it below.
        oWriter.clearFunction(CProfile401::eKind_DigitalIn, 0);
        oWriter.clearFunction(CProfile401::eKind_DigitalIn, 1);
        oGood = m_oRoot.readFile(oBase + QStringLiteral(".json"));
    }
    QVERIFY(NFileCases::place(oFile, fileCase, oGood));
    const QFileInfo oInfo(oFile);
    // What stands in the file's place is noted before anything loads or saves, to recognise it
    // afterwards in the same place or under ".bad". A FIFO sets none of the three flags, so its
    // content is not read, which would block.
    const bool bLink = oInfo.isSymLink();
    const bool bDir = oInfo.isDir();
    const bool bFile = oInfo.isFile() && !bLink;
    const QByteArray oContent = bFile ? m_oRoot.readFile(oBase + QStringLiteral(".json")) : QByteArray();

    CTestProfile oProfile(2, 0, 0, 0);
    QVERIFY(!oProfile.loadConfiguration());
    {
        CDevice401PreferencesMenuHandler oHandler(&oProfile, nullptr);
        oHandler.onDigitalInPreferences();
        auto* poPage = qobject_cast<CDevice401DigitalInputsPreferencesPage*>(oHandler.currentPage());
        QVERIFY(poPage != nullptr);
        QList<QComboBox*> apCombos = poPage->findChildren<QComboBox*>();
        // The good file had NOX1_ENABLE_IN on channel 0, so index 0 shows that nothing of the
        // damaged file reached the page.
        QCOMPARE(apCombos[0]->currentIndex(), 0);
        if (change)
            apCombos[1]->setCurrentIndex(apCombos[1]->findText(CDispatcher::getName(NCore::NOX2_ENABLE_IN)));
        // Going back is the step that would write the file. In the rows without a change it must
        // leave the damaged file alone.
        oHandler.onBackButton();
    }
    const QFileInfo oAfter(oFile);
    const QFileInfo oBad(oFile + ".bad");
    if (!change) {
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
        // otherwise a moved link would go unnoticed.
        QVERIFY(!oBad.exists() && !oBad.isSymLink());
        QCOMPARE(oAfter.isSymLink(), bLink);
        QCOMPARE(oAfter.isDir(), bDir);
        if (bFile)
            QCOMPARE(m_oRoot.readFile(oBase + QStringLiteral(".json")), oContent);
        return;
    }
    // The same holds the other way round: a dangling link kept as ".bad" does not count as
    // existing and is only found by isSymLink().
    QVERIFY(oBad.exists() || oBad.isSymLink());
    QCOMPARE(oBad.isSymLink(), bLink);
    QCOMPARE(oBad.isDir(), bDir);
    if (bFile)
        QCOMPARE(m_oRoot.readFile(oBase + QStringLiteral(".json.bad")), oContent);
    QJsonObject oObject;
    QString oProblem;
    QCOMPARE(CDev401FunctionFile::instance()->load(oBase, oObject, oProblem), 0);
    // The new file holds what the page showed plus the change. Channel 0 is "nil" although the old
    // file once had NOX1_ENABLE_IN there, so old and new content are not mixed.
    QCOMPARE(oObject.value("DiIn-Function").toArray(), (QJsonArray{"nil", "NOX2_ENABLE_IN"}));
}

void CTestDevice401Pages::digitalTestOutput()
{
    CTestProfile oProfile(0, 4, 0, 0);
    // Bound before the page is built, so the page finds channel 1 already following a signal.
    oProfile.setFunction(NCore::QLX_ERROR_OUT, 1);
    {
        CDevice401DigitalOutputsPage oPage(&oProfile, nullptr);
        // Bound channel 1 has no test button.
        QVERIFY(oPage.testGroup()->button(1) == nullptr);
        QVERIFY(oPage.testGroup()->button(2) != nullptr);
        // Without a chosen channel there is nothing to switch, so the toggle stays disabled until
        // a test button is pressed.
        QVERIFY(!oPage.toggleButton()->isEnabled());
        oPage.testGroup()->button(0)->click();
        QVERIFY(oPage.toggleButton()->isEnabled());
        oPage.toggleButton()->click();
        // Each channel is one bit of the first byte: channel 0 gives 0x01 and channel 2, further
        // down, 0x04. The write runs beside the GUI thread, so the value is waited for rather than
        // read once.
        QTRY_COMPARE(oProfile.getDigitalOutputs().at(0), char(0x01));
        // Choosing another channel first switches off the one under test and releases the toggle.
        // The new output therefore stays off until the toggle is pressed again, and two test
        // outputs are not on together.
        oPage.testGroup()->button(2)->click();
        QTRY_COMPARE(oProfile.getDigitalOutputs().at(0), char(0x00));
        QVERIFY(!oPage.toggleButton()->isChecked());
        oPage.toggleButton()->click();
        QTRY_COMPARE(oProfile.getDigitalOutputs().at(0), char(0x04));
    }
    // Leaving the page switches the test output off.
    QTRY_COMPARE(oProfile.getDigitalOutputs().at(0), char(0x00));
}

void CTestDevice401Pages::analogTestOutput()
{
    CTestProfile oProfile(0, 0, 0, 2);
    {
        CDevice401AnalogOutputsPage oPage(&oProfile, nullptr);
        oPage.testGroup()->button(1)->click();
        // Position 150 becomes 15000. The profile keeps the scaled value, so the expected one goes
        // through scaleAnalogOutput() too.
        oPage.slider()->setValue(150);
        QTRY_COMPARE(oProfile.getAnalogOutputs().value(1), CProfile401::scaleAnalogOutput(15000));
        QCOMPARE(oPage.findChildren<QLCDNumber*>().size(), 2);
    }
    // The page is gone after the block; its switch-off arrives later from the worker, so this
    // waits as well.
    QTRY_COMPARE(oProfile.getAnalogOutputs().value(1), qint16(0));
}

void CTestDevice401Pages::sliderDragWritesTheLatestValueOnce()
{
    // Fifty steps of a drag between two turns of the event loop: one transfer, with the last position.
    CTestProfile oProfile(0, 0, 0, 2);
    CDevice401AnalogOutputsPage oPage(&oProfile, nullptr);
    oPage.testGroup()->button(0)->click();
    // Drops whatever choosing the channel may have recorded, so that only the drag is counted.
    oProfile.m_aAnalogWrites.clear();
    for (int i = 1; i <= 50; ++i)
        oPage.slider()->setValue(i);
    // The event loop has not run since the first step, so no position may have been sent yet.
    QCOMPARE(oProfile.m_aAnalogWrites.size(), 0);
    QTRY_COMPARE(oProfile.m_aAnalogWrites.size(), 1);
    // The last position, 50, is sent as 5000; the 49 positions before it are dropped.
    QCOMPARE(oProfile.m_aAnalogWrites.first(), qMakePair(0, 5000));
    // Three write intervals are long enough for a second, belated transfer to show up in the
    // count.
    QTest::qWait(3 * CDevice401AnalogOutputsPage::c_iSLIDER_WRITE_MS);
    QCOMPARE(oProfile.m_aAnalogWrites.size(), 1);
    QTRY_COMPARE(oProfile.getAnalogOutputs().value(0), CProfile401::scaleAnalogOutput(5000));
}

void CTestDevice401Pages::testOutputsOffAtLogout()
{
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    // The hook is offered each dialog. It returns false for any other than the PIN pad, which
    // leaves that dialog alone, and true once it has pressed the pad's own buttons, so the login
    // takes the same path as with a finger.
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
        auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog);
        if (poPad == nullptr)
            return false;
        for (const QChar cDigit : QStringLiteral("7391"))
            poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + cDigit)->click();
        poPad->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        return true;
    });
    const bool bLoggedIn = poLevel->login(1);
    // Removed before the login is checked, so that a failed check does not leave the hook
    // answering dialogs in later tests.
    NCommon::CDialogHook::setHook(nullptr);
    QVERIFY(bLoggedIn);
    // One module for each page, so that the two switch-offs can be told apart.
    CTestProfile oDigital(0, 2, 0, 0);
    CTestProfile oAnalog(0, 0, 0, 2);
    CDevice401DigitalOutputsPage oDigitalPage(&oDigital, nullptr);
    CDevice401AnalogOutputsPage oAnalogPage(&oAnalog, nullptr);
    oDigitalPage.testGroup()->button(1)->click();
    oDigitalPage.toggleButton()->click();
    oAnalogPage.testGroup()->button(1)->click();
    oAnalogPage.slider()->setValue(100);
    // Both outputs have to be on before the time-out; otherwise the zeros checked after it would
    // prove nothing.
    QTRY_COMPARE(oAnalog.getAnalogOutputs().value(1), CProfile401::scaleAnalogOutput(10000));
    QTRY_COMPARE(oDigital.getDigitalOutputs().at(0), char(0x02));
    // The login times out (or the operator logs out): both tests end as "Test Off" would end them.
    poLevel->onLoginTimeout();
    QTRY_COMPARE(oDigital.getDigitalOutputs().at(0), char(0x00));
    QTRY_COMPARE(oAnalog.getAnalogOutputs().value(1), qint16(0));
    for (CDevice401IoPage* poPage : std::initializer_list<CDevice401IoPage*>{&oDigitalPage, &oAnalogPage}) {
        QCOMPARE(int(poPage->testChannel()), int(CDevice401IoPage::c_u8TEST_OFF));
        // "Test Off" is a button of the same group with c_u8TEST_OFF as its id, so the page has to
        // move the check mark as well as its own state.
        QVERIFY(poPage->testGroup()->button(CDevice401IoPage::c_u8TEST_OFF)->isChecked());
    }
    QVERIFY(!oDigitalPage.toggleButton()->isEnabled());
    QVERIFY(!oDigitalPage.toggleButton()->isChecked());
    QVERIFY(!oAnalogPage.slider()->isEnabled());
    // The slider returns to 0, so the next test does not start with the value of the last one.
    QCOMPARE(oAnalogPage.slider()->value(), 0);
    poLevel->setAccessControl(false);
}

void CTestDevice401Pages::leavingNeverWaitsForASilentModule()
{
    // Driving and switching off the test output wait for the module beside the GUI thread; the switch-off asked on
    // the way out still reaches it.
    CSilentProfile oProfile;
    // On the heap, so that the moment of its destruction can be chosen and timed.
    auto* poPage = new CDevice401AnalogOutputsPage(&oProfile, nullptr);
    poPage->testGroup()->button(1)->click();
    poPage->slider()->setValue(100);
    QElapsedTimer oWrite;
    oWrite.start();
    // Waits for the first slow write to end, so the page is left with the output on and just the
    // switch-off still to come.
    QTRY_COMPARE_WITH_TIMEOUT(oProfile.m_aAnalogWrites.size(), 1, 5000);
    const double dLeaveMs = NBench::waitedMs([&] { delete poPage; });
    QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
    // The second write is the switch-off asked for by the deleted page. It has to go on without
    // the page, since the module takes its 600 ms.
    QTRY_COMPARE_WITH_TIMEOUT(oProfile.m_aAnalogWrites.size(), 2, 5000);
    QCOMPARE(oProfile.m_aAnalogWrites.last(), qMakePair(1, 0));
    // The worker is idle before oProfile leaves the scope, so no transfer is still using it.
    NCommon::CDeviceRequests::waitForWorker();
}

void CTestDevice401Pages::menusNavigateBack()
{
    CTestProfile oProfile(1, 1, 1, 1);
    CDevice401PreferencesMenuHandler oHandler(&oProfile, nullptr);
    // Going back from a page under the menu stays inside the handler; only going back from the
    // menu itself asks the level above to take over. The spy tells the two apart.
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    QVERIFY(qobject_cast<CDevice401PreferencesMenuPage*>(oHandler.currentPage()) != nullptr);
    oHandler.onDigitalInPreferences();
    QVERIFY(qobject_cast<CDevice401DigitalInputsPreferencesPage*>(oHandler.currentPage()) != nullptr);
    oHandler.onBackButton();
    QVERIFY(qobject_cast<CDevice401PreferencesMenuPage*>(oHandler.currentPage()) != nullptr);
    QCOMPARE(oUp.count(), 0);
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestDevice401Pages::refusedPinChangesNothing()
{
    // Access control on, nobody logged in, and every PIN prompt cancelled.
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    int iPrompts = 0;
    NCommon::CDialogHook::setHook([&iPrompts](QDialog& a_roDialog) {
        // Counts the prompts before refusing them; returning true marks the dialog as handled. The
        // hook refers to the local counter, so it has to be removed before this function ends.
        ++iPrompts;
        a_roDialog.reject();
        return true;
    });
    CTestProfile oProfile(0, 2, 0, 0);
    {
        CDevice401DigitalOutputsPage oPage(&oProfile, nullptr);
        oPage.testGroup()->button(0)->click();
        QCOMPARE(iPrompts, 1);
        QCOMPARE(int(oPage.testChannel()), int(CDevice401IoPage::c_u8TEST_OFF));
        // The click has already checked button 0 in the group, so after the refusal the page has
        // to put the mark back on "Test Off".
        QVERIFY(oPage.testGroup()->button(CDevice401IoPage::c_u8TEST_OFF)->isChecked());
        QVERIFY(!oPage.toggleButton()->isEnabled());
    }
    {
        CDevice401DigitalOutputsPreferencesPage oPage(&oProfile, nullptr);
        QComboBox* poCombo = oPage.findChild<QComboBox*>();
        poCombo->setCurrentIndex(poCombo->findText(CDispatcher::getName(NCore::NOX1_OPERATING)));
        // The count runs on from the first block, so 2 means one prompt for this change. Setting
        // the box back to "not used" must not ask a second time.
        QCOMPARE(iPrompts, 2);
        QCOMPARE(poCombo->currentIndex(), 0);
        QCOMPARE(oProfile.getFunction(CProfile401::eKind_DigitalOut, 0), NCore::DIS_NIL);
    }
    NCommon::CDialogHook::setHook(nullptr);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
}

void CTestDevice401Pages::gatesAskForTheirLevel_data()
{
    // "before" is the level the operator has on arrival, "after" the one expected once the gate is
    // passed. A level that is already high enough leads to no prompt and stays as it is.
    QTest::addColumn<QString>("gate");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("after");
    // A test output needs Operator, a change of a channel's function Service.
    QTest::newRow("test output, read only") << "test" << int(NAccess::eREAD_ONLY) << true << int(NAccess::eOPERATOR);
    QTest::newRow("test output, operator") << "test" << int(NAccess::eOPERATOR) << false << int(NAccess::eOPERATOR);
    QTest::newRow("function, operator") << "function" << int(NAccess::eOPERATOR) << true << int(NAccess::eSERVICE);
    QTest::newRow("function, service") << "function" << int(NAccess::eSERVICE) << false << int(NAccess::eSERVICE);
}

void CTestDevice401Pages::gatesAskForTheirLevel()
{
    // Below the gate's level its PIN is asked for, and with it the change is made at that level.
    QFETCH(QString, gate);
    QFETCH(int, before);
    QFETCH(bool, asked);
    QFETCH(int, after);
    CTestProfile oProfile(0, 2, 0, 0);
    bool bMade = false;
    // The page is built and used inside the call, so it sees the level set up for the row, and the
    // number of prompts and the level reached come back together.
    const TGatePassed tPassed = passGate(before, [&] {
        if (gate == "test") {
            CDevice401DigitalOutputsPage oPage(&oProfile, nullptr);
            oPage.testGroup()->button(0)->click();
            // Read while the page still exists, since the chosen channel is the page's own state.
            // The other branch asks the profile, which outlives its page.
            bMade = oPage.testChannel() == 0;
        } else {
            CDevice401DigitalOutputsPreferencesPage oPage(&oProfile, nullptr);
            QComboBox* poCombo = oPage.findChild<QComboBox*>();
            poCombo->setCurrentIndex(poCombo->findText(CDispatcher::getName(NCore::NOX1_OPERATING)));
            bMade = oProfile.getFunction(CProfile401::eKind_DigitalOut, 0) == NCore::NOX1_OPERATING;
        }
    });
    QCOMPARE(tPassed.m_iPrompts, asked ? 1 : 0);
    QVERIFY(bMade);
    QCOMPARE(tPassed.m_iLevel, after);
}

// Without a device there is no page to show, but going back must still report upwards, or the user
// could not leave the empty menu.
void CTestDevice401Pages::nullDeviceShowsNothing()
{
    CDevice401MainMenuHandler oHandler(nullptr);
    QVERIFY(oHandler.currentPage() == nullptr);
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void CTestDevice401Pages::unitColumn_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("measuring");
    // The panel's language codes: 44 for English, 49 for German and 48 for Polish, as the row
    // names and texts show.
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("units");
    const QString oDegrees = QString::fromUtf8("°C");
    // One text for each channel, so a page with a missing or an extra row fails as well as one
    // with a wrong text.
    const auto repeated = [](int a_iCount, const QString& a_oText) {
        return QStringList(QVector<QString>(a_iCount, a_oText).toList());
    };
    QTest::newRow("401 inputs") << "analoginputs" << false << 44 << repeated(4, "raw count");
    QTest::newRow("401 outputs") << "analogoutputs" << false << 44 << repeated(2, "raw count");
    QTest::newRow("401 inputs de") << "analoginputs" << false << 49 << repeated(4, "Rohwert");
    QTest::newRow("401 inputs pl") << "analoginputs" << false << 48
                                   << repeated(4, QString::fromUtf8("wartość surowa"));
    QTest::newRow("404 inputs") << "analoginputs" << true << 44 << QStringList{"mA", oDegrees, "V"};
    QTest::newRow("404 outputs de") << "analogoutputs" << true << 49 << QStringList{"mA"};
}

// A channel's unit stands beside its value; a module that gives none shows its raw count, and says so.
void CTestDevice401Pages::unitColumn()
{
    QFETCH(QString, page);
    QFETCH(bool, measuring);
    QFETCH(int, language);
    QFETCH(QStringList, units);
    // Set before the page is built, because the page takes its texts on construction.
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    CTestProfile oModule(0, 0, 4, 2);
    CMeasuringProfile oMeasuring;
    CTestProfile* poProfile = measuring ? &oMeasuring : &oModule;
    std::unique_ptr<QWidget> poPage(newPage(page, poProfile));
    // Set back before the comparison, so a failure does not pass the language on. The page keeps
    // the texts it was built with.
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    QCOMPARE(unitTexts(poPage.get()), units);
}

void CTestDevice401Pages::demoFunctionFilesLoad_data()
{
    QTest::addColumn<int>("node");
    // In the order of the CTestProfile constructor: digital inputs, digital outputs, analog
    // inputs, analog outputs. The functions follow the same order, by channel within each kind.
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<QVector<int>>("functions");
    using namespace NCore;
    // The simulated modules' channels: the CiA 401 module with 16 digital inputs and outputs, 4 analog inputs and
    // 2 analog outputs (the second left free for a test by hand); the measuring module with 8 digital inputs, 3
    // analog inputs and one analog output.
    QTest::newRow("CiA 401") << 20 << QVector<int>{16, 16, 4, 2}
                             << QVector<int>{NOX1_ENABLE_IN, QLX_WARNING_OUT, QLX_ERROR_OUT, NOX1_OPERATING,
                                             NOX2_TEMP_FAIL, NOX1_LOAD_IN, NOX1_ACTUAL_OUT};
    QTest::newRow("CiA 404") << 21 << QVector<int>{8, 0, 3, 1} << QVector<int>{NOX1_ACTUAL_OUT};
}

// The demo run's function files keep loading, so the demo's output pages follow the panel's signals.
void CTestDevice401Pages::demoFunctionFilesLoad()
{
    QFETCH(int, node);
    QFETCH(QVector<int>, counts);
    QFETCH(QVector<int>, functions);
    // Handlers without a bus have node 0; the file is the demo node's.
    const QString oFile = NPlatform::path(CProfile401::getConfigurationPath(0) + QStringLiteral(".json"));
    // QFile::copy() does not overwrite, so a file left by an earlier test would make the copy
    // fail.
    QFile::remove(oFile);
    QVERIFY(QFile::copy(QStringLiteral(QUILLORIN_DEMO_DIR "/Dev401_%1.json").arg(node), oFile));
    CTestProfile oProfile{TUint8(counts[0]), TUint8(counts[1]), TUint8(counts[2]), TUint8(counts[3])};
    QVERIFY(oProfile.loadConfiguration());
    QVector<int> aBound;
    // The kinds count from 1 and the list from 0, hence iKind - 1: digital inputs use counts[0]
    // and analog outputs counts[3]. Channels with function 0 are passed over, so the free second
    // analog output of the CiA 401 row does not appear in the list.
    for (int iKind = CProfile401::eKind_DigitalIn; iKind <= CProfile401::eKind_AnalogOut; ++iKind)
        for (int i = 0; i < counts[iKind - 1]; ++i)
            if (const int iFunction = oProfile.getFunction(iKind, TUint8(i)))
                aBound.append(iFunction);
    QCOMPARE(aBound, functions);
    // Removed again, so that node 0 has no functions from the demo in later tests.
    QFile::remove(oFile);
}

void CTestDevice401Pages::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Twelve pages in three languages make 36 rows, and with day and night 72 pictures. The row
    // name becomes part of the picture's name, so it has to stay unique and fit for a file name.
    for (const char* pcPage : {"mainmenu", "preferencesmenu", "digitalinputs", "digitaloutputs", "analoginputs",
                               "analogoutputs", "digitalinputsprefs", "digitaloutputsprefs", "analoginputsprefs",
                               "analogoutputsprefs", "analoginputs-measuring", "analogoutputs-measuring"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestDevice401Pages::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    // Output pages with as many rows as fit beside the test box; more rows scroll.
    CTestProfile oProfile(8, 4, 4, 2);
    // The function decides the kind of channel, the second argument only its number. Each kind
    // gets one bound channel and keeps free ones, so the pictures show both.
    oProfile.setFunction(NCore::NOX1_ENABLE_IN, 2);
    oProfile.setFunction(NCore::QLX_WARNING_OUT, 0);
    oProfile.setFunction(NCore::NOX1_LOAD_IN, 1);
    oProfile.setFunction(NCore::NOX1_ACTUAL_OUT, 0);
    // The measuring module's pages: values with decimals, each with its unit.
    CMeasuringProfile oMeasuring;
    const bool bMeasuring = page.endsWith(QLatin1String("-measuring"));
    // Set up before the first page, so it collects the warnings of the day and the night page;
    // they are checked once at the end.
    NGallery::CSheetWarnings oSheetWarnings;
    for (const bool bNight : {false, true}) {
        // Switched before the page is built, so each picture shows a page made for that mode and
        // not one that was changed over.
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        // "analoginputs-measuring" is cut at the hyphen to "analoginputs", the name newPage()
        // knows, and built on the measuring module instead.
        std::unique_ptr<QWidget> poPage(bMeasuring ? newPage(page.section(QLatin1Char('-'), 0, 0), &oMeasuring)
                                                   : newPage(page, &oProfile));
        QVERIFY(poPage);
        showForPicture(poPage.get());
        // The row "mainmenu_de" gives "device401_mainmenu_de_day" and
        // "device401_mainmenu_de_night".
        const QString oName = QStringLiteral("device401_%1_%2")
                                  .arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QVERIFY(poPage->grab().save(oDir + QLatin1Char('/') + oName + QStringLiteral(".png")));
        QUILLORIN_CHECK_GALLERY(poPage.get(), oName);
    }
    // Mode and language go back before the collected warnings are checked, because that check may
    // end the function.
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

void CTestDevice401Pages::sixteenChannels_data()
{
    QTest::addColumn<QString>("page");
    for (const char* pcPage : {"digitalinputs", "digitaloutputs", "analoginputs", "analogoutputs"})
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage);
}

// The largest modules: the pictures pass the check by day and night, and the rows scroll by a finger's drag.
void CTestDevice401Pages::sixteenChannels()
{
    QFETCH(QString, page);
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    CTestProfile oProfile(16, 16, 16, 16);
    oProfile.setFunction(NCore::NOX1_ENABLE_IN, 2);
    oProfile.setFunction(NCore::QLX_WARNING_OUT, 0);
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage(newPage(page, &oProfile));
        QVERIFY(poPage);
        showForPicture(poPage.get());
        // The drag further down needs a window that is really on the screen, with its layout
        // settled.
        QVERIFY(QTest::qWaitForWindowExposed(poPage.get()));
        const QString oName = QStringLiteral("device401_%1_16_%2").arg(page, bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);

        auto* poScroll = poPage->findChild<QScrollArea*>();
        QVERIFY(poScroll);
        QScrollBar* poBar = poScroll->verticalScrollBar();
        // A maximum above 0 means that the sixteen rows do not fit; without it the drag could not
        // move anything and the last check would blame the touch handling.
        QVERIFY(poBar->maximum() > 0);
        QCOMPARE(poBar->value(), 0);
        QWidget* poViewport = poScroll->viewport();
        // Drawn from the lower rows upwards, past no control that would take the press for itself.
        NTouch::drag(poViewport, QPoint(20, poViewport->height() - 10), QPoint(20, 10));
        // The finger moves up, from 10 pixels above the lower edge to 10 below the upper one, so
        // the content follows it and the scroll value grows from 0.
        QVERIFY2(poBar->value() > 0, qPrintable(QString::number(poBar->value())));
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
}

// Provides main() with a QApplication, which the widgets need. The include after it brings in the
// moc output, necessary because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(CTestDevice401Pages)
#include "tst_device401_pages.moc"
