/*
 * Lets the user mark groups of stored data and removes them from the product folder and the SD
 * card in one go. The part buttons hold the selection; nothing is touched until Ok is pressed. Ok
 * then turns the checked buttons into a list of paths, deletes what is on that list and closes the
 * dialog. Cancel, or a reset of the access level, ends it without deleting. Button presses also
 * restart the global timer.
 */
#include "cleanupuserdatadialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"
#include "platform/filecopy.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Outside any namespace, as the resource macro needs.
static void registerConfigPagesResources()
{
    Q_INIT_RESOURCE(configpages);
}

namespace NConfig {

namespace {
const QString g_oPRODUCT_FOLDER = QStringLiteral("/usr/local/share/quillorin");
const QString g_oSD_CARD = QStringLiteral("/media/mmcblk1p1");

// This helper and sdPath() send the joined path through NPlatform::path, so new entries should be
// built with them rather than from the raw folder constants.
QString productPath(const QString& a_oName)
{
    return NPlatform::path(g_oPRODUCT_FOLDER + QLatin1Char('/') + a_oName);
}
QString sdPath(const QString& a_oName)
{
    return NPlatform::path(g_oSD_CARD + QLatin1Char('/') + a_oName);
}

// The entries directly in a folder whose names match one of the patterns (letter case ignored).
QList<QFileInfo> matching(const QString& a_oFolder, const QStringList& a_oPatterns, QDir::Filters a_eKinds)
{
    return NPlatform::CStoredFile::entryInfoList(QDir(a_oFolder), a_oPatterns, a_eKinds | QDir::NoDotAndDotDot,
                                                 QDir::Unsorted);
}
} // namespace

CCleanUpUserDataDialog::CCleanUpUserDataDialog(QWidget* a_poParent) : QDialog(a_poParent)
{
    registerConfigPagesResources();
    // Closing destroys the object, so it must be created with new, and a pointer to it must not be
    // used after Ok, Cancel or an access level reset.
    setAttribute(Qt::WA_DeleteOnClose);
    // With CustomizeWindowHint the window gets only the decorations named here, so the title bar
    // comes without a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(setupStyleSheet());
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Delete User Data"));

    auto* poLayout = new QVBoxLayout(this);
    poLayout->setSpacing(15);
    // Three rows of 120 px part buttons and the action row fill the 480 px screen.
    poLayout->setContentsMargins(6, 6, 6, 6);
    auto* poGrid = new QGridLayout();
    // At minimum height the grid takes 3 * 120 + 2 * 15 = 390 px. The spacing below it (15) and
    // the margins (12) bring that to 417, which leaves 63 of the 480 px for the action row.
    poGrid->setSpacing(15);
    poGrid->addWidget(createPartButton(tr("Access Pins"), ePART_ACCESS_PINS), 0, 0);
    poGrid->addWidget(createPartButton(tr("Config"), ePART_CONFIG), 0, 1);
    poGrid->addWidget(createPartButton(tr("Logfile"), ePART_LOGFILE), 1, 0);
    poGrid->addWidget(createPartButton(tr("Device Data"), ePART_DEVICE_DATA), 1, 1);
    poGrid->addWidget(createPartButton(tr("NOx-Engine"), ePART_NOX_ENGINE), 2, 0);
    poGrid->addWidget(createPartButton(tr("Miscellaneous"), ePART_MISCELLANEOUS), 2, 1);
    poLayout->addLayout(poGrid);

    auto* poActions = new QHBoxLayout();
    poActions->setSpacing(15);
    m_poToggleAll = createActionButton(tr("Toggle All"), QStringLiteral(":/png/reboot"));
    m_poOk = createActionButton(tr("Ok"), QStringLiteral(":/png/ok"));
    m_poCancel = createActionButton(tr("Cancel"), QStringLiteral(":/png/back"));
    poActions->addWidget(m_poToggleAll);
    poActions->addStretch();
    poActions->addWidget(m_poOk);
    poActions->addWidget(m_poCancel);
    poLayout->addLayout(poActions);

    connect(m_poOk, &QPushButton::clicked, this, &CCleanUpUserDataDialog::onAccept);
    connect(m_poToggleAll, &QPushButton::clicked, this, &CCleanUpUserDataDialog::onToggleAll);
    connect(m_poCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The level object may be absent, hence the check. When the level is reset, the dialog must
    // not stay usable, so it closes with the selection discarded.
    if (NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance())
        connect(poLevel, &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
}

CCleanUpUserDataDialog::~CCleanUpUserDataDialog() = default;

QPushButton* CCleanUpUserDataDialog::createPartButton(const QString& a_oText, EPart a_ePart)
{
    auto* poButton = new QPushButton(a_oText, this);
    poButton->setCheckable(true);
    poButton->setChecked(false);
    poButton->setMinimumHeight(120);
    // The dialog's sheet gives buttons a smaller minimum; the part buttons keep theirs (120 px with the sheet's
    // padding and border).
    poButton->setStyleSheet(QStringLiteral("min-height: 113px;"));
    // The map only refers to the button, which the dialog owns as its parent. The checked state is
    // not copied; it is read from the button when Ok is pressed.
    m_oPartButtons.insert(poButton, a_ePart);
    // clicked comes from a press, not from setChecked(), so "Toggle All" restarts the timer
    // through its own button and not once for each part.
    connect(poButton, &QPushButton::clicked, this, &CCleanUpUserDataDialog::resetGlobalTimer);
    return poButton;
}

QPushButton* CCleanUpUserDataDialog::createActionButton(const QString& a_oText, const QString& a_oIcon)
{
    auto* poButton = new QPushButton(QIcon(a_oIcon), a_oText, this);
    poButton->setIconSize(QSize(48, 48));
    connect(poButton, &QPushButton::clicked, this, &CCleanUpUserDataDialog::resetGlobalTimer);
    return poButton;
}

QPushButton* CCleanUpUserDataDialog::partButton(EPart a_ePart) const
{
    // A linear search by value, which is enough for six entries; gives nullptr for a part that has
    // no button.
    return m_oPartButtons.key(a_ePart, nullptr);
}

void CCleanUpUserDataDialog::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

void CCleanUpUserDataDialog::onToggleAll()
{
    // Sets every button to the same state instead of inverting each one. The first press checks
    // all six, the second unchecks them. Single presses do not change m_bToggleState, so if all
    // were checked by hand, the first press here changes nothing visible.
    for (QPushButton* poButton : m_oPartButtons.keys())
        poButton->setChecked(m_bToggleState);
    m_bToggleState = !m_bToggleState;
}

void CCleanUpUserDataDialog::onAccept()
{
    // Collecting must come first, as it fills the list that deleteCollected() works through. Both
    // run synchronously, so the dialog stays open until the deletion has finished.
    collectSelectedParts();
    deleteCollected();
    close();
}

void CCleanUpUserDataDialog::collectSelectedParts()
{
    // The map is ordered by button address, which can differ from run to run. Gathering the parts
    // in a set first lets the checks below build the list in a fixed order.
    QSet<int> oParts;
    for (auto it = m_oPartButtons.constBegin(); it != m_oPartButtons.constEnd(); ++it)
        if (it.key()->isChecked())
            oParts.insert(it.value());
    // Starts from an empty list, so a repeated call cannot carry over entries of parts no longer
    // checked.
    m_oDeleteList.clear();
    // Paths with a fixed name are added without looking whether they exist; deleteCollected()
    // passes over the missing ones.
    if (oParts.contains(ePART_ACCESS_PINS))
        m_oDeleteList.append(QFileInfo(productPath(QStringLiteral("secure/keys"))));
    if (oParts.contains(ePART_CONFIG))
        collectConfigFiles();
    if (oParts.contains(ePART_LOGFILE))
        m_oDeleteList.append(QFileInfo(productPath(QStringLiteral("events.log"))));
    if (oParts.contains(ePART_DEVICE_DATA))
        collectDeviceData();
    if (oParts.contains(ePART_NOX_ENGINE))
        collectNOxData();
    if (oParts.contains(ePART_MISCELLANEOUS)) {
        m_oDeleteList.append(QFileInfo(sdPath(QStringLiteral("veldantik-slides"))));
        m_oDeleteList.append(QFileInfo(sdPath(QStringLiteral("lang"))));
        m_oDeleteList.append(QFileInfo(sdPath(QStringLiteral("help"))));
    }
}

void CCleanUpUserDataDialog::collectConfigFiles()
{
    // These two files survive the "Config" part although they match the patterns below. Any other
    // .xml or .json file directly in the product folder goes, so a new file that must be kept has
    // to be named here.
    const QStringList oKept = {QStringLiteral("ControlUnits.xml"), QStringLiteral("nox_ident.json")};
    for (const QFileInfo& roFile :
         matching(NPlatform::path(g_oPRODUCT_FOLDER), {QStringLiteral("*.xml"), QStringLiteral("*.json")}, QDir::Files))
        if (!oKept.contains(roFile.fileName()))
            m_oDeleteList.append(roFile);
}

void CCleanUpUserDataDialog::collectDeviceData()
{
    // Only folders are taken, and the second hyphen is required: a folder "KDX-ID7-a" matches,
    // "KDX-ID7" does not.
    m_oDeleteList.append(matching(NPlatform::path(g_oSD_CARD),
                                  {QStringLiteral("BRI*-ID*-*"), QStringLiteral("KDX-ID*-*"),
                                   QStringLiteral("Varnotek*-ID*-*"), QStringLiteral("RYX*-ID*-*")},
                                  QDir::Dirs));
}

void CCleanUpUserDataDialog::collectNOxData()
{
    // Each question mark stands for exactly one character: "2024" matches, while "202" and
    // "2024-05" do not.
    m_oDeleteList.append(matching(NPlatform::path(g_oSD_CARD), {QStringLiteral("20??")}, QDir::Dirs));
    m_oDeleteList.append(QFileInfo(sdPath(QStringLiteral("logbook_0"))));
    m_oDeleteList.append(QFileInfo(sdPath(QStringLiteral("logbook_1"))));
}

void CCleanUpUserDataDialog::deleteCollected()
{
    for (const QFileInfo& roEntry : m_oDeleteList) {
        // Asked afresh: an earlier entry may have taken this one with it.
        const QFileInfo oEntry(roEntry.absoluteFilePath());
        // isDir() follows links, so a link to a folder must be ruled out here; otherwise the tree
        // it points to would be handed to removeTree(). The branch below removes just the link,
        // and asks isSymLink() as well because exists() is false for a link whose target is gone.
        if (oEntry.isDir() && !oEntry.isSymLink())
            NPlatform::CFileCopy::removeTree(oEntry.absoluteFilePath());
        else if (oEntry.exists() || oEntry.isSymLink())
            QFile::remove(oEntry.absoluteFilePath());
    }
}

} // namespace NConfig
