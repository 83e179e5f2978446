/*
 * Checks the message boxes of CMessageBox and the busy sign CShowStatus_X. A running box blocks
 * its caller, so the box tests first install a CBoxSpy, whose hook copies the looks of a box into
 * a TSeen and then keeps it from running (true) or lets it run (false). A box that runs must be
 * ended by a time-out, a click or an access-level reset, or the test would hang. Time scale,
 * pop-ups and night mode are shared settings that cleanup() puts back.
 */
#include "access/level/accesslevel.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "testroot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// What a box looked like when it was about to run.
struct TSeen
{
    QString m_oTitle;
    QString m_oText;
    QString m_oInformative;
    QMessageBox::Icon m_eIcon = QMessageBox::NoIcon;
    // After recording, 0 means no time-out; a box without the property gives 0 too, since toInt()
    // of an invalid QVariant is 0.
    int m_iAutoCloseMs = -1;
    QString m_oDefaultButton;
    Qt::WindowFlags m_eFlags;
    QString m_oStyleSheet;
    int m_iButtonRowSpacing = -1; // of the one horizontal box layout, -1 when there is not exactly one
};

// Installs the box hook for one test: records every box, then answers it with a_oAnswer (or lets it run).
class CBoxSpy
{
public:
    explicit CBoxSpy(std::function<bool(QMessageBox&)> a_oAnswer = nullptr) : m_oAnswer(std::move(a_oAnswer))
    {
        // The hook captures this, so the spy must stay at its address while installed. The
        // destructor clears whatever hook is set, so two spies must not overlap.
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            TSeen oSeen;
            oSeen.m_oTitle = a_roBox.windowTitle();
            oSeen.m_oText = a_roBox.text();
            oSeen.m_oInformative = a_roBox.informativeText();
            oSeen.m_eIcon = a_roBox.icon();
            oSeen.m_iAutoCloseMs = a_roBox.property("autoCloseMs").toInt();
            oSeen.m_oDefaultButton = a_roBox.defaultButton() ? a_roBox.defaultButton()->text() : QString();
            oSeen.m_eFlags = a_roBox.windowFlags();
            oSeen.m_oStyleSheet = a_roBox.styleSheet();
            // The search covers all descendants. With several rows it would be unclear which one
            // holds the buttons, so the spacing stays -1 and a check on it fails.
            const QList<QHBoxLayout*> oRows = a_roBox.findChildren<QHBoxLayout*>();
            if (oRows.size() == 1)
                oSeen.m_iButtonRowSpacing = oRows.first()->spacing();
            m_oSeen << oSeen;
            // Without an answer function the box is not run, so such tests cannot block.
            return m_oAnswer ? m_oAnswer(a_roBox) : true;
        });
    }
    ~CBoxSpy() { CMessageBox::setHook(nullptr); }

    QList<TSeen> m_oSeen;

private:
    std::function<bool(QMessageBox&)> m_oAnswer;
};

// Shows one kind of box; the result of the yes/no kinds, false for the others.
bool showKind(int a_iKind)
{
    // The numbers are those of the kind column in the data tables; 6 is handled by default. The
    // time 0 gives information and notification no time-out.
    switch (a_iKind) {
    case 0:
        CMessageBox::information(QStringLiteral("text"), 0);
        return false;
    case 1:
        CMessageBox::notification(QStringLiteral("text"), 0);
        return false;
    case 2:
        CMessageBox::warning(QStringLiteral("text"));
        return false;
    case 3:
        CMessageBox::error(QStringLiteral("text"));
        return false;
    case 4:
        CMessageBox::fileerror(QStringLiteral("text"));
        return false;
    case 5:
        return CMessageBox::question(QStringLiteral("text"));
    default:
        return CMessageBox::confirmation(QStringLiteral("text"));
    }
}

} // namespace

class TstMessageBox : public QObject
{
    Q_OBJECT

private:
    // Built with the test object, so it exists before initTestCase() first touches the
    // configuration and lasts beyond the final cleanup().
    CTestRoot m_oRoot;

private slots:
    void initTestCase() { NConfig::CSystemConfiguration::instance()->setPopUps(true); }

