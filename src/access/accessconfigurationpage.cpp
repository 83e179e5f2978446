/*
 * Builds the access control page and keeps its buttons in step with two things: the level selected
 * in the box, kept in m_i32SelectedLevel, and the state held by the CAccessLevel singleton.
 * Choosing a level does not log in; the handlers act on the selection, and those that change the
 * level or the control state call updateControls afterwards. The master actions and the PIN change
 * are split in two: an onSecure slot asks for the login or level check, and a plain method then
 * does the work. A PIN reset can also be authorised by a package file, checked in the background.
 */
#include "accessconfigurationpage.h"

#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "access/prakrequestdialog.h"
#include "common/filebrowsedialog.h"
#include "common/messagebox.h"
#include "common/keypad/pinkeyboard.h"
#include "common/toolbutton.h"
#include "config/model/arrangementhandler.h"
#include "platform/backgroundcall.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

// Outside any namespace, as the resource macro needs.
static void registerAccessResources()
{
    Q_INIT_RESOURCE(access);
}

namespace NAccess {

namespace {
// The panel size that randomPosition assumes; the real screen is not asked.
constexpr int g_iSCREEN_WIDTH = 800;
constexpr int g_iSCREEN_HEIGHT = 480;
constexpr int g_iTOOL_BUTTON_WIDTH = 120;
constexpr int g_iTOOL_BUTTON_HEIGHT = 64;

// The vertical Expanding policy lets the buttons of a group share its free height. The object name
// identifies the button to style sheets and findChild, so it has to stay unique on the page.
QPushButton* newButton(const QString& a_oText, QWidget* a_poParent, const char* a_pcName)
{
    QPushButton* poButton = new QPushButton(a_oText, a_poParent);
    poButton->setObjectName(QLatin1String(a_pcName));
    poButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    poButton->setFocusPolicy(Qt::NoFocus);
    return poButton;
}
} // namespace

CAccessConfigurationPage::CAccessConfigurationPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT)
{
    // Done before any widget is built, so that resource paths used by the page can be resolved
    // from the first use.
    registerAccessResources();
    setHeadline(tr("Access Control"));
    // Read once for the layout: whether the minimum level button exists is settled for the life of
    // the page.
    const bool bMinimumLevel = NConfig::CArrangementHandler::instance().hasMinimumLevel();

    m_poContent = new QWidget(this);
    QHBoxLayout* poColumns = new QHBoxLayout(m_poContent);
    poColumns->setSpacing(6);
    poColumns->setContentsMargins(0, 0, 0, 0);

    QGroupBox* poLeft = new QGroupBox(m_poContent);
    QVBoxLayout* poLeftLayout = new QVBoxLayout(poLeft);
    poLeftLayout->addWidget(new QLabel(tr("Access Level"), poLeft));
    m_poLevelBox = new QComboBox(poLeft);
    m_poLevelBox->setObjectName(QStringLiteral("levelBox"));
    // The box is picked with a gloved finger (the rows of its list are a finger high as in every drop-down list).
    m_poLevelBox->setStyleSheet(QStringLiteral("QComboBox { min-height: 48px; }"));
    // Rows are added in level order because the row index is used as the level number: onActivated
    // stores the index as a level and updateControls sets the level as the index. This holds only
    // while eREAD_ONLY is 0 and the levels have no gaps.
    for (int iLevel = eREAD_ONLY; iLevel <= eMASTER; ++iLevel)
        m_poLevelBox->addItem(CAccessLevel::getLevelName(iLevel));
    poLeftLayout->addWidget(m_poLevelBox);
    // The gap is smaller when the minimum level button needs room further down.
    poLeftLayout->addSpacing(bMinimumLevel ? 40 : 100);
    QHBoxLayout* poLogRow = new QHBoxLayout();
    m_poLogin = new NCommon::CToolButton(poLeft, QStringLiteral(":/png/login"), tr("Login"), g_iTOOL_BUTTON_WIDTH,
                                         g_iTOOL_BUTTON_HEIGHT, true);
    m_poLogout = new NCommon::CToolButton(poLeft, QStringLiteral(":/png/logout"), tr("Logout"),
                                          g_iTOOL_BUTTON_WIDTH, g_iTOOL_BUTTON_HEIGHT, true);
    for (NCommon::CToolButton* poButton : {m_poLogin, m_poLogout}) {
        poButton->setIconSize(QSize(32, 32));
        poButton->setFocusPolicy(Qt::NoFocus);
        poLogRow->addWidget(poButton);
    }
    m_poLogin->setObjectName(QStringLiteral("btnLogin"));
    m_poLogout->setObjectName(QStringLiteral("btnLogout"));
    poLeftLayout->addLayout(poLogRow);
    m_poChangePin = newButton(tr("Change PIN"), poLeft, "btnChangePin");
    poLeftLayout->addWidget(m_poChangePin);
    // Where the arrangement has no minimum level the pointer must be null, since the connect below
    // and updateControls test it before use.
    if (bMinimumLevel) {
        m_poMinimumLevel = newButton(tr("Set Minimum Level"), poLeft, "btnMinimumLevel");
        poLeftLayout->addWidget(m_poMinimumLevel);
    }
    poColumns->addWidget(poLeft);

    QVBoxLayout* poRight = new QVBoxLayout();
    QGroupBox* poMaster = new QGroupBox(m_poContent);
    QVBoxLayout* poMasterLayout = new QVBoxLayout(poMaster);
    poMasterLayout->addWidget(new QLabel(tr("Master Only"), poMaster));
    m_poMasterReset = newButton(tr("Reset all PINs"), poMaster, "btnMasterReset");
    m_poEnable = newButton(tr("Enable Control"), poMaster, "btnEnable");
    m_poDisable = newButton(tr("Disable Control"), poMaster, "btnDisable");
    for (QPushButton* poButton : {m_poMasterReset, m_poEnable, m_poDisable})
        poMasterLayout->addWidget(poButton);
    QGroupBox* poKey = new QGroupBox(m_poContent);
    QVBoxLayout* poKeyLayout = new QVBoxLayout(poKey);
    poKeyLayout->addWidget(new QLabel(tr("PIN Reset with Key"), poKey));
    m_poKeyReset = newButton(tr("Reset all PINs"), poKey, "btnKeyReset");
    m_poRequestKey = newButton(tr("Request Key"), poKey, "btnRequestKey");
    poKeyLayout->addWidget(m_poKeyReset);
    poKeyLayout->addWidget(m_poRequestKey);
    // The factors follow the rows in each group, a label and three buttons against a label and
    // two, so that buttons on both sides come out about equally high.
    poRight->addWidget(poMaster, 4);
    poRight->addWidget(poKey, 3);
    poColumns->addLayout(poRight);
    addPageWidget(m_poContent);

    connect(m_poLogin, &QToolButton::clicked, this, &CAccessConfigurationPage::onLogin);
    connect(m_poLogout, &QToolButton::clicked, this, &CAccessConfigurationPage::onLogout);
    connect(m_poChangePin, &QPushButton::clicked, this, &CAccessConfigurationPage::onSecureChangePin);
    if (m_poMinimumLevel)
        connect(m_poMinimumLevel, &QPushButton::clicked, this, &CAccessConfigurationPage::onMinimumLogin);
    connect(m_poMasterReset, &QPushButton::clicked, this, &CAccessConfigurationPage::onSecureResetAllPins);
    connect(m_poEnable, &QPushButton::clicked, this, &CAccessConfigurationPage::onSecureEnableControl);
    connect(m_poDisable, &QPushButton::clicked, this, &CAccessConfigurationPage::onSecureDisableControl);
    connect(m_poKeyReset, &QPushButton::clicked, this, &CAccessConfigurationPage::onPRAKSecureResetAllPins);
    connect(m_poRequestKey, &QPushButton::clicked, this, &CAccessConfigurationPage::onPRAKRequest);

    // The selection has to be set before the first updateControls, which reads it for the box and
    // for the buttons.
    m_i32SelectedLevel = CAccessLevel::getInstance()->getAccessLevel();
    updateControls();
    // The activated signal comes only from a choice by the user. With currentIndexChanged, the
    // setCurrentIndex in updateControls would call back into onActivated.
    connect(m_poLevelBox, QOverload<int>::of(&QComboBox::activated), this, &CAccessConfigurationPage::onActivated);
    connect(CAccessLevel::getInstance(), &CAccessLevel::evAccessLevelReset, this,
            &CAccessConfigurationPage::onAccessLevelReset);
}

