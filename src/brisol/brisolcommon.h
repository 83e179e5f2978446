#pragma once

#include "communication/CANopen/brisol/brisolcommunicationhandler.h"

#include <QVector>

#include <functional>

namespace NCommon {
class CDeviceRequests;
}

namespace NBrisol {

using NCommunication::NCANopen::CBrisolCommunicationHandler;

// The device manager's momentary device as a knock handler; null (with a warning naming the caller) when it is
// none, so a page stays empty instead of stopping the program.
CBrisolCommunicationHandler* momentaryKnockHandler(const char* a_pcWho);

// Reads the controller's type object in the worker of the device requests and hands it to a_oDone in the GUI
// thread; its answer is dropped once the requests or the controller have gone.
void askDeviceType(NCommon::CDeviceRequests* a_poRequests, CBrisolCommunicationHandler* a_poHandler,
                   std::function<void(const CBrisolCommunicationHandler::TDeviceTypeInfo&)> a_oDone);

// Places sensor i + 1 at position order[i] - 1 of a_iCount positions (natural order without an order). At most
// 20 sensors exist; entries outside 1..a_iCount are skipped and positions no entry fills stay 0.
QVector<double> arrangeBySensorOrder(const QVector<int>& a_roOrder, const QVector<double>& a_roValues, int a_iCount);

// The position of sensor a_iSensor (from 0) under the order, or -1 when it has none.
int positionOfSensor(const QVector<int>& a_roOrder, int a_iSensor, int a_iCount);

// Bit length of a mask, clamped to the 20 sensors that exist.
int sensorCountOfMask(uint32_t a_uMask);

} // namespace NBrisol
