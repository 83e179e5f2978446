#include "language.h"

#include "viewerdialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaEnum>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace NViewer {

namespace {
QString g_oLanguageFolder;
}

QString languageFolder()
{
    return g_oLanguageFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/language")
                                       : g_oLanguageFolder;
}

void setLanguageFolder(const QString& a_oFolder)
{
    g_oLanguageFolder = a_oFolder;
}

} // namespace NViewer

namespace {

// A language as its speakers and an English reader know it: "Polish (polski)".
QString languageName(const QLocale& a_roLocale)
{
    const QString oEnglish = QLocale::languageToString(a_roLocale.language());
    const QString oNative = a_roLocale.nativeLanguageName();
    return oNative.isEmpty() || oNative.compare(oEnglish, Qt::CaseInsensitive) == 0
               ? oEnglish
               : QStringLiteral("%1 (%2)").arg(oEnglish, oNative);
}

} // namespace

void loadLanguage()
{
    QSettings oSettings;
    const int iLanguage = oSettings.value(QStringLiteral("Language"), 0).toInt();
    qInfo() << "Language:" << iLanguage
            << QMetaEnum::fromType<QLocale::Language>().valueToKey(iLanguage);

    // Nothing stored: the system's locale. C and POSIX (LANG=C, C.UTF-8) are English.
    QLocale oLocale(QLocale::Language(iLanguage), QLocale::AnyCountry);
    const bool bEnglish = oLocale.language() == QLocale::English || oLocale.language() == QLocale::C;
    // A translation is named by its language's main country (de_DE), whatever country the system gives.
    const QString oLocaleName = QLocale(oLocale.language(), QLocale::AnyCountry).name();
    const QString oAppName = QStringLiteral("%1_%2").arg(QCoreApplication::applicationName(), oLocaleName);
    const QString oQtName = QStringLiteral("qt_%1").arg(oLocaleName);
    const QString oFolder = NViewer::languageFolder();

    std::unique_ptr<QTranslator> poQt;
    if (!bEnglish) {
        poQt.reset(new QTranslator);
        if (!poQt->load(oQtName, oFolder)) {
            qWarning() << "Qt  not found:" << oFolder << oQtName;
            poQt.reset();
        }
    }
    std::unique_ptr<QTranslator> poApp(new QTranslator);
    if (!poApp->load(oAppName, oFolder)) {
        qWarning() << "App file not found:" << oFolder << oAppName;
        if (!bEnglish) {
            // Said once: English is stored, and the next start asks no more.
            NViewer::viewerDialogs().message(
                QMessageBox::Information, nullptr, QCoreApplication::translate("QObject", "Language"),
                QCoreApplication::translate("QObject", "Sorvalist has no translation into %1 and is shown in English.\n"
                                                       "Another language can be set under Help > Set Language.")
                    .arg(languageName(oLocale)));
            oSettings.setValue(QStringLiteral("Language"), int(QLocale::English));
            oLocale = QLocale(QLocale::English, QLocale::AnyCountry);
        }
        poQt.reset();
        poApp.reset();
    }

    QLocale::setDefault(oLocale);
    // The application keeps the translators for the whole run.
    if (poQt) {
        poQt->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(poQt.release());
    }
    if (poApp) {
        poApp->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(poApp.release());
    }
}
