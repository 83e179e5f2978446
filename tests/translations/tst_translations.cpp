/*
 * Checks the translated texts along two paths. The first drives a configuration object: init()
 * builds a fresh test root and a CSystemConfiguration on it, a test places translation files,
 * calls loadLanguages() and then setLanguageCode(), and reads the outcome back through
 * QCoreApplication::translate(), QLocale and the object's own state. The second path leaves that
 * object aside: openTexts() parses translation sources for gaps, and local QTranslator objects
 * read the built-in compiled files. Files must be in place before loadLanguages(), and a code can
 * be chosen once its language is loaded. The default locale is shared by the whole process, so
 * cleanup() puts it back.
 */
#include "common/messagebox.h"
#include "common/base/deviceinfo.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "filecases.h"
#include "filemodes.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using NConfig::CSystemConfiguration;

namespace {

// Keeps the order of the list, so a comparison with {44, 48, 49} checks the sequence as well as
// the set.
QList<TUint16> codes(const QList<NConfig::TLanguage>& a_oLanguages)
{
    QList<TUint16> oCodes;
    for (const NConfig::TLanguage& roLanguage : a_oLanguages)
        oCodes << roLanguage.m_u16CountryCode;
    return oCodes;
}

// Looks the word up at the time of the call, so it follows the language set last. Where no
// installed translator has the text, translate() hands back "Warning" itself; English and a
// translation that failed to load therefore look the same here.
QString warningText()
{
    return QCoreApplication::translate("CMessageBox", "Warning");
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each row of a
// data-driven one, so no row inherits files or a chosen language from the row before.
class TstTranslations : public QObject
{
    Q_OBJECT

private:
    // Built before the configuration and released after it, so the test root exists for the
    // configuration's whole life.
    std::unique_ptr<CTestRoot> m_poRoot;
    // Handed by address to each configuration that init() makes. It and the watcher are declared
    // before m_poConfig, so they are destroyed after it and the pointers stay valid.
    NCore::CSignalHandler m_oSignals;
    NCore::CINotiffy m_oWatcher;
    std::unique_ptr<CSystemConfiguration> m_poConfig;

    // Writes the one compiled fixture to whatever platform path a test names. The same content
    // thus serves for Turkish, German or Chinese, and the language offered follows from the file's
    // name. Gives false when the fixture cannot be opened or the copy cannot be written.
    bool placeFixture(const QString& a_oPlatformPath)
    {
        QFile oFixture(QStringLiteral(QUILLORIN_TR_FIXTURE));
        return oFixture.open(QIODevice::ReadOnly) && m_poRoot->writeFile(a_oPlatformPath, oFixture.readAll());
    }

    // The text of a <translation> the reader stands on: plain, or one per plural form in a_roForms.
    static QString translationOf(QXmlStreamReader& a_roReader, QStringList& a_roForms)
    {
        QString oText;
        // Ends on the closing tag, so the caller's loop goes on with the next element. In a source
        // that breaks off, atEnd() turns true on the parse error, which openTexts() reports
        // afterwards.
        while (!a_roReader.atEnd()) {
            a_roReader.readNext();
            if (a_roReader.isEndElement() && a_roReader.name() == QLatin1String("translation"))
                break;
            // readElementText() also consumes the closing </numerusform>, so the text of a form
            // does not reach the branch for plain characters.
            if (a_roReader.isStartElement() && a_roReader.name() == QLatin1String("numerusform"))
                a_roForms << a_roReader.readElementText();
            else if (a_roReader.isCharacters())
                oText += a_roReader.text();
        }
        // With plural forms, oText has gathered just the line breaks and blanks between the form
        // elements; they are dropped so they cannot pass for a translation.
        return a_roForms.isEmpty() ? oText : QString();
    }

    // The texts of a translation source still without their translation ("<context>: <text>"), and how many
    // texts (a_riMessages) and plural texts (a_riPlurals) it holds; a source that does not parse is one open text.
    static QStringList openTexts(const QString& a_oTs, int& a_riMessages, int& a_riPlurals)
    {
        QFile oSource(a_oTs);
        // The single entry makes the caller's check for an empty list fail, and the counts stay as
        // the caller set them.
        if (!oSource.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read ") + a_oTs};
        QXmlStreamReader oReader(&oSource);
        QStringList oOpen;
        QString oContext;
        QString oText;
        while (!oReader.atEnd()) {
            oReader.readNext();
            if (!oReader.isStartElement())
                continue;
            // A context's name comes ahead of its messages and a message's source ahead of its
            // translation, so both values are up to date when a <translation> is reached.
            if (oReader.name() == QLatin1String("name")) {
                oContext = oReader.readElementText();
            } else if (oReader.name() == QLatin1String("source")) {
                oText = oReader.readElementText();
            } else if (oReader.name() == QLatin1String("translation")) {
                const QString oType = oReader.attributes().value(QLatin1String("type")).toString();
                // Entries whose text has left the code need no translation. They are not counted
                // either, and the loop simply runs past their content.
                if (oType == QLatin1String("obsolete") || oType == QLatin1String("vanished"))
                    continue;
                QStringList oForms;
                // Moves the reader to the end of the element, which is why the type attribute is
                // taken before this call.
                const QString oTranslation = translationOf(oReader, oForms);
                const bool bPlural = !oForms.isEmpty();
                // One empty form is enough to leave a plural text open: the forms "a" and "" count
                // as untranslated. An empty element and a missing text compare equal here.
                const bool bEmpty = bPlural ? oForms.contains(QString()) : oTranslation.isEmpty();
                // A text marked unfinished stays open even when it already has a translation
                // filled in.
                if (oType == QLatin1String("unfinished") || bEmpty)
                    oOpen << oContext + QStringLiteral(": ") + oText;
                a_riPlurals += bPlural ? 1 : 0;
                ++a_riMessages;
            }
        }
        // A parse error ends the loop as the end of the file does. Without this entry a source cut
        // off halfway would pass as complete, judged by its first half.
        if (oReader.hasError())
            oOpen << a_oTs + QStringLiteral(": ") + oReader.errorString();
        return oOpen;
    }

private slots:
    void init()
    {
        // The root comes first, so the configuration is created with the test's own file tree
        // already in place.
        m_poRoot = std::make_unique<CTestRoot>();
        m_poConfig = std::make_unique<CSystemConfiguration>(&m_oSignals, &m_oWatcher);
        m_poConfig->installTranslator();
    }

    void cleanup()
    {
        m_poConfig.reset(); // removes its translator
        m_poRoot.reset();
        // setLanguageCode() changes the default locale of the process; without this the next test
        // would start with the last language's locale.
        QLocale::setDefault(QLocale::c());
    }

    // With no translation file placed in the root, what remains are the three languages from the
    // program's resources, in ascending order of their codes.
    void builtInLanguages()
    {
        m_poConfig->loadLanguages();
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49}));
        for (const NConfig::TLanguage& roLanguage : m_poConfig->getLanguages())
            QVERIFY(roLanguage.m_oTranslationFile.startsWith(":/lang/translation_"));
    }

