#include "demowalk.h"

#include "core/deviceguihandler.h"
#include "core/devicesmenu.h"
#include "core/snapshotwriter.h"
#include "core/widgetquillorin.h"
#include "config/systemconfiguration.h"
#include "platform/doormark.h"
#include "screensaver/screensaver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Qt's own entry for a mouse event from the window system (what its test library's mouse presses use).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* a_poWindow, const QPointF& a_roLocal, const QPointF& a_roGlobal,
                                      Qt::MouseButtons a_eState, Qt::MouseButton a_eButton, QEvent::Type a_eType,
                                      Qt::KeyboardModifiers a_eModifiers, int a_iTimestamp);

namespace NCore {

namespace {
constexpr int g_iPOLL_MS = 500;
constexpr int g_iPRESS_GAP_MS = 400;
// How often a press looks for its button before it counts as missing.
constexpr int g_iPRESS_TRIES = 10;
// How long a "wait:" press waits for its button to go, in polls: a backup or an export ends well within this.
constexpr int g_iWAIT_POLLS = 240;

CDemoWalk::TPictureCheck& pictureCheck()
{
    static CDemoWalk::TPictureCheck s_oCheck;
    return s_oCheck;
}

QString plainText(QString a_oText)
{
    return a_oText.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

// Whether the button shows a_oText as translated in the context of a class of one of its ancestors (where its
// text was given), so a walk named by the English texts also finds its way in German and Polish.
bool translatedFor(const QAbstractButton* a_poButton, const QString& a_oText, bool a_bWhatsThis)
{
    const QString oShown = a_bWhatsThis ? a_poButton->whatsThis() : plainText(a_poButton->text());
    if (oShown.isEmpty())
        return false;
    const QByteArray oSource = a_oText.toUtf8();
    for (const QObject* poUp = a_poButton; poUp != nullptr; poUp = poUp->parent()) {
        for (const QMetaObject* poClass = poUp->metaObject(); poClass != nullptr; poClass = poClass->superClass()) {
            const QString oTranslated = QCoreApplication::translate(poClass->className(), oSource.constData(),
                                                                    a_bWhatsThis ? "WhatsThis" : nullptr);
            if (oTranslated != a_oText && (a_bWhatsThis ? oTranslated : plainText(oTranslated)) == oShown)
                return true;
        }
    }
    return false;
}

// A button of the panel or of a dialog over it, by object name, else by its text, else by its What's This. The
// dialog on top is searched first, so a keypad's keys win over the page under it.
QAbstractButton* findButton(const QString& a_oName)
{
    QList<QWidget*> aoTops = QApplication::topLevelWidgets();
    if (QWidget* poModal = QApplication::activeModalWidget())
        aoTops.prepend(poModal);
    // An icon-only button is named by its What's This text.
    const auto matches = [&a_oName](const QAbstractButton* a_poButton, int a_iBy) {
        switch (a_iBy) {
        case 0: return a_poButton->objectName() == a_oName;
        case 1: return plainText(a_poButton->text()) == a_oName || translatedFor(a_poButton, a_oName, false);
        default: return a_poButton->whatsThis() == a_oName || translatedFor(a_poButton, a_oName, true);
        }
    };
    for (int iBy = 0; iBy < 3; ++iBy) {
        for (QWidget* poTop : aoTops) {
            if (!poTop->isVisible())
                continue;
            for (QAbstractButton* poButton : poTop->findChildren<QAbstractButton*>()) {
                const bool bMatch = matches(poButton, iBy);
                if (bMatch && poButton->isVisible() && poButton->isEnabled())
                    return poButton;
            }
        }
    }
    return nullptr;
}

// The first (or last) row of the list shown on the page, selected as a tap would.
bool selectRow(QWidget* a_poWindow, bool a_bLast)
{
    for (QAbstractItemView* poView : a_poWindow->findChildren<QAbstractItemView*>()) {
        if (!poView->isVisible() || poView->model() == nullptr || poView->model()->rowCount() == 0)
            continue;
        const QModelIndex oRow = poView->model()->index(a_bLast ? poView->model()->rowCount() - 1 : 0, 0);
        poView->setCurrentIndex(oRow);
        emit poView->clicked(oRow);
        return true;
    }
    return false;
}

// The entry a_oText of the choice box in the dialog on top, chosen as a tap would; the text may be shown translated
// in the context of the dialog's class.
bool chooseEntry(const QString& a_oText)
{
    QWidget* poTop = QApplication::activeModalWidget();
    if (poTop == nullptr)
        return false;
    QStringList oTexts{a_oText};
    for (const QMetaObject* poClass = poTop->metaObject(); poClass != nullptr; poClass = poClass->superClass())
        oTexts << QCoreApplication::translate(poClass->className(), a_oText.toUtf8().constData());
    for (QComboBox* poBox : poTop->findChildren<QComboBox*>()) {
        for (const QString& roText : oTexts) {
            const int iIndex = poBox->findText(roText);
            if (poBox->isVisible() && iIndex >= 0) {
                poBox->setCurrentIndex(iIndex);
                return true;
            }
        }
    }
    return false;
}

// A press and release of the left button in the middle of a_poWidget's window, delivered by the window system
// interface as the platform delivers a finger's: spontaneous, so the screensaver takes it as the user's.
void tap(QWidget* a_poWidget)
{
    QWindow* poWindow = a_poWidget->window()->windowHandle();
    if (poWindow == nullptr) {
        qWarning() << "CDemoWalk: no window to touch";
        return;
    }
    const QPointF oAt(poWindow->width() / 2.0, poWindow->height() / 2.0);
    const QPointF oGlobal = poWindow->mapToGlobal(oAt.toPoint());
    qt_handleMouseEvent(poWindow, oAt, oGlobal, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, 0);
    qt_handleMouseEvent(poWindow, oAt, oGlobal, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, 0);
}

// The walk's own pictures of the screen and its findings: a door of this development program.
constexpr const char* g_pcDOOR = "CDemoWalk";

bool savePicture(const QPixmap& a_oPicture, const QString& a_oFile)
{
    const NPlatform::CDoorMark oDoor(g_pcDOOR);
    return a_oPicture.save(a_oFile);
}
} // namespace

CDemoWalk::CDemoWalk(QWidget* a_poWindow, const QString& a_oFolder)
    : QObject(a_poWindow), m_poWindow(a_poWindow), m_oFolder(a_oFolder)
{
    QDir().mkpath(m_oFolder);
    // On a first start every device has an unacknowledged "Connection restored", so the frames are yellow and
    // Alert is lit; opening the new entries acknowledges them and the rebuilt start menu shows green frames.
    // Each page family is reached from the start menu; a page that asks for a login gets the default PIN.
    const QString oStart = QStringLiteral("sideStart");
    const QString oBack = QStringLiteral("sideBack");
    const QString oPin = QStringLiteral("PIN");
    const QString oNOx = QStringLiteral("NOx : 1");
    const QString oIgnition = QStringLiteral("device30");
    m_oSteps = {{QStringLiteral("start-menu"), {}},
                {QStringLiteral("new-events"), {QStringLiteral("sideAlert")}},
                {QStringLiteral("start-menu-acknowledged"), {oStart}},
                {QStringLiteral("event-log"), {QStringLiteral("sideStatus")}},
                {QStringLiteral("event-log-filter"), {QStringLiteral("btnFilter")}},
                {QStringLiteral("access-control"), {QStringLiteral("sideAccess")}},
                {QStringLiteral("display-settings"), {oStart, QStringLiteral("menuDisplay")}},
                {QStringLiteral("display-information"), {QStringLiteral("poNextButton")}},
                {QStringLiteral("devices"), {oStart, QStringLiteral("menuDevices"), oPin}},
                {QStringLiteral("connection"), {oStart, QStringLiteral("menuConnection"), oPin}},
                {QStringLiteral("counters"), {oStart, QStringLiteral("HourCounter : 1")}},
                {QStringLiteral("counter-setup"),
                 {QStringLiteral("To operating hour counters configuration page."), oPin}},
                {QStringLiteral("nox-menu"), {oStart, oNOx, oPin}},
                {QStringLiteral("nox-overview"), {QStringLiteral("Overview")}},
                {QStringLiteral("nox-trend"), {QStringLiteral("poNextButton")}},
                {QStringLiteral("nox-sensors"), {oStart, oNOx, QStringLiteral("Sensor")}},
                {QStringLiteral("nox-history"), {oStart, oNOx, QStringLiteral("History")}},
                {QStringLiteral("logbook"), {oStart, oNOx, QStringLiteral("Log Book")}},
                {QStringLiteral("nox-carrier"), {oStart, oNOx, QStringLiteral("Carrier")}},
                {QStringLiteral("nox-settings"), {oStart, oNOx, QStringLiteral("Preferences"), oPin}},
                {QStringLiteral("nox-export"), {oStart, oNOx, QStringLiteral("Export")}},
                {QStringLiteral("ignition-menu"), {oStart, oIgnition}},
                {QStringLiteral("ignition-overview"), {QStringLiteral("Overview")}},
                {QStringLiteral("ignition-outputs"), {oBack, QStringLiteral("Ignition")}},
                {QStringLiteral("ignition-misfires"), {QStringLiteral("poNextButton")}},
                {QStringLiteral("ignition-energy"), {oBack, QStringLiteral("Energy")}},
                {QStringLiteral("ignition-firing-angles"), {oBack, QStringLiteral("Firing Angle")}},
                {QStringLiteral("ignition-timing"), {oBack, QStringLiteral("Timing")}},
                {QStringLiteral("ignition-trends"), {oBack, QStringLiteral("Trends")}},
                {QStringLiteral("ignition-state"), {oBack, QStringLiteral("Message Log")}},
                {QStringLiteral("ignition-message-log"), {QStringLiteral("poNextButton")}},
                {QStringLiteral("ignition-diagnosis"), {oBack, QStringLiteral("Diagnosis")}},
                {QStringLiteral("ignition-information"), {oBack, QStringLiteral("Information")}},
                {QStringLiteral("ignition-adjustments"), {oBack, QStringLiteral("Adjustments"), oPin}},
                {QStringLiteral("recordings"), {oStart, QStringLiteral("menuRecordings")}},
                {QStringLiteral("plot-menu"), {QStringLiteral("first row"), QStringLiteral("poUiButtonPlot")}},
                {QStringLiteral("plot-speed"), {QStringLiteral("Speed")}},
                {QStringLiteral("scanner-menu"), {oStart, QStringLiteral("device80")}},
                {QStringLiteral("scanner-overview"), {QStringLiteral("Overview")}},
                {QStringLiteral("scanner-preferences"), {oBack, QStringLiteral("Preferences")}},
                {QStringLiteral("knock-menu"), {oStart, QStringLiteral("device40")}},
                {QStringLiteral("knock-overview"), {QStringLiteral("Overview")}},
                {QStringLiteral("knock-intensity"), {oBack, QStringLiteral("Intensity")}},
                {QStringLiteral("knock-trends"), {oBack, QStringLiteral("Trends")}},
                {QStringLiteral("io-401-menu"), {oStart, QStringLiteral("device20")}},
                {QStringLiteral("io-401-analog-in"), {QStringLiteral("Analog In")}},
                {QStringLiteral("io-404-menu"), {oStart, QStringLiteral("device21")}},
                {QStringLiteral("io-404-analog-in"), {QStringLiteral("Analog In")}},
                {QStringLiteral("help"), {oStart, QStringLiteral("menuHelp")}},
                {QStringLiteral("night-start-menu"), {oStart, QStringLiteral("menuNight")}},
                {QStringLiteral("night-ignition-overview"), {oIgnition, QStringLiteral("Overview")}},
                {QStringLiteral("night-event-log"), {QStringLiteral("sideStatus")}},
                {QStringLiteral("day-start-menu"), {oStart, QStringLiteral("menuNight")}},
                // The oldest recording (the newest is still being written) to the stick, its end waited for.
                {QStringLiteral("recording-backup"),
                 {oStart, QStringLiteral("menuRecordings"), QStringLiteral("last row"),
                  QStringLiteral("poUiButtonBackup"), oPin, QStringLiteral("poPushButtonEnter"),
                  QStringLiteral("wait:Cancel")}},
                // A NOx file of the first year as CSV, then that year's report, both to the stick.
                {QStringLiteral("nox-csv-export"),
                 {oStart, oNOx, QStringLiteral("Export"), QStringLiteral("first row"), QStringLiteral("first row"),
                  QStringLiteral("CSV-Export"), QStringLiteral("poPushButtonEnter"), QStringLiteral("wait:Abort")}},
                {QStringLiteral("nox-report"),
                 {QStringLiteral("Report"), QStringLiteral("poPushButtonEnter"), QStringLiteral("wait:Abort")}},
                // The slide show of the stick's pictures; it logs out.
                {QStringLiteral("slide-show"),
                 {oStart, QStringLiteral("menuDisplay"), QStringLiteral("btnScreenSaver"),
                  QStringLiteral("choose:Slide Show"), QStringLiteral("btnOk"), QStringLiteral("idle")}},
                // A touch gives the screen back; the service report to the stick, its outcome's box waited for.
                {QStringLiteral("service-report"),
                 {QStringLiteral("touch"), oStart, QStringLiteral("menuDisplay"), QStringLiteral("btnPdfService"),
                  oPin, QStringLiteral("poPushButtonEnter"), QStringLiteral("box")}},
                // The NOx file of the CSV export copied raw to the stick.
                {QStringLiteral("nox-raw-copy"),
                 {oStart, oNOx, QStringLiteral("Export"), QStringLiteral("first row"), QStringLiteral("first row"),
                  QStringLiteral("Copy"), QStringLiteral("poPushButtonEnter"), QStringLiteral("wait:Abort")}}};
    QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::waitForDevices);
}

CDemoWalk::~CDemoWalk() = default;

void CDemoWalk::setPictureCheck(const TPictureCheck& a_oCheck)
{
    pictureCheck() = a_oCheck;
}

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
        finish();
        return;
    }
    // Presses go out one by one from the event loop: a press may open a modal dialog, whose own loop then
    // carries the rest of the walk.
    QStringList oPresses;
    for (const QString& roPress : m_oSteps.at(m_iStep).m_oPresses) {
        if (roPress == QLatin1String("PIN"))
            oPresses << QStringLiteral("btnNum7") << QStringLiteral("btnNum3") << QStringLiteral("btnNum9")
                     << QStringLiteral("btnNum1") << QStringLiteral("btnOk");
        else
            oPresses << roPress;
    }
    m_oPresses = oPresses;
    m_iTries = 0;
    QTimer::singleShot(0, this, &CDemoWalk::pressNext);
}

