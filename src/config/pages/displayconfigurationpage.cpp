/*
 * Builds the panel's display setup page and turns its buttons and boxes into changes of
 * CSystemConfiguration. The Ui class creates the widgets and their texts; the page fills them from
 * the configuration, connects them and keeps a clock field running with a timer. Changes of
 * language, unit, pop-ups and screensaver set m_bChanged; the destructor saves when that flag is
 * set, and RevertChanges clears it. Slow work such as the reboot, the touch calibration and the
 * service report's readings runs beside the GUI thread and ends in a callback. Importing a
 * settings file ends in RevertChanges, so that the destructor does not write older values over it.
 */
#include "displayconfigurationpage.h"

#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/logfile.h"
#include "common/filebrowsedialog.h"
#include "common/messagebox.h"
#include "common/wraptext.h"
#include "config/model/processhandler.h"
#include "config/pages/cleanupuserdatadialog.h"
#include "config/pages/configurationset.h"
#include "config/pages/screensaverconfigdialog.h"
#include "config/pages/setupstyle.h"
#include "config/pages/timeconfigurationdialog.h"
#include "config/pages/timezonedialog.h"
#include "config/reportreadings.h"
#include "config/systemconfiguration.h"
#include "platform/backgroundcall.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdlib>

// Creates two columns of group boxes under a_poForm. Each widget gets its parent at construction,
// so Qt deletes the whole tree with the form and the member pointers are valid only as long as the
// form lives. The widgets carry no texts until retranslateUi runs at the end.
void Ui_CDisplayConfiguration::setupUi(QWidget* a_poForm)
{
    a_poForm->setObjectName(QStringLiteral("CDisplayConfiguration"));
    a_poForm->resize(757, 564);
    // Child widgets take over the form's locale, so it is set before the first child is created.
    a_poForm->setLocale(QLocale::c());
    auto group = [a_poForm](const char* a_pcName) {
        auto* poBox = new QGroupBox(a_poForm);
        poBox->setObjectName(QLatin1String(a_pcName));
        return poBox;
    };
    auto label = [](QWidget* a_poParent, const char* a_pcName) {
        auto* poLabel = new QLabel(a_poParent);
        poLabel->setObjectName(QLatin1String(a_pcName));
        poLabel->setMinimumHeight(30);
        return poLabel;
    };
    auto button = [](QWidget* a_poParent, const char* a_pcName) {
        auto* poButton = new QPushButton(a_poParent);
        poButton->setObjectName(QLatin1String(a_pcName));
        poButton->setMinimumHeight(40);
        return poButton;
    };
    // A state field only shows a value: it is read-only, and the fixed size policy with the 100
    // pixel limit leaves the rest of the row to the label beside it.
    auto state = [](QWidget* a_poParent, const char* a_pcName) {
        auto* poEdit = new QLineEdit(a_poParent);
        poEdit->setObjectName(QLatin1String(a_pcName));
        poEdit->setReadOnly(true);
        poEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        poEdit->setMaximumWidth(100);
        poEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return poEdit;
    };

    horizontalLayout_5 = new QHBoxLayout(a_poForm);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    groupBox_Left = group("groupBox_Left");
    groupBox_Right = group("groupBox_Right");
    // Equal stretch factors of 1 and 1 share the spare width evenly between the two columns.
    horizontalLayout_5->addWidget(groupBox_Left, 1);
    horizontalLayout_5->addWidget(groupBox_Right, 1);

    verticalLayout_6 = new QVBoxLayout(groupBox_Left);
    verticalLayout_6->setContentsMargins(5, 5, 5, 5);
    groupBox_L1 = new QGroupBox(groupBox_Left);
    groupBox_L1->setObjectName(QStringLiteral("groupBox_L1"));
    auto* poL1 = new QVBoxLayout(groupBox_L1);
    poL1->setContentsMargins(6, 4, 6, 4);
    poL1->setSpacing(4);
    // The two choices start at one column, the longer name a clear gap before it in every language.
    gridLayout_L1 = new QGridLayout;
    gridLayout_L1->setHorizontalSpacing(12);
    gridLayout_L1->setVerticalSpacing(4);
    lblLanguage = label(groupBox_L1, "lblLanguage");
    cBoxLanguage = new QComboBox(groupBox_L1);
    cBoxLanguage->setObjectName(QStringLiteral("cBoxLanguage"));
    cBoxLanguage->setMinimumHeight(40);
    lblTemperatureUnit = label(groupBox_L1, "lblTemperatureUnit");
    cBoxTemperatureUnit = new QComboBox(groupBox_L1);
    cBoxTemperatureUnit->setObjectName(QStringLiteral("cBoxTemperatureUnit"));
    cBoxTemperatureUnit->setMinimumHeight(40);
    gridLayout_L1->addWidget(lblLanguage, 0, 0);
    gridLayout_L1->addWidget(cBoxLanguage, 0, 1);
    gridLayout_L1->addWidget(lblTemperatureUnit, 1, 0);
    gridLayout_L1->addWidget(cBoxTemperatureUnit, 1, 1);
    // Only column 1 stretches: spare width goes to the two combo boxes, while the label column
    // stays as wide as its longer text.
    gridLayout_L1->setColumnStretch(1, 1);
    poL1->addLayout(gridLayout_L1);
    verticalLayout_6->addWidget(groupBox_L1);

    groupBox_L2 = new QGroupBox(groupBox_Left);
    groupBox_L2->setObjectName(QStringLiteral("groupBox_L2"));
    auto* poL2 = new QVBoxLayout(groupBox_L2);
    poL2->setContentsMargins(6, 4, 6, 4);
    poL2->setSpacing(4);
    // Created without a parent, because addLayout below hands it to the group box's layout, which
    // then owns it. The other nested rows work the same way.
    horizontalLayout_2 = new QHBoxLayout;
    // A margin of -1 leaves that side at Qt's default; only the top margin is forced to 0.
    horizontalLayout_2->setContentsMargins(-1, 0, -1, -1);
    lblScreenSaver = label(groupBox_L2, "lblScreenSaver");
    txtScreenSaver = state(groupBox_L2, "txtScreenSaver");
    horizontalLayout_2->addWidget(lblScreenSaver);
    horizontalLayout_2->addWidget(txtScreenSaver);
    poL2->addLayout(horizontalLayout_2);
    btnScreenSaver = button(groupBox_L2, "btnScreenSaver");
    poL2->addWidget(btnScreenSaver);
    verticalLayout_6->addWidget(groupBox_L2);

    groupBox_L3 = new QGroupBox(groupBox_Left);
    groupBox_L3->setObjectName(QStringLiteral("groupBox_L3"));
    auto* poL3 = new QVBoxLayout(groupBox_L3);
    poL3->setContentsMargins(6, 4, 6, 4);
    poL3->setSpacing(4);
    horizontalLayout = new QHBoxLayout;
    lblPopUps = label(groupBox_L3, "lblPopUps");
    txtPopUps = state(groupBox_L3, "txtPopUps");
    horizontalLayout->addWidget(lblPopUps);
    horizontalLayout->addWidget(txtPopUps);
    poL3->addLayout(horizontalLayout);
    btnPopUps = button(groupBox_L3, "btnPopUps");
    poL3->addWidget(btnPopUps);
    verticalLayout_6->addWidget(groupBox_L3);
    // The expanding spacer takes the spare height, so the group boxes stay at the top and the
    // button sits at the bottom edge. The right column does the same above its last buttons.
    verticalLayout_6->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    btnRevertChanges = button(groupBox_Left, "btnRevertChanges");
    btnRevertChanges->setMinimumWidth(120);
    btnRevertChanges->setIconSize(QSize(32, 32));
    verticalLayout_6->addWidget(btnRevertChanges);

    verticalLayout_9 = new QVBoxLayout(groupBox_Right);
    verticalLayout_9->setContentsMargins(5, 5, 5, 5);
    groupBox_R1 = new QGroupBox(groupBox_Right);
    groupBox_R1->setObjectName(QStringLiteral("groupBox_R1"));
    auto* poR1 = new QVBoxLayout(groupBox_R1);
    poR1->setContentsMargins(6, 4, 6, 4);
    poR1->setSpacing(4);
    horizontalLayout_8 = new QHBoxLayout;
    txtZone = new QLineEdit(groupBox_R1);
    txtZone->setObjectName(QStringLiteral("txtZone"));
    txtZone->setReadOnly(true);
    txtZone->setMinimumHeight(40);
    btnTimeZone = button(groupBox_R1, "btnTimeZone");
    btnTimeZone->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    btnTimeZone->setMinimumWidth(95);
    horizontalLayout_8->addWidget(txtZone);
    horizontalLayout_8->addWidget(btnTimeZone);
    poR1->addLayout(horizontalLayout_8);
    horizontalLayout_3 = new QHBoxLayout;
    txtTime = new QLineEdit(groupBox_R1);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    txtTime->setReadOnly(true);
    txtTime->setMinimumHeight(40);
    txtTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnTimeDate = button(groupBox_R1, "btnTimeDate");
    btnTimeDate->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    btnTimeDate->setMinimumWidth(95);
    horizontalLayout_3->addWidget(txtTime, 2);
    horizontalLayout_3->addWidget(btnTimeDate);
    poR1->addLayout(horizontalLayout_3);
    verticalLayout_9->addWidget(groupBox_R1);

    groupBox_R3 = new QGroupBox(groupBox_Right);
    groupBox_R3->setObjectName(QStringLiteral("groupBox_R3"));
    auto* poR3 = new QVBoxLayout(groupBox_R3);
    poR3->setContentsMargins(6, 4, 6, 4);
    poR3->setSpacing(4);
    label_2 = new QLabel(groupBox_R3);
    label_2->setObjectName(QStringLiteral("label_2"));
    poR3->addWidget(label_2);
    horizontalLayout_7 = new QHBoxLayout;
    btnSave = button(groupBox_R3, "btnSave");
    btnLoad = button(groupBox_R3, "btnLoad");
    horizontalLayout_7->addWidget(btnSave);
    horizontalLayout_7->addWidget(btnLoad);
    poR3->addLayout(horizontalLayout_7);
    horizontalLayout_9 = new QHBoxLayout;
    btnPdfPrint = button(groupBox_R3, "btnPdfPrint");
    btnPdfService = button(groupBox_R3, "btnPdfService");
    horizontalLayout_9->addWidget(btnPdfPrint);
    horizontalLayout_9->addWidget(btnPdfService);
    poR3->addLayout(horizontalLayout_9);
    verticalLayout_9->addWidget(groupBox_R3);
    verticalLayout_9->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    btnUserReset = button(groupBox_Right, "btnUserReset");
    btnReboot = button(groupBox_Right, "btnReboot");
    for (QPushButton* poButton : {btnUserReset, btnReboot}) {
        poButton->setMinimumWidth(120);
        poButton->setIconSize(QSize(32, 32));
        verticalLayout_9->addWidget(poButton);
    }
    // Must stay last: retranslateUi dereferences the widgets created above.
    retranslateUi(a_poForm);
}

