#include "common/messagebox.h"
#include "common/base/deviceinfo.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using NConfig::CSystemConfiguration;

namespace {

QList<TUint16> codes(const QList<NConfig::TLanguage>& a_oLanguages)
{
    QList<TUint16> oCodes;
    for (const NConfig::TLanguage& roLanguage : a_oLanguages)
        oCodes << roLanguage.m_u16CountryCode;
    return oCodes;
}

QString warningText()
{
    return QCoreApplication::translate("CMessageBox", "Warning");
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    NCore::CSignalHandler m_oSignals;
    NCore::CINotiffy m_oWatcher;
    std::unique_ptr<CSystemConfiguration> m_poConfig;

    bool placeFixture(const QString& a_oPlatformPath)
    {
        QFile oFixture(QStringLiteral(QUILLORIN_TR_FIXTURE));
        return oFixture.open(QIODevice::ReadOnly) && m_poRoot->writeFile(a_oPlatformPath, oFixture.readAll());
    }

private slots:
    void init()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        m_poConfig = std::make_unique<CSystemConfiguration>(&m_oSignals, &m_oWatcher);
        m_poConfig->installTranslator();
    }

    void cleanup()
    {
        m_poConfig.reset(); // removes its translator
        m_poRoot.reset();
        QLocale::setDefault(QLocale::c());
    }

