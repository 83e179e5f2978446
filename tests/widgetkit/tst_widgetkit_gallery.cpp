// Renders every page, menu and widget of the kit at its real size, by day and by night, into
// <build>/gallery/widgetkit_*.png for a look by eye. Each picture is also checked for being drawn at all.
#include "widgetkitfixture.h"

#include "gallerycheck.h"

#include "common/aboutdialog.h"
#include "common/abstractnumbersubpage.h"
#include "common/abstractsubpage.h"
#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/clickablelcd.h"
#include "common/clickablelineedit.h"
#include "common/fingerlistwidget.h"
#include "common/lcdcolornumber.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/progressbar.h"
#include "chart/scopethermo.h"
#include "common/toolbutton.h"
#include "common/toolbuttonspinbox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

// The position in this list sets the cell on the icon sheet, and a picture that does not load
// fails the test. Entries must begin with ":/png/", as iconSheet cuts off the first six characters
// for the label.
const char* const g_apcICONS[] = {
    ":/png/up", ":/png/down", ":/png/up2", ":/png/down2", ":/png/forward", ":/png/backward", ":/png/forward2",
    ":/png/backward2", ":/png/play", ":/png/pause", ":/png/zoom_in", ":/png/zoom_out", ":/png/zoom_1_1",
    ":/png/popup_page", ":/png/sel", ":/png/sel_delete", ":/png/filter_on", ":/png/filter_off", ":/png/auto_on",
    ":/png/auto_off", ":/png/scroll_edit", ":/png/adjustments", ":/png/chart_line", ":/png/help",
    ":/png/led_green", ":/png/led_red", ":/png/led_yellow", ":/png/led_grey", ":/png/led_blue", ":/png/led_white",
    ":/png/led_orange", ":/png/disabled", ":/png/enabled", ":/png/enabled_night"};

// A number subpage filled with eight invented outputs. Its values come from getValue alone and
// changes are discarded, so the picture is the same on each run.
class CGalleryNumberPage : public CAbstractNumberSubpage
{
public:
    explicit CGalleryNumberPage(QWidget* a_poParent)
        : CAbstractNumberSubpage(a_poParent, 5, 1, 0.1, 1.0)
    {
        setHeadline(QStringLiteral("Voltage Adjustment"));
        // The index counts from 0 and the labels from 1: index 0 is shown as "Output 1".
        for (unsigned int uIndex = 0; uIndex < 8; ++uIndex)
            addValue(uIndex, QStringLiteral("%1").arg(uIndex + 1), QStringLiteral("Output %1").arg(uIndex + 1), 0);
        createButtons(QStringLiteral("Change the selected values by %1 kV."), QStringLiteral("kV"));
        // Left to this constructor because virtual calls made while the base is being constructed
        // would not reach the getValue of this class.
        updateValues();
        // Two of the eight channels are toggled, so that the picture shows both states next to
        // each other.
        toggleChannel(1);
        toggleChannel(4);
    }
    // Index 0 gives 18.0 and index 7 gives 18.0 + 4.9 = 22.9. Index 6 gives NaN, to show how the
    // page draws an output without a number.
    double getValue(int a_iIndex) override { return a_iIndex == 6 ? std::nan("") : 18.0 + a_iIndex * 0.7; }
    void setValue(int, double) override {}
};

// A settings page in a grid of four rows and two columns. The controls are connected to nothing
// and are there for their look; the group box is their parent and deletes them.
class CGallerySubpage : public CAbstractSubpage
{
public:
    explicit CGallerySubpage(QWidget* a_poParent)
        : CAbstractSubpage(a_poParent, false, true, eHEADLINE_PRODUCT)
    {
        setHeadline(QStringLiteral("Display Settings"));
        auto* poBox = new QGroupBox(this);
        auto* poGrid = new QGridLayout(poBox);
        poGrid->addWidget(new QLabel(QStringLiteral("Screen saver after (minutes)"), poBox), 0, 0);
        poGrid->addWidget(new CLcdToolbuttonSpinbox(0x21, 15, poBox, 3), 0, 1);
        poGrid->addWidget(new QLabel(QStringLiteral("CANopen node ID"), poBox), 1, 0);
        poGrid->addWidget(new CToolbuttonSpinbox(0x01, 66, poBox), 1, 1);
        // Check boxes as a settings page places them: a fingertip high.
        auto* poNight = new QCheckBox(QStringLiteral("Night mode"), poBox);
        poNight->setChecked(true);
        poNight->setMinimumHeight(48);
        poGrid->addWidget(poNight, 2, 0);
        auto* poPopUps = new QCheckBox(QStringLiteral("Pop-up messages"), poBox);
        poPopUps->setMinimumHeight(48);
        poGrid->addWidget(poPopUps, 2, 1);
        // Built through the other constructor of the spin box, which takes a text, so both forms
        // appear in one picture.
        poGrid->addWidget(new CLcdToolbuttonSpinbox(poBox, 5, QStringLiteral("NOx limit")), 3, 0);
        auto* poName = new CClickableLineEdit(poBox);
        poName->setText(QStringLiteral("Engine 1"));
        poGrid->addWidget(poName, 3, 1);
        addPageWidget(poBox);
    }
};