CAccessConfigurationPage::~CAccessConfigurationPage() = default;

// Picks a top left corner that keeps the whole dialog on the screen. A dialog of 600 by 400 leaves
// 200 by 80 free, so x runs from 0 to 199 and y from 0 to 79. A dialog as large as the screen or
// larger gets 0 on that axis, which also avoids a modulo by zero.
QPoint CAccessConfigurationPage::randomPosition(const QSize& a_roDialogSize)
{
    const int iFreeX = g_iSCREEN_WIDTH - a_roDialogSize.width();
    const int iFreeY = g_iSCREEN_HEIGHT - a_roDialogSize.height();
    const int iX = iFreeX > 0 ? std::rand() % iFreeX : 0;
    const int iY = iFreeY > 0 ? std::rand() % iFreeY : 0;
    return QPoint(iX, iY);
}

void CAccessConfigurationPage::onActivated(int a_i32Level)
{
    qDebug() << "CAccessConfigurationPage::onActivated";
    m_i32SelectedLevel = a_i32Level;
    updateControls();
}

void CAccessConfigurationPage::onLogin()
{
    // A login that fails needs no refresh here, as the selection has not changed.
    if (CAccessLevel::getInstance()->login(m_i32SelectedLevel))
        updateControls();
}

void CAccessConfigurationPage::onLogout()
{
    // The selection is left alone here; updateControls compares it with the level in force after
    // the logout.
    CAccessLevel::getInstance()->logout();
    updateControls();
}