// Sets every fixed text again in the language now in force, so it can run any number of times. It
// also puts the screensaver and pop-up fields back to "OFF" and the pop-up button to "Activate",
// whatever the configuration says; a caller has to write the real states afterwards, as refresh
// does. The entries of the combo boxes are not touched.
void Ui_CDisplayConfiguration::retranslateUi(QWidget* a_poForm)
{
    a_poForm->setWindowTitle(QString());
    // The source text and the disambiguation "WhatsThis" together are the key of a translation.
    // Changing either one, even by a space, makes the lookup miss, and the source text is shown
    // until the translation files follow.
    a_poForm->setWhatsThis(tr("Settings for this Device", "WhatsThis"));
    groupBox_L1->setWhatsThis(tr("Set Language and Unit.", "WhatsThis"));
    lblLanguage->setText(tr("Language"));
    lblTemperatureUnit->setText(tr("Temperature Unit"));
    groupBox_L2->setWhatsThis(tr("Screensaver settings.", "WhatsThis"));
    lblScreenSaver->setText(tr("Screensaver"));
    txtScreenSaver->setWhatsThis(tr("Current state of the Screensaver", "WhatsThis"));
    txtScreenSaver->setText(tr("OFF"));
    btnScreenSaver->setText(tr("Settings"));
    groupBox_L3->setWhatsThis(tr("Allows important messages (Popups) to overlay the screen .", "WhatsThis"));
    lblPopUps->setText(tr("Popups"));
    txtPopUps->setWhatsThis(tr("Current state of PopUps", "WhatsThis"));
    txtPopUps->setText(tr("OFF"));
    btnPopUps->setWhatsThis(tr("Activate or deactivate PopUps on alerts, warnings or errors.", "WhatsThis"));
    btnPopUps->setText(tr("Activate"));
    btnRevertChanges->setWhatsThis(tr("Reset the configuration to the previously saved state. Note that this has no "
                                      "effect on time settings.",
                                      "WhatsThis"));
    btnRevertChanges->setText(tr("Revert Changes"));
    groupBox_R1->setWhatsThis(tr("Set the time, date and zone.", "WhatsThis"));
    txtZone->setWhatsThis(tr("Active time zone", "WhatsThis"));
    txtZone->setPlaceholderText(tr("Time Zone"));
    btnTimeZone->setWhatsThis(tr("Set time zone.", "WhatsThis"));
    btnTimeZone->setText(tr("Set"));
    txtTime->setWhatsThis(tr("Current date and time. Format YYYY-MM-DD hh:mm", "WhatsThis"));
    txtTime->setPlaceholderText(tr("Time & Date"));
    btnTimeDate->setWhatsThis(tr("Set time and date.", "WhatsThis"));
    btnTimeDate->setText(tr("Set"));
    groupBox_R3->setWhatsThis(
        tr("Save, load and print the current configuration on an attached storage medium.", "WhatsThis"));
    label_2->setText(tr("Configuration"));
    btnSave->setWhatsThis(tr("Save the current configuration to an attached storage medium.", "WhatsThis"));
    btnSave->setText(tr("Save"));
    btnLoad->setWhatsThis(tr("Load selected configuration files from an attached storage medium.", "WhatsThis"));
    btnLoad->setText(tr("Load"));
    btnPdfPrint->setWhatsThis(
        tr("Print the current configuration on a attached storage medium as a PDF file.", "WhatsThis"));
    btnPdfPrint->setText(tr("PDF File"));
    btnPdfService->setWhatsThis(tr("Print service informations to a PDF on a storage device.", "WhatsThis"));
    btnPdfService->setText(tr("Service"));
    btnUserReset->setWhatsThis(tr("Userdata Reset"));
    btnUserReset->setText(tr("User Data Reset"));
    btnReboot->setWhatsThis(tr("Reboot of the display.", "WhatsThis"));
    btnReboot->setText(tr("Reboot"));
}