void CDemoWalk::pressNext()
{
    if (m_oPresses.isEmpty()) {
        QTimer::singleShot(m_iSETTLE_MS, this, &CDemoWalk::takePicture);
        return;
    }
    const QString oButton = m_oPresses.first();
    if (oButton == QLatin1String("first row") || oButton == QLatin1String("last row")) {
        m_oPresses.removeFirst();
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        if (!selectRow(m_poWindow, oButton == QLatin1String("last row")))
            qWarning() << "CDemoWalk: no list row to select";
        return;
    }
    if (oButton.startsWith(QLatin1String("choose:"))) {
        m_oPresses.removeFirst();
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        if (!chooseEntry(oButton.mid(7)))
            qWarning() << "CDemoWalk: no entry" << oButton.mid(7) << "to choose";
        return;
    }
    // A minute's idle time is not waited for: it is shortened to run out at once, and is the panel's again once
    // the screensaver has started.
    if (oButton == QLatin1String("idle")) {
        m_oPresses.removeFirst();
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        NScreenSaver::CScreenSaver* poSaver = NConfig::CSystemConfiguration::instance()->getScreenSaver();
        const int iIdleMs = poSaver->getIdleInterval();
        auto poOnce = std::make_shared<QMetaObject::Connection>();
        *poOnce = connect(poSaver, &NScreenSaver::CScreenSaver::activated, this, [poSaver, iIdleMs, poOnce]() {
            poSaver->setIdleIntervalMs(iIdleMs);
            QObject::disconnect(*poOnce);
        });
        poSaver->setIdleIntervalMs(1);
        return;
    }
    // A finger's tap in the middle of the screen, through the window system as a real one comes.
    if (oButton == QLatin1String("touch")) {
        m_oPresses.removeFirst();
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        tap(m_poWindow);
        return;
    }
    // A job that ends with a message box (its outcome) is waited for until the box shows.
    if (oButton == QLatin1String("box")) {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr && ++m_iTries < g_iWAIT_POLLS) {
            QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::pressNext);
            return;
        }
        if (m_iTries >= g_iWAIT_POLLS)
            qWarning() << "CDemoWalk: no message box after the wait";
        m_oPresses.removeFirst();
        m_iTries = 0;
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        return;
    }
    // A job's button (a backup's Cancel, an export's Abort) stays while the job runs.
    if (oButton.startsWith(QLatin1String("wait:"))) {
        if (findButton(oButton.mid(5)) != nullptr && ++m_iTries < g_iWAIT_POLLS) {
            QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::pressNext);
            return;
        }
        if (m_iTries >= g_iWAIT_POLLS)
            qWarning() << "CDemoWalk: still" << oButton.mid(5) << "after the wait";
        m_oPresses.removeFirst();
        m_iTries = 0;
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        return;
    }
    QAbstractButton* poButton = findButton(oButton);
    // Keys of a keypad that did not come (the level is already logged in) are not missed; a page that is still
    // being built gets a few more gaps before its button counts as missing.
    const bool bKey = oButton.startsWith(QLatin1String("btnNum")) || oButton == QLatin1String("btnOk");
    if (!poButton && !bKey && ++m_iTries < g_iPRESS_TRIES) {
        QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
        return;
    }
    m_oPresses.removeFirst();
    m_iTries = 0;
    // Scheduled before the click: a press may open a modal dialog, whose own loop then carries the walk on.
    QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::pressNext);
    if (poButton)
        poButton->click();
    else if (!bKey)
        qWarning() << "CDemoWalk: no button" << oButton << "to press";
}

