/*
 * Helpers shared by the knock controller's pages: finding the controller, asking its type, and
 * turning sensor numbers into display positions. The two order functions read the same list, whose
 * entries are positions counted from 1, and must agree: one maps a set of values, the other a
 * single sensor. Nothing is stored here between calls.
 */
#include "brisolcommon.h"

#include "common/base/devicerequests.h"
#include "communication/devicemanager.h"

#include <QDebug>

namespace NBrisol {

CBrisolCommunicationHandler* momentaryKnockHandler(const char* a_pcWho)
{
    auto* poHandler = qobject_cast<CBrisolCommunicationHandler*>(
        NCommunication::CDeviceManager::getInstance()->getMomentaryDevice());
    if (poHandler == nullptr)
        qWarning() << a_pcWho << "the momentary device is no knock controller";
    return poHandler;
}

void askDeviceType(NCommon::CDeviceRequests* a_poRequests, CBrisolCommunicationHandler* a_poHandler,
                   std::function<void(const CBrisolCommunicationHandler::TDeviceTypeInfo&)> a_oDone)
{
    using TInfo = CBrisolCommunicationHandler::TDeviceTypeInfo;
    // Named as the device manager names the device when it lets the requests finish with it.
    const void* pDevice = static_cast<NCommunication::NCANopen::IManagedCanDevice*>(a_poHandler);
    a_poRequests->request<TInfo>(
        pDevice, [a_poHandler] { return a_poHandler->getDeviceTypeText(); }, std::move(a_oDone));
}

QVector<double> arrangeBySensorOrder(const QVector<int>& a_roOrder, const QVector<double>& a_roValues, int a_iCount)
{
    const int iCount = qBound(0, a_iCount, CBrisolCommunicationHandler::m_iSENSORS);
    QVector<double> af64Result(iCount, 0.0);
    if (a_roOrder.isEmpty()) {
        for (int i = 0; i < iCount && i < a_roValues.size(); ++i)
            af64Result[i] = a_roValues[i];
        return af64Result;
    }
    // With the order 3, 1, 2, the values 10, 20, 30 and a count of 3 the result is 20, 30, 10. Of
    // two entries with the same position the later one wins.
    for (int i = 0; i < a_roOrder.size() && i < iCount && i < a_roValues.size(); ++i) {
        const int iPosition = a_roOrder[i] - 1;
        if (iPosition >= 0 && iPosition < iCount)
            af64Result[iPosition] = a_roValues[i];
    }
    return af64Result;
}

int positionOfSensor(const QVector<int>& a_roOrder, int a_iSensor, int a_iCount)
{
    if (a_roOrder.isEmpty())
        return a_iSensor < a_iCount ? a_iSensor : -1;
    if (a_iSensor >= a_roOrder.size() || a_iSensor >= a_iCount)
        return -1;
    const int iPosition = a_roOrder[a_iSensor] - 1;
    return iPosition >= 0 && iPosition < a_iCount ? iPosition : -1;
}

int sensorCountOfMask(uint32_t a_uMask)
{
    int iBits = 0;
    // The highest set bit decides, not how many are set: 0x5 gives 3, and 0 gives 0. Testing iBits
    // first keeps the shift below 32, where it would be undefined.
    while (iBits < 32 && (a_uMask >> iBits) != 0)
        ++iBits;
    return qMin(iBits, int(CBrisolCommunicationHandler::m_iSENSORS));
}

} // namespace NBrisol
