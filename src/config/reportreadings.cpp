/*
 * Queues one background read per supported CANopen device and collects the results in one shared
 * record, keyed by node id. The queue object reports when it has become idle; that ends the job,
 * hands the record to the caller and disposes of the queue. Its parent is the caller's context, so
 * the pending answer goes away with that context.
 */
#include "reportreadings.h"

#include "common/base/devicerequests.h"
#include "common/base/deviceinfo.h"
#include "communication/CANopen/ryx/iryxcommunicationhandler.h"
#include "communication/devicemanager.h"
#include "config/model/systemconfigdata.h"

#include <QTimer>

#include <memory>

namespace NConfig {

using NCommunication::NCANopen::CBrisolCommunicationHandler;
using NCommunication::NCANopen::IManagedCanDevice;
using NCommunication::NCANopen::IRyxCommunicationHandler;

void askReportReadings(QObject* a_poContext, const TSystemConfigData& a_roData,
                       std::function<void(const TReportReadings&)> a_oDone)
{
    auto* poRequests = new NCommon::CDeviceRequests(a_poContext);
    // The function returns before the answers arrive, so the callbacks share ownership of the
    // record.
    auto poReadings = std::make_shared<TReportReadings>();
    QObject::connect(poRequests, &NCommon::CDeviceRequests::evIdle, poRequests, [poRequests, poReadings, a_oDone] {
        // This runs inside a signal of poRequests, so the object must not be deleted on the spot.
        poRequests->deleteLater();
        a_oDone(*poReadings);
    });
    NCommunication::CDeviceManager* poManager = NCommunication::CDeviceManager::getInstance();
    for (const CDeviceInfo& roDevice : a_roData.m_oAttachedDevices) {
        // Other buses number their devices on their own; only a CANopen node id names a handler here.
        const int iNode = roDevice.m_u16NodeId;
        // The range test also keeps the cast to eight bits exact: 257 would otherwise address node
        // 1.
        if (roDevice.m_eBus != eBus_CANopen || iNode < 1 || iNode > 127)
            continue;
        IManagedCanDevice* poDevice = poManager->getDevice(TUint8(iNode));
        // A null device fails both casts and gets no request, hence no entry in the result.
        if (auto* poRyx = qobject_cast<IRyxCommunicationHandler*>(poDevice)) {
            poRequests->request<TReportReadings::TIgnition>(
                poDevice,
                [poRyx] {
                    TReportReadings::TIgnition oRead;
                    oRead.m_bIdentified = poRyx->readIdentification(oRead.m_oId);
                    // The hours are asked for after a successful identification and while the
                    // queue may go on; otherwise m_bHoursRead stays false and the report prints
                    // dashes.
                    if (oRead.m_bIdentified && NCommon::CDeviceRequests::goOn())
                        oRead.m_bHoursRead = poRyx->readOperatingHours(oRead.m_oHours);
                    return oRead;
                },
                [poReadings, iNode](const TReportReadings::TIgnition& a_roRead) {
                    poReadings->m_oIgnition.insert(iNode, a_roRead);
                });
        } else if (auto* poKnock = qobject_cast<CBrisolCommunicationHandler*>(poDevice)) {
            // A controller that never came up has nothing to tell.
            if (poKnock->getState() <= 2)
                continue;
            poRequests->request<CBrisolCommunicationHandler::TDeviceTypeInfo>(
                poDevice, [poKnock] { return poKnock->getDeviceTypeText(); },
                [poReadings, iNode](const CBrisolCommunicationHandler::TDeviceTypeInfo& a_roInfo) {
                    poReadings->m_oKnock.insert(iNode, a_roInfo);
                });
        }
    }
    // Nothing to read: the answer comes from the event loop all the same.
    if (!poRequests->isBusy())
        QTimer::singleShot(0, poRequests, &NCommon::CDeviceRequests::evIdle);
}

} // namespace NConfig