// Puts the small widgets into their different states on one page: LEDs and tool buttons on top,
// numbers in the middle, thermometers and a progress bar below.
class CGalleryWidgetsPage : public CBasePage
{
public:
    explicit CGalleryWidgetsPage(QWidget* a_poParent)
        : CBasePage(a_poParent, false, eHEADLINE_DEVICE)
    {
        setHeadline(QStringLiteral("Small Widgets"));
        auto* poBox = new QGroupBox(this);
        auto* poLayout = new QVBoxLayout(poBox);

        auto* poLeds = new QHBoxLayout();
        // The colours are passed as plain numbers 0 to 6, so a colour added later does not appear
        // here by itself.
        for (int iColour = 0; iColour < 7; ++iColour) {
            auto* poLed = new CLedWidget(poBox, iColour);
            poLeds->addWidget(poLed);
        }
        // One more LED, switched off, to compare with the lit ones.
        auto* poOff = new CLedWidget(poBox, CLedWidget::eRED);
        poOff->switchOff();
        poLeds->addWidget(poOff);
        poLeds->addStretch();
        auto* poButtonRow = new QHBoxLayout();
        poButtonRow->addWidget(new CToolButton(poBox, m_oICON_FILE_RUN, QString(), 48, 48, false));
        poButtonRow->addWidget(new CToolButton(poBox, m_oICON_FILE_STOP, QString(), 48, 48, false));
        poButtonRow->addWidget(new CToolButton(poBox, m_oICON_FILE_ZOOM_IN, QString(), 48, 48, false));
        poButtonRow->addWidget(new CToolButton(poBox, m_oICON_FILE_ZOOM_OUT, QString(), 48, 48, false));
        poButtonRow->addWidget(new CToolButton(poBox, m_oICON_FILE_ZOOM_FIT, QString(), 48, 48, false));
        poLeds->addLayout(poButtonRow);
        poLayout->addLayout(poLeds);

        auto* poNumbers = new QHBoxLayout();
        // From a negative number over one and two digits to three, with a decimal, and NaN at the
        // end, so that sign, width and a missing number can all be judged.
        const double adValues[] = {55.5, 95.0, 120.0, 5.0, -3.0, std::nan("")};
        for (double dValue : adValues) {
            auto* poNumber = new CLCDColorNumber(5, poBox);
            poNumber->setSegmentStyle(QLCDNumber::Flat);
            poNumber->setFixedHeight(56);
            poNumber->setValue(dValue);
            poNumbers->addWidget(poNumber);
        }
        // Not connected is a state set by its own call, apart from the NaN that went through
        // setValue above.
        auto* poMissing = new CLCDColorNumber(5, poBox);
        poMissing->setSegmentStyle(QLCDNumber::Flat);
        poMissing->setNotConnected();
        poMissing->setFixedHeight(56);
        poNumbers->addWidget(poMissing);
        poLayout->addLayout(poNumbers);

        auto* poThermos = new QHBoxLayout();
        // Against the numbers 500, 420, 200 and 150 given to the constructor, 520 lies above the
        // first, 450 between the first two, 380 and 250 between the middle two, and 120 below the
        // last. The scale from 0 to 600 holds them all.
        const double adTemperatures[] = {450, 520, 380, 250, 120};
        for (double dValue : adTemperatures) {
            auto* poThermo = new CScopeThermo(poBox, 500, 420, 200, 150);
            poThermo->setScale(0, 600);
            poThermo->setValue(dValue);
            poThermo->setMinimumHeight(230);
            poThermos->addWidget(poThermo);
        }
        auto* poProgress = new CProgressBar(poBox);
        poProgress->setLabelText(QStringLiteral("Analog Output"));
        poProgress->setInfoText(QStringLiteral("Initializing Analog Output graph ..."));
        poProgress->setValue(40);
        poProgress->setMaximumSize(430, 170);
        // The thermometers are added with stretch 0, so the bar with its 4 takes the spare width,
        // up to the maximum size set above.
        poThermos->addWidget(poProgress, 4);
        poLayout->addLayout(poThermos);
        addPageWidget(poBox);
    }
};

