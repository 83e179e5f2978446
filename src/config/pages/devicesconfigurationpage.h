#pragma once

#include "common/base/deviceinfo.h"
#include "common/basepage.h"

#include <QList>

class CShowStatus_X;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace NCommon {
class CLedWidget;
}

namespace NConfig {

// "Device Setup": the attached devices with their class, node id and logging state; adding, editing and
// deleting devices, their data logging, the panel's binary outputs with their test, and demo mode.
class CDevicesConfigurationPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CDevicesConfigurationPage(QWidget* a_poParent);
    ~CDevicesConfigurationPage() override;

    // The per-node configuration file of a temperature scanner.
    static QString scannerConfigurationFile(int a_iNodeId);

    QListWidget* deviceList() const { return m_poDeviceList; }
    QLabel* classLabel() const { return m_poClass; }
    QLabel* nodeIdLabel() const { return m_poNodeId; }
    QLabel* loggingLabel() const { return m_poLogging; }
    QPushButton* editButton() const { return m_poEdit; }
    QPushButton* loggingButton() const { return m_poLoggingButton; }
    QPushButton* addButton() const { return m_poAdd; }
    QPushButton* deleteButton() const { return m_poDelete; }
    QPushButton* enableButton() const { return m_poEnable; }
    QLabel* outputStateLabel() const { return m_poOutputState; }
    NCommon::CLedWidget* warningLed() const { return m_poWarningLed; }
    NCommon::CLedWidget* errorLed() const { return m_poErrorLed; }
    QPushButton* testButton() const { return m_poTest; }
    QPushButton* demoButton() const { return m_poDemo; }
    // True while an add, edit or delete runs: the other devices release their PDOs off the GUI thread first, and
    // meanwhile the page shows its busy state (wait cursor, device buttons off).
    bool isChanging() const { return m_bChanging; }

public slots:
    void onAddDevice();
    void onEditDevice();
    void onDelDevice();
    void onLogging();
    void onSelectDevice();
    void onDigitalOutputsEnable();
    void onDigitalOutputsWarning(bool a_bOn);
    void onDigitalOutputsError(bool a_bOn);
    void onDigitalOutputsTest();
    void onTestToggleWarning();
    void onTestToggleError();
    void onToggleDemoModus();

private:
    void beginChange();
    void endChange();
    void updateDeviceList();
    QGroupBox* createDigitalOutputsBox(QWidget* a_poParent);
    void updateDigitalOutputsState();
    // A scanner being added on a free node with a stored file: asks whether to use it. A file not to be used is
    // moved out of the new scanner's way; its name is returned, for finishOldConfigurationFile after the add.
    QString checkOldConfigurationFile(const CDeviceInfo& a_roOld, const CDeviceInfo& a_roNew);
    // Deletes the unused file after a successful add; after a failed one it goes back where it was.
    static void finishOldConfigurationFile(const QString& a_oUnused, const CDeviceInfo& a_roNew, bool a_bAdded);
    // An edited scanner that moves: its file follows it before the new device reads it. True when moved. A file
    // already under the new name is kept as "<name>.old" (numbered); a_poStale receives where it went.
    static bool moveConfigurationFile(const CDeviceInfo& a_roOld, const CDeviceInfo& a_roNew,
                                      QString* a_poStale = nullptr);
    // Renames a_oPath to the first free "<name>.old", "<name>.old.1", ...; the new name, or empty.
    static QString keepAsOld(const QString& a_oPath);
    void disconnectList();

    QList<CDeviceInfo> m_oDevices;
    int m_iSelectedRow = -1;
    bool m_bChanging = false;
    // Shown over the page while a change runs.
    CShowStatus_X* m_poBusy = nullptr;
    QListWidget* m_poDeviceList = nullptr;
    QLabel* m_poClass = nullptr;
    QLabel* m_poNodeId = nullptr;
    QLabel* m_poLogging = nullptr;
    QPushButton* m_poEdit = nullptr;
    QPushButton* m_poLoggingButton = nullptr;
    QPushButton* m_poAdd = nullptr;
    QPushButton* m_poDelete = nullptr;
    QPushButton* m_poEnable = nullptr;
    QLabel* m_poOutputState = nullptr;
    NCommon::CLedWidget* m_poWarningLed = nullptr;
    NCommon::CLedWidget* m_poErrorLed = nullptr;
    QPushButton* m_poTest = nullptr;
    QPushButton* m_poDemo = nullptr;
};

} // namespace NConfig
