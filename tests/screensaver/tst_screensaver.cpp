#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"
#include "screensaver/golwidget.h"
#include "screensaver/screensaver.h"
#include "screensaver/screensavermodegameoflife.h"
#include "screensaver/screensavermodepowersave.h"
#include "screensaver/screensavermodeslideshow.h"
#include "eventloopprobe.h"
#include "peakmemory.h"
#include "filecases.h"
#include "decoderrun.h"
#include "testroot.h"
#include "platform/backgroundcall.h"
#include "platform/commandrunner.h"
#include "common/base/pictureformat.h"
#include "common/base/logfile.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>

#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using NScreenSaver::CScreenSaver;
using NScreenSaver::CScreenSaverMode;
using NScreenSaver::CScreenSaverModeGameOfLife;
using NScreenSaver::CScreenSaverModePowerSave;
using NScreenSaver::CScreenSaverModeSlideShow;
using NScreenSaver::GolWidget;

namespace {
// While set, the stored-file door's entries that the slide show g_poWatched makes on the GUI thread (g_oGuiThread)
// are counted: those of a call the test makes to it (CWatchedCall) and of an event delivered to it, to an object
// of its own (its timers), to its window, or to the plain object that background calls answer through (here
// only the show starts them). What other services do on that thread meanwhile (timers of their own) is not.
std::atomic<bool> g_bWatchGuiThread{false};
std::atomic<int> g_iGuiThreadStoredFiles{0};
pthread_t g_oGuiThread;
const CScreenSaverModeSlideShow* g_poWatched = nullptr;
thread_local int t_iInWatched = 0;

bool partOfWatched(const QObject* a_poObject, const QEvent* a_poEvent)
{
    const CScreenSaverModeSlideShow* poShow = g_poWatched;
    if (!poShow)
        return false;
    if (a_poEvent->type() == QEvent::MetaCall && a_poObject->metaObject() == &QObject::staticMetaObject
        && !a_poObject->parent())
        return true;
    const char* pcObject = reinterpret_cast<const char*>(a_poObject);
    const char* pcShow = reinterpret_cast<const char*>(poShow);
    if (pcObject >= pcShow && pcObject < pcShow + sizeof(*poShow))
        return true;
    for (const QObject* poAt = a_poObject; poAt; poAt = poAt->parent())
        if (poAt == poShow || poAt == poShow->window())
            return true;
    return false;
}

class CWatchedCall
{
public:
    CWatchedCall() { ++t_iInWatched; }
    ~CWatchedCall() { --t_iInWatched; }
    CWatchedCall(const CWatchedCall&) = delete;
    CWatchedCall& operator=(const CWatchedCall&) = delete;
};

// The test program's application: tells the events for the watched slide show from the others.
class CWatchingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* a_poReceiver, QEvent* a_poEvent) override
    {
        if (!partOfWatched(a_poReceiver, a_poEvent))
            return QApplication::notify(a_poReceiver, a_poEvent);
        const CWatchedCall oCall;
        return QApplication::notify(a_poReceiver, a_poEvent);
    }
};
} // namespace

// The test is the run-time door recorder that NPlatform::CDoorMark looks for by name: it sees on which thread and
// in whose work the stored-file door (every folder listing and file read) is entered.
extern "C" __attribute__((visibility("default"))) const char* quillorin_door_enter(const char* a_pcDoor)
{
    static thread_local const char* t_pcDoor = nullptr;
    const char* pcOuter = t_pcDoor;
    t_pcDoor = a_pcDoor;
    if (a_pcDoor && g_bWatchGuiThread.load() && t_iInWatched > 0 && ::pthread_equal(::pthread_self(), g_oGuiThread)
        && std::strcmp(a_pcDoor, "CStoredFile") == 0)
        ++g_iGuiThreadStoredFiles;
    return pcOuter;
}

namespace {
const QString g_oBRIGHTNESS = QStringLiteral("/sys/class/backlight/pwm-backlight.0/brightness");
const QString g_oBLANK = QStringLiteral("/sys/class/graphics/fb0/blank");
constexpr double g_dSCALE = 0.01;
// How long a test waits for what runs beside the GUI thread (listings, reads, the decoder program): on two busy cores
// many times what it takes alone.
constexpr int g_iWAIT_MS = 60000;

// A window that counts what reaches it.
class CTarget : public QWidget
{
public:
    CTarget() { resize(200, 100); }
    int m_iKeys = 0;
    int m_iPresses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++m_iKeys; }
    void mousePressEvent(QMouseEvent*) override { ++m_iPresses; }
};

// An animated GIF of frames of 10 ms each, a_iSide pixels square (see NBench::animatedGif: each frame costs the
// decoder the whole screen); a_iLoops < 0 plays it once, 0 loops forever.
QByteArray gif(int a_iLoops, int a_iSide = 1, int a_iFrames = 2)
{
    return NBench::animatedGif(a_iLoops, a_iSide, a_iFrames, 1);
}

QByteArray png(int a_iWidth, int a_iHeight, QColor a_oColor)
{
    return NBench::encodedImage("PNG", a_iWidth, a_iHeight, a_oColor);
}

// A 24-bit BMP of a_iSide x a_iSide pixels as a sparse file: its header and a hole as long as its pixels.
bool sparseBmp(const QString& a_oPath, int a_iSide)
{
    const quint32 uPixels = quint32(a_iSide) * quint32(a_iSide) * 3u;
    QByteArray oHeader;
    QDataStream oStream(&oHeader, QIODevice::WriteOnly);
    oStream.setByteOrder(QDataStream::LittleEndian);
    oStream.writeRawData("BM", 2);
    oStream << quint32(54 + uPixels) << quint32(0) << quint32(54) << quint32(40) << qint32(a_iSide)
            << qint32(a_iSide) << quint16(1) << quint16(24) << quint32(0) << uPixels << qint32(2835) << qint32(2835)
            << quint32(0) << quint32(0);
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly) && oFile.write(oHeader) == oHeader.size()
           && oFile.resize(54 + qint64(uPixels));
}