    void builtInLanguages()
    {
        m_poConfig->loadLanguages();
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49}));
        for (const NConfig::TLanguage& roLanguage : m_poConfig->getLanguages())
            QVERIFY(roLanguage.m_oTranslationFile.startsWith(":/lang/translation_"));
    }

    void switchLanguage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("help");
        QTest::newRow("Deutsch") << 49 << "Warnung" << "Zündsteuergerät" << int(QLocale::German) << "de";
        QTest::newRow("Polski") << 48 << "Ostrzeżenie" << "Sterownik zapłonu" << int(QLocale::Polish) << "en";
        QTest::newRow("English") << 44 << "Warning" << "Ignition Controller" << int(QLocale::English) << "en";
    }
    void switchLanguage()
    {
        QFETCH(int, code);
        QFETCH(QString, warning);
        QFETCH(QString, className);
        QFETCH(int, language);
        QFETCH(QString, help);
        m_poConfig->loadLanguages();
        QSignalSpy oChanged(m_poConfig.get(), &CSystemConfiguration::evLanguageChanged);
        QVERIFY(m_poConfig->setLanguageCode(TUint16(code)));
        QCOMPARE(oChanged.count(), 1);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(code));
        QCOMPARE(warningText(), warning);
        QCOMPARE(NConfig::CDeviceInfo::getClassNameOf(NConfig::eDeviceClass_IgnitionController), className);
        QCOMPARE(int(QLocale().language()), language);
        QCOMPARE(m_poConfig->getHelpLanguage(), help);
    }

    void unsupportedCodeChangesNothing()
    {
        m_poConfig->loadLanguages();
        QVERIFY(m_poConfig->setLanguageCode(49));
        QSignalSpy oChanged(m_poConfig.get(), &CSystemConfiguration::evLanguageChanged);
        QVERIFY(!m_poConfig->setLanguageCode(1));
        QVERIFY(!m_poConfig->setLanguageCode(90)); // Türkçe is not offered without its file
        QCOMPARE(oChanged.count(), 0);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(49));
        QCOMPARE(warningText(), QStringLiteral("Warnung"));
        QCOMPARE(QLocale().language(), QLocale::German);
    }

    void usbStickAddsTurkish()
    {
        QVERIFY(placeFixture("/media/sda1/lang/quillorin_tr.qm"));
        m_poConfig->loadLanguages();
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49, 90}));
        QVERIFY(m_poConfig->setLanguageCode(90));
        QCOMPARE(warningText(), QStringLiteral("Uyarı"));
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        QCOMPARE(m_poConfig->getHelpLanguage(), QStringLiteral("en"));
        QCOMPARE(m_poConfig->getLanguages().last().m_oName, QStringLiteral("Türkçe"));
    }

    // The last location wins: USB stick before SD card before product folder before the built-in one.
    void laterLocationWins()
    {
        QVERIFY(placeFixture("/usr/local/share/quillorin/quillorin_de.qm"));
        QVERIFY(placeFixture("/media/mmcblk1p1/lang/quillorin_cn.qm"));
        QVERIFY(placeFixture("/media/sda1/lang/quillorin_cn.qm"));
        m_poConfig->loadLanguages();
        QCOMPARE(codes(m_poConfig->getLanguages()), (QList<TUint16>{44, 48, 49, 86}));
        const QMap<TUint16, NConfig::TLanguage>& roMap = m_poConfig->m_oLanguages;
        QCOMPARE(roMap.value(49).m_oTranslationFile, m_poRoot->path("/usr/local/share/quillorin/quillorin_de.qm"));
        QCOMPARE(roMap.value(86).m_oTranslationFile, m_poRoot->path("/media/sda1/lang/quillorin_cn.qm"));
        QVERIFY(m_poConfig->setLanguageCode(86));
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        QCOMPARE(QLocale().country(), QLocale::China);
        QCOMPARE(m_poConfig->getHelpLanguage(), QStringLiteral("en"));
    }

    void brokenFileLeavesTextsUntranslated()
    {
        QVERIFY(m_poRoot->writeFile("/media/sda1/lang/quillorin_it.qm", "not a translation"));
        m_poConfig->loadLanguages();
        QVERIFY(m_poConfig->setLanguageCode(49));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Load Translation failed"));
        QVERIFY(m_poConfig->setLanguageCode(39));
        QCOMPARE(warningText(), QStringLiteral("Warning"));
        QCOMPARE(QLocale().language(), QLocale::Italian);
        QCOMPARE(m_poConfig->m_u16CountryCode, TUint16(39));
    }

    // The German and Polish sources parse, their finished entries carry text, and the compiled files are built
    // in. Entries still open after an update of the sources are listed, not failed: the texts then stay English.
    void builtInTranslationsComplete_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("de") << "de";
        QTest::newRow("pl") << "pl";
    }
    void builtInTranslationsComplete()
    {
        QFETCH(QString, code);
        QFile oSource(QStringLiteral(QUILLORIN_TS_DIR "/quillorin_%1.ts").arg(code));
        QVERIFY(oSource.open(QIODevice::ReadOnly));
        QXmlStreamReader oReader(&oSource);
        int iMessages = 0;
        QStringList oOpen;
        QString oContext;
        QString oText;
        while (!oReader.atEnd()) {
            oReader.readNext();
            if (!oReader.isStartElement())
                continue;
            if (oReader.name() == QLatin1String("name")) {
                oContext = oReader.readElementText();
            } else if (oReader.name() == QLatin1String("source")) {
                oText = oReader.readElementText();
            } else if (oReader.name() == QLatin1String("translation")) {
                const QString oType = oReader.attributes().value(QLatin1String("type")).toString();
                const QString oTranslation = oReader.readElementText();
                if (oType == QLatin1String("unfinished"))
                    oOpen << oContext + QStringLiteral(": ") + oText;
                else if (oType.isEmpty())
                    QVERIFY2(!oTranslation.isEmpty(), qPrintable(oContext + ": " + oText));
                ++iMessages;
            }
        }
        QVERIFY(!oReader.hasError());
        QVERIFY(iMessages > 0);
        if (!oOpen.isEmpty())
            qWarning().noquote() << "Untranslated" << code << "texts:" << oOpen.join(QStringLiteral("; "));

        QTranslator oBuiltIn;
        QVERIFY(oBuiltIn.load(QStringLiteral(":/lang/translation_%1").arg(code)));
        QVERIFY(!oBuiltIn.isEmpty());
    }
};

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