bool CDemoWalk::showsPage(const QImage& a_roPicture, const QRect& a_roArea)
{
    // Letters are sharp: neighbouring pixels far apart in colour, which no gradient has. A few such edges are a
    // stray line or a frame; a line of text gives hundreds.
    constexpr int iEDGE = 96;
    constexpr int iEDGES = 40;
    const QRect oArea = a_roArea.intersected(a_roPicture.rect());
    int iEdges = 0;
    for (int iY = oArea.top(); iY <= oArea.bottom(); ++iY) {
        for (int iX = oArea.left(); iX < oArea.right(); ++iX) {
            const QRgb uLeft = a_roPicture.pixel(iX, iY);
            const QRgb uRight = a_roPicture.pixel(iX + 1, iY);
            if (std::max({std::abs(qRed(uLeft) - qRed(uRight)), std::abs(qGreen(uLeft) - qGreen(uRight)),
                          std::abs(qBlue(uLeft) - qBlue(uRight))})
                    > iEDGE
                && ++iEdges >= iEDGES)
                return true;
        }
    }
    return false;
}

bool CDemoWalk::pagesPainted(const QImage& a_roPanel) const
{
    const QPoint oPanelAt = m_poWindow->mapToGlobal(QPoint(0, 0));
    for (QWidget* poTop : QApplication::topLevelWidgets()) {
        if (!poTop->isVisible())
            continue;
        for (QWidget* poView : poTop->findChildren<QWidget*>()) {
            if (!poView->inherits("QWebEngineView") || !poView->isVisible())
                continue;
            const QRect oOnPanel(poView->mapToGlobal(QPoint(0, 0)) - oPanelAt, poView->size());
            if (!showsPage(poView->grab().toImage(), poView->rect()) || !showsPage(a_roPanel, oOnPanel))
                return false;
        }
    }
    return true;
}

