#pragma once

#include "common/basemenu.h"
#include "communication/logger/loggerbase.h"

namespace NTraces {

// The menu of an ignition-controller recording: firing angles, speed and, except for the RYX100, the secondary
// voltages.
class CTracesSubmenuRyx : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    CTracesSubmenuRyx(QWidget* a_poParent, NCommunication::NLogger::ELogDeviceType a_eDeviceType);

signals:
    void evOpenAnglesTrace();
    void evOpenSpeedTrace();
    void evOpenSecondaryVoltagesTrace();
};

// The menu of a knock-controller recording.
class CTracesSubmenuBrisol : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CTracesSubmenuBrisol(QWidget* a_poParent);

signals:
    void evButtonKnockingIntensityTraceClicked();
    void evButtonAnalogOutputTraceClicked();
};

// The menu of a temperature-scanner recording: all channels, then one button per channel group that has members.
class CTracesSubmenuVarnotek : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    CTracesSubmenuVarnotek(QWidget* a_poParent, const QString& a_oFolder);

signals:
    // -1 all channels, else the group's index in the recording.
    void evTemperatureTrace(int a_iGroupIndex);
};

} // namespace NTraces