void CAccessConfigurationPage::onSecureChangePin()
{
    // The check is for the selected level, whose PIN is about to change, and not for the level now
    // in force.
    if (CAccessLevel::getInstance()->checkAccessLevel(m_i32SelectedLevel))
        onChangePin();
}

void CAccessConfigurationPage::onChangePin()
{
    // An empty string means that no new PIN was given, so it must not reach changePin.
    const QString oPin = NCommon::CPinKeyboard::getNewPin(CAccessLevel::m_iPIN_DIGITS);
    if (oPin.isEmpty()) {
        CMessageBox::notification(tr("PIN unchanged."), 0);
        return;
    }
    if (CAccessControl().changePin(m_i32SelectedLevel, oPin))
        CMessageBox::notification(tr("PIN was successfully changed."), 0);
    else
        CMessageBox::notification(tr("PIN unchanged."), 0);
}

void CAccessConfigurationPage::onMinimumLogin()
{
    CAccessLevel* poLevel = CAccessLevel::getInstance();
    // The button is a toggle. If the selected level already is the minimum, it goes back to
    // eREAD_ONLY without a login. Otherwise the user must hold the level or log in to it; login is
    // called only when hasAccessLevel says no, and if it fails the old minimum stays.
    if (m_i32SelectedLevel == poLevel->getMinimumLevel()) {
        poLevel->setMinimumLevel(eREAD_ONLY);
        CGlobalTimer::getInstance()->resetGlobalTimer();
    } else if (poLevel->hasAccessLevel(m_i32SelectedLevel) || poLevel->login(m_i32SelectedLevel)) {
        poLevel->setMinimumLevel(m_i32SelectedLevel);
    }
    updateControls();
}

void CAccessConfigurationPage::onSecureResetAllPins()
{
    if (CAccessLevel::getInstance()->login(eMASTER))
        onResetAllPins();
}

// Reached from both the master login and the accepted package. It asks for no authority itself, so
// a new caller must have obtained that first.
void CAccessConfigurationPage::onResetAllPins()
{
    CAccessControl oControl;
    // The request key is made and handed straight back to the same object, so no answer from
    // outside is involved.
    if (oControl.resetAllPins(oControl.createRequestKey()))
        CMessageBox::notification(tr("All PINs were successfully reset."), 0);
    else
        CMessageBox::warning(tr("Failed to reset all PINs."));
    updateControls();
}

void CAccessConfigurationPage::onSecureEnableControl()
{
    if (CAccessLevel::getInstance()->login(eMASTER))
        onEnableControl();
}

void CAccessConfigurationPage::onEnableControl()
{
    // The master login just made may have changed the level, so the selection is brought back to
    // the level in force.
    m_i32SelectedLevel = CAccessLevel::getInstance()->getAccessLevel();
    CAccessLevel::getInstance()->setAccessControl(true);
    updateControls();
}