// A log page whose 40 rows are more than fit, so the list is drawn with something left to scroll.
class CGalleryListPage : public CBasePage
{
public:
    explicit CGalleryListPage(QWidget* a_poParent)
        : CBasePage(a_poParent, true, eHEADLINE_PRODUCT)
    {
        setHeadline(QStringLiteral("Event Log"));
        addHeaderWidget(new CToolButton(this, m_oICON_FILTER_ON, QString(), 48, 48, false));
        addHeaderWidget(new CToolButton(this, m_oICON_AUTO_ON, QString(), 48, 48, false));
        auto* poList = new CFingerListWidget(this);
        for (int iLine = 0; iLine < 40; ++iLine) {
            poList->addItem(QStringLiteral("2026-12-14 08:%1:00\tRYX4\t%2\tConnection restored.")
                                .arg(iLine, 2, 10, QLatin1Char('0'))
                                .arg(10 + iLine % 4));
        }
        // A current row, so that the selection colours are in the picture too.
        poList->setCurrentRow(2);
        addPageWidget(poList);
    }
};

// A main menu with two rows of buttons: six before newRow, then three more and the help button.
// The buttons lead nowhere.
class CGalleryMenu : public CBaseMenu
{
public:
    explicit CGalleryMenu(QWidget* a_poParent)
        : CBaseMenu(a_poParent)
    {
        setHeadline(QStringLiteral("Main Menu"));
        addButton(QStringLiteral("Overview"), m_oICON_CHARTS);
        addButton(QStringLiteral("Adjustments"), m_oICON_ADJUSTMENTS);
        addButton(QStringLiteral("Logbook"), m_oICON_LOGBOOK_USER_ENTRY);
        addButton(QStringLiteral("Trend"), m_oICON_FILE_ZOOM_IN);
        addButton(QStringLiteral("Recorded Traces"), m_oICON_FILE_RUN);
        addButton(QStringLiteral("Filter"), m_oICON_FILTER_OFF);
        newRow();
        addButton(QStringLiteral("Selection"), m_oICON_SELECT);
        addButton(QStringLiteral("Delete Selection"), m_oICON_SELECT_DEL);
        addButton(QStringLiteral("Automatic"), m_oICON_AUTO_OFF);
        addHelpButton(QStringLiteral("ryx4"));
    }
};

} // namespace

