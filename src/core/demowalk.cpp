#include "demowalk.h"

#include "core/deviceguihandler.h"
#include "core/devicesmenu.h"
#include "core/snapshotwriter.h"
#include "core/widgetquillorin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>

namespace NCore {

namespace {
constexpr int g_iPOLL_MS = 500;
constexpr int g_iPRESS_GAP_MS = 400;

// A button of the panel or of a dialog over it.
QAbstractButton* findButton(const QString& a_oName)
{
    for (QWidget* poTop : QApplication::topLevelWidgets()) {
        if (!poTop->isVisible())
            continue;
        for (QAbstractButton* poButton : poTop->findChildren<QAbstractButton*>(a_oName))
            if (poButton->isVisible() && poButton->isEnabled())
                return poButton;
    }
    return nullptr;
}
} // namespace

CDemoWalk::CDemoWalk(QWidget* a_poWindow, const QString& a_oFolder)
    : QObject(a_poWindow), m_poWindow(a_poWindow), m_oFolder(a_oFolder)
{
    QDir().mkpath(m_oFolder);
    // On a first start every device has an unacknowledged "Connection restored", so the frames are yellow and
    // Alert is lit; opening the new entries acknowledges them and the rebuilt start menu shows green frames.
    m_oSteps = {{QStringLiteral("start-menu"), {}},
                {QStringLiteral("new-events"), {QStringLiteral("sideAlert")}},
                {QStringLiteral("start-menu-acknowledged"), {QStringLiteral("sideStart")}},
                {QStringLiteral("event-log"), {QStringLiteral("sideStatus")}},
                {QStringLiteral("event-log-filter"), {QStringLiteral("btnFilter")}},
                {QStringLiteral("access-control"), {QStringLiteral("sideAccess")}},
                {QStringLiteral("display-information"),
                 {QStringLiteral("sideStart"), QStringLiteral("menuDisplay"), QStringLiteral("poNextButton")}},
                {QStringLiteral("night-start-menu"), {QStringLiteral("sideStart"), QStringLiteral("menuNight")}},
                {QStringLiteral("night-event-log"), {QStringLiteral("sideStatus")}},
                {QStringLiteral("day-start-menu"), {QStringLiteral("sideStart"), QStringLiteral("menuNight")}}};
    QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::waitForDevices);
}

CDemoWalk::~CDemoWalk() = default;

void CDemoWalk::waitForDevices()
{
    bool bAllUp = false;
    if (auto* poWindow = qobject_cast<CWidgetQuillorin*>(m_poWindow)) {
        if (auto* poMenu = qobject_cast<CDevicesMenu*>(poWindow->getRootHandler()->currentPage())) {
            bAllUp = true;
            for (const CDevicesMenu::TEntry* poEntry : poMenu->entries())
                bAllUp = bAllUp && poEntry->m_bConnected;
        }
    }
    m_iWaitedMs += g_iPOLL_MS;
    if (!bAllUp && m_iWaitedMs < m_iBRING_UP_MS) {
        QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::waitForDevices);
        return;
    }
    if (!bAllUp)
        qWarning() << "CDemoWalk: not every device came up; walking anyway";
    // The frames follow the bring-up a moment later.
    QTimer::singleShot(m_iSETTLE_MS, this, &CDemoWalk::runStep);
}

void CDemoWalk::runStep()
{
    if (m_iStep >= m_oSteps.size()) {
        qInfo() << "CDemoWalk: pictures written to" << m_oFolder;
        QCoreApplication::exit(0);
        return;
    }
    // Presses go out one by one from the event loop: a press may open a modal dialog, whose own loop then
    // carries the rest of the walk.
    int iDelay = 0;
    for (const QString& roButton : m_oSteps.at(m_iStep).m_oPresses) {
        QTimer::singleShot(iDelay, this, [this, roButton] { press(roButton); });
        iDelay += g_iPRESS_GAP_MS;
    }
    QTimer::singleShot(iDelay + m_iSETTLE_MS, this, &CDemoWalk::takePicture);
}

void CDemoWalk::press(const QString& a_oButton)
{
    if (QAbstractButton* poButton = findButton(a_oButton))
        poButton->click();
    else
        qWarning() << "CDemoWalk: no button" << a_oButton << "to press";
}

void CDemoWalk::takePicture()
{
    const QString oName = QStringLiteral("%1-%2.png").arg(m_iStep + 1, 2, 10, QLatin1Char('0')).arg(m_oSteps.at(m_iStep).m_oName);
    if (!CSnapshotWriter::grabPanel(m_poWindow).save(QDir(m_oFolder).filePath(oName)))
        qWarning() << "CDemoWalk: cannot write" << oName;
    // A dialog the step opened is closed again, so the next step starts from its page.
    if (auto* poDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        poDialog->reject();
    ++m_iStep;
    QTimer::singleShot(0, this, &CDemoWalk::runStep);
}

} // namespace NCore
