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

void loadLanguage()
{
    QSettings oSettings;
    const int iLanguage = oSettings.value(QStringLiteral("Language"), 0).toInt();
    qInfo() << "Language:" << iLanguage
            << QMetaEnum::fromType<QLocale::Language>().valueToKey(iLanguage);

    QLocale oLocale(QLocale::Language(iLanguage), QLocale::AnyCountry);
    const QString oLocaleName = oLocale.name();
    const QString oAppName = QStringLiteral("%1_%2").arg(QCoreApplication::applicationName(), oLocaleName);
    const QString oQtName = QStringLiteral("qt_%1").arg(oLocaleName);
    const QString oFolder = NViewer::languageFolder();

    std::unique_ptr<QTranslator> poQt;
    if (oLocale.language() != QLocale::English) {
        poQt.reset(new QTranslator);
        if (!poQt->load(oQtName, oFolder)) {
            qWarning() << "Qt  not found:" << oFolder << oQtName;
            poQt.reset();
        }
    }
    std::unique_ptr<QTranslator> poApp(new QTranslator);
    if (!poApp->load(oAppName, oFolder)) {
        qWarning() << "App file not found:" << oFolder << oAppName;
        if (oLocale.language() != QLocale::English) {
            NViewer::viewerDialogs().message(
                QMessageBox::Critical, nullptr, QStringLiteral("Error"),
                QStringLiteral("Could not load language data for %1.\nSwitching to English.").arg(oLocaleName));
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