qint64 threadCpuMs()
{
    timespec oTime {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &oTime);
    return qint64(oTime.tv_sec) * 1000 + oTime.tv_nsec / 1000000;
}

// This process's threads.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The processes this one started that still run (or wait to be reaped).
int childProcesses()
{
    int iChildren = 0;
    const QString oSelf = QString::number(::getpid());
    for (const QString& roPid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile oStat(QStringLiteral("/proc/%1/stat").arg(roPid));
        if (!roPid.at(0).isDigit() || !oStat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray oText = oStat.readAll();
        const QList<QByteArray> oFields = oText.mid(oText.lastIndexOf(')') + 2).split(' ');
        iChildren += oFields.value(1) == oSelf.toLatin1() ? 1 : 0;
    }
    return iChildren;
}


int liveCells(const QByteArray& a_roGrid)
{
    int iLive = 0;
    for (const char cCell : a_roGrid)
        iLive += cCell & 1;
    return iLive;
}

int changedCells(const QByteArray& a_roGrid)
{
    int iChanged = 0;
    for (const char cCell : a_roGrid)
        iChanged += (cCell & 2) ? 1 : 0;
    return iChanged;
}
} // namespace

class TstScreenSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CScreenSaverMode::setTimeScale(g_dSCALE);
        g_oGuiThread = ::pthread_self();
    }

    void init()
    {
        m_poRoot.reset(new CTestRoot);
        QVERIFY(m_poRoot->writeFile(g_oBRIGHTNESS, "255\n"));
        QVERIFY(m_poRoot->writeFile(g_oBLANK, "0\n"));
        CScreenSaverModePowerSave::m_iBrightness = 255;
        CScreenSaverModePowerSave::m_bBacklightEnabled = true;
    }

    void cleanup()
    {
        CScreenSaverMode::setTimeScale(g_dSCALE);
        NCommon::CDialogHook::setHook(nullptr);
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NPlatform::CCommandRunner::clearTermination();
        m_poRoot.reset();
    }

    void delayIsClamped_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("interval");
        QTest::newRow("0") << 0 << 60000;
        QTest::newRow("-5") << -5 << 60000;
        QTest::newRow("5") << 5 << 300000;
        QTest::newRow("120") << 120 << 99 * 60000;
    }

    void delayIsClamped()
    {
        QFETCH(int, minutes);
        QFETCH(int, interval);
        CScreenSaver oSaver;
        oSaver.setDelay(minutes);
        QCOMPARE(oSaver.getIdleInterval(), interval);
        QVERIFY(!oSaver.isIdleTimerActive());
    }

    void modes()
    {
        CScreenSaver oSaver;
        QTest::ignoreMessage(QtDebugMsg, "void NScreenSaver::CScreenSaver::setMode(NScreenSaver::CScreenSaver::"
                                         "EScreenSaverMode) Unknown screen saver mode: 7");
        oSaver.setMode(7);
        QCOMPARE(oSaver.getMode(), 0);
        QCOMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_OFF));
        QVERIFY(!oSaver.getModeObject());

        oSaver.setMode(1);
        CScreenSaverMode* poFirst = oSaver.getModeObject();
        QVERIFY(qobject_cast<CScreenSaverModePowerSave*>(poFirst));
        oSaver.setMode(1);
        QCOMPARE(oSaver.getModeObject(), poFirst);
        QCOMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_ARMED));
        QVERIFY(oSaver.isIdleTimerActive());
        oSaver.setMode(3);
        QVERIFY(qobject_cast<CScreenSaverModeGameOfLife*>(oSaver.getModeObject()));
        oSaver.setMode(2);
        QVERIFY(qobject_cast<CScreenSaverModeSlideShow*>(oSaver.getModeObject()));
        oSaver.setMode(0);
        QVERIFY(!oSaver.getModeObject());
        QVERIFY(!oSaver.isIdleTimerActive());
    }

    void onlyRealInputCounts()
    {
        CTarget oTarget;
        oTarget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oTarget));
        CScreenSaver oSaver;
        oSaver.setMode(1);
        oSaver.setIdleIntervalMs(100000);

        // Synthesised by the program: not spontaneous, no effect.
        QMouseEvent oPress(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&oTarget, &oPress);
        QCOMPARE(oSaver.getHoldCount(), 0);
        QVERIFY(oSaver.isIdleTimerActive());

        // From the window system: a held finger stops the idle timer, the release starts it again.
        QTest::mousePress(oTarget.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(oSaver.getHoldCount() > 0);
        QVERIFY(!oSaver.isIdleTimerActive());
        QTest::mouseRelease(oTarget.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(oSaver.getHoldCount(), 0);
        QVERIFY(oSaver.isIdleTimerActive());
        QVERIFY(oTarget.m_iPresses >= 1);
    }

    void heldFingerDelaysTheStart()
    {
        CTarget oTarget;
        oTarget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oTarget));
        CScreenSaver oSaver;
        oSaver.setMode(1);
        oSaver.setIdleIntervalMs(300);
        QSignalSpy oActivated(&oSaver, &CScreenSaver::activated);
        QTest::mousePress(oTarget.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::qWait(700);
        QCOMPARE(oActivated.size(), 0);
        // One idle time after the release.
        QTest::mouseRelease(oTarget.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(oActivated.size(), 0);
        QVERIFY(oSaver.isIdleTimerActive());
        QCOMPARE(oSaver.getIdleInterval(), 300);
        QTRY_COMPARE(oActivated.size(), 1);
        QCOMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_ACTIVE));
    }

    void powerSaveFadesBlanksAndLogsOut()
    {
        // Logged in at Master; the start of the screen saver logs out, as the settings service connects it.
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
            for (const char* pcKey : {"btnNum7", "btnNum3", "btnNum9", "btnNum1", "btnOk"})
                a_roDialog.findChild<QPushButton*>(QLatin1String(pcKey))->click();
            return true;
        });
        QVERIFY(poLevel->login(3));

        CTarget oTarget;
        oTarget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oTarget));
        CScreenSaver oSaver;
        connect(&oSaver, &CScreenSaver::activated, poLevel, &NAccess::CAccessLevel::onLoginTimeout);
        QSignalSpy oActivated(&oSaver, &CScreenSaver::activated);
        oSaver.setMode(1);
        oSaver.setIdleIntervalMs(20);
        QTRY_COMPARE(oActivated.size(), 1);
        QCOMPARE(poLevel->getAccessLevel(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(m_poRoot->readFile(g_oBLANK), QByteArray("4"), 20000);
        QCOMPARE(m_poRoot->readFile(g_oBRIGHTNESS), QByteArray("10"));
        QCOMPARE(CScreenSaverModePowerSave::m_iBrightness, 10);

        // The wake-up key reaches no widget; its release passes and the count stays at 0. Events run between the
        // two: a short idle time could start the mode anew.
        oSaver.setIdleIntervalMs(100000);
        QTest::keyPress(oTarget.windowHandle(), Qt::Key_A);
        QCOMPARE(oTarget.m_iKeys, 0);
        QCOMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_ARMED));
        QCOMPARE(m_poRoot->readFile(g_oBRIGHTNESS), QByteArray("255"));
        QCOMPARE(m_poRoot->readFile(g_oBLANK), QByteArray("0"));
        QTest::keyRelease(oTarget.windowHandle(), Qt::Key_A);
        QCOMPARE(oSaver.getHoldCount(), 0);
        QVERIFY(oSaver.isIdleTimerActive());
        QCOMPARE(oActivated.size(), 1);
        QTest::keyClick(oTarget.windowHandle(), Qt::Key_B);
        QCOMPARE(oTarget.m_iKeys, 1);
    }

    void missingBacklightKeepsTrying()
    {
        QVERIFY(QDir(m_poRoot->path(QStringLiteral("/sys/class/backlight"))).removeRecursively());
        CScreenSaverModePowerSave oMode;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to open file:"));
        oMode.activate();
        QTest::qWait(50);
        QCOMPARE(CScreenSaverModePowerSave::m_iBrightness, 255);
        QCOMPARE(m_poRoot->readFile(g_oBLANK), QByteArray("0\n")); // never blanked
        oMode.deactivate();
        QVERIFY(!oMode.isActive());
    }

    void modeChangeRestoresTheBacklight()
    {
        CScreenSaver oSaver;
        oSaver.setMode(1);
        oSaver.setIdleIntervalMs(10);
        QTRY_COMPARE_WITH_TIMEOUT(m_poRoot->readFile(g_oBLANK), QByteArray("4"), 20000);
        oSaver.setMode(2);
        QCOMPARE(m_poRoot->readFile(g_oBRIGHTNESS), QByteArray("255"));
        QCOMPARE(m_poRoot->readFile(g_oBLANK), QByteArray("0"));
        QCOMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_ARMED));
        oSaver.setIdleIntervalMs(100000);
    }

    // ---- Game of Life ----------------------------------------------------------------------------------

    void patterns_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("live");
        QTest::newRow("GliderGun") << 0 << QByteArray("GliderGun") << 225 << 36;
        QTest::newRow("SpaceShip") << 1 << QByteArray("SpaceShip") << 140 << 25;
        QTest::newRow("SpaceShipBig") << 2 << QByteArray("SpaceShipBig") << 175 << 119;
        QTest::newRow("SpaceShipDuo") << 3 << QByteArray("SpaceShipDuo") << 115 << 44;
        QTest::newRow("Flower") << 4 << QByteArray("Flower") << 60 << 14;
        QTest::newRow("Segler") << 5 << QByteArray("Segler") << 120 << 34;
        QTest::newRow("F-Pantomino") << 6 << QByteArray("F-Pantomino") << 400 << 5;
    }

    void patterns()
    {
        QFETCH(int, entry);
        QFETCH(QByteArray, name);
        QFETCH(int, generations);
        QFETCH(int, live);
        const char* pcText = NScreenSaver::GameList[entry];
        QVERIFY(QByteArray(pcText).startsWith(name + ';'));
        TUint16 u16Generations = 0;
        const QByteArray oGrid = CScreenSaverModeGameOfLife::parsePattern(pcText, u16Generations);
        QCOMPARE(int(u16Generations), generations);
        QCOMPARE(liveCells(oGrid), live);
        QCOMPARE(changedCells(oGrid), GolWidget::m_iCELLS); // a load repaints everything
        QVERIFY(!NScreenSaver::GameList[7]);
    }

    void patternWithoutHeaderRunsDefaultGenerations()
    {
        TUint16 u16Generations = 0;
        const QByteArray oGrid = CScreenSaverModeGameOfLife::parsePattern("..O\n\nOOO", u16Generations);
        QCOMPARE(int(u16Generations), 222);
        QCOMPARE(oGrid.at(2), '\3');
        QCOMPARE(oGrid.at(100), '\3');
        QCOMPARE(liveCells(oGrid), 4);
    }

    void lifeRules()
    {
        // A block in the corner stays; nothing changes, so nothing is repainted.
        QByteArray oBlock(GolWidget::m_iCELLS, '\0');
        for (int i : {0, 1, 50, 51})
            oBlock[i] = '\1';
        QCOMPARE(CScreenSaverModeGameOfLife::nextGeneration(oBlock), oBlock);
        // A lone corner cell has three neighbours inside the grid and dies; the grid does not wrap.
        QByteArray oCorner(GolWidget::m_iCELLS, '\0');
        oCorner[GolWidget::m_iCELLS - 1] = '\1';
        oCorner[0] = '\1';
        oCorner[49] = '\1';
        const QByteArray oNextCorner = CScreenSaverModeGameOfLife::nextGeneration(oCorner);
        QCOMPARE(liveCells(oNextCorner), 0);
        QCOMPARE(changedCells(oNextCorner), 3);
        // A blinker changes four cells each generation.
        QByteArray oBlinker(GolWidget::m_iCELLS, '\0');
        for (int i : {10 * 50 + 10, 10 * 50 + 11, 10 * 50 + 12})
            oBlinker[i] = '\1';
        QByteArray oNext = CScreenSaverModeGameOfLife::nextGeneration(oBlinker);
        QCOMPARE(changedCells(oNext), 4);
        QCOMPARE(liveCells(oNext), 3);
        QCOMPARE(oNext.at(9 * 50 + 11), '\3');
        QCOMPARE(oNext.at(10 * 50 + 10), '\2');
        oNext = CScreenSaverModeGameOfLife::nextGeneration(oNext);
        QCOMPARE(changedCells(oNext), 4);

        GolWidget oWidget;
        oWidget.resize(800, 480);
        oWidget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oWidget));
        oWidget.setCells(oNext);
        QCOMPARE(oWidget.lastPaintedCells(), 4);
    }

    void seriesGoesOnAcrossActivations()
    {
        CScreenSaverModeGameOfLife::m_GamePointer = NScreenSaver::GameList;
        {
            CScreenSaverModeGameOfLife oMode;
            oMode.activate();
            QCOMPARE(oMode.patternName(), QByteArray("GliderGun"));
            QVERIFY(oMode.widget() && oMode.widget()->isVisible());
            QCOMPARE(m_poRoot->readFile(g_oBRIGHTNESS), QByteArray("80"));
            oMode.onTimerTimeout();
            QCOMPARE(int(oMode.generationsLeft()), 224);
            oMode.deactivate();
            QCOMPARE(m_poRoot->readFile(g_oBRIGHTNESS), QByteArray("255"));
            QVERIFY(!oMode.widget());
            oMode.activate();
            QCOMPARE(oMode.patternName(), QByteArray("SpaceShip"));
        }
        {
            // Another mode object goes on with the series.
            CScreenSaverModeGameOfLife oMode;
            oMode.activate();
            QCOMPARE(oMode.patternName(), QByteArray("SpaceShipBig"));
        }
        CScreenSaverModeGameOfLife::m_GamePointer = NScreenSaver::GameList + 6;
        CScreenSaverModeGameOfLife oMode;
        oMode.activate();
        QCOMPARE(oMode.patternName(), QByteArray("F-Pantomino"));
        for (int i = 0; i < 399; ++i)
            oMode.onTimerTimeout();
        QCOMPARE(oMode.patternName(), QByteArray("F-Pantomino"));
        oMode.onTimerTimeout();
        QCOMPARE(oMode.patternName(), QByteArray("GliderGun"));
        QCOMPARE(int(oMode.generationsLeft()), 225);
    }

    void lifeFrameGallery()
    {
        CScreenSaverModeGameOfLife::m_GamePointer = NScreenSaver::GameList;
        TUint16 u16Generations = 0;
        QByteArray oGrid = CScreenSaverModeGameOfLife::parsePattern(NScreenSaver::GameList[0], u16Generations);
        for (int i = 0; i < 60; ++i)
            oGrid = CScreenSaverModeGameOfLife::nextGeneration(oGrid);
        for (char& rcCell : oGrid)
            rcCell = static_cast<char>((rcCell & 1) | 2); // the whole grid, as after a pattern load
        GolWidget oWidget;
        oWidget.resize(800, 480);
        oWidget.setCells(oGrid);
        QImage oImage(800, 480, QImage::Format_ARGB32);
        oImage.fill(Qt::black);
        oWidget.render(&oImage);
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QVERIFY(oImage.save(QStringLiteral(QUILLORIN_GALLERY_DIR "/gameoflife.png")));
        QCOMPARE(oImage.pixelColor(8, 8), QColor(Qt::darkBlue));
    }

    // ---- slide show ------------------------------------------------------------------------------------

    void slidesFromTheFirstFolderWithPictures()
    {
        m_poRoot->mkdir(QStringLiteral("/media/sda1/veldantik-slides"));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/veldantik-slides/notes.txt"), "no picture"));
        for (const char* pcName : {"pic1.png", "pic10.png", "pic2.PNG"})
            QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/veldantik-slides/") + pcName,
                                        png(40, 30, Qt::red)));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/slides/later.png"),
                                    png(10, 10, Qt::blue)));
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QVERIFY(oMode.window()->isVisible());
        // Listed beside the GUI thread.
        QTRY_COMPARE_WITH_TIMEOUT(oMode.folder(), QStringLiteral("/media/mmcblk1p1/veldantik-slides"), g_iWAIT_MS);
        QCOMPARE(oMode.pictures(), (QStringList{"pic1.png", "pic2.PNG", "pic10.png"}));
        QCOMPARE(oMode.index(), 0);
        // Decoded beside the GUI thread: shown a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), g_iWAIT_MS);
        QCOMPARE(oMode.displayInterval(), CScreenSaverMode::scaled(8000));
        QTRY_COMPARE_WITH_TIMEOUT(oMode.index(), 2, g_iWAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(oMode.index(), 0, g_iWAIT_MS); // wraps
        oMode.deactivate();
        QVERIFY(!oMode.window());
        QCOMPARE(oMode.index(), 0);
        oMode.activate();
        QCOMPARE(oMode.index(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(oMode.index(), 0, g_iWAIT_MS); // a new activation starts again at the first picture
    }

    void noOrBrokenPictures()
    {
        {
            CScreenSaverModeSlideShow oMode;
            oMode.activate();
            QTRY_COMPARE_WITH_TIMEOUT(oMode.label()->text(), QStringLiteral("No pictures found."), g_iWAIT_MS);
            QVERIFY(oMode.folder().isEmpty());
        }
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/slides/broken.jpg"), "not a jpeg"));
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_COMPARE_WITH_TIMEOUT(oMode.label()->text(),
                                  QStringLiteral("Failed to load: /usr/local/share/quillorin/slides/broken.jpg"),
                                  g_iWAIT_MS);
        QCOMPARE(oMode.displayInterval(), CScreenSaverMode::scaled(8000));
    }

    // What a stick may hold in place of a picture: a picture too large to decode (by its header, or by its
    // file), a link to a device or to a FIFO. Each is skipped with one log line, without the memory a decode would
    // take and without holding the GUI thread; the show goes on with the next picture.
    void hostilePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("14000 x 14000 PNG of 0.2 MB") << "a.png" << "14000 x 14000 pixels";
        // What the decoder builds, not what the header's first frame or the pixel count says.
        QTest::newRow("GIF of 1 x 1 frames on a 16000 x 16000 screen") << "a.gif" << "16000 x 16000 pixels";
        QTest::newRow("16-bit RGBA PNG 4096 x 4096") << "a.png" << "4096 x 4096 pixels";
        QTest::newRow("progressive CMYK JPEG 4096 x 4096") << "a.jpg" << "4096 x 4096 pixels";
        QTest::newRow("16000 x 16000 sparse BMP") << "a.bmp" << "larger than";
        QTest::newRow("link to /dev/zero") << "a.bmp" << "not a regular file";
        QTest::newRow("link to a FIFO") << "a.png" << "not a regular file";
        QTest::newRow("PNG named .tif") << "a.tif" << "not a PNG, JPEG, BMP or GIF picture by its name";
        QTest::newRow("PNG named .webp") << "a.webp" << "not a PNG, JPEG, BMP or GIF picture by its name";
    }

    void hostilePictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString oDir = QStringLiteral("/media/sda1/veldantik-slides/");
        QVERIFY(m_poRoot->writeFile(oDir + "b.png", png(40, 30, Qt::red)));
        const QString oBad = m_poRoot->path(oDir + name);
        const QString oTag = QTest::currentDataTag();
        if (oTag.contains("screen"))
            QVERIFY(m_poRoot->writeFile(oDir + name, NBench::bigScreenGif(16000)));
        else if (oTag.contains("16-bit"))
            QVERIFY(m_poRoot->writeFile(oDir + name, NBench::deepPng(4096)));
        else if (oTag.contains("CMYK"))
            QVERIFY(m_poRoot->writeFile(oDir + name, NBench::progressiveCmykJpegHead(4096)));
        else if (oTag.contains("named"))
            QVERIFY(m_poRoot->writeFile(oDir + name, png(40, 30, Qt::blue)));
        else if (oTag.contains("PNG"))
            QVERIFY(m_poRoot->writeFile(oDir + name, NBench::hugePng(14000)));
        else if (oTag.contains("BMP"))
            QVERIFY(sparseBmp(oBad, 16000));
        else if (oTag.contains("FIFO"))
            QVERIFY(::mkfifo(QFile::encodeName(oBad + ".fifo").constData(), 0644) == 0
                    && QFile::link(oBad + ".fifo", oBad));
        else
            QVERIFY(NFileCases::place(oBad, "link to /dev/zero", QByteArray()));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("picture skipped: " + QRegularExpression::escape(oDir + name)
                                                + ".*" + QRegularExpression::escape(reason)));

        CFifoRelease oRelease(oBad + ".fifo", 3000);
        NBench::resetPeakMemory();
        const qint64 iPeakBefore = NBench::peakMemoryMiB();
        // The GUI thread's own processor time, which a busy machine does not stretch: decoding on it would.
        const qint64 iGuiBefore = threadCpuMs();
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_COMPARE_WITH_TIMEOUT(oMode.pictures(), QStringList{"b.png"}, g_iWAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), g_iWAIT_MS);
        const qint64 iGuiMs = threadCpuMs() - iGuiBefore;
        QVERIFY2(!oRelease.release(), "opened the FIFO");
        QVERIFY2(iGuiMs < 500, qPrintable(QString("GUI thread busy for %1 ms").arg(iGuiMs)));
        const qint64 iGrowth = NBench::peakMemoryMiB() - iPeakBefore;
        QVERIFY2(iGrowth < 100, qPrintable(QString("peak memory grew by %1 MiB").arg(iGrowth)));
    }

    // Large pictures as cameras and editors make them stay within what the decoder may take, as they are decoded
    // scaled: shown, not skipped.
    void largePicturesAreShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("4096 x 4096 JPEG") << "a.jpg" << QByteArray("jpeg") << false;
        QTest::newRow("4096 x 4096 progressive JPEG") << "a.jpg" << QByteArray("jpeg") << true;
        QTest::newRow("4096 x 4096 PNG") << "a.png" << QByteArray("png") << false;
    }

    void largePicturesAreShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, progressive);
        QByteArray oData;
        {
            QImage oImage(4096, 4096, QImage::Format_RGB32);
            oImage.fill(Qt::darkCyan);
            QBuffer oBuffer(&oData);
            oBuffer.open(QIODevice::WriteOnly);
            QImageWriter oWriter(&oBuffer, format);
            oWriter.setProgressiveScanWrite(progressive);
            QVERIFY(oWriter.write(oImage));
        }
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/veldantik-slides/") + name, oData));
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), 30000);
    }

    // A picture is decoded by the decoder its name gives, never by what it holds: an SVG saved as "g.png" fails
    // the PNG decoder (what its drawing costs is in no header), a GIF saved as ".jpg" the JPEG one.
    void decodedByTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("shown");
        const QByteArray oSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"480\">"
                              "<rect width=\"800\" height=\"480\" fill=\"red\"/></svg>");
        QTest::newRow("SVG named .png") << "g.png" << oSvg << false;
        QTest::newRow("GIF named .jpg") << "g.jpg" << gif(-1, 20, 1) << false;
        QTest::newRow("PNG named .PNG") << "g.PNG" << png(40, 30, Qt::red) << true;
        QTest::newRow("GIF named .GIF") << "g.GIF" << gif(-1, 20, 1) << true;
    }

    void decodedByTheirName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(bool, shown);
        const QString oDir = QStringLiteral("/media/sda1/veldantik-slides/");
        QVERIFY(m_poRoot->writeFile(oDir + name, data));
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), g_iWAIT_MS);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(oMode.label()->text(), "Failed to load: " + oDir + name, g_iWAIT_MS);
            QVERIFY(oMode.label()->pixmap(Qt::ReturnByValue).isNull());
        }
    }

    // An animation whose every frame decodes to 2896 x 2896 pixels: its frames are decoded and scaled beside the
    // GUI thread, which only shows them.
    void heavyAnimationLeavesTheGuiThreadFree()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/veldantik-slides/f.gif"), gif(0, 2896, 40)));
        // The show starts a movie that loops for ever again from its first frame after its interval: a long one, so
        // that a busy machine's slow frames are not cut short.
        CScreenSaverMode::setTimeScale(30.0);
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        // A frame takes the worker a good part of a second, and a busy machine many times that.
        QTRY_VERIFY_WITH_TIMEOUT(oMode.playing(), 60000);
        const double dBusyMs = NBench::longestEventLoopCpuMs(2000);
        QVERIFY2(dBusyMs < NBench::g_dMAX_WAIT_MS,
                 qPrintable(QString("GUI thread kept from its events for %1 ms of work").arg(dBusyMs)));
        // It plays, its frames no faster than the bound.
        QTRY_VERIFY_WITH_TIMEOUT(oMode.framesShown() >= 3, 180000);
    }

    // A stick with thousands of pictures: the folder is listed and sorted beside the GUI thread, and the show
    // starts with the first picture in natural order. What other services do on the GUI thread meanwhile (the
    // event log's retry of a write, due all the time here) is theirs, not the show's.
    void folderOfThousands()
    {
        const QString oDir = m_poRoot->path(QStringLiteral("/media/sda1/veldantik-slides/"));
        QVERIFY(QDir().mkpath(oDir));
        const QByteArray oPicture = png(8, 8, Qt::red);
        for (int i = 5000; i >= 1; --i) {
            QFile oFile(oDir + QStringLiteral("pic%1.png").arg(i));
            QVERIFY(oFile.open(QIODevice::WriteOnly) && oFile.write(oPicture) == oPicture.size());
        }
        NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
        poLog->setRetryInterval(1);
        poLog->Log(QStringLiteral("An entry for a log folder that this root lacks"), NConfig::eDeviceType_HMI, 0);
        QVERIFY(poLog->isWriteFailing());
        const qint64 iGuiBefore = threadCpuMs();
        CScreenSaverModeSlideShow oMode;
        g_poWatched = &oMode;
        g_iGuiThreadStoredFiles = 0;
        g_bWatchGuiThread = true;
        {
            const CWatchedCall oCall;
            oMode.activate();
        }
        const qint64 iGuiMs = threadCpuMs() - iGuiBefore;
        // Seen by the thread that lists, whatever the build's speed; and the pictures are read beside it too.
        QCOMPARE(g_iGuiThreadStoredFiles.load(), 0);
        QVERIFY(oMode.window()->isVisible());
        QVERIFY2(iGuiMs < 150, qPrintable(QString("GUI thread busy for %1 ms").arg(iGuiMs)));
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), 30000);
        g_bWatchGuiThread = false;
        g_poWatched = nullptr;
        poLog->setRetryInterval(NCommon::NLog::CLogFile::m_iRETRY_INTERVAL_MS);
        QCOMPARE(g_iGuiThreadStoredFiles.load(), 0);
        QCOMPARE(oMode.pictures().size(), 5000);
        QCOMPARE(oMode.pictures().first(), QStringLiteral("pic1.png"));
        QCOMPARE(oMode.pictures().at(9), QStringLiteral("pic10.png"));
        QCOMPARE(oMode.index(), 0);
    }

    // SIGTERM while a large picture waits for its decode: the decode gives up at once rather than holding the
    // program's end, and nothing of it is shown.
    void endStopsTheDecode()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/veldantik-slides/a.png"), NBench::interlacedPng(4096)));
        NBench::resetPeakMemory();
        const qint64 iPeakBefore = NBench::peakMemoryMiB();
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        NPlatform::CCommandRunner::terminateAll();
        QTRY_COMPARE_WITH_TIMEOUT(NPlatform::CBackgroundCall::running(), 0, 30000);
        QCOMPARE(oMode.pictures(), QStringList{"a.png"});
        QVERIFY(oMode.label()->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(oMode.label()->text().isEmpty());
        const qint64 iGrowth = NBench::peakMemoryMiB() - iPeakBefore;
        QVERIFY2(iGrowth < 32, qPrintable(QString("peak memory grew by %1 MiB").arg(iGrowth)));
    }

    // A PNG of 1 x 1 pixel whose compressed text chunks inflate to 160 MB, which its decoder would keep and copy:
    // the text never reaches the decoder, and the picture is shown at the cost of its pixel.
    void textChunksOfAPicture()
    {
        const QString oDir = QStringLiteral("/media/sda1/veldantik-slides/");
        QVERIFY(m_poRoot->writeFile(oDir + "a.png", NBench::textBombPng(20, 7900000)));
        QVERIFY(m_poRoot->writeFile(oDir + "b.png", png(40, 30, Qt::red)));
        NBench::resetPeakMemory();
        const qint64 iPeakBefore = NBench::peakMemoryMiB();
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), 30000);
        // A picture skipped would have left the list.
        QCOMPARE(oMode.pictures(), (QStringList{"a.png", "b.png"}));
        const qint64 iGrowth = NBench::peakMemoryMiB() - iPeakBefore;
        QVERIFY2(iGrowth < 32, qPrintable(QString("peak memory grew by %1 MiB").arg(iGrowth)));
    }

    // SIGTERM while a decode runs that reads nothing more (a JPEG decoder has all its bytes; an interlaced PNG is
    // inflated whole): the end comes within a second all the same.
    void endDuringADecode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("progressive JPEG of 60000 scans") << "a.jpg" << NBench::manyScanJpeg(2048, 60000);
        QTest::newRow("interlaced RGBA PNG 4096 x 4096") << "a.png" << NBench::interlacedPng(4096, 6, 4, 8);
    }

    void endDuringADecode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/veldantik-slides/") + name, data));
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_COMPARE_WITH_TIMEOUT(oMode.pictures(), QStringList{name}, g_iWAIT_MS);
        // Ended while its decoder runs, however fast the machine decodes.
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses() > 0, g_iWAIT_MS);
        QElapsedTimer oEnd;
        oEnd.start();
        NPlatform::CCommandRunner::terminateAll();
        QTRY_COMPARE_WITH_TIMEOUT(NPlatform::CBackgroundCall::running(), 0, 30000);
        QVERIFY2(oEnd.elapsed() < 1000, qPrintable(QString("the decode held the end for %1 ms").arg(oEnd.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(childProcesses(), 0, g_iWAIT_MS);
        QVERIFY(oMode.label()->pixmap(Qt::ReturnByValue).isNull());
    }

    // A progressive JPEG whose last scan comes 60000 times decodes for minutes: its decode is ended at its time
    // and the picture skipped. A show that ends during such a decode ends it at once; nothing of it stays.
    void endlessDecode()
    {
        const QString oDir = QStringLiteral("/media/sda1/veldantik-slides/");
        QVERIFY(m_poRoot->writeFile(oDir + "a.jpg", NBench::manyScanJpeg(2048, 60000)));
        QVERIFY(m_poRoot->writeFile(oDir + "b.png", png(40, 30, Qt::red)));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("picture skipped: " + QRegularExpression::escape(oDir + "a.jpg")));
        {
            CScreenSaverModeSlideShow oMode;
            oMode.activate();
            QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), 60000);
            QCOMPARE(oMode.pictures(), QStringList{"b.png"});
        }
        QTRY_COMPARE_WITH_TIMEOUT(NPlatform::CBackgroundCall::running(), 0, g_iWAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(childProcesses(), 0, g_iWAIT_MS);
        const int iThreads = threadCount();
        CScreenSaverModeSlideShow oMode;
        for (int iShow = 0; iShow < 3; ++iShow) {
            oMode.activate();
            QTRY_COMPARE_WITH_TIMEOUT(oMode.pictures().size(), 2, g_iWAIT_MS);
            QTest::qWait(500);
            QCOMPARE(oMode.index(), 0);
            QVERIFY(oMode.label()->pixmap(Qt::ReturnByValue).isNull());
            oMode.deactivate();
        }
        QTRY_VERIFY_WITH_TIMEOUT(NPlatform::CBackgroundCall::running() == 0 && childProcesses() == 0, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= iThreads, g_iWAIT_MS);
    }

    // What a decoder takes beyond the reckoning of a picture's header (a whole interlaced picture and its
    // conversion, a GIF's screen kept to restore, 16 bits a channel) is not the panel's memory: the panel gets the
    // picture scaled to the screen.
    void decodeMemoryStaysOutOfThePanel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("interlaced RGBA PNG 4096 x 4096") << "a.png";
        QTest::newRow("GIF of 2896 x 2896 frames restoring the screen") << "a.gif";
        QTest::newRow("interlaced 16-bit RGBA PNG 2896 x 2896") << "b.png";
    }

    void decodeMemoryStaysOutOfThePanel()
    {
        QFETCH(QString, name);
        const QString oPath = QStringLiteral("/media/sda1/veldantik-slides/") + name;
        if (name == "a.png")
            QVERIFY(m_poRoot->writeFile(oPath, NBench::interlacedPng(4096, 6, 4, 8)));
        else if (name == "b.png")
            QVERIFY(m_poRoot->writeFile(oPath, NBench::interlacedPng(2896, 6, 4, 16)));
        else
            QVERIFY(m_poRoot->writeFile(oPath, NBench::animatedGif(-1, 2896, 2, 1)));
        NBench::resetPeakMemory();
        const qint64 iPeakBefore = NBench::peakMemoryMiB();
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_VERIFY_WITH_TIMEOUT(!oMode.label()->pixmap(Qt::ReturnByValue).isNull(), 60000);
        const qint64 iGrowth = NBench::peakMemoryMiB() - iPeakBefore;
        QVERIFY2(iGrowth < 32, qPrintable(QString("peak memory grew by %1 MiB").arg(iGrowth)));
    }

    // Every picture these tests give the slide show, and those its reckoning refuses before they reach a decoder,
    // given to the decoder program straight, fitted to the panel's screen and to a large one: each is decoded or
    // refused within the program's bound, its whole peak resident memory below 150 MB (the program and its
    // libraries included) whatever the screen. A PNG's text is no part of its picture and costs nothing. The peaks
    // go to the log.
    void decoderStaysWithinItsBound_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("shown");
        for (const NBench::TDecoderPicture& roPicture : NBench::decoderPictures()) {
            const QByteArray oData = roPicture.m_fnMake();
            for (const QSize& roScreen : {QSize(800, 480), QSize(1920, 1080)})
                QTest::addRow("%s on %d x %d", roPicture.m_pcName, roScreen.width(), roScreen.height())
                    << QByteArray(roPicture.m_pcFormat) << oData << roScreen << roPicture.m_bShown;
        }
    }

    void decoderStaysWithinItsBound()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, data);
        QFETCH(QSize, screen);
        QFETCH(bool, shown);
        const NBench::TDecoderRun oRun = NBench::runDecoder(format, data, screen);
        QVERIFY(oRun.m_iPeakKiB > 0 && oRun.m_iAddressKiB > 0);
        const qint64 iResident = oRun.m_iPeakKiB * 1024;
        qInfo("decoder peak %.1f MB resident, %.1f MB address space; %s", double(iResident) / 1e6,
              double(oRun.m_iAddressKiB) * 1024 / 1e6,
              oRun.m_bExited ? qPrintable(QString("exit %1").arg(oRun.m_iExitCode)) : "ended by a signal");
        QVERIFY2(iResident < 150000000, qPrintable(QString("%1 bytes resident at the peak").arg(iResident)));
        if (shown) {
            QVERIFY(oRun.m_bExited);
            QCOMPARE(oRun.m_iExitCode, 0);
            QVERIFY(oRun.m_iOutput > 16);
        } else {
            QVERIFY(!oRun.m_bExited || oRun.m_iExitCode != 0);
        }
    }

    // A FIFO in place of the backlight's files: the write gives up at once instead of waiting for a reader.
    void backlightFileIsAFifo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("brightness") << g_oBRIGHTNESS;
        QTest::newRow("blank") << g_oBLANK;
    }

    void backlightFileIsAFifo()
    {
        QFETCH(QString, file);
        QVERIFY(NFileCases::place(m_poRoot->path(file), "fifo", QByteArray()));
        CFifoRelease oRelease(m_poRoot->path(file), 2000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to open file: .*" + file));
        if (file == g_oBRIGHTNESS)
            QVERIFY(!CScreenSaverModePowerSave::setBrightness(100));
        else
            QVERIFY(!CScreenSaverModePowerSave::enableBacklight(false));
        QVERIFY2(!oRelease.release(), "waited on the FIFO");
    }

    void moviesPlayUntilTheyEnd()
    {
        const QString oDir = QStringLiteral("/usr/local/share/quillorin/slides/");
        QVERIFY(m_poRoot->writeFile(oDir + "a_once.gif", gif(-1)));
        QVERIFY(m_poRoot->writeFile(oDir + "b_forever.gif", gif(0)));
        QVERIFY(m_poRoot->writeFile(oDir + "c_still.png", png(20, 20, Qt::green)));
        // Slower periods here, so the one-minute limit cannot pass for the movie's end on a loaded machine.
        CScreenSaverMode::setTimeScale(0.1);
        CScreenSaverModeSlideShow oMode;
        oMode.activate();
        QTRY_COMPARE_WITH_TIMEOUT(oMode.index(), 0, g_iWAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(oMode.playing(), g_iWAIT_MS);
        QCOMPARE(oMode.loopCount(), 0);
        QCOMPARE(oMode.displayInterval(), CScreenSaverMode::scaled(60000));
        // Ends by itself long before the one-minute limit.
        QTRY_COMPARE_WITH_TIMEOUT(oMode.index(), 1, CScreenSaverMode::scaled(60000) - 1000);
        QTRY_VERIFY_WITH_TIMEOUT(oMode.playing(), g_iWAIT_MS);
        QCOMPARE(oMode.loopCount(), -1);
        QCOMPARE(oMode.displayInterval(), CScreenSaverMode::scaled(8000));
        oMode.deactivate();
        CScreenSaverMode::setTimeScale(g_dSCALE);

        // A touch ends the mode: the movie stops and the window goes.
        CScreenSaver oSaver;
        oSaver.setMode(2);
        oSaver.setIdleIntervalMs(10);
        QTRY_COMPARE(oSaver.getState(), int(CScreenSaver::eSTATE_ACTIVE));
        // The click lets events run between its press and release: a short idle time could start the mode anew.
        oSaver.setIdleIntervalMs(100000);
        auto* poShow = qobject_cast<CScreenSaverModeSlideShow*>(oSaver.getModeObject());
        QVERIFY(poShow->window());
        QTest::mouseClick(poShow->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(!poShow->window());
        QVERIFY(!poShow->playing());
    }

private:
    std::unique_ptr<CTestRoot> m_poRoot;
};

int main(int argc, char** argv)
{
    CWatchingApplication oApp(argc, argv);
    oApp.setAttribute(Qt::AA_Use96Dpi, true);
    TstScreenSaver oTest;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTest, argc, argv);
}
#include "tst_screensaver.moc"