namespace NConfig {

namespace {
// Runs the reboot command off the GUI thread and ends the event loop when the command has
// returned. The command's result is dropped, so the program ends even if the command failed. The
// application object is passed as the context instead of the page, so the callback does not depend
// on the page still being there.
void rebootPanel()
{
    NPlatform::CBackgroundCall::run(
        QCoreApplication::instance(), []() { NPlatform::CCommandRunner::run(QStringLiteral("/sbin/reboot"), {}); },
        // The event loop ends, so the program's ordered end writes what waits before the system goes down.
        []() { QCoreApplication::exit(0); });
}
// The action onReboot calls without a null check. That holds because it starts with rebootPanel
// and setRebootAction replaces a null pointer by rebootPanel.
CDisplayConfigurationPage::TReboot g_pfReboot = &rebootPanel;

// Re-entry guards of the two combo box slots: a change signal that arrives while the slot is still
// running returns at once. They are shared by all instances of the page, and each way out of a
// slot has to clear its flag, or the box would be ignored until the program ends.
bool g_bLanguageBusy = false;
bool g_bUnitBusy = false;

// The common gate of the slots: they call it before they change anything, and a refusal leaves the
// configuration as it was.
bool granted(int a_iLevel)
{
    return NAccess::CAccessLevel::getInstance()->checkAccessLevel(a_iLevel);
}
} // namespace

// Replaces what a confirmed reboot does, for every page in the program. Passing null restores the
// real reboot.
void CDisplayConfigurationPage::setRebootAction(TReboot a_pfReboot)
{
    g_pfReboot = a_pfReboot ? a_pfReboot : &rebootPanel;
}

// The widget is its own form: it hands itself to setupUi here, and refresh later hands it to
// retranslateUi in the same way.
CDisplayConfigurationPage::CWidgetDisplayConfiguration::CWidgetDisplayConfiguration(QWidget* a_poParent)
    : QWidget(a_poParent)
{
    setupUi(this);
}

CDisplayConfigurationPage::CDisplayConfigurationPage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, 2)
    , m_oTimer(this)
{
    m_poWidget = new CWidgetDisplayConfiguration(this);
    // The combo box rule is appended after the shared rules because, between rules of equal
    // weight, a Qt style sheet lets the later one win.
    m_poWidget->setStyleSheet(setupStyleRules() + QStringLiteral("QComboBox { min-height: 48px; }\n"));
    m_poWidget->btnReboot->setIcon(QIcon(QStringLiteral(":/png/reboot")));
    m_poWidget->btnReboot->setShortcut(QKeySequence());
    addPageWidget(m_poWidget);
    setHeadline(tr("Display Configuration"));

    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    // Each entry carries its country code as item data. selectStoredLanguage finds the row by that
    // code and onSelectLanguage reads it back, so the order of the languages in the list does not
    // matter.
    for (const TLanguage& roLanguage : poConfig->getLanguages())
        m_poWidget->cBoxLanguage->addItem(QIcon(), roLanguage.m_oName, int(roLanguage.m_u16CountryCode));
    selectStoredLanguage();
    // Here the row itself is the stored value: row 0 is °C, row 1 is °F, and
    // onSelectTemparatureUnit passes the row straight to setTemperatureScale. Reordering the
    // entries would change the meaning of stored settings.
    m_poWidget->cBoxTemperatureUnit->addItems(QString::fromUtf8("°C,°F").split(QLatin1Char(',')));
    m_poWidget->cBoxTemperatureUnit->setCurrentIndex(int(poConfig->getTemperatureScale()));

    refresh();
    m_bChanged = false;
    // Fills the clock field at once; the first tick comes only after a full timer period.
    onTimer();

    // The signals are connected after the boxes are filled. Adding the first entry and selecting
    // the stored one both emit currentIndexChanged, which would otherwise run the slots, check the
    // access level and mark the page as changed just by opening it.
    connect(m_poWidget->btnPopUps, &QPushButton::clicked, this, &CDisplayConfigurationPage::buttonTogglePopup);
    connect(m_poWidget->btnScreenSaver, &QPushButton::clicked, this, &CDisplayConfigurationPage::onSetScreensaver);
    connect(m_poWidget->btnRevertChanges, &QPushButton::clicked, this, &CDisplayConfigurationPage::RevertChanges);
    connect(m_poWidget->btnReboot, &QPushButton::clicked, this, &CDisplayConfigurationPage::onReboot);
    connect(m_poWidget->cBoxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDisplayConfigurationPage::onSelectLanguage);
    connect(m_poWidget->cBoxTemperatureUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDisplayConfigurationPage::onSelectTemparatureUnit);
    connect(&m_oTimer, &QTimer::timeout, this, &CDisplayConfigurationPage::onTimer);
    connect(m_poWidget->btnTimeDate, &QPushButton::clicked, this, &CDisplayConfigurationPage::onSetTimeDate);
    connect(m_poWidget->btnTimeZone, &QPushButton::clicked, this, &CDisplayConfigurationPage::onSetTimeZone);
    connect(m_poWidget->btnPdfPrint, &QPushButton::clicked, this, &CDisplayConfigurationPage::onPdfPrint);
    connect(m_poWidget->btnPdfService, &QPushButton::clicked, this, &CDisplayConfigurationPage::onPdfService);
    connect(m_poWidget->btnSave, &QPushButton::clicked, this, &CDisplayConfigurationPage::onSave);
    connect(m_poWidget->btnLoad, &QPushButton::clicked, this, &CDisplayConfigurationPage::onLoad);
    m_poWidget->btnUserReset->hide();
    m_oTimer.start(m_iCLOCK_MS);
}

