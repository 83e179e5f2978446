/*
 * Sends synthetic mouse events to the viewport of a CFingerListWidget and compares the scroll
 * position, the selection and the gesture state that follow. A fresh, shown list of 100 items
 * scrolled to row 50 is set up before each test, so the expected positions are offsets from 50.
 * The helpers press, move and release go through send, which delivers at once, so the state can be
 * compared right after a call. Gestures told apart by time need real waits with the event loop
 * running between the calls.
 */
#include "widgetkitfixture.h"

#include "common/fingerlistwidget.h"
#include "common/keypad/steprepeat.h"
#include "common/messagebox.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

void send(CFingerListWidget& a_roList, QEvent::Type a_eType, const QPoint& a_oPoint)
{
    // The held buttons after a release no longer include the one let go, while a press or a move
    // has to report the left button as down.
    const Qt::MouseButtons eButtons = a_eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent oEvent(a_eType, QPointF(a_oPoint), Qt::LeftButton, eButtons, Qt::NoModifier);
    // The points are in viewport coordinates, as the viewport of a scroll area gets the mouse
    // events. The event is handled before sendEvent returns, so it may live on the stack.
    QApplication::sendEvent(a_roList.viewport(), &oEvent);
}

void press(CFingerListWidget& a_roList, const QPoint& a_oPoint)
{
    send(a_roList, QEvent::MouseButtonPress, a_oPoint);
}

void move(CFingerListWidget& a_roList, const QPoint& a_oPoint)
{
    send(a_roList, QEvent::MouseMove, a_oPoint);
}

void release(CFingerListWidget& a_roList, const QPoint& a_oPoint)
{
    send(a_roList, QEvent::MouseButtonRelease, a_oPoint);
}

int top(const CFingerListWidget& a_roList)
{
    return a_roList.verticalScrollBar()->value();
}

} // namespace

class TestWidgetKitFingerList : public QObject
{
    Q_OBJECT

private slots:
    // A failure here keeps QtTest from running the test functions at all.
    void initTestCase() { QVERIFY(m_oRoot.isValid()); }