    // One row per built-in language, with the values expected after the switch. Polish has no help
    // of its own here and falls to "en".
    void switchLanguage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("help");
        // A plural text for 1, 3 and 5 (Polish has a third form from 5 on).
        QTest::addColumn<QStringList>("plural");
        QTest::newRow("Deutsch") << 49 << "Warnung" << "Zündsteuergerät" << int(QLocale::German) << "de"
                                 << QStringList{"Die Datei %1 hat 1 Integritätsproblem.",
                                                "Die Datei %1 hat 3 Integritätsprobleme.",
                                                "Die Datei %1 hat 5 Integritätsprobleme."};
        QTest::newRow("Polski") << 48 << "Ostrzeżenie" << "Sterownik zapłonu" << int(QLocale::Polish) << "en"
                                << QStringList{"Plik %1 ma 1 problem z integralnością.",
                                               "Plik %1 ma 3 problemy z integralnością.",
                                               "Plik %1 ma 5 problemów z integralnością."};
        QTest::newRow("English") << 44 << "Warning" << "Ignition Controller" << int(QLocale::English) << "en"
                                 << QStringList{"The file %1 has 1 integrity issue.",
                                                "The file %1 has 3 integrity issues.",
                                                "The file %1 has 5 integrity issues."};
    }
    // After one successful switch the signal has come once, and the stored code, the texts, the
    // default locale, the help language and the plural forms all agree with the row.
    void switchLanguage()
    {
        QFETCH(int, code);
        QFETCH(QString, warning);
        QFETCH(QString, className);
        QFETCH(int, language);
        QFETCH(QString, help);
        QFETCH(QStringList, plural);
        m_poConfig->loadLanguages();
        // Attached after loadLanguages(), so the count covers the switch alone.
        QSignalSpy oChanged(m_poConfig.get(), &CSystemConfiguration::evLanguageChanged);
        QVERIFY(m_poConfig->setLanguageCode(TUint16(code)));
        QCOMPARE(oChanged.count(), 1);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(code));
        QCOMPARE(warningText(), warning);
        // A device class name is asked for after the switch and must come in the new language, so
        // it cannot be a text fixed at start-up.
        QCOMPARE(NConfig::CDeviceInfo::getClassNameOf(NConfig::eDeviceClass_IgnitionController), className);
        QCOMPARE(int(QLocale().language()), language);
        QCOMPARE(m_poConfig->getHelpLanguage(), help);
        QStringList oPlural;
        // The count picks the plural form and replaces %n, while %1 stays for a later arg(), as
        // the expected texts show. English needs its translation file too: for 1 the source text
        // alone would give "has 1 integrity issues."
        for (const int iCount : {1, 3, 5})
            oPlural << QCoreApplication::translate("NNOX::CYearWrite", "The file %1 has %n integrity issues.", nullptr,
                                                   iCount);
        QCOMPARE(oPlural, plural);
    }

    void unsupportedCodeChangesNothing()
    {
        m_poConfig->loadLanguages();
        // Starting from German makes "nothing changed" visible: a refused code that fell back to
        // English would show in the text and the locale.
        QVERIFY(m_poConfig->setLanguageCode(49));
        // Set up after the switch to German, so that change is not counted and the expected number
        // is 0.
        QSignalSpy oChanged(m_poConfig.get(), &CSystemConfiguration::evLanguageChanged);
        QVERIFY(!m_poConfig->setLanguageCode(1));
        QVERIFY(!m_poConfig->setLanguageCode(90)); // Türkçe is not offered without its file
        QCOMPARE(oChanged.count(), 0);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(49));
        QCOMPARE(warningText(), QStringLiteral("Warnung"));
        QCOMPARE(QLocale().language(), QLocale::German);
    }

    // A file named for "tr" on the stick adds code 90 to the three built-in languages. The
    // fixture's own texts are read back here, and the help language stays "en".
    void usbStickAddsTurkish()
    {
        QVERIFY(placeFixture("/media/sda1/lang/quillorin_tr.qm"));
        m_poConfig->loadLanguages();
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49, 90}));
        QVERIFY(m_poConfig->setLanguageCode(90));
        QCOMPARE(warningText(), QStringLiteral("Uyarı"));
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        QCOMPARE(m_poConfig->getHelpLanguage(), QStringLiteral("en"));
        // The list is ordered by code, so 90 comes last.
        QCOMPARE(m_poConfig->getLanguages().last().m_oName, QStringLiteral("Türkçe"));
    }

    // The last location wins: USB stick before SD card before product folder before the built-in one.
    void laterLocationWins()
    {
        QVERIFY(placeFixture("/usr/local/share/quillorin/quillorin_de.qm"));
        QVERIFY(placeFixture("/media/mmcblk1p1/lang/quillorin_cn.qm"));
        QVERIFY(placeFixture("/media/sda1/lang/quillorin_cn.qm"));
        m_poConfig->loadLanguages();
        // German keeps its single entry with another file behind it, and the two Chinese files
        // share one entry: three built-in languages and one new one make four.
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49, 86}));
        const QMap<TUint16, NConfig::TLanguage>& roMap = m_poConfig->m_oLanguages;
        QCOMPARE(roMap.value(49).m_oTranslationFile, m_poRoot->path("/usr/local/share/quillorin/quillorin_de.qm"));
        QCOMPARE(roMap.value(86).m_oTranslationFile, m_poRoot->path("/media/sda1/lang/quillorin_cn.qm"));
        QVERIFY(m_poConfig->setLanguageCode(86));
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        QCOMPARE(QLocale().country(), QLocale::China);
        QCOMPARE(m_poConfig->getHelpLanguage(), QStringLiteral("en"));
    }

    // A file that cannot be loaded does not refuse the language. The call succeeds and the code
    // and locale move to Italian, while the texts fall back to the source.
    void brokenFileLeavesTextsUntranslated()
    {
        QVERIFY(m_poRoot->writeFile("/media/sda1/lang/quillorin_it.qm", "not a translation"));
        m_poConfig->loadLanguages();
        // German is set first, so "Warning" afterwards shows that the German texts were taken out
        // and not merely that nothing was loaded.
        QVERIFY(m_poConfig->setLanguageCode(49));
        // Must stand before the call that logs. Qt Test also fails the test when the announced
        // message does not come, so this checks the error report too.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Load Translation failed"));
        QVERIFY(m_poConfig->setLanguageCode(39));
        QCOMPARE(warningText(), QStringLiteral("Warning"));
        QCOMPARE(QLocale().language(), QLocale::Italian);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(39));
    }

    // A translation on the stick replaced by something else: choosing it answers at once (a FIFO does not hold
    // the panel) and leaves the texts untranslated.
    void translationFileCases_data()
    {
        QTest::addColumn<QString>("fileCase");
        for (const QString& oCase : NFileCases::names()) {
            if (oCase != "dangling link") // a link that leads nowhere is no language on offer at all
                QTest::newRow(qPrintable(oCase)) << oCase;
        }
    }

    void translationFileCases()
    {
        QFETCH(QString, fileCase);
        // Lives until the test function returns, so the binding also covers the placing of the
        // file and both language changes.
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        const QString oFile = QStringLiteral("/media/sda1/lang/quillorin_tr.qm");
        QVERIFY(placeFixture(oFile));
        // Place() is given the valid file's bytes, so the fixture has to be written and read back
        // before the path is replaced.
        const QByteArray oGood = m_poRoot->readFile(oFile);
        QVERIFY(NFileCases::place(m_poRoot->path(oFile), fileCase, oGood, 16 * 1024 * 1024));
        m_poConfig->loadLanguages();
        QVERIFY(m_poConfig->setLanguageCode(49));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Load Translation failed"));
        // Set up before the language change, because a call stuck on a FIFO would not come back to
        // do it. A true result from release() means that something had been waiting.
        CFifoRelease oRelease(m_poRoot->path(oFile));
        QVERIFY(m_poConfig->setLanguageCode(90));
        QVERIFY2(!oRelease.release(), "the language change waited on a FIFO");
        QCOMPARE(warningText(), QStringLiteral("Warning"));
    }

    // The German and Polish sources parse and every text has its translation: plural texts in every form the
    // language has (<numerusform>). The compiled files are built in.
    void builtInTranslationsComplete_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("de") << "de";
        QTest::newRow("pl") << "pl";
    }
    void builtInTranslationsComplete()
    {
        QFETCH(QString, code);
        int iMessages = 0;
        int iPlurals = 0;
        const QStringList oOpen =
            openTexts(QStringLiteral(QUILLORIN_TS_DIR "/quillorin_%1.ts").arg(code), iMessages, iPlurals);
        // Both counts must be above 0, otherwise a source with no messages, or none with plural
        // forms, would pass as complete.
        QVERIFY(iMessages > 0);
        QVERIFY(iPlurals > 0);
        // The open texts are appended after the arg() calls, so a "%1" inside a listed text stays
        // as it is.
        QVERIFY2(oOpen.isEmpty(), qPrintable(QStringLiteral("%1 untranslated %2 texts: ").arg(oOpen.size()).arg(code)
                                             + oOpen.join(QStringLiteral("; "))));

        QTranslator oBuiltIn;
        QVERIFY(oBuiltIn.load(QStringLiteral(":/lang/translation_%1").arg(code)));
        QVERIFY(!oBuiltIn.isEmpty());
    }

    // Every text of a program's code has its translation, each under the comment the code gives it (a text with a
    // comment is a text of its own): the translation source taken over the code as the project takes it gains no
    // open text. The sources themselves are not touched.
    void translationsFollowTheirCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("options");
        // With -no-obsolete the update drops entries whose text is gone from the code, and
        // "-locations none" keeps file and line references out of the result.
        const QStringList oPanel{QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete")};
        QTest::newRow("panel de") << QUILLORIN_SRC_DIR << QUILLORIN_TS_DIR "/quillorin_de.ts" << oPanel;
        QTest::newRow("panel pl") << QUILLORIN_SRC_DIR << QUILLORIN_TS_DIR "/quillorin_pl.ts" << oPanel;
        QTest::newRow("updater de") << QUILLORIN_UPDATER_DIR << QUILLORIN_UPDATER_DIR "/translations/tastrovin_de.ts"
                                    << QStringList{QStringLiteral("-no-obsolete")};
        QTest::newRow("viewer de") << QUILLORIN_VIEWER_DIR << QUILLORIN_VIEWER_DIR "/language/Sorvalist_de_DE.ts"
                                   << QStringList{QStringLiteral("-no-obsolete")};
    }
    void translationsFollowTheirCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, source);
        QFETCH(QStringList, options);
        QTemporaryDir oDir;
        QVERIFY(oDir.isValid());
        // The update tool rewrites the file it is given, so it works on a copy in a temporary
        // folder.
        const QString oCopy = oDir.filePath(QFileInfo(source).fileName());
        QVERIFY(QFile::copy(source, oCopy));
        QProcess oUpdate;
        oUpdate.start(QStringLiteral(QUILLORIN_LUPDATE), options + QStringList{code, QStringLiteral("-ts"), oCopy});
        // False when the tool cannot be started as well as when it takes longer than two minutes.
        QVERIFY(oUpdate.waitForFinished(120000));
        // Both are needed: the exit code means nothing after a crash.
        QVERIFY2(oUpdate.exitStatus() == QProcess::NormalExit && oUpdate.exitCode() == 0,
                 oUpdate.readAllStandardError().constData());
        int iMessages = 0;
        int iPlurals = 0;
        // A text that is new in the code enters the copy as an unfinished entry, which openTexts()
        // then lists.
        const QStringList oOpen = openTexts(oCopy, iMessages, iPlurals);
        QVERIFY(iMessages > 0);
        QVERIFY2(oOpen.isEmpty(), qPrintable(QStringLiteral("%1 untranslated texts: ").arg(oOpen.size())
                                             + oOpen.join(QStringLiteral("; "))));
    }

    // The side panel's "Tooltip" button and the menus' "Help" button do different things: they are named apart.
    // One word for Up wherever a page goes a level up, and not the side panel's word for Back.
    void upIsNotBack_data() { builtInTranslationsComplete_data(); }
    // Asks the translator directly, without installing it. Unlike QCoreApplication::translate(),
    // it returns an empty string for a missing text, so a gap shows up instead of being covered by
    // the English word.
    void upIsNotBack()
    {
        QFETCH(QString, code);
        QTranslator oBuiltIn;
        QVERIFY(oBuiltIn.load(QStringLiteral(":/lang/translation_%1").arg(code)));
        const QString oBack = oBuiltIn.translate("NCore::CSidePanel", "Back");
        const QString oUp = oBuiltIn.translate("NConfig::CTimeZoneDialog", "Up");
        QVERIFY(!oBack.isEmpty() && !oUp.isEmpty());
        QVERIFY(oUp != oBack);
        QCOMPARE(oBuiltIn.translate("NNOX::CNoxExportPage", "Up"), oUp);
    }

    void helpAndTooltipNamedApart_data() { builtInTranslationsComplete_data(); }
    void helpAndTooltipNamedApart()
    {
        QFETCH(QString, code);
        QTranslator oBuiltIn;
        QVERIFY(oBuiltIn.load(QStringLiteral(":/lang/translation_%1").arg(code)));
        const QString oTooltip = oBuiltIn.translate("NCore::CSidePanel", "Tooltip");
        // A missing tooltip text would be empty and differ from any real "Help", so the comparison
        // below would prove nothing.
        QVERIFY(!oTooltip.isEmpty());
        for (const char* pcContext : {"NCommon::CBaseMenu", "NCore::CDevicesMenu"})
            QVERIFY2(oBuiltIn.translate(pcContext, "Help") != oTooltip, pcContext);
    }

    // A menu entry and the title of the page it opens share its name in every language, so the page opened is
    // recognised as the one asked for.
    void menuEntriesNameTheirPages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("menuContext");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("pageContext");
        QTest::addColumn<QString>("title");
        const struct
        {
            const char* m_pcName;
            const char* m_pcMenu;
            const char* m_pcEntry;
            const char* m_pcPage;
            const char* m_pcTitle;
        } aoPairs[] = {
            {"display", "NCore::CDevicesMenu", "Display", "NConfig::CDisplayConfigurationPage", "Display Configuration"},
            {"message log", "NRYX::CWidgetRyxMainmenu", "Message Log", "NRYX::NRYX4::CMessageLogPage", "Message Log"},
            {"NOx sensor", "NNOX::CNoxMainMenu", "Sensor", "NNOX::CNoxSensorPage", "NOₓ Sensor"},
            {"NOx history", "NNOX::CNoxMainMenu", "History", "NNOX::CNOxHistory", "NOₓ History"},
            {"NOx export", "NNOX::CNoxMainMenu", "Export", "NNOX::CNoxExportPage", "NOₓ Export"},
        };
        for (const char* pcCode : {"en", "de", "pl"})
            for (const auto& roPair : aoPairs)
                QTest::addRow("%s %s", pcCode, roPair.m_pcName)
                    << pcCode << roPair.m_pcMenu << QString::fromUtf8(roPair.m_pcEntry) << roPair.m_pcPage
                    << QString::fromUtf8(roPair.m_pcTitle);
    }
    void menuEntriesNameTheirPages()
    {
        QFETCH(QString, code);
        QFETCH(QString, menuContext);
        QFETCH(QString, entry);
        QFETCH(QString, pageContext);
        QFETCH(QString, title);
        QTranslator oBuiltIn;
        QVERIFY(oBuiltIn.load(QStringLiteral(":/lang/translation_%1").arg(code)));
        // Falls back to the source text, as the running program would. An empty entry would
        // otherwise be found in any title and the check would pass.
        auto translated = [&](const QString& a_oContext, const QString& a_oText) {
            const QString oText = oBuiltIn.translate(a_oContext.toUtf8().constData(), a_oText.toUtf8().constData());
            return oText.isEmpty() ? a_oText : oText;
        };
        const QString oEntry = translated(menuContext, entry);
        const QString oTitle = translated(pageContext, title);
        // The entry needs to be part of the title, not equal to it: "Sensor" is found in "NOₓ
        // Sensor", "Display" in "Display Configuration".
        QVERIFY2(oTitle.contains(oEntry, Qt::CaseInsensitive), qPrintable(oEntry + QStringLiteral(" / ") + oTitle));
    }
};

// Supplies the application object that the installed translators depend on. The moc file is
// included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