// Builds the sample pages once by day and once by night and passes them to render, which saves and
// checks them. The two sheets of icons and logos are painted straight into images and need no
// window. Night mode, demo mode and the device name are shared settings, so they are put back
// after use.
class TestWidgetKitGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        // Comes before any page or sheet asks for a picture.
        initIconResources();
        m_oDir = QStringLiteral(WIDGETKIT_GALLERY_DIR);
        QVERIFY(QDir().mkpath(m_oDir));
        // Set for the class, not for one page, so the pages built later show this invented name.
        // cleanupTestCase takes it away again.
        CBasePage::setMomentaryDeviceName([]() { return QStringLiteral("RYX4 12"); });
    }

    void cleanupTestCase()
    {
        // The name source and the mode would otherwise stay as the last test left them.
        CBasePage::setMomentaryDeviceName(nullptr);
        config()->setNightMode(false);
    }

    void pages_data()
    {
        QTest::addColumn<bool>("night");
        QTest::newRow("day") << false;
        QTest::newRow("night") << true;
    }

    void pages()
    {
        QFETCH(bool, night);
        // Created before the first widget, so that warnings raised while the pages are built are
        // collected as well; they are judged at the end.
        NGallery::CSheetWarnings oSheetWarnings;
        // Has to be set before the pages are built, so that they are constructed in the mode they
        // are drawn in.
        config()->setNightMode(night);
        const QString oMode = night ? QStringLiteral("night") : QStringLiteral("day");

        CGalleryMenu oMenu(nullptr);
        render(&oMenu, QStringLiteral("menu_") + oMode);
        CGallerySubpage oSubpage(nullptr);
        render(&oSubpage, QStringLiteral("subpage_") + oMode);
        CGalleryNumberPage oNumbers(nullptr);
        render(&oNumbers, QStringLiteral("numbersubpage_") + oMode);
        CGalleryWidgetsPage oWidgets(nullptr);
        render(&oWidgets, QStringLiteral("widgets_") + oMode);
        CGalleryListPage oList(nullptr);
        render(&oList, QStringLiteral("fingerlist_") + oMode);
        CAboutDialog oAbout(nullptr, 0);
        render(&oAbout, QStringLiteral("about_") + oMode);
        CBasePage oTrace(nullptr, false, CBasePage::eHEADLINE_DEVICE);
        oTrace.setHeadline(QStringLiteral("Recorded Trace"));
        // The holder has no margins, so here the progress bar gets the whole page area, unlike the
        // size-limited one on the widgets page.
        auto* poHolder = new QWidget(&oTrace);
        auto* poHolderLayout = new QVBoxLayout(poHolder);
        poHolderLayout->setContentsMargins(0, 0, 0, 0);
        auto* poProgress = new CProgressBar(poHolder);
        poProgress->setLabelText(QStringLiteral("Analog Output"));
        poProgress->setInfoText(QStringLiteral("Initializing Analog Output graph ..."));
        poProgress->setValue(40);
        poHolderLayout->addWidget(poProgress);
        oTrace.addPageWidget(poHolder);
        render(&oTrace, QStringLiteral("progress_") + oMode);
        // Switched on before the page is built, because the demo look is wanted from its
        // constructor on.
        config()->setDemoMode(true);
        CBasePage oDemo(nullptr, false, CBasePage::eHEADLINE_PRODUCT);
        oDemo.setHeadline(QStringLiteral("Demo Mode"));
        auto* poEmpty = new QGroupBox(&oDemo);
        oDemo.addPageWidget(poEmpty);
        render(&oDemo, QStringLiteral("demo_") + oMode);
        // Switched off ahead of the check below: QVERIFY2 leaves the function when it fails, and
        // demo mode would then stay on for the next row.
        config()->setDemoMode(false);
        // The collected messages become the failure text, one to a line.
        QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
    }

    void iconSheet()
    {
        // Every picture at the sizes the kit uses, on the day and the night page background.
        const int iColumns = 6;
        const int iCell = 110;
        // Taken from the array, so a new icon needs no change here. The 34 entries give (34 + 5) /
        // 6 = 6 rows, and with them a sheet of 1320 by 660 pixels.
        const int iCount = int(sizeof(g_apcICONS) / sizeof(g_apcICONS[0]));
        const int iRows = (iCount + iColumns - 1) / iColumns;
        QImage oSheet(iColumns * iCell * 2, iRows * iCell, QImage::Format_ARGB32);
        // Declared after the image and so destroyed before it, also when a missing picture ends
        // the test early.
        QPainter oPainter(&oSheet);
        // Left half day, right half night. A new QImage has undefined contents; the two halves
        // together cover every pixel of it.
        for (int iHalf = 0; iHalf < 2; ++iHalf) {
            QLinearGradient oGradient(0, 0, 0, oSheet.height());
            oGradient.setColorAt(0, iHalf ? QColor(116, 116, 118) : QColor(218, 219, 220));
            oGradient.setColorAt(1, iHalf ? QColor(59, 57, 60) : QColor(157, 157, 159));
            oPainter.fillRect(iHalf * iColumns * iCell, 0, iColumns * iCell, oSheet.height(), oGradient);
        }
        oPainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        for (int iHalf = 0; iHalf < 2; ++iHalf) {
            oPainter.setPen(iHalf ? Qt::white : Qt::black);
            for (int iIcon = 0; iIcon < iCount; ++iIcon) {
                // Icon 8 falls into column 2 of row 1: x is 220 in the day half and 660 + 220 =
                // 880 in the night half, y is 110.
                const int iX = iHalf * iColumns * iCell + (iIcon % iColumns) * iCell;
                const int iY = (iIcon / iColumns) * iCell;
                const QString oFile = QString::fromLatin1(g_apcICONS[iIcon]);
                const QPixmap oLarge = loadPicture(oFile, QSize(70, 70));
                // Loaded anew from the file at the small size rather than scaled down from the
                // large pixmap, so the sheet shows what the kit itself would get.
                const QPixmap oSmall = loadPicture(oFile, QSize(26, 26));
                QVERIFY2(!oLarge.isNull(), qPrintable(oFile));
                oPainter.drawPixmap(iX + 4, iY + 8, oLarge);
                // The large picture ends at 4 + 70 = 74 and the small one at 78 + 26 = 104, both
                // inside the cell of 110.
                oPainter.drawPixmap(iX + 78, iY + 8, oSmall);
                // Without ":/png/" the name fits below the picture, which ends at 8 + 70 = 78.
                oPainter.drawText(QRect(iX, iY + 84, iCell, 20), Qt::AlignCenter, oFile.mid(6));
            }
        }
        // The painter has to finish before the image is saved.
        oPainter.end();
        QVERIFY(oSheet.save(m_oDir + QStringLiteral("/widgetkit_icons.png")));
    }

    void logos()
    {
        // The header logos and the maker's pictures at the sizes they are shown.
        // Rows of (day, night) pictures; the demo logos serve both modes. The maker's pictures side by side in the
        // last row.
        const char* const apcLogos[][2] = {{":/vendor/qlx4_day", ":/vendor/qlx4_night"},
                                           {":/vendor/qlx4_demo", ":/vendor/qlx4_demo"},
                                           {":/vendor/nox_day", ":/vendor/nox_night"},
                                           {":/vendor/nox_demo", ":/vendor/nox_demo"},
                                           {":/vendor/vel_about", ":/vendor/vel_logo"}};
        // Four rows of 84 for the header logos and 130 for the taller last row: 760 by 466 pixels.
        QImage oSheet(2 * 380, 4 * 84 + 130, QImage::Format_ARGB32);
        oSheet.fill(QColor(190, 190, 192));
        QPainter oPainter(&oSheet);
        // The dark ground lies behind the night column of the first four rows only, as the last
        // row is no pair of day and night.
        oPainter.fillRect(380, 0, 380, 4 * 84, QColor(70, 69, 72));
        for (int iRow = 0; iRow < 5; ++iRow) {
            for (int iColumn = 0; iColumn < 2; ++iColumn) {
                const char* pcLogo = apcLogos[iRow][iColumn];
                // A null entry leaves its cell empty instead of failing the test.
                if (!pcLogo)
                    continue;
                const QString oFile = QString::fromLatin1(pcLogo);
                // The last row begins at 4 * 84 = 336, so its box of 110 ends at 456, within the
                // 466. A header logo ends at 10 + 64 = 74 in its row of 84.
                const QSize oBox = oFile.startsWith(QLatin1String(":/vendor/vel")) ? QSize(360, 110) : QSize(220, 64);
                const QPixmap oPixmap = loadPicture(oFile, oBox);
                QVERIFY2(!oPixmap.isNull(), pcLogo);
                oPainter.drawPixmap(iColumn * 380 + 10, iRow * 84 + 10, oPixmap);
            }
        }
        oPainter.end();
        QVERIFY(oSheet.save(m_oDir + QStringLiteral("/widgetkit_logos.png")));
    }