    // Runs before every test function and every data row, so no gesture or scroll position carries
    // over.
    void init()
    {
        m_poList.reset(new CFingerListWidget(nullptr));
        // 100 items leave room to scroll both ways from row 50, and the long text gives
        // horizontalWipe a range to move in.
        for (int iItem = 0; iItem < 100; ++iItem)
            m_poList->addItem(QStringLiteral("Entry %1 with a rather long text that does not fit the width").arg(iItem));
        m_poList->resize(300, 300);
        m_poList->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_poList.data()));
        // A scroll bar clamps its value to the range, and the range is there only once the list is
        // laid out. Hence the wait for the window first, and the comparison after.
        m_poList->verticalScrollBar()->setValue(50);
        QCOMPARE(top(*m_poList), 50);
    }

    void cleanup() { m_poList.reset(); }

    void construction()
    {
        QCOMPARE(m_poList->focusPolicy(), Qt::NoFocus);
        QCOMPARE(m_poList->spacing(), 2);
        QVERIFY(!m_poList->uniformItemSizes());
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
        QVERIFY(m_poList->whatsThis().startsWith(QStringLiteral("Wipe over the list to scroll.")));
        // One item per row of travel: the rows are a finger high.
        QCOMPARE(m_poList->lineHeight(),
                 qMax(QFontMetrics(m_poList->font()).height(), CFingerListWidget::m_iROW_HEIGHT) + m_poList->spacing());
    }

    void doubleTapJumpsToTheEnd_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("secondDelayMs");
        QTest::addColumn<int>("expectedTop");
        // With the list 300 high a third is 100 pixels: 30 lies in the first, 150 in the second
        // and 270 in the last.
        QTest::newRow("upper third") << 30 << 0 << 0;
        QTest::newRow("lower third") << 270 << 0 << -1; // -1: the maximum
        QTest::newRow("middle third") << 150 << 0 << 50;
        // The tapped state does not lapse by itself in these 500 ms. The delay shows at the second
        // release, which goes back to idle without a jump.
        QTest::newRow("too late") << 30 << 500 << 50;
    }

    void doubleTapJumpsToTheEnd()
    {
        QFETCH(int, y);
        QFETCH(int, secondDelayMs);
        QFETCH(int, expectedTop);
        const QPoint oPoint(150, y);
        // Without a current row to begin with, a tap that selected something would show.
        m_poList->setCurrentRow(-1);
        press(*m_poList, oPoint);
        release(*m_poList, oPoint);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eTAPPED));
        QCOMPARE(m_poList->currentRow(), -1); // a short tap selects nothing
        QTest::qWait(secondDelayMs);
        press(*m_poList, oPoint); // ignored in the tapped state
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eTAPPED));
        // The second release lies 10 pixels off both ways and must still count as a tap, not as a
        // wipe.
        release(*m_poList, oPoint + QPoint(10, -10));
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
        QCOMPARE(top(*m_poList), expectedTop < 0 ? m_poList->verticalScrollBar()->maximum() : expectedTop);
    }

    void restingTouchSelects()
    {
        // The bar counts items, so at value 50 the topmost row is item 50, and 5 pixels from the
        // top lies in it.
        const QPoint oPoint(100, 5);
        press(*m_poList, oPoint);
        // Long enough not to be a short tap, and too short for the steps of a held edge to begin.
        QTest::qWait(200);
        release(*m_poList, oPoint);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
        QCOMPARE(m_poList->currentItem(), m_poList->itemAt(oPoint));
        QCOMPARE(m_poList->currentRow(), 50);
    }

    void restingTouchOnEmptySpaceSelectsNothing()
    {
        CFingerListWidget oShort(nullptr);
        oShort.addItem(QStringLiteral("only"));
        oShort.resize(300, 300);
        oShort.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oShort));
        oShort.setCurrentRow(-1);
        // The single item ends far above y 200, so there is no item under the finger.
        press(oShort, QPoint(100, 200));
        QTest::qWait(200);
        release(oShort, QPoint(100, 200));
        QCOMPARE(oShort.currentRow(), -1);
    }

    void holdingNearAnEdgeSteps_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("direction");
        QTest::newRow("lower third") << 270 << 1;
        QTest::newRow("upper third") << 20 << -1;
        QTest::newRow("middle third") << 150 << 0;
    }

    void holdingNearAnEdgeSteps()
    {
        QFETCH(int, y);
        QFETCH(int, direction);
        press(*m_poList, QPoint(150, y));
        // By now exactly one step has been taken. The middle third reaches the repeating state
        // too, but does not move the list.
        QTest::qWait(760);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eREPEATING));
        QCOMPARE(top(*m_poList), 50 + direction);
        QTest::qWait(500);
        // The direction turns upward steps positive: 47 at the top gives (47 - 50) * -1 = 3. In
        // the middle third the factor is 1, so a move either way would show. The first step is
        // included in the count.
        const int iSteps = (top(*m_poList) - 50) * (direction ? direction : 1);
        QVERIFY2(direction == 0 ? iSteps == 0 : (iSteps >= 2 && iSteps <= 3), qPrintable(QString::number(iSteps)));
        release(*m_poList, QPoint(150, y));
        const int iTop = top(*m_poList);
        QTest::qWait(300);
        QCOMPARE(top(*m_poList), iTop);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
    }

    void boxOpeningUnderAHeldEdgeEndsTheSteps()
    {
        // The box takes the release of the finger still on the list: its steps end before it opens.
        CMessageBox::setHook([](QMessageBox& a_roBox) {
            a_roBox.accept();
            return true;
        });
        press(*m_poList, QPoint(150, 270));
        QTRY_COMPARE(m_poList->state(), int(CFingerListWidget::eREPEATING));
        CMessageBox::warning(QStringLiteral("meanwhile"));
        // The hook is not bound to one box and would answer those of later tests as well.
        CMessageBox::setHook(nullptr);
        // Read after the box has closed, since steps taken before it opened are allowed. No
        // release is sent, so the idle state below has to come from the box.
        const int iTop = top(*m_poList);
        QTest::qWait(3 * CFingerListWidget::m_iREPEAT_MS);
        QCOMPARE(top(*m_poList), iTop);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
        QCOMPARE(CStepRepeat::activeCount(), 0);
    }

    void wipingFollowsTheFinger()
    {
        const int iLine = m_poList->lineHeight();
        const QPoint oStart(150, 250);
        press(*m_poList, oStart);
        // Moves shorter than a line add up.
        move(*m_poList, oStart - QPoint(0, iLine / 2));
        QCOMPARE(top(*m_poList), 50);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::ePRESSED));
        move(*m_poList, oStart - QPoint(0, iLine));
        QCOMPARE(top(*m_poList), 51);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eWIPING));
        // 2.5 lines at once: two items, the half line is dropped.
        const QPoint oFar = oStart - QPoint(0, iLine + (5 * iLine) / 2);
        move(*m_poList, oFar);
        QCOMPARE(top(*m_poList), 53);
        // The dropped half line must not count here: kept, it would make a full line with this
        // move and bring 54.
        move(*m_poList, oFar - QPoint(0, iLine / 2 + 1));
        QCOMPARE(top(*m_poList), 53);
        // The finger goes back down by one line: the list follows upwards. The release applies the rest once.
        move(*m_poList, oFar + QPoint(0, iLine));
        // One line back gives 53 - 1 = 52, and the release one line further gives 51.
        QCOMPARE(top(*m_poList), 52);
        release(*m_poList, oFar + QPoint(0, 2 * iLine));
        QCOMPARE(top(*m_poList), 51);
        QCOMPARE(m_poList->state(), int(CFingerListWidget::eIDLE));
    }

    void horizontalWipe()
    {
        const int iChar = m_poList->characterWidth();
        QScrollBar* poBar = m_poList->horizontalScrollBar();
        // The wipe of three characters must not run into the end of the range, where the bar would
        // clamp it.
        QVERIFY(poBar->maximum() > 5 * iChar);
        press(*m_poList, QPoint(200, 150));
        move(*m_poList, QPoint(200 - 3 * iChar, 150));
        QCOMPARE(poBar->value(), 3 * iChar);
        release(*m_poList, QPoint(200 - 3 * iChar, 150));
        m_poList->scrollHorizontal(CFingerListWidget::m_iSCROLL_TO_MAXIMUM);
        QCOMPARE(poBar->value(), poBar->maximum());
        m_poList->scrollHorizontal(CFingerListWidget::m_iSCROLL_TO_MINIMUM);
        QCOMPARE(poBar->value(), 0);
    }

    void listsTooSmallToDivide()
    {
        // Thirds of zero size: no division by zero, the gestures at the edges do nothing.
        QCOMPARE(CFingerListWidget::third(1, 2), 1);
        // A height below 3 has thirds of zero size, and any point then counts as the middle one.
        QCOMPARE(CFingerListWidget::third(0, 0), 1);
        QCOMPARE(CFingerListWidget::third(0, 3), 0);
        QCOMPARE(CFingerListWidget::third(2, 3), 2);
        QCOMPARE(CFingerListWidget::third(299, 300), 2);
        // A point just past the lower edge gives 300 / 100 = 3, which is none of the three thirds.
        QCOMPARE(CFingerListWidget::third(300, 300), 3);
        m_poList->setFixedSize(2, 2);
        QCoreApplication::processEvents();
        press(*m_poList, QPoint(1, 1));
        release(*m_poList, QPoint(1, 1));
        press(*m_poList, QPoint(1, 1));
        release(*m_poList, QPoint(1, 1));
        // Called directly, without a held finger, so that the step itself meets a list too small
        // for thirds.
        m_poList->Repeat();
        QCOMPARE(top(*m_poList), 50);
    }

private:
    CTestRoot m_oRoot;
    QScopedPointer<CFingerListWidget> m_poList;
};

QTEST_MAIN(TestWidgetKitFingerList)
#include "tst_widgetkit_fingerlist.moc"
