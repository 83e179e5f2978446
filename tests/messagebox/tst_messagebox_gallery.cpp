// Every kind of message box and the busy sign as the panel shows them, by day and by night, in English and
// German, into <build>/gallery/messagebox_*.png; each box goes through the gallery check.
#include "gallerychart.h"
#include "gallerycheck.h"
#include "testroot.h"

#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "platform/sourcecard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <functional>

using NConfig::CSystemConfiguration;

// Each test sets the shared configuration, puts a hook into CMessageBox and then opens one box by
// the ordinary static call. The hook does the checking while that call still runs, so afterwards a
// test has only its counter, and in boxes() the collected warnings, to look at.
class TstMessageBoxGallery : public QObject
{
    Q_OBJECT

private:
    CTestRoot m_oRoot;
    // Set by initTestCase(), which also makes the directory: saving a picture does not create
    // missing directories, so no picture can be written before that.
    QString m_oDir;

    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }

    // Every box the panel opens from here on is shown, counted in a_riShown, checked by a_oCheck when given, saved as
    // a_oPicture and put through the gallery check.
    void hookPictures(const QString& a_oPicture, int& a_riShown,
                      const std::function<void(QMessageBox&)>& a_oCheck = {})
    {
        // The counter is held by reference and everything else by copy. The caller's counter must
        // therefore outlive the hook, and each test takes the hook away again before its own
        // counter goes out of scope.
        CMessageBox::setHook([this, a_oPicture, &a_riShown, a_oCheck](QMessageBox& a_roBox) {
            a_roBox.show();
            // Lets the box finish its layout and painting, so that the check and the picture see
            // its final size.
            QApplication::processEvents();
            // Counted ahead of the checks: a box that fails one of them still counts as shown, and
            // the test reports only the real failure.
            ++a_riShown;
            // QVERIFY leaves the function it stands in with a plain return, which would not
            // compile in a hook that returns bool. Inside this lambda, called at once, a failure
            // skips only the remaining checks, and the box is still hidden. A failure within
            // a_oCheck leaves only a_oCheck, so the picture is saved even then.
            [&] {
                if (a_oCheck)
                    a_oCheck(a_roBox);
                QVERIFY(a_roBox.grab().save(m_oDir + QLatin1Char('/') + a_oPicture + QStringLiteral(".png")));
                QUILLORIN_CHECK_GALLERY(&a_roBox, a_oPicture);
            }();
            a_roBox.hide();
            return true;
        });
    }

