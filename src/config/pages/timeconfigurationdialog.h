#pragma once

#include <QDialog>

class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QHBoxLayout;

namespace NCommon {
class CLcdToolbuttonSpinbox;
}

// The dialog's form: the OK and Cancel row under the five entries.
class Ui_CTimeDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* btnAccept = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* a_poDialog);
    void retranslateUi(QDialog* a_poDialog);
};

namespace NConfig {

// Local date and time to the minute for a Master user. OK sets the system clock and the hardware clock through
// the platform commands (beside the GUI thread; OK and the entries are disabled until they answer) and records the
// change.
class CTimeConfigurationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTimeConfigurationDialog(QWidget* a_poParent);
    ~CTimeConfigurationDialog() override;

    NCommon::CLcdToolbuttonSpinbox* yearEntry() const { return m_poYear; }
    NCommon::CLcdToolbuttonSpinbox* monthEntry() const { return m_poMonth; }
    NCommon::CLcdToolbuttonSpinbox* dayEntry() const { return m_poDay; }
    NCommon::CLcdToolbuttonSpinbox* hourEntry() const { return m_poHour; }
    NCommon::CLcdToolbuttonSpinbox* minuteEntry() const { return m_poMinute; }
    QPushButton* acceptButton() const { return m_oUi.btnAccept; }
    QPushButton* cancelButton() const { return m_oUi.btnCancel; }
    // The clock commands run and their answer is awaited.
    bool isSetting() const { return m_bSetting; }

signals:
    void evTimeUpdated();

public slots:
    void onAccept();
    void resetGlobalTimer();
    void onMonth();
    void onDay();
    void onHour();
    void onMinute();

private:
    void setSetting(bool a_bSetting);

    Ui_CTimeDialog m_oUi;
    bool m_bSetting = false;
    NCommon::CLcdToolbuttonSpinbox* m_poYear;
    NCommon::CLcdToolbuttonSpinbox* m_poMonth;
    NCommon::CLcdToolbuttonSpinbox* m_poDay;
    NCommon::CLcdToolbuttonSpinbox* m_poHour;
    NCommon::CLcdToolbuttonSpinbox* m_poMinute;
};

} // namespace NConfig
