#include "helpmodule.h"

#include "common/messagebox.h"
#include "platform/doormark.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's context that every other OpenGL context of the program shares with (exported by Qt GUI; the web engine's
// compositor takes it). Qt makes it with the application object when asked to by Qt::AA_ShareOpenGLContexts.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* a_poContext);

namespace NCore {

namespace {

using TShowPage = void (*)(const QString&, const QString&);

void deleteShareContext()
{
    QOpenGLContext* poContext = qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
    delete poContext;
}

// The web view needs the shared OpenGL context before the web engine is loaded. It is made here, at the first
// help page, rather than with the application object: the start does not pay for it, and until then the program
// makes no other OpenGL context that would have to share with it.
void makeShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* poContext = new QOpenGLContext;
    poContext->setFormat(QSurfaceFormat::defaultFormat());
    if (!poContext->create())
        qWarning() << "showHelpPage: no shared OpenGL context";
    qt_gl_set_global_share_context(poContext);
    // Gone with the application object, before its display connection, as Qt's own would be.
    qAddPostRoutine(&deleteShareContext);
}

} // namespace

QFunctionPointer moduleFunction(EModule a_eModule, const QString& a_oFolder)
{
    // Each module by its own file name, function and door: the loader opens nothing else.
    struct TModule
    {
        const char* m_pcFile;
        const char* m_pcDoor;
        const char* m_pcFunction;
    };
    static const TModule s_atMODULES[] = {
        {"quillorin-help.so", "CHelpModule", "quillorinShowHelpPage"},
        {"quillorin-sessionbus.so", "CSessionBusModule", "quillorinAskSessionBus"},
        {"quillorin-pages.so", "CPagesModule", "quillorinInstallPages"},
    };
    const TModule& rtModule = s_atMODULES[int(a_eModule)];
    const QString oFolder = a_oFolder.isEmpty() ? QCoreApplication::applicationDirPath() : a_oFolder;
    const NPlatform::CDoorMark oDoor(rtModule.m_pcDoor);
    QLibrary oModule(oFolder + QLatin1Char('/') + QLatin1String(rtModule.m_pcFile));
    oModule.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QFunctionPointer fFunction = oModule.load() ? oModule.resolve(rtModule.m_pcFunction) : nullptr;
    if (!fFunction)
        qWarning() << "moduleFunction: module not loaded:" << oModule.errorString();
    return fFunction;
}

bool showHelpPageFrom(const QString& a_oFolder, const QString& a_oBook, const QString& a_oPage)
{
    static QString s_oLoaded;
    static TShowPage s_fShowPage = nullptr;
    if (!s_fShowPage || s_oLoaded != a_oFolder) {
        // The help window holds the web view's OpenGL drawing, and so do the web view's own pop-ups made later.
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
        makeShareContext();
        s_fShowPage = reinterpret_cast<TShowPage>(moduleFunction(EModule::eHelp, a_oFolder));
        if (!s_fShowPage)
            return false;
        s_oLoaded = a_oFolder;
    }
    s_fShowPage(a_oBook, a_oPage);
    return true;
}

void useRasterWindows()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

void showHelpPage(const QString& a_oBook, const QString& a_oPage)
{
    if (!showHelpPageFrom(QString(), a_oBook, a_oPage)) {
        CMessageBox::warning(
            QCoreApplication::translate("NHelp::CHelpBrowser", "Help page '%1/%2'  not found.").arg(a_oBook, a_oPage));
    }
}

} // namespace NCore