// The point where pending changes are written: the slots only set m_bChanged, so several changes
// lead to one save when the page goes. After RevertChanges, or without any change, nothing is
// written. A failed save is reported, and the page still closes.
CDisplayConfigurationPage::~CDisplayConfigurationPage()
{
    m_oTimer.stop();
    if (m_bChanged && !CSystemConfiguration::instance()->save())
        CMessageBox::fileerror(tr("The configuration could not be saved."));
    delete m_poWidget;
}

// Selects the row whose item data equals the stored country code. findData gives -1 for a code
// that is not in the list; the first row is shown then, while the stored code stays as it is. Once
// the slots are connected, callers block the box's signals around this call, or it would count as
// a choice by the user.
void CDisplayConfigurationPage::selectStoredLanguage()
{
    const int iIndex = m_poWidget->cBoxLanguage->findData(int(CSystemConfiguration::instance()->m_u16CountryCode));
    m_poWidget->cBoxLanguage->setCurrentIndex(iIndex < 0 ? 0 : iIndex);
}

// Brings texts and state fields in line with the configuration and the language in force.
// retranslateUi has to come first because it resets the pop-up and screensaver fields to their
// "OFF" texts; the lines after it write the real states over them. The selections of the two combo
// boxes are left alone.
void CDisplayConfigurationPage::refresh()
{
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    m_poWidget->retranslateUi(m_poWidget);
    setHeadline(tr("Display Configuration"));
    showPopUps();
    m_poWidget->txtScreenSaver->setText(poConfig->getScreensaverMode() != 0 ? tr("ON") : tr("OFF"));
    const QString oZone = CProcessHandler::getTimeZone();
    // Shows the part after the last slash: "Europe/Berlin" becomes "Berlin", and a name without a
    // slash, such as "UTC", stays whole. With no zone the field is empty and its placeholder
    // appears.
    m_poWidget->txtZone->setText(oZone.isEmpty() ? QString() : oZone.section(QLatin1Char('/'), -1));
}

