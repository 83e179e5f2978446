/*
 * Sends drags and clicks to shown widgets and checks what a finger would get: scrolling, large
 * reaction areas, high rows and readable placeholder text. Windows are shown and exposed before
 * input is sent or geometry is read, because layout, style and scrolling are settled only then.
 * Tests with plain widgets install the scrolling or the style themselves, while those with a page
 * rely on what the page brings along. Both installations act on the whole program and are not
 * undone, so they also reach the tests that follow.
 */
#include "widgetkitfixture.h"

#include "fingerdrag.h"

#include "common/basepage.h"
#include "common/clickablelineedit.h"
#include "common/fingerlistwidget.h"
#include "common/kineticscrolling.h"
#include "common/touchstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QtTest>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {
// A page with one list of 60 rows, more than fit on it, so there is something to scroll.
class CListPage : public CBasePage
{
public:
    CListPage() : CBasePage(nullptr, false, eHEADLINE_PRODUCT)
    {
        m_poList = new QListWidget(this);
        for (int i = 1; i <= 60; ++i)
            m_poList->addItem(QStringLiteral("Channel %1").arg(i));
        addPageWidget(m_poList);
    }
    QListWidget* m_poList;
};
} // namespace

class TestWidgetKitTouch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        initIconResources();
    }

    void dragScrollsAList()
    {
        // The test makes no install() call of its own, so a list placed on a page has to scroll
        // without one.
        CListPage oPage;
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        QScrollBar* poBar = oPage.m_poList->verticalScrollBar();
        // A list that fits its viewport has a maximum of 0 and could not move at all.
        QVERIFY(poBar->maximum() > 0);
        QCOMPARE(poBar->value(), 0);
        NTouch::drag(oPage.m_poList->viewport(), QPoint(100, 250), QPoint(100, 30));
        // The finger travels 220 pixels upwards, and part of that may be spent before it counts as
        // a drag, so 150 is enough. If the list scrolled by item, the value would count rows and
        // could not exceed 60, so this also shows that it scrolls by pixel.
        QVERIFY2(poBar->value() >= 150, qPrintable(QString::number(poBar->value())));
        // The finger drawn down brings the start back.
        NTouch::drag(oPage.m_poList->viewport(), QPoint(100, 30), QPoint(100, 330));
        // The scroller may still be gliding to the start when the finger has gone.
        QTRY_COMPARE(poBar->value(), 0);
    }

    void dragScrollsAScrollArea()
    {
        QWidget oWindow;
        oWindow.resize(400, 300);
        auto* poArea = new QScrollArea(&oWindow);
        poArea->setGeometry(0, 0, 400, 300);
        auto* poInner = new QWidget;
        // 1200 pixels of content in an area 300 high leave about 900 to scroll, far more than the
        // 200 pixels of the drag.
        poInner->setMinimumSize(380, 1200);
        // The scroll area takes ownership of the inner widget, which is why that one is created
        // without a parent.
        poArea->setWidget(poInner);
        CKineticScrolling::install();
        oWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
        NTouch::drag(poArea->viewport(), QPoint(100, 250), QPoint(100, 50));
        QVERIFY2(poArea->verticalScrollBar()->value() >= 150,
                 qPrintable(QString::number(poArea->verticalScrollBar()->value())));
    }

    void tapStillChoosesARow()
    {
        CListPage oPage;
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        QListWidget* poList = oPage.m_poList;
        // The rectangle is in viewport coordinates, so the click has to go to the viewport and not
        // to the list.
        const QRect oRow = poList->visualItemRect(poList->item(3));
        QTest::mouseClick(poList->viewport(), Qt::LeftButton, Qt::NoModifier, oRow.center());
        // A scroller may hold a press back until it is clear that it is not a drag, so the row can
        // be chosen a little later.
        QTRY_COMPARE(poList->currentRow(), 3);
    }

    // Lists that handle the finger themselves, and lists with nothing to scroll, are left alone.
    void ownHandlingKept()
    {
        CKineticScrolling::install();
        CFingerListWidget oFinger;
        oFinger.show();
        // Gives a scroller that is attached on showing the chance to appear. Without it, the check
        // that there is none would prove little.
        QCoreApplication::processEvents();
        QVERIFY(!QScroller::hasScroller(oFinger.viewport()));

        QComboBox oCombo;
        oCombo.addItems({QStringLiteral("a"), QStringLiteral("b")});
        oCombo.show();
        // The drop-down list is looked at while it is open, as its view could be given a scroller
        // when it appears.
        oCombo.showPopup();
        QCoreApplication::processEvents();
        QVERIFY(!QScroller::hasScroller(oCombo.view()->viewport()));
        oCombo.hidePopup();

        QListWidget oFixed;
        // With both scroll bars switched off, the list counts as having nothing to scroll.
        oFixed.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        oFixed.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        oFixed.show();
        QCoreApplication::processEvents();
        QVERIFY(!QScroller::hasScroller(oFixed.viewport()));
    }

    // A check box or radio button on a page reacts on a finger's width around its mark and on its text.
    void marksReactOnTheirWholeArea()
    {
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_PRODUCT);
        auto* poBox = new QWidget(&oPage);
        auto* poLayout = new QVBoxLayout(poBox);
        auto* poCheck = new QCheckBox(QStringLiteral("Alarm"), poBox);
        auto* poBare = new QCheckBox(poBox);
        auto* poRadio = new QRadioButton(QStringLiteral("Test Off"), poBox);
        // The list type is written out because pointers to different button classes have no common
        // type that could be deduced.
        for (QAbstractButton* poButton : std::initializer_list<QAbstractButton*>{poCheck, poBare, poRadio}) {
            // A fixed size makes the click points below mean the same place on each button.
            poButton->setFixedSize(300, 48);
            poLayout->addWidget(poButton);
        }
        oPage.addPageWidget(poBox);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // The corners of the room around the mark.
        for (const QPoint& roPoint : {QPoint(2, 2), QPoint(2, 46), QPoint(45, 45)}) {
            // A check box flips with each click, so the result is compared with the state just
            // before and not with a fixed value.
            const bool bCheck = poCheck->isChecked();
            QTest::mouseClick(poCheck, Qt::LeftButton, Qt::NoModifier, roPoint);
            QCOMPARE(poCheck->isChecked(), !bCheck);
            const bool bBare = poBare->isChecked();
            QTest::mouseClick(poBare, Qt::LeftButton, Qt::NoModifier, roPoint);
            QCOMPARE(poBare->isChecked(), !bBare);
        }
        // The text.
        const bool bCheck = poCheck->isChecked();
        // 62 pixels from the left is past the room around the mark, so this click lands on the
        // text, at half the height of 48.
        QTest::mouseClick(poCheck, Qt::LeftButton, Qt::NoModifier, QPoint(62, 24));
        QCOMPARE(poCheck->isChecked(), !bCheck);
        // A click on a radio button that is already on does not switch it off, so one click from
        // the off state is the whole check.
        QTest::mouseClick(poRadio, Qt::LeftButton, Qt::NoModifier, QPoint(45, 3));
        QVERIFY(poRadio->isChecked());
    }

    // Dialogs without the page sheet: the program's style lets their check boxes and radio buttons react on their
    // whole area and draws their marks outlined.
    void marksWithoutTheSheet()
    {
        // Set before the widgets are made, so they are built with the program's style.
        CTouchStyle::install();
        QWidget oDialog;
        auto* poLayout = new QVBoxLayout(&oDialog);
        auto* poCheck = new QCheckBox(QStringLiteral("Automatic Scrolling"), &oDialog);
        auto* poRadio = new QRadioButton(QStringLiteral("Absolute"), &oDialog);
        for (QAbstractButton* poButton : std::initializer_list<QAbstractButton*>{poCheck, poRadio}) {
            poButton->setFixedSize(400, 48);
            poLayout->addWidget(poButton);
        }
        oDialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oDialog));
        // Ten pixels from the right edge of a button 400 wide, well past the end of the text.
        // Ordinary styles usually react only on the mark and its label.
        QTest::mouseClick(poCheck, Qt::LeftButton, Qt::NoModifier, QPoint(390, 2));
        QVERIFY(poCheck->isChecked());
        QTest::mouseClick(poRadio, Qt::LeftButton, Qt::NoModifier, QPoint(390, 45));
        QVERIFY(poRadio->isChecked());
        QCOMPARE(poCheck->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, poCheck), 30);
    }

    // Every drop-down list's rows are a finger high: in a box on a page with the panel's sheet, in one with list
    // rules of its own, and in a dialog without any sheet.
    void dropDownRowsAFingerHigh_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("styledRows");
        QTest::newRow("panel sheet") << config()->getStyleSheet() << false;
        // Here the sheet itself sets the row height, so the program's style and the sheet's rules
        // have to get along.
        QTest::newRow("own list rules, styled rows")
            << QStringLiteral("QComboBox { min-height: 48px; }\nQComboBox QAbstractItemView::item { min-height: 48px; }")
            << true;
        QTest::newRow("no sheet") << QString() << false;
    }
    void dropDownRowsAFingerHigh()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, styledRows);
        CTouchStyle::install();
        QWidget oDialog;
        oDialog.setStyleSheet(sheet);
        auto* poLayout = new QVBoxLayout(&oDialog);
        auto* poBox = new QComboBox(&oDialog);
        // Item rules in a style sheet rely on a styled delegate to be drawn and measured, so the
        // row that tests them installs one.
        if (styledRows)
            poBox->setItemDelegate(new QStyledItemDelegate(poBox));
        poBox->addItems({QStringLiteral("Read only"), QStringLiteral("Operator"), QStringLiteral("Service")});
        poLayout->addWidget(poBox);
        oDialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oDialog));
        poBox->showPopup();
        // The list may open with a delay, and its rows have no usable rectangles before it is
        // visible.
        QTRY_VERIFY(poBox->view()->isVisible());
        for (int i = 0; i < poBox->count(); ++i) {
            const QRect oRow = poBox->view()->visualRect(poBox->model()->index(i, 0));
            // Uses the row height constant of the finger list, so drop-down rows stay at least as
            // high as the rows there. Higher rows are fine.
            QVERIFY2(oRow.height() >= CFingerListWidget::m_iROW_HEIGHT,
                     qPrintable(QStringLiteral("row %1: %2 px").arg(i).arg(oRow.height())));
        }
        poBox->hidePopup();
    }

    // An empty field shows its placeholder in a tone between text and ground, by day and by night, not in the
    // text colour the page's style sheet gives.
    void placeholderToned_data()
    {
        QTest::addColumn<bool>("night");
        QTest::newRow("day") << false;
        QTest::newRow("night") << true;
    }

    void placeholderToned()
    {
        QFETCH(bool, night);
        // Set before the page is built, so the page comes up in the colours of that mode.
        config()->setNightMode(night);
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_PRODUCT);
        auto* poEdit = new CClickableLineEdit(&oPage);
        poEdit->setPlaceholderText(QStringLiteral("none"));
        oPage.addPageWidget(poEdit);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // Day mode is put back before the colour checks, which leave the function when they fail.
        config()->setNightMode(false);
        // Read after the page was shown, when the style sheet has been applied to the field.
        const QPalette oPalette = poEdit->palette();
        // qGray turns a colour into one brightness from 0 to 255. Since only distances are
        // compared, the same limits serve dark text on light ground and the reverse.
        const int iText = qGray(oPalette.color(QPalette::Text).rgb());
        const int iBase = qGray(oPalette.color(QPalette::Base).rgb());
        const int iPlaceholder = qGray(oPalette.color(QPalette::PlaceholderText).rgb());
        // Makes sure there is room for a tone in between: the placeholder needs 60 from the text
        // and 80 from the ground, 140 together, and more than 150 are available. With text at 0
        // and ground at 255, it may lie anywhere from 60 to 175.
        QVERIFY2(qAbs(iText - iBase) > 150, qPrintable(QStringLiteral("%1 %2").arg(iText).arg(iBase)));
        // Clearly apart from the text, and still far from the ground.
        QVERIFY2(qAbs(iPlaceholder - iText) >= 60 && qAbs(iPlaceholder - iBase) >= 80,
                 qPrintable(QStringLiteral("text %1, ground %2, placeholder %3").arg(iText).arg(iBase).arg(iPlaceholder)));
    }

private:
    CTestRoot m_oRoot;
};

QTEST_MAIN(TestWidgetKitTouch)
#include "tst_widgetkit_touch.moc"
