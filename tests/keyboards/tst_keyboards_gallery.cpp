/*
 * Builds each dialog from a factory, lays it out on screen, measures it and saves a picture of it.
 * render_data() only stores the factories; render() calls them twice per row, after switching to
 * day or night mode, so each dialog is constructed in the mode it is pictured in. initTestCase()
 * must come first, as it creates the output folder and the media tree. The global configuration is
 * shared by all rows, so code that changes it for one picture sets it back.
 */
#include "gallerycheck.h"

#include "common/datedialog.h"
#include "common/enumkeyboard.h"
#include "common/filebrowsedialog.h"
#include "common/keyboard.h"
#include "common/keypad20.h"
#include "common/numkeyboard.h"
#include "common/keypad/pinkeyboard.h"
#include "common/selectdialog.h"
#include "keyboardsfixture.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

using namespace NCommon;
using namespace NKeyboardsTest;

// Renders every keyboard and dialog at the size it opens with, by day and by night, into <build>/gallery, and
// checks what the panel's 800 x 480 glove-operated screen needs: the dialog fits, keyboard keys are big enough.
class TestGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void render_data();
    void render();

private:
    // A member and not a local of initTestCase(), so that the files written there outlast it and
    // are available to the rows.
    CTestRoot m_oRoot;
};

using TFactory = std::function<QDialog*()>;
// Qt Test passes column values through the meta-type system, which needs this declaration to carry
// a std::function.
Q_DECLARE_METATYPE(TFactory)

void TestGallery::initTestCase()
{
    // mkpath() also succeeds when the folder is already there. Saving a picture would not create
    // it.
    QVERIFY(QDir().mkpath(QStringLiteral(KEYBOARDS_GALLERY_DIR)));
    QVERIFY(m_oRoot.writeFile("/media/sda1/export/2026/report.pdf", "x"));
    QVERIFY(m_oRoot.writeFile("/media/sda1/config/Configuration.xml", "x"));
    QVERIFY(m_oRoot.writeFile("/media/sda1/config/nox.json", "x"));
    QVERIFY(m_oRoot.mkdir("/media/sda1/recordings"));
    QVERIFY(m_oRoot.mkdir("/media/mmcblk1p1/Recordings"));
    // Set before any PIN keyboard is built. A long interval keeps the waiting row from ticking
    // while it is being rendered.
    CPinKeyboard::setTickInterval(60000);
}