// The field names the current state and the button the action a press would take: with pop-ups on
// they read "ON" and "Deactivate", with pop-ups off "OFF" and "Activate".
void CDisplayConfigurationPage::showPopUps()
{
    const bool bOn = CSystemConfiguration::instance()->getPopUps();
    m_poWidget->txtPopUps->setText(bOn ? tr("ON") : tr("OFF"));
    m_poWidget->btnPopUps->setText(bOn ? tr("Deactivate") : tr("Activate"));
}

void CDisplayConfigurationPage::buttonTogglePopup()
{
    // Pop-ups carry alarms over every page: with access control on, switching them needs an operator.
    if (!granted(NAccess::eOPERATOR))
        return;
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    poConfig->setPopUps(!poConfig->getPopUps());
    m_bChanged = true;
    showPopUps();
}

void CDisplayConfigurationPage::onSetScreensaver()
{
    if (!granted(NAccess::eOPERATOR))
        return;
    auto* poDialog = new CScreenSaverConfigDialog(nullptr);
    // The dialog has no parent and reports back only through its signal. With the page as
    // receiver, Qt drops the connection when the page is destroyed, so a dialog that stays open
    // longer does not call into a deleted page.
    connect(poDialog, &CScreenSaverConfigDialog::evScreenUpdated, this,
            &CDisplayConfigurationPage::onScreensaverUpdate);
    poDialog->show();
}

void CDisplayConfigurationPage::onScreensaverUpdate()
{
    m_poWidget->txtScreenSaver->setText(CSystemConfiguration::instance()->getScreensaverMode() != 0 ? tr("On")
                                                                                                     : tr("OFF"));
    // Marked only when the dialog reports an update; opening the dialog alone leads to no save.
    m_bChanged = true;
}