    // Qt Test calls this after each data row as well, even when a check failed, so a changed
    // setting cannot leak into the next one.
    void cleanup()
    {
        CMessageBox::setTimeScale(1.0);
        NConfig::CSystemConfiguration::instance()->setPopUps(true);
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
    }

    // The rows bracket the limits: information has no time-out at 500 but gets 1000 for 600;
    // notification has none at 2000 but gets 4000 for 3000. Both stop at 60000. In closesAfter, 0
    // means that the box stays.
    void timeouts_data()
    {
        QTest::addColumn<bool>("notification");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("closesAfter");
        QTest::newRow("information 0 stays") << false << 0 << 0;
        QTest::newRow("information 400 stays") << false << 400 << 0;
        QTest::newRow("information 500 stays") << false << 500 << 0;
        QTest::newRow("information 600 -> 1000") << false << 600 << 1000;
        QTest::newRow("information 5000") << false << 5000 << 5000;
        QTest::newRow("information 90 s -> 60 s") << false << 90000 << 60000;
        QTest::newRow("notification 2000 stays") << true << 2000 << 0;
        QTest::newRow("notification 3000 -> 4000") << true << 3000 << 4000;
        QTest::newRow("notification 90 s -> 60 s") << true << 90000 << 60000;
    }
    void timeouts()
    {
        QFETCH(bool, notification);
        QFETCH(int, given);
        QFETCH(int, closesAfter);
        CBoxSpy oSpy;
        if (notification)
            CMessageBox::notification(QStringLiteral("n"), given);
        else
            CMessageBox::information(QStringLiteral("i"), given);
        QCOMPARE(oSpy.m_oSeen.size(), 1);
        QCOMPARE(oSpy.m_oSeen.first().m_iAutoCloseMs, closesAfter);
        QCOMPARE(oSpy.m_oSeen.first().m_oTitle,
                 notification ? QStringLiteral("Notification") : QStringLiteral("Information"));
    }

