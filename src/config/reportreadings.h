#pragma once

#include "communication/CANopen/brisol/brisolcommunicationhandler.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QMap>
#include <QObject>

#include <functional>

namespace NConfig {

class TSystemConfigData;

// What the service report shows of the devices that only a transfer tells, by node id. A device without an entry
// was not read: the report says so instead of showing values.
struct TReportReadings
{
    struct TIgnition
    {
        bool m_bIdentified = false;
        NCommunication::NCANopen::TIdentification m_oId{};
        bool m_bHoursRead = false;
        NCommunication::NCANopen::TOperatingHours m_oHours{};
    };
    QMap<int, TIgnition> m_oIgnition;
    QMap<int, NCommunication::NCANopen::CBrisolCommunicationHandler::TDeviceTypeInfo> m_oKnock;
};

// Reads the devices of a_roData that the service report shows in the worker of the device requests, one request
// per device, and hands what was read to a_oDone in the GUI thread once every device has answered or gone. Nothing
// comes once a_poContext has gone.
void askReportReadings(QObject* a_poContext, const TSystemConfigData& a_roData,
                       std::function<void(const TReportReadings&)> a_oDone);

} // namespace NConfig