// Takes back the pending changes and makes the page follow. The configuration is restored first,
// since the boxes and refresh read from it, and m_bChanged is cleared last, so that the destructor
// has nothing to save. onLoad uses it as well, after a settings file was imported.
void CDisplayConfigurationPage::RevertChanges()
{
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    poConfig->revertChanges();
    // The boxes follow the restored settings, without running their slots.
    {
        const QSignalBlocker oLanguage(m_poWidget->cBoxLanguage);
        const QSignalBlocker oUnit(m_poWidget->cBoxTemperatureUnit);
        selectStoredLanguage();
        m_poWidget->cBoxTemperatureUnit->setCurrentIndex(int(poConfig->getTemperatureScale()));
    }
    refresh();
    m_bChanged = false;
}

void CDisplayConfigurationPage::onReboot()
{
    if (!granted(NAccess::eOPERATOR))
        return;
    if (!CMessageBox::yesNo(tr("<font size=5 color=red><b> Caution !</b></font> <br>Unsaved settings will be lost, "
                               "databases will be closed. <br>Do you really want to continue?"),
                            QString(), QString(), false))
        return;
    g_pfReboot();
}

void CDisplayConfigurationPage::onUserDataReset()
{
    const int iLevel = NAccess::CAccessLevel::getInstance()->getAccessLevel();
    NCommon::CFileBrowseDialog oDialog(tr("Find PRAK file"), NCommon::CFileBrowseDialog::eMODE_FILE,
                                       QStringLiteral("*.prak"));
    const int iWidth = std::max(1, 800 - oDialog.width());
    const int iHeight = std::max(1, 480 - oDialog.height());
    oDialog.move(std::rand() % iWidth, std::rand() % iHeight - 20);
    if (oDialog.exec() != QDialog::Accepted)
        return;
    // tar and openssl check the package beside the GUI thread; the button waits disabled for their answer.
    m_poWidget->btnUserReset->setEnabled(false);
    const QString oPath = oDialog.getPath();
    NPlatform::CBackgroundCall::run(
        this, [oPath]() { return NAccess::CAccessControl().verifyPRAKPackage(oPath); },
        [this, iLevel](bool a_bValid) {
            m_poWidget->btnUserReset->setEnabled(true);
            if (!a_bValid) {
                CMessageBox::warning(tr("PRAK authentication failed."));
                return;
            }
            if (iLevel == NAccess::eMASTER)
                (new CCleanUpUserDataDialog(nullptr))->show();
        });
}

// Puts the chosen language into force and rewrites the page's texts in it. The row is translated
// to its country code through the item data: an entry that carries 49 sets code 49, whichever row
// it stands in. The code has to be set before refresh, which reads the texts in the language then
// active.
void CDisplayConfigurationPage::onSelectLanguage(int a_iBoxIndex)
{
    if (g_bLanguageBusy)
        return;
    g_bLanguageBusy = true;
    if (!granted(NAccess::eOPERATOR)) {
        // The box goes back to the language in force, like the unit box.
        const QSignalBlocker oBlock(m_poWidget->cBoxLanguage);
        selectStoredLanguage();
        g_bLanguageBusy = false;
        return;
    }
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    const auto u16Code = static_cast<TUint16>(m_poWidget->cBoxLanguage->itemData(a_iBoxIndex).toInt());
    CSystemConfiguration::instance()->setLanguageCode(u16Code);
    refresh();
    m_bChanged = true;
    g_bLanguageBusy = false;
}

// Stores the chosen row as the temperature scale. When the signal arrives the box already shows
// the new choice, so after a refusal it is set back from the configuration, with its signals
// blocked. No refresh follows, since no other field of this page depends on the unit.
void CDisplayConfigurationPage::onSelectTemparatureUnit(int a_iBoxIndex)
{
    if (g_bUnitBusy)
        return;
    g_bUnitBusy = true;
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    if (!granted(NAccess::eOPERATOR)) {
        const QSignalBlocker oBlock(m_poWidget->cBoxTemperatureUnit);
        m_poWidget->cBoxTemperatureUnit->setCurrentIndex(int(poConfig->getTemperatureScale()));
        g_bUnitBusy = false;
        return;
    }
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    poConfig->setTemperatureScale(a_iBoxIndex);
    m_bChanged = true;
    g_bUnitBusy = false;
}

// Runs on each timer tick and is also called directly wherever the field must not wait for the
// next tick: at construction, after the time or zone was set, and after a report.
void CDisplayConfigurationPage::onTimer()
{
    m_poWidget->txtTime->setText(NPlatform::currentClock().currentDateTime().toString(g_oFormat_ISO_DateTime_short));
}

void CDisplayConfigurationPage::onTimerZone()
{
    refresh();
    onTimer();
}

