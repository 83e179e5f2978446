#pragma once

#include "common/basepage.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace NCommon {
class CToolButton;
}

namespace NAccess {

// "Access Control": log in and out at a chosen level, change a level's PIN, switch access control, reset all
// PINs with the Master PIN or with a signed answer package, and show the request key for such a package.
// It only drives the access gate and the PIN store; every state but the chosen level is read from them.
class CAccessConfigurationPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CAccessConfigurationPage(QWidget* a_poParent);
    ~CAccessConfigurationPage() override;

    int selectedLevel() const { return m_i32SelectedLevel; }
    QComboBox* levelBox() const { return m_poLevelBox; }
    NCommon::CToolButton* loginButton() const { return m_poLogin; }
    NCommon::CToolButton* logoutButton() const { return m_poLogout; }
    QPushButton* changePinButton() const { return m_poChangePin; }
    QPushButton* minimumLevelButton() const { return m_poMinimumLevel; }
    QPushButton* masterResetButton() const { return m_poMasterReset; }
    QPushButton* enableButton() const { return m_poEnable; }
    QPushButton* disableButton() const { return m_poDisable; }
    QPushButton* keyResetButton() const { return m_poKeyReset; }
    QPushButton* requestKeyButton() const { return m_poRequestKey; }

    // Top-left corner for a dialog of the given size on the 800 x 480 screen, at random but wholly on it.
    static QPoint randomPosition(const QSize& a_roDialogSize);

public slots:
    void onActivated(int a_i32Level);
    void onLogin();
    void onLogout();
    void onSecureChangePin();
    void onChangePin();
    void onMinimumLogin();
    void onSecureResetAllPins();
    void onResetAllPins();
    void onSecureEnableControl();
    void onEnableControl();
    void onSecureDisableControl();
    void onDisableControl();
    void onPRAKSecureResetAllPins();
    void onPRAKRequest();
    void onAccessLevelReset();

private:
    void updateControls();
    void resetPinsWithPackage(const QString& a_oPath);

    int m_i32SelectedLevel = 0;
    QWidget* m_poContent;
    QComboBox* m_poLevelBox;
    NCommon::CToolButton* m_poLogin;
    NCommon::CToolButton* m_poLogout;
    QPushButton* m_poChangePin;
    QPushButton* m_poMinimumLevel = nullptr;
    QPushButton* m_poMasterReset;
    QPushButton* m_poEnable;
    QPushButton* m_poDisable;
    QPushButton* m_poKeyReset;
    QPushButton* m_poRequestKey;
};

} // namespace NAccess
