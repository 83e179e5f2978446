#pragma once

#include "common/base/types.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace NCommon {
class CDeviceRequests;
}
namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The channel-setting writes of the scanner pages, beside the GUI thread: the device is written in the worker of
// the device requests; the scanner's settings and its file change in the GUI thread only once the device took
// the value, so a failed write keeps the last confirmed one. Answers come in the GUI thread, never after the
// page has gone.
class CScannerWrites : public QObject
{
    Q_OBJECT

public:
    CScannerWrites(QObject* a_poParent, NCommunication::NCANopen::CTervamicVarnotek* a_poScanner);
    ~CScannerWrites() override;

    // A write is under way (the page does not start another).
    bool isBusy() const;
    // a_oDone gets the result of CTervamicVarnotek::setThreshold; a value the check refuses is answered at once.
    void writeThreshold(int a_iKind, TUint a_uChannel, double a_dValue, std::function<void(int)> a_oDone);
    // a_oDone gets whether the device took the value.
    void writeSensorType(TUint a_uChannel, int a_iType, std::function<void(bool)> a_oDone);
    void writeChannelEnabled(TUint a_uChannel, bool a_bEnabled, std::function<void(bool)> a_oDone);

private:
    QPointer<NCommunication::NCANopen::CTervamicVarnotek> m_poScanner;
    NCommon::CDeviceRequests* m_poRequests;
};

} // namespace NVarnotek