void CDemoWalk::takePicture()
{
    const QString oPicture =
        QStringLiteral("%1-%2").arg(m_iStep + 1, 2, 10, QLatin1Char('0')).arg(m_oSteps.at(m_iStep).m_oName);
    const QString oFile = QDir(m_oFolder).filePath(oPicture + QStringLiteral(".png"));
    // A web page is painted by the engine some time after its window shows, later still on a busy machine.
    const QPixmap oPanel = CSnapshotWriter::grabPanel(m_poWindow);
    if (!pagesPainted(oPanel.toImage())) {
        if (m_iPaintWaitedMs < m_iPAINT_WAIT_MS) {
            m_iPaintWaitedMs += g_iPOLL_MS;
            QTimer::singleShot(g_iPOLL_MS, this, &CDemoWalk::takePicture);
            return;
        }
        qWarning() << "CDemoWalk: a web page still shows nothing in" << oPicture;
    }
    m_iPaintWaitedMs = 0;
    if (!savePicture(oPanel, oFile))
        qWarning() << "CDemoWalk: cannot write" << oPicture;
    QWidget* poModal = QApplication::activeModalWidget();
    if (pictureCheck())
        m_oFindings += pictureCheck()(poModal != nullptr ? poModal : m_poWindow, oPicture);
    // Every other window the panel shows (the help browser, a dialog without modality) is checked too, with a
    // picture of its own.
    for (QWidget* poTop : QApplication::topLevelWidgets()) {
        if (poTop == m_poWindow || poTop == poModal || !poTop->isVisible())
            continue;
        const Qt::WindowType eType = poTop->windowType();
        if (eType != Qt::Window && eType != Qt::Dialog)
            continue;
        const QString oClass = QString::fromLatin1(poTop->metaObject()->className());
        const QString oWindow = oPicture + QLatin1Char('-') + oClass.section(QStringLiteral("::"), -1);
        if (!savePicture(poTop->grab(), QDir(m_oFolder).filePath(oWindow + QStringLiteral(".png"))))
            qWarning() << "CDemoWalk: cannot write" << oWindow;
        if (pictureCheck())
            m_oFindings += pictureCheck()(poTop, oWindow);
        // Closed like a dialog, so the next step starts from the panel's page alone.
        poTop->close();
    }
    // Each drop-down list the walk meets is opened once, with a picture of its own, before the step's dialog goes.
    QWidget* poShown = poModal != nullptr ? poModal : m_poWindow;
    for (QComboBox* poBox : poShown->findChildren<QComboBox*>()) {
        const QString oKey = dropDownKey(poBox);
        if (!poBox->isVisible() || !poBox->isEnabled() || poBox->count() == 0 || m_oOpened.contains(oKey))
            continue;
        m_oOpened.insert(oKey);
        m_oDropDowns.append(poBox);
    }
    openNextDropDown();
}