void CDisplayConfigurationPage::onSetTimeDate()
{
    if (!granted(NAccess::eMASTER))
        return;
    // Setting the time leaves m_bChanged alone: it is not one of the page's pending changes, and
    // reverting does not bring the old time back. The same holds for the time zone.
    auto* poDialog = new CTimeConfigurationDialog(nullptr);
    connect(poDialog, &CTimeConfigurationDialog::evTimeUpdated, this, &CDisplayConfigurationPage::onTimer);
    poDialog->show();
}

void CDisplayConfigurationPage::onSetTimeZone()
{
    if (!granted(NAccess::eMASTER))
        return;
    auto* poDialog = new CTimeZoneDialog(nullptr);
    connect(poDialog, &CTimeZoneDialog::evTimeZoneUpdated, this, &CDisplayConfigurationPage::onTimerZone);
    poDialog->show();
}

void CDisplayConfigurationPage::onDisplayCalibration()
{
    if (!granted(NAccess::eSERVICE))
        return;
    if (!CMessageBox::yesNo(tr("<font size=5 color=red><b> Caution !</b></font> <br>This may disable the "
                               "functionality of the display's touch.<br>Calibrate the touch display "
                               "<b>accurately</b>!<br>And it will restart the application!<br>"),
                            QString(), QString(), false))
        return;
    // The window goes (and this page with it) while the calibration tools run beside the GUI thread; it comes back
    // when they have ended.
    CSystemConfiguration::instance()->setDisplayCalibration(true);
    // The page may be gone when the tools end, so the context is the application object and the
    // callback captures nothing, fetching the configuration anew. It ignores the result: the flag
    // is cleared after a failed calibration too, or the window would not come back.
    NPlatform::CBackgroundCall::run(
        QCoreApplication::instance(), []() { return CProcessHandler::calibrateTouchScreen(); },
        [](bool) { CSystemConfiguration::instance()->setDisplayCalibration(false); });
}

// Writes a numbered PDF into a folder the user picks. The clock timer stops at the start, and each
// way out has to start it again: refusal, cancel, taken names and the plain report reach the lines
// at the end, while the service report returns early and leaves that to its last callback.
void CDisplayConfigurationPage::writeReport(const QString& a_oStem, bool a_bService)
{
    m_oTimer.stop();
    if (granted(NAccess::eOPERATOR)) {
        NCommon::CFileBrowseDialog oDialog(tr("Select destination directory"),
                                           NCommon::CFileBrowseDialog::eMODE_DIRECTORY, QStringLiteral("*"));
        if (oDialog.exec() == QDialog::Accepted) {
            const QString oFolder = oDialog.getPath();
            QString oFile;
            // Takes the first free number, joined directly to the stem: if Service1.pdf and
            // Service2.pdf exist, the report becomes Service3.pdf. When every number up to the
            // limit is taken, the loop ends with oFile still naming the last, existing file; the
            // check after the loop recognises this case by that and nothing is overwritten.
            for (int i = 1; i <= m_iMAX_REPORT_NUMBER; ++i) {
                oFile = oFolder + QLatin1Char('/') + a_oStem + QString::number(i) + QStringLiteral(".pdf");
                if (!QFileInfo::exists(oFile))
                    break;
            }
            if (QFileInfo::exists(oFile)) {
                CMessageBox::warning(tr("All report names in this folder are taken. Please remove older reports "
                                        "or choose another folder."));
            } else if (a_bService) {
                // The service report shows what the devices and "ip" tell: they answer beside the GUI thread
                // first, and the report buttons wait disabled until the report is written.
                setReportBusy(true);
                // Two steps run one after the other: first the device readings, then the IP
                // information, and only the inner callback prints. writeReport has returned by
                // then, so the callbacks hold their own copies of the file name and the readings;
                // capturing them by reference would leave them dangling.
                NConfig::askReportReadings(
                    this, *CSystemConfiguration::instance(), [this, oFile](const NConfig::TReportReadings& a_roRead) {
                        NPlatform::CBackgroundCall::run(
                            this, []() { return CProcessHandler::getIpInfo(); },
                            [this, oFile, a_roRead](const QString& a_oIpInfo) {
                                // Both pointers refer to data that lives only as long as this
                                // callback, so nothing called from here may keep them.
                                printReport(oFile, true, &a_oIpInfo, &a_roRead);
                                // The buttons come back only after printReport has returned. Until
                                // the file is written its name still counts as free, and a second
                                // report started earlier could choose the same one.
                                setReportBusy(false);
                                onTimer();
                                m_oTimer.start(m_iCLOCK_MS);
                            });
                    });
                return;
            } else {
                printReport(oFile, false, nullptr, nullptr);
            }
        }
    }
    onTimer();
    m_oTimer.start(m_iCLOCK_MS);
}