void CAccessConfigurationPage::onSecureDisableControl()
{
    // The login comes before the question, so the question and the default PIN it names appear
    // only after a successful master login.
    if (!CAccessLevel::getInstance()->login(eMASTER))
        return;
    if (CMessageBox::question(tr("To reactivate the access control, you will need the master PIN. Please note the "
                                 "master PIN or reset it to '%1'.")
                                  .arg(CAccessControl::defaultPin()),
                              tr("Do you want to deactivate access control now?"),
                              tr("Deactivate Access Control")))
        onDisableControl();
}

void CAccessConfigurationPage::onDisableControl()
{
    CAccessLevel::getInstance()->setAccessControl(false);
    updateControls();
}

void CAccessConfigurationPage::onPRAKSecureResetAllPins()
{
    NCommon::CFileBrowseDialog oBrowser(tr("Find PRAK file"), NCommon::CFileBrowseDialog::eMODE_FILE,
                                        QStringLiteral("*.prak"));
    oBrowser.move(randomPosition(oBrowser.size()));
    // Closing the browser without a choice changes nothing and shows no message.
    if (oBrowser.exec() != QDialog::Accepted)
        return;
    resetPinsWithPackage(oBrowser.getPath());
}

void CAccessConfigurationPage::resetPinsWithPackage(const QString& a_oPath)
{
    // No PIN on this road: the signed package is the authority. tar and openssl check it beside the GUI thread; the
    // button waits disabled for their answer.
    if (!m_poKeyReset->isEnabled())
        return;
    // The enabled state doubles as the gate tested above: a call that finds the button disabled,
    // as when access control is off, returns without checking the package.
    m_poKeyReset->setEnabled(false);
    // The path is captured by value because the check can outlive this call. The first function
    // runs off the GUI thread, so it must not touch widgets or the page; it makes its own
    // CAccessControl. The result is handled in the second one.
    NPlatform::CBackgroundCall::run(
        this, [a_oPath]() { return CAccessControl().verifyPRAKPackage(a_oPath); },
        [this](bool a_bValid) {
            // Needed for a rejected package, where nothing else here enables the button again.
            // After an accepted one, onResetAllPins ends in updateControls, which sets the state
            // by its own rules.
            m_poKeyReset->setEnabled(true);
            if (a_bValid)
                onResetAllPins();
            else
                CMessageBox::warning(tr("Failed to reset all PINs."));
        });
}

void CAccessConfigurationPage::onPRAKRequest()
{
    CPRAKRequestDialog oDialog;
    oDialog.exec();
}

// Drops the user's selection for the level now in force, so Login stays disabled until another
// level is chosen.
void CAccessConfigurationPage::onAccessLevelReset()
{
    m_i32SelectedLevel = CAccessLevel::getInstance()->getAccessLevel();
    updateControls();
}

// Call this after any change to the selection, the current level or the control state. With
// control on, read-only in force and master selected, Login is enabled and Logout is not; once the
// login succeeds, selection and level match and the two swap. With read-only selected, Login,
// Logout and Change PIN are all disabled.
void CAccessConfigurationPage::updateControls()
{
    const CAccessLevel* poLevel = CAccessLevel::getInstance();
    const bool bOn = poLevel->isAccessControlActive();
    const bool bLevel = m_i32SelectedLevel != eREAD_ONLY;
    const bool bCurrent = m_i32SelectedLevel == poLevel->getAccessLevel();
    m_poLevelBox->setCurrentIndex(m_i32SelectedLevel);
    m_poLevelBox->setEnabled(bOn);
    m_poEnable->setEnabled(!bOn);
    m_poDisable->setEnabled(bOn);
    if (bOn)
        m_poMasterReset->setEnabled(poLevel->getAccessLevel() == eMASTER);
    m_poKeyReset->setEnabled(bOn);
    m_poRequestKey->setEnabled(bOn);
    m_poLogin->setEnabled(bOn && bLevel && !bCurrent);
    m_poLogout->setEnabled(bOn && bLevel && bCurrent);
    m_poChangePin->setEnabled(bOn && bLevel);
    // The caption uses the same comparison as onMinimumLogin, so it names what the next press will
    // do; change both together.
    if (m_poMinimumLevel) {
        m_poMinimumLevel->setEnabled(bOn && bLevel);
        m_poMinimumLevel->setText(m_i32SelectedLevel == poLevel->getMinimumLevel() ? tr("Unset Minimum Level")
                                                                                   : tr("Set Minimum Level"));
    }
}

} // namespace NAccess
