#include "helpmodule.h"

#include "common/messagebox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>

namespace NCore {

namespace {

using TShowPage = void (*)(const QString&, const QString&);

} // namespace

bool showHelpPageFrom(const QString& a_oModule, const QString& a_oBook, const QString& a_oPage)
{
    static QString s_oLoaded;
    static TShowPage s_fShowPage = nullptr;
    if (!s_fShowPage || s_oLoaded != a_oModule) {
        QLibrary oModule(a_oModule);
        // Every symbol now: one the program lacks is reported here, not as a crash at its first use.
        oModule.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        s_fShowPage = oModule.load() ? reinterpret_cast<TShowPage>(oModule.resolve("quillorinShowHelpPage")) : nullptr;
        if (!s_fShowPage) {
            qWarning() << "showHelpPage: help module not loaded:" << oModule.errorString();
            return false;
        }
        s_oLoaded = a_oModule;
    }
    s_fShowPage(a_oBook, a_oPage);
    return true;
}

void showHelpPage(const QString& a_oBook, const QString& a_oPage)
{
    if (!showHelpPageFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/quillorin-help.so"), a_oBook,
                          a_oPage)) {
        CMessageBox::warning(
            QCoreApplication::translate("NHelp::CHelpBrowser", "Help page '%1/%2'  not found.").arg(a_oBook, a_oPage));
    }
}

} // namespace NCore