// Writes the report and tells the user how it went. The two pointers are set only for the service
// report; the plain one passes null for both.
void CDisplayConfigurationPage::printReport(const QString& a_oFile, bool a_bService, const QString* a_poIpInfo,
                                            const NConfig::TReportReadings* a_poReadings)
{
    // The box wraps its text: the path breaks at its slashes only.
    const QString oShown = NCommon::pathsBreakAtSlashes(a_oFile);
    if (CSystemConfiguration::instance()->printPdf(a_oFile, a_bService, a_poIpInfo, a_poReadings))
        CMessageBox::notification(tr("File saved as %1").arg(oShown));
    else
        CMessageBox::warning(tr("The report could not be written to %1.").arg(oShown));
}

// Both buttons are switched together, because the two reports share writeReport and with it the
// stopped clock timer.
void CDisplayConfigurationPage::setReportBusy(bool a_bBusy)
{
    m_poWidget->btnPdfPrint->setEnabled(!a_bBusy);
    m_poWidget->btnPdfService->setEnabled(!a_bBusy);
}

void CDisplayConfigurationPage::onPdfPrint()
{
    writeReport(QStringLiteral("Config_"), false);
}

void CDisplayConfigurationPage::onPdfService()
{
    writeReport(QStringLiteral("Service"), true);
}

// Exports the configuration set into a chosen folder. Cancelling the dialog ends silently;
// otherwise a single message covers the whole set, without naming the files that failed.
void CDisplayConfigurationPage::onSave()
{
    if (!granted(NAccess::eOPERATOR))
        return;
    NCommon::CFileBrowseDialog oDialog(tr("Select destination directory"), NCommon::CFileBrowseDialog::eMODE_DIRECTORY,
                                       QStringLiteral("*"));
    if (oDialog.exec() != QDialog::Accepted)
        return;
    if (CConfigurationSet::exportTo(oDialog.getPath()))
        CMessageBox::notification(tr("Files saved."));
    else
        CMessageBox::warning(tr("Files could not be saved."));
}

// Imports the selected files one by one. A file that fails is noted and the loop goes on, so the
// files before and after it are still loaded; there is no rollback. The result is reported once at
// the end.
void CDisplayConfigurationPage::onLoad()
{
    if (!granted(NAccess::eOPERATOR))
        return;
    NCommon::CFileBrowseDialog oDialog(tr("Select all relevant configuration files:"),
                                       NCommon::CFileBrowseDialog::eMODE_FILES, CConfigurationSet::m_oIMPORT_FILTER);
    if (oDialog.exec() != QDialog::Accepted)
        return;
    const QStringList oEntries = oDialog.getSelectedFiles();
    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    QStringList oFailed;
    bool bSettings = false;
    for (const QString& roEntry : oEntries) {
        // A selected folder is skipped; a file gone from the stick counts as not loaded.
        if (QFileInfo(roEntry).isDir())
            continue;
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        // True when access control is off, whatever the level, or when the current level is at
        // least Master. It is worked out again for each file, so a change of level or access
        // control during the loop counts for the files that follow.
        const bool bMaster = !poLevel->isAccessControlActive() || poLevel->getAccessLevel() >= NAccess::eMASTER;
        // The first attempt uses the rights at hand. Only a file that answers eIMPORT_NEEDS_MASTER
        // leads to the Master check and a second attempt, so the other files load with Operator
        // rights. If the check is refused the result stays as it is and the file is listed as not
        // loaded.
        CConfigurationSet::EImport eResult =
            CConfigurationSet::importFile(roEntry, poConfig->getAccessControl(), bMaster);
        // A settings file that switches access control on or off is for a Master only.
        if (eResult == CConfigurationSet::eIMPORT_NEEDS_MASTER && granted(NAccess::eMASTER))
            eResult = CConfigurationSet::importFile(roEntry, poConfig->getAccessControl(), true);
        if (eResult != CConfigurationSet::eIMPORT_DONE) {
            oFailed << QFileInfo(roEntry).fileName();
            continue;
        }
        // Once true it stays true: a settings file chosen as the second of three still counts
        // after the third. Only the file name is compared, not the folder, since the file comes
        // from another place than the stored one. Failed files do not get here.
        bSettings = bSettings
                    || QFileInfo(roEntry).fileName()
                           == QFileInfo(CSystemConfiguration::m_oCONFIGURATION_FILE_NAME).fileName();
    }
    // The page's pending changes would otherwise be written over the imported settings when the page goes.
    if (bSettings)
        RevertChanges();
    // The message box reads its text as markup, so the joined file names are escaped: a name such
    // as "a<b" would otherwise be taken for the start of a tag and be shown incompletely.
    if (oFailed.isEmpty())
        CMessageBox::notification(tr("%n File(s) loaded.<br>Please <b>reboot</b> to use loaded configurations.",
                                     "plural", oEntries.size()));
    else
        CMessageBox::warning(tr("Not all files could be loaded!") + QStringLiteral("<br><br>")
                             + tr("Not loaded: %1").arg(oFailed.join(QStringLiteral(", ")).toHtmlEscaped()));
}

} // namespace NConfig
