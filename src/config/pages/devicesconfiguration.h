#pragma once

#include "ui_deviceconfigurationdialog.h"

#include <QDialog>

namespace NCommon {
class CLcdToolbuttonSpinbox;
}

namespace NConfig {

class CDeviceInfo;

// Chooses the type and CANopen node id of one attached device. Writes the choice straight into the record it
// was given; whether the device can be added is the settings service's business after the dialog closed.
class CDevicesConfiguration : public QDialog, public Ui::CDeviceConfigurationDialog
{
    Q_OBJECT

public:
    static constexpr int m_iMIN_NODE_ID = 5;
    static constexpr int m_iMAX_NODE_ID = 127;

    CDevicesConfiguration(CDeviceInfo* a_poDevice, QWidget* a_poParent = nullptr);
    ~CDevicesConfiguration() override;

    NCommon::CLcdToolbuttonSpinbox* nodeIdEntry() const { return m_poNodeId; }

    // exec(), or the answer of the dialog test hook.
    int run();

public slots:
    void resetGlobalTimer();
    void onNodeIdChanged();
    void onSelectDeviceType();

private:
    CDeviceInfo* m_poDevice;
    NCommon::CLcdToolbuttonSpinbox* m_poNodeId = nullptr;
};

} // namespace NConfig