private:
    // Shows the widget, grabs it, saves the picture and then runs the gallery check on it. A
    // failing QVERIFY returns from this helper only: the test counts as failed, but pages goes on
    // with the next picture.
    void render(QWidget* a_poWidget, const QString& a_oName)
    {
        a_poWidget->show();
        QVERIFY(QTest::qWaitForWindowExposed(a_poWidget));
        // Lets events still waiting after the exposure, such as layout requests, take effect
        // before the grab.
        QCoreApplication::processEvents();
        const QImage oImage = a_poWidget->grab().toImage();
        QVERIFY(!oImage.isNull());
        // Something was drawn: the picture is not one flat colour.
        QVERIFY(oImage.pixelColor(2, 2) != oImage.pixelColor(oImage.width() / 2, oImage.height() / 2)
                || oImage.pixelColor(2, 2) != oImage.pixelColor(oImage.width() - 3, oImage.height() - 3));
        // Saved ahead of the gallery check, so that the picture is there to look at when that
        // check fails.
        QVERIFY(oImage.save(m_oDir + QStringLiteral("/widgetkit_") + a_oName + QStringLiteral(".png")));
        QUILLORIN_CHECK_GALLERY(a_poWidget, QStringLiteral("widgetkit_") + a_oName);
        a_poWidget->hide();
    }

    CTestRoot m_oRoot;
    // Set once in initTestCase and kept without a slash at the end, so the file names are appended
    // with a leading one.
    QString m_oDir;
};

QTEST_MAIN(TestWidgetKitGallery)
#include "tst_widgetkit_gallery.moc"