QString CDemoWalk::dropDownKey(const QWidget* a_poBox)
{
    // An unnamed widget by its class and its place among its parent's children.
    QStringList oPath;
    for (const QWidget* poUp = a_poBox; poUp != nullptr; poUp = poUp->parentWidget()) {
        const QObject* poParent = poUp->parent();
        oPath.prepend(!poUp->objectName().isEmpty()
                          ? poUp->objectName()
                          : QStringLiteral("%1#%2")
                                .arg(QString::fromLatin1(poUp->metaObject()->className()))
                                .arg(poParent != nullptr ? poParent->children().indexOf(const_cast<QWidget*>(poUp))
                                                         : 0));
    }
    return oPath.join(QLatin1Char('/'));
}

void CDemoWalk::openNextDropDown()
{
    while (!m_oDropDowns.isEmpty() && m_oDropDowns.first().isNull())
        m_oDropDowns.removeFirst();
    if (m_oDropDowns.isEmpty()) {
        endStep();
        return;
    }
    QComboBox* poBox = m_oDropDowns.first();
    poBox->showPopup();
    QTimer::singleShot(m_iSETTLE_MS / 2, this, &CDemoWalk::takeDropDownPicture);
}

void CDemoWalk::takeDropDownPicture()
{
    QPointer<QComboBox> poBox = m_oDropDowns.takeFirst();
    if (poBox.isNull()) {
        openNextDropDown();
        return;
    }
    const QString oName = poBox->objectName().isEmpty() ? QStringLiteral("list%1").arg(++m_iUnnamedDropDowns)
                                                        : poBox->objectName();
    const QString oPicture = QStringLiteral("%1-%2-drop-down-%3")
                                 .arg(m_iStep + 1, 2, 10, QLatin1Char('0'))
                                 .arg(m_oSteps.at(m_iStep).m_oName, oName);
    if (!savePicture(CSnapshotWriter::grabPanel(m_poWindow), QDir(m_oFolder).filePath(oPicture + QStringLiteral(".png"))))
        qWarning() << "CDemoWalk: cannot write" << oPicture;
    QWidget* poPopup = poBox->view()->window();
    if (!poPopup->isVisible())
        qWarning() << "CDemoWalk: the drop-down list of" << oPicture << "did not open";
    else if (pictureCheck())
        m_oFindings += pictureCheck()(poPopup, oPicture);
    poBox->hidePopup();
    QTimer::singleShot(g_iPRESS_GAP_MS, this, &CDemoWalk::openNextDropDown);
}

void CDemoWalk::endStep()
{
    // A dialog the step opened is closed again, so the next step starts from its page.
    if (auto* poDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        poDialog->reject();
    ++m_iStep;
    QTimer::singleShot(0, this, &CDemoWalk::runStep);
}

void CDemoWalk::finish()
{
    qInfo() << "CDemoWalk: pictures written to" << m_oFolder;
    if (pictureCheck()) {
        const NPlatform::CDoorMark oDoor(g_pcDOOR);
        QFile oFile(QDir(m_oFolder).filePath(QStringLiteral("findings.txt")));
        if (!oFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || oFile.write((m_oFindings.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
            qWarning() << "CDemoWalk: cannot write" << oFile.fileName();
        qInfo().noquote() << QStringLiteral("CDemoWalk: the picture check found %1 thing(s)").arg(m_oFindings.size());
        for (const QString& roFinding : m_oFindings)
            qInfo().noquote() << "  " << roFinding;
    }
    QCoreApplication::exit(0);
}

} // namespace NCore