private slots:
    void initTestCase()
    {
        m_oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
        QVERIFY(QDir().mkpath(m_oDir));
        config()->installTranslator();
        config()->loadLanguages();
        config()->setPopUps(true);
    }

    void cleanupTestCase()
    {
        // The tests leave their last settings behind, for example German after boxes() and night
        // mode after busySign(). Day mode and language 44, English, are put back here.
        CMessageBox::setHook(nullptr);
        config()->setNightMode(false);
        config()->setLanguageCode(44);
    }

    void boxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("night");
        // The position in this list is the kind that boxes() switches on, so names and cases must
        // keep the same order. Seven kinds, two languages and two modes make 28 rows, with tags
        // such as "warning_de_night".
        const char* const apcKinds[] = {"information", "notification", "warning", "error", "fileerror", "question",
                                        "confirmation"};
        for (int iKind = 0; iKind < 7; ++iKind)
            for (int iLanguage : {44, 49})
                for (bool bNight : {false, true})
                    QTest::addRow("%s_%s_%s", apcKinds[iKind], iLanguage == 49 ? "de" : "en",
                                  bNight ? "night" : "day")
                        << iKind << iLanguage << bNight;
    }

    void boxes()
    {
        QFETCH(int, kind);
        QFETCH(int, language);
        QFETCH(bool, night);
        config()->setNightMode(night);
        QVERIFY(config()->setLanguageCode(TUint16(language)));
        // The row's tag becomes part of the file name, as in messagebox_warning_de_night.png, so
        // tags have to be unique and fit for a file name.
        const QString oPicture = QStringLiteral("messagebox_") + QString::fromLatin1(QTest::currentDataTag());
        // Stands from before the box is opened until its messages are read at the end of the test;
        // a single message fails the row.
        NGallery::CSheetWarnings oSheetWarnings;
        int iShown = 0;
        hookPictures(oPicture, iShown);
        // The panel's own texts, so the German pictures show German boxes.
        const auto text = [](const char* a_pcContext, const char* a_pcText) {
            // The lookup goes by context and exact source text, and gives the source text back
            // when it finds nothing. The strings below must match the panel's to the letter, odd
            // spellings included, or the German pictures would show English.
            return QCoreApplication::translate(a_pcContext, a_pcText);
        };
        switch (kind) {
        case 0:
            CMessageBox::information(text("NConfig::CSystemConfiguration", "The configuration could not be saved."),
                                     0);
            break;
        case 1:
            CMessageBox::notification(text("NCommon::CAbstractNumberSubpage",
                                           "No value is seleted.\nPlease touch one or more values or push one or "
                                           "more group buttons to select values."),
                                      0);
            break;
        case 2:
            CMessageBox::warning(text("NTraces::CTraceDataPage",
                                      "Backup failed. Possible reasons:\n1. You did not correctly select the "
                                      "destination folder.\n2. You tried to backup the data to the source folder.\n"
                                      "3. Copying files to the destination medium is not possible."));
            break;
        case 3:
            CMessageBox::error(text("NCore::CDevicesMenu",
                                    "<p><b>No connection to this device has been established!</b></p>Possible "
                                    "causes:<br/> - The device has no connection to the bus.<br/> - Bitrate and/or "
                                    "node number do not match.<br/> - Wrong device type selected.<br/><p>For more "
                                    "information, please see the event list.</p>"));
            break;
        case 4:
            // Fixes the error number at "no space left on device", so that the picture does not
            // depend on what an earlier call happened to leave in errno.
            errno = ENOSPC;
            CMessageBox::fileerror(text("NConfig::CSystemConfiguration", "The configuration could not be saved."));
            break;
        case 5:
            CMessageBox::question(text("NAccess::CAccessConfigurationPage",
                                       "Do you want to deactivate access control now?"));
            break;
        // Kind 6, with the same text as the question, so that the two pictures differ by the kind
        // of box alone.
        default:
            CMessageBox::confirmation(text("NAccess::CAccessConfigurationPage",
                                           "Do you want to deactivate access control now?"));
            break;
        }
        CMessageBox::setHook(nullptr);
        // With no box shown, none of the hook's checks would have run and the row would pass
        // without testing anything; a second box would have overwritten the first one's picture.
        QCOMPARE(iShown, 1);
        QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
    }

    // A job's outcome in a short box reads as one line: a break would part the count from what it counts.
    void backupOutcome_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << 44;
        QTest::newRow("de") << 49;
        QTest::newRow("pl") << 48;
    }

    void backupOutcome()
    {
        QFETCH(int, language);
        QVERIFY(config()->setLanguageCode(TUint16(language)));
        const QString oPicture = QStringLiteral("messagebox_backup_") + QString::fromLatin1(QTest::currentDataTag());
        int iShown = 0;
        hookPictures(oPicture, iShown, [](QMessageBox& a_roBox) {
            // QMessageBox offers no access to its text label, so it is found by the object name
            // that Qt gives it.
            const auto* poText = a_roBox.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(poText);
            // Lays the text out again, wrapped at the label's real width, in a rectangle high
            // enough not to matter. With a line spacing of 20 pixels one line measures about 20,
            // well under the limit of 40.
            const QRect oLines = poText->fontMetrics().boundingRect(
                QRect(0, 0, poText->contentsRect().width(), 1000), Qt::TextWordWrap, poText->text());
            QVERIFY2(oLines.height() < 2 * poText->fontMetrics().lineSpacing(), qPrintable(poText->text()));
        });
        // Translated first and filled in afterwards: the lookup needs the text with its %1, not
        // with the number.
        CMessageBox::notification(
            QCoreApplication::translate("NTraces::CTraceDataPage", "Backup successful: %1 File(s).").arg(5), 0);
        CMessageBox::setHook(nullptr);
        // Put back before the comparison, because a failing QCOMPARE returns at once.
        config()->setLanguageCode(44);
        QCOMPARE(iShown, 1);
    }

    // A backup that lost its card says so in a warning.
    void backupCardChanged_data() { backupOutcome_data(); }
    void backupCardChanged()
    {
        QFETCH(int, language);
        QVERIFY(config()->setLanguageCode(TUint16(language)));
        // The rows are those of backupOutcome(), so the tags repeat; the prefix of its own keeps
        // these pictures from replacing the others.
        const QString oPicture =
            QStringLiteral("messagebox_backupcard_") + QString::fromLatin1(QTest::currentDataTag());
        int iShown = 0;
        // No extra check is handed over: this text has a line break of its own, so the one-line
        // rule does not apply.
        hookPictures(oPicture, iShown);
        CMessageBox::warning(QCoreApplication::translate("NTraces::CTraceDataPage", "Backup failed: %1\nNo copy was kept.")
                                 .arg(NPlatform::CSourceCard::reason(NPlatform::CSourceCard::eOther)));
        CMessageBox::setHook(nullptr);
        config()->setLanguageCode(44);
        QCOMPARE(iShown, 1);
    }

    void busySign_data()
    {
        QTest::addColumn<bool>("night");
        QTest::newRow("day") << false;
        QTest::newRow("night") << true;
    }

    void busySign()
    {
        QFETCH(bool, night);
        config()->setNightMode(night);
        // The sign spins over the page that is busy, here a page with its text.
        QWidget oHolder;
        // Fetched after the mode was set, since the sheet is given to the holder only this once.
        oHolder.setStyleSheet(config()->getStyleSheet());
        oHolder.resize(400, 240);
        auto* poPage = new QWidget(&oHolder);
        poPage->setGeometry(oHolder.rect());
        auto* poLayout = new QVBoxLayout(poPage);
        poLayout->addWidget(new QLabel(QStringLiteral("Loading the recording ..."), poPage), 0, Qt::AlignTop);
        oHolder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oHolder));
        // The page without the sign, taken at the same size as the later picture, so that the same
        // pixel can be compared in both.
        const QImage oGround = oHolder.grab().toImage();
        // Declared after oHolder and so destroyed before it, while the page it was given still
        // exists.
        CShowStatus_X oBusy(poPage);
        oBusy.raise();
        QApplication::processEvents();
        // Every wedge, the faintest too, stands out from the page under it as any mark must.
        const QImage oShown = oHolder.grab().toImage();
        const QRect oSign = CShowStatus_X::signRect(oBusy.size());
        for (int i = 0; i < 3; ++i) {
            // Wedges are 45 degrees wide, and the added 22.5 aims at the middle of one: phase 1
            // and i = 2 give 157.5 degrees. No events are processed between the grab and here, so
            // the phase is still the one in the picture.
            const double dAngle = qDegreesToRadians((oBusy.phase() + i) * 45 + 22.5);
            // The point lies at 0.3 of the sign's size from its centre. The height is negated
            // because y grows downwards on the screen: for a sign of 100 by 100 at 22.5 degrees
            // the offset is (28, -11), to the right and up.
            const QPoint oWedge(qRound(0.3 * oSign.width() * std::cos(dAngle)),
                                qRound(-0.3 * oSign.height() * std::sin(dAngle)));
            const QPoint oAt = oBusy.mapTo(&oHolder, oSign.center() + oWedge);
            const double dRatio = NGallery::contrastRatio(oShown.pixelColor(oAt), oGround.pixelColor(oAt));
            QVERIFY2(dRatio >= NGallery::g_dCURVE_CONTRAST,
                     qPrintable(QStringLiteral("wedge %1: %2 on %3, %4:1")
                                    .arg(i)
                                    .arg(oShown.pixelColor(oAt).name(), oGround.pixelColor(oAt).name())
                                    .arg(dRatio, 0, 'f', 2)));
        }
        const QString oPicture = QStringLiteral("messagebox_busy_") + (night ? "night" : "day");
        // Reached only when all three wedges passed, so a failing run writes no new picture.
        QVERIFY(oHolder.grab().save(m_oDir + QLatin1Char('/') + oPicture + QStringLiteral(".png")));
        QUILLORIN_CHECK_GALLERY(&oHolder, oPicture);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstMessageBoxGallery)
#include "tst_messagebox_gallery.moc"