    // The boxes really close by themselves (time-outs scaled down).
    void closesByItself_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("information") << 0;
        QTest::newRow("notification") << 1;
        QTest::newRow("question") << 5;
        QTest::newRow("confirmation") << 6;
    }
    void closesByItself()
    {
        QFETCH(int, kind);
        CMessageBox::setTimeScale(0.01); // 30 s -> 300 ms, 60 s -> 600 ms
        // Must return false: the box has to run for its time-out to fire.
        CBoxSpy oSpy([](QMessageBox&) { return false; });
        QElapsedTimer oClock;
        oClock.start();
        bool bResult = false;
        switch (kind) {
        case 0:
            // showKind() would pass 0 here and the box would never close. 90000 is limited to
            // 60000, which the scale turns into 600 ms.
            CMessageBox::information(QStringLiteral("i"), 90000);
            break;
        case 1:
            CMessageBox::notification(QStringLiteral("n"), 90000);
            break;
        default:
            bResult = showKind(kind);
        }
        // The shortest scaled time is 300 ms, and 250 leaves room for timer inaccuracy. The upper
        // bound lies well below the unscaled 30 s, so it also shows that the scale was applied.
        QVERIFY(oClock.elapsed() >= 250);
        QVERIFY(oClock.elapsed() < 10000);
        QVERIFY(!bResult); // a time-out is No
        QCOMPARE(oSpy.m_oSeen.size(), 1);
    }

    void notificationNeedsPopUps()
    {
        NConfig::CSystemConfiguration::instance()->setPopUps(false);
        CBoxSpy oSpy([](QMessageBox&) { return false; }); // would block if it were shown
        QElapsedTimer oClock;
        oClock.start();
        CMessageBox::notification(QStringLiteral("n"), 0);
        // With pop-ups off the call returns without even offering a box to the hook.
        QVERIFY(oSpy.m_oSeen.isEmpty());
        QVERIFY(oClock.elapsed() < 1000);
    }

    // Title and icon vary separately: fileerror is titled Warning but has the critical icon, and
    // so has confirmation. Only the two yes/no kinds bring a time-out of their own.
    void boxLooks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("autoCloseMs");
        QTest::newRow("information") << 0 << "Information" << int(QMessageBox::Information) << 0;
        QTest::newRow("notification") << 1 << "Notification" << int(QMessageBox::Information) << 0;
        QTest::newRow("warning") << 2 << "Warning" << int(QMessageBox::Warning) << 0;
        QTest::newRow("error") << 3 << "Error" << int(QMessageBox::Critical) << 0;
        QTest::newRow("fileerror") << 4 << "Warning" << int(QMessageBox::Critical) << 0;
        QTest::newRow("question") << 5 << "Question" << int(QMessageBox::Question) << 30000;
        QTest::newRow("confirmation") << 6 << "Confirmation" << int(QMessageBox::Critical) << 30000;
    }
    void boxLooks()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, autoCloseMs);
        NConfig::CSystemConfiguration::instance()->setNightMode(true);
        CBoxSpy oSpy;
        showKind(kind);
        QCOMPARE(oSpy.m_oSeen.size(), 1);
        const TSeen& roSeen = oSpy.m_oSeen.first();
        QCOMPARE(roSeen.m_oTitle, title);
        QCOMPARE(int(roSeen.m_eIcon), icon);
        QCOMPARE(roSeen.m_oText, QStringLiteral("text"));
        QCOMPARE(roSeen.m_iAutoCloseMs, autoCloseMs);
        QCOMPARE(roSeen.m_oStyleSheet, NConfig::CSystemConfiguration::nightStyleSheet());
        QVERIFY(roSeen.m_eFlags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(roSeen.m_eFlags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(roSeen.m_eFlags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!roSeen.m_eFlags.testFlag(Qt::WindowCloseButtonHint));
        // In this table a time-out marks the yes/no boxes. Their default button is No, the same
        // answer that a time-out gives.
        if (autoCloseMs > 0) {
            QCOMPARE(roSeen.m_oDefaultButton, QStringLiteral("No"));
            QCOMPARE(roSeen.m_iButtonRowSpacing, 40); // spread for touch operation
        }
    }

    // The optional arguments are the informative text, then the title. The second call sets both,
    // the others show the defaults.
    void yesNoDefaults()
    {
        CBoxSpy oSpy;
        CMessageBox::question(QStringLiteral("q"));
        CMessageBox::question(QStringLiteral("q"), QStringLiteral("really?"), QStringLiteral("Title"));
        CMessageBox::confirmation(QStringLiteral("c"));
        QCOMPARE(oSpy.m_oSeen.size(), 3);
        QCOMPARE(oSpy.m_oSeen.at(0).m_oTitle, QStringLiteral("Question"));
        QCOMPARE(oSpy.m_oSeen.at(0).m_oInformative, QStringLiteral("Do you want to continue?"));
        QCOMPARE(oSpy.m_oSeen.at(1).m_oTitle, QStringLiteral("Title"));
        QCOMPARE(oSpy.m_oSeen.at(1).m_oInformative, QStringLiteral("really?"));
        QCOMPARE(oSpy.m_oSeen.at(2).m_oInformative, QStringLiteral("Do you really want to continue?"));
    }

    void yesNoAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("result");
        QTest::newRow("question yes") << 5 << int(QMessageBox::Yes) << true;
        QTest::newRow("question no") << 5 << int(QMessageBox::No) << false;
        QTest::newRow("confirmation yes") << 6 << int(QMessageBox::Yes) << true;
        QTest::newRow("confirmation no") << 6 << int(QMessageBox::No) << false;
    }
    void yesNoAnswers()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        QFETCH(bool, result);
        // Answered while the box runs, as a user would.
        CBoxSpy oSpy([button](QMessageBox& a_roBox) {
            // Fires inside the box's own event loop, which starts after the hook has returned
            // false. With the box as context the shot is dropped once the box is destroyed, so the
            // captured reference cannot dangle.
            QTimer::singleShot(10, &a_roBox, [&a_roBox, button] {
                a_roBox.button(QMessageBox::StandardButton(button))->click();
            });
            return false;
        });
        QCOMPARE(showKind(kind), result);
    }

    // An access-level reset (logout, login timeout, access control switched) closes every open box.
    void accessLevelResetClosesEveryBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("information") << 0;
        QTest::newRow("notification") << 1;
        QTest::newRow("warning") << 2;
        QTest::newRow("error") << 3;
        QTest::newRow("fileerror") << 4;
        QTest::newRow("question") << 5;
        QTest::newRow("confirmation") << 6;
    }
    // Kinds 0 to 4 have no time-out here and would stay open for good without the reset. Question
    // and confirmation would need 30 s, so the 10 s bound tells a reset from a time-out; for them
    // the result must be No.
    void accessLevelResetClosesEveryBox()
    {
        QFETCH(int, kind);
        CBoxSpy oSpy([](QMessageBox& a_roBox) {
            QTimer::singleShot(50, &a_roBox, [] { emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset(); });
            return false;
        });
        QElapsedTimer oClock;
        oClock.start();
        QVERIFY(!showKind(kind));
        QVERIFY(oClock.elapsed() < 10000);
        QCOMPARE(oSpy.m_oSeen.size(), 1);
    }

    void loginTimeoutClosesConfirmation()
    {
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        // Switched on first, so that the call from the timer is a real change, made while the box
        // is open.
        poLevel->setAccessControl(true);
        CBoxSpy oSpy([poLevel](QMessageBox& a_roBox) {
            QTimer::singleShot(50, &a_roBox, [poLevel] { poLevel->setAccessControl(false); });
            return false;
        });
        QVERIFY(!CMessageBox::confirmation(QStringLiteral("c")));
    }

    void fileErrorShowsErrno()
    {
        CBoxSpy oSpy;
        // Set directly before the call, because library calls in between may change errno. The
        // expected text comes from strerror(), as its wording differs between systems.
        errno = ENOENT;
        CMessageBox::fileerror(QStringLiteral("Cannot write"));
        QCOMPARE(oSpy.m_oSeen.size(), 1);
        QCOMPARE(oSpy.m_oSeen.first().m_oInformative, QString::fromLatin1(std::strerror(ENOENT)));
    }

    // The squares fit a side of min(width, height, 80), centred with integer division and drawn
    // one pixel smaller. 200 x 100: side 80, x = (200 - 80) / 2 = 60, y = 10, size 79. 60 x 300:
    // side 60, x = 0, y = 120, size 59. 81 x 81: side 80, and the offset 1 / 2 is cut to 0.
    void statusSignGeometry_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("square");
        QTest::newRow("200 x 100") << QSize(200, 100) << QRect(60, 10, 79, 79);
        QTest::newRow("60 x 300") << QSize(60, 300) << QRect(0, 120, 59, 59);
        QTest::newRow("81 x 81") << QSize(81, 81) << QRect(0, 0, 79, 79);
    }
    void statusSignGeometry()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, square);
        QCOMPARE(CShowStatus_X::signRect(size), square);
    }

    void statusSignSpins()
    {
        QWidget oParent;
        oParent.setGeometry(10, 20, 200, 100);
        // Declared after its parent and so destroyed first; in the other order the parent would
        // delete an object on the stack.
        CShowStatus_X oStatus(&oParent);
        QCOMPARE(oStatus.geometry(), oParent.geometry());
        QVERIFY(oStatus.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(oStatus.phase(), 0);
        // The phase counts down and wraps from 0 to 7. No event loop runs before the QTRY_VERIFY,
        // so the timer cannot step in between these checks.
        oStatus.sl_update();
        QCOMPARE(oStatus.phase(), 7);
        oStatus.sl_update();
        QCOMPARE(oStatus.phase(), 6);
        QTRY_VERIFY(oStatus.phase() != 6); // the timer turns it on its own
        oParent.show();
        // grab() renders at once, so the paint code runs without a paint event from the window
        // system.
        oStatus.grab(); // paints without trouble
    }

    void waitCursor()
    {
        // Override cursors form a stack. It must be empty here, or the last check could not show
        // that restoreCursor() took off what showWaitCursor() put on.
        QVERIFY(!QApplication::overrideCursor());
        CShowStatus_X::showWaitCursor();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        CShowStatus_X::restoreCursor();
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Widgets and override cursors need a full QApplication, which this macro creates before the test
// object.
QTEST_MAIN(TstMessageBox)
#include "tst_messagebox.moc"