// The row name becomes part of the picture's file name, so it must be unique and contain only
// characters that are valid there.
void TestGallery::render_data()
{
    QTest::addColumn<TFactory>("factory");
    QTest::addColumn<bool>("keySizes"); // keys of at least 70 x 50

    // The lambda is wrapped because the value streamed in must have the column's exact type; the
    // wrapper also converts the returned pointer to QDialog*.
    QTest::newRow("keyboard") << TFactory([] {
        auto poKeyboard = new CKeyboard(nullptr, QStringLiteral("Engine 1"), 20);
        return poKeyboard;
    }) << true;
    QTest::newRow("keyboard_prompt") << TFactory([] {
        // The keyboard takes its layout from the country code during construction, so 49 is needed
        // just for the next line and 44 is put back straight after it.
        config()->m_u16CountryCode = 49;
        auto poKeyboard = new CKeyboard(nullptr, QStringLiteral("Zylinder"), QStringLiteral("Channel name"), 12);
        config()->m_u16CountryCode = 44;
        // One click moves from a single capital to caps lock, so the picture shows upper-case
        // labels.
        poKeyboard->btnCaps->click();
        return poKeyboard;
    }) << true;
    QTest::newRow("numkeyboard_int") << TFactory([] {
        return new CNumKeyboard(CNumKeyboard::eMODE_INTEGER, QStringLiteral("Alarm limit"), 0, 1, 99999);
    }) << true;
    QTest::newRow("numkeyboard_double") << TFactory([] {
        auto poKeyboard = new CNumKeyboard(CNumKeyboard::eMODE_DOUBLE, QString(), 0, -950, 2000);
        // Enters -12.5, which lies inside -950 to 2000, so the picture shows a valid, filled
        // entry.
        press(poKeyboard, {"btnMinus", "btnNum1", "btnNum2", "btnPoint", "btnNum5"});
        return poKeyboard;
    }) << true;
    QTest::newRow("enumkeyboard") << TFactory([] {
        auto poKeyboard =
            new CEnumKeyboard({"Off", "Power save", "Slide show", "Game of Life", "Clock"}, nullptr);
        poKeyboard->setEnum(2);
        return poKeyboard;
    }) << true;
    QTest::newRow("pinkeyboard") << TFactory([] {
        auto poKeyboard = new CPinKeyboard(CPinKeyboard::eMODE_ENTER, QStringLiteral("Enter Service PIN"), 4, 0);
        press(poKeyboard, {"btnNum1", "btnNum2"});
        return poKeyboard;
    }) << true;
    QTest::newRow("pinkeyboard_wait") << TFactory([] {
        return new CPinKeyboard(CPinKeyboard::eMODE_ENTER, QStringLiteral("Enter Master PIN"), 4, 64000);
    }) << true;
    QTest::newRow("pinkeyboard_new") << TFactory([] {
        auto poKeyboard = new CPinKeyboard(CPinKeyboard::eMODE_NEW, QString(), 4, 0);
        // Enters 4321, confirms it and types one more digit, so the picture shows the step that
        // follows the first OK.
        press(poKeyboard, {"btnNum4", "btnNum3", "btnNum2", "btnNum1", "btnOk", "btnNum4"});
        return poKeyboard;
    }) << true;
    QTest::newRow("datedialog") << TFactory([] {
        auto poDialog = new CDateDialog(nullptr);
        poDialog->setDate(QDate(2026, 12, 14));
        return poDialog;
    }) << false;
    QTest::newRow("selectdialog") << TFactory([] {
        return new CSelectDialog(QStringLiteral("Commands"), {"Raw copy", "CSV export", "Yearly report"}, nullptr);
    }) << false;
    QTest::newRow("filebrowse_dir") << TFactory([] {
        auto poDialog = new CFileBrowseDialog(QStringLiteral("Select destination directory"), 0, QStringLiteral("*"));
        // Expanded so that nested folders are in the picture and not just the top level.
        poDialog->poTreeWidget->expandAll();
        return poDialog;
    }) << false;
    QTest::newRow("filebrowse_files") << TFactory([] {
        auto poDialog = new CFileBrowseDialog(QStringLiteral("Select all relevant configuration files:"), 3, 1,
                                              QStringLiteral("*.xml;*.json"));
        poDialog->poTreeWidget->expandAll();
        return poDialog;
    }) << false;
    QTest::newRow("keypad20") << TFactory([] {
        auto poKeypad = new CKeypad20(QVector<int>(20, 0), nullptr);
        // Replaces the twenty zeros, so keys 1, 3, 7 and 12 appear used.
        poKeypad->setSensorOrder({3, 1, 12, 7});
        return poKeypad;
    }) << false;
}

void TestGallery::render()
{
    QFETCH(TFactory, factory);
    QFETCH(bool, keySizes);

    // Created before the first dialog so that it covers both passes; its messages are examined
    // once, after the loop.
    NGallery::CSheetWarnings oSheetWarnings;
    for (const bool bNight : {false, true}) {
        config()->setNightMode(bNight);
        // The dialogs have no parent, so this pointer deletes them at the end of each pass, and
        // also when a failed check returns early.
        std::unique_ptr<QDialog> poDialog(factory());
        poDialog->show();
        QApplication::processEvents();
        // Takes the larger value of each dimension, so the dialog can grow but not shrink: 600 x
        // 300 with a hint of 620 x 280 becomes 620 x 300. Content that needs more room than the
        // opening size is thus caught by the limit below.
        poDialog->resize(poDialog->size().expandedTo(poDialog->minimumSizeHint()));
        QApplication::processEvents();

        QVERIFY2(poDialog->width() <= 800 && poDialog->height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(poDialog->width()).arg(poDialog->height())));
        // This covers all push buttons in the dialog, so OK and Cancel must be as large as the
        // character keys.
        if (keySizes) {
            for (const QPushButton* poKey : poDialog->findChildren<QPushButton*>())
                QVERIFY2(poKey->width() >= 70 && poKey->height() >= 50,
                         qPrintable(QStringLiteral("%1 %2 x %3")
                                        .arg(poKey->objectName())
                                        .arg(poKey->width())
                                        .arg(poKey->height())));
        }

        // Gives, for example, keyboards_datedialog_night.png. Both parts are filled in by one
        // arg() call, so a percent sign in the first could not be taken for a placeholder.
        const QString oFile = QStringLiteral(KEYBOARDS_GALLERY_DIR "/keyboards_%1_%2.png")
                                  .arg(QString::fromLatin1(QTest::currentDataTag()),
                                       bNight ? QStringLiteral("night") : QStringLiteral("day"));
        QVERIFY(poDialog->grab().save(oFile));
        QUILLORIN_CHECK_GALLERY(poDialog.get(), QFileInfo(oFile).completeBaseName());
    }
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
    config()->setNightMode(false);
}

QTEST_MAIN(TestGallery)
#include "tst_keyboards_gallery.moc"
