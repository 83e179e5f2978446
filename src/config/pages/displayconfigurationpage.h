#pragma once

#include "common/abstractsubpage.h"

#include <QCoreApplication>
#include <QTimer>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The display configuration form: language and unit, screen saver and pop-ups on the left; time zone, clock,
// the configuration set and the reports, user-data reset and reboot on the right.
class Ui_CDisplayConfiguration
{
    // The form's texts keep the context of the form they came from.
    Q_DECLARE_TR_FUNCTIONS(CDisplayConfiguration)

public:
    QHBoxLayout* horizontalLayout_5;
    QGroupBox* groupBox_Left;
    QVBoxLayout* verticalLayout_6;
    QGroupBox* groupBox_L1;
    QGridLayout* gridLayout_L1;
    QLabel* lblLanguage;
    QComboBox* cBoxLanguage;
    QLabel* lblTemperatureUnit;
    QComboBox* cBoxTemperatureUnit;
    QGroupBox* groupBox_L2;
    QHBoxLayout* horizontalLayout_2;
    QLabel* lblScreenSaver;
    QLineEdit* txtScreenSaver;
    QPushButton* btnScreenSaver;
    QGroupBox* groupBox_L3;
    QHBoxLayout* horizontalLayout;
    QLabel* lblPopUps;
    QLineEdit* txtPopUps;
    QPushButton* btnPopUps;
    QPushButton* btnRevertChanges;
    QGroupBox* groupBox_Right;
    QVBoxLayout* verticalLayout_9;
    QGroupBox* groupBox_R1;
    QHBoxLayout* horizontalLayout_8;
    QLineEdit* txtZone;
    QPushButton* btnTimeZone;
    QHBoxLayout* horizontalLayout_3;
    QLineEdit* txtTime;
    QPushButton* btnTimeDate;
    QGroupBox* groupBox_R3;
    QLabel* label_2;
    QHBoxLayout* horizontalLayout_7;
    QPushButton* btnSave;
    QPushButton* btnLoad;
    QHBoxLayout* horizontalLayout_9;
    QPushButton* btnPdfPrint;
    QPushButton* btnPdfService;
    QPushButton* btnUserReset;
    QPushButton* btnReboot;

    void setupUi(QWidget* a_poForm);
    void retranslateUi(QWidget* a_poForm);
};

namespace NConfig {

struct TReportReadings;

// The panel's own settings: language, temperature unit, pop-ups, screen saver, clock and time zone, the
// configuration set on removable media, and reboot. Settings take effect at once and are stored when the page
// goes with changes pending.
class CDisplayConfigurationPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    class CWidgetDisplayConfiguration : public QWidget, public Ui_CDisplayConfiguration
    {
    public:
        explicit CWidgetDisplayConfiguration(QWidget* a_poParent);
    };

    static constexpr int m_iCLOCK_MS = 10000;
    // Report names run from 1 to this number in a folder.
    static constexpr int m_iMAX_REPORT_NUMBER = 19;

    explicit CDisplayConfigurationPage(QWidget* a_poParent);
    ~CDisplayConfigurationPage() override;

    CWidgetDisplayConfiguration* content() const { return m_poWidget; }
    bool hasPendingChanges() const { return m_bChanged; }

    // The reboot (its command runs beside the GUI thread; the panel ends when it has answered); tests replace it
    // so nothing real runs.
    using TReboot = void (*)();
    static void setRebootAction(TReboot a_pfReboot);

public slots:
    void buttonTogglePopup();
    void onSetScreensaver();
    void onScreensaverUpdate();
    void RevertChanges();
    void onReboot();
    void onUserDataReset();
    void onSelectLanguage(int a_iBoxIndex);
    void onSelectTemparatureUnit(int a_iBoxIndex);
    void onTimer();
    void onTimerZone();
    void onSetTimeDate();
    void onSetTimeZone();
    void onDisplayCalibration();
    void onPdfPrint();
    void onPdfService();
    void onSave();
    void onLoad();

private:
    void refresh();
    void showPopUps();
    void selectStoredLanguage();
    // Writes a report under the first free name "<stem>1.pdf" to "<stem>19.pdf" of a folder the user picks.
    // The report's service address is asked beside the GUI thread first.
    void writeReport(const QString& a_oStem, bool a_bService);
    void printReport(const QString& a_oFile, bool a_bService, const QString* a_poIpInfo,
                     const NConfig::TReportReadings* a_poReadings);
    void setReportBusy(bool a_bBusy);

    CWidgetDisplayConfiguration* m_poWidget;
    bool m_bChanged = false;
    QTimer m_oTimer;
};

} // namespace NConfig
