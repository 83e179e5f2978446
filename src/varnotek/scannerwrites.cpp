/*
 * Sends single channel settings to a scanner and stores each in the scanner object once the device
 * has accepted it. Each write method first judges what it can in the calling thread, then gives
 * the request two functions: one writes to the device and returns a result code, the other
 * receives that code, applies the value when it is 0 and calls a_oDone. Limits have an extra path
 * for a scanner that is not up.
 */
#include "scannerwrites.h"

#include "common/base/devicerequests.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;

namespace {
// The device as the device manager names it when it lets the requests finish with it.
const void* deviceKey(CTervamicVarnotek* a_poScanner)
{
    // The cast has to happen before the pointer becomes void: with several base classes the base
    // part can lie at another address than the object itself, and a void pointer is not adjusted
    // when it is compared.
    return static_cast<NCommunication::NCANopen::IManagedCanDevice*>(a_poScanner);
}
} // namespace

CScannerWrites::CScannerWrites(QObject* a_poParent, CTervamicVarnotek* a_poScanner)
    : QObject(a_poParent), m_poScanner(a_poScanner), m_poRequests(new NCommon::CDeviceRequests(this))
{
}

CScannerWrites::~CScannerWrites() = default;

bool CScannerWrites::isBusy() const
{
    return m_poRequests->isBusy();
}

void CScannerWrites::writeThreshold(int a_iKind, TUint a_uChannel, double a_dValue, std::function<void(int)> a_oDone)
{
    CTervamicVarnotek* poScanner = m_poScanner;
    if (poScanner == nullptr)
        return;
    const CTervamicVarnotek::TThresholdCheck oCheck = poScanner->checkThreshold(a_iKind, a_uChannel, a_dValue);
    if (oCheck.m_iResult != CTervamicVarnotek::eThreshold_Ok) {
        // Answered before this method returns, with neither device nor settings touched, so a
        // caller must set up its own state before the call.
        a_oDone(oCheck.m_iResult);
        return;
    }
    if (!poScanner->isReportedUp()) {
        // A setting never changes while its scanner is away: nobody sees what it would become, and the bring-up
        // would write it.
        if (poScanner->hasBeenUp()) {
            a_oDone(CTervamicVarnotek::eThreshold_WriteFailed);
            return;
        }
        // One not up since the start takes its limits from the settings at its first bring-up.
        poScanner->applyThreshold(a_iKind, a_uChannel, oCheck.m_fCelsius, true);
        a_oDone(CTervamicVarnotek::eThreshold_Ok);
        return;
    }
    // The check result is captured by value because the functions can outlive this call. The
    // device gets m_i16Raw and the settings get m_fCelsius, both from the same check.
    m_poRequests->request<int>(
        deviceKey(poScanner), [poScanner, a_iKind, a_uChannel, oCheck] {
            return poScanner->writeThresholdToDevice(a_iKind, a_uChannel, oCheck.m_i16Raw);
        },
        [this, a_iKind, a_uChannel, oCheck, a_oDone](const int& a_riResult) {
            // The scanner can be destroyed while the request is under way, which clears the
            // QPointer.
            if (m_poScanner == nullptr)
                return;
            if (a_riResult != 0) {
                a_oDone(CTervamicVarnotek::eThreshold_WriteFailed);
                return;
            }
            // Applied before a_oDone, so that a callback reading the scanner back finds the new
            // limit.
            m_poScanner->applyThreshold(a_iKind, a_uChannel, oCheck.m_fCelsius, true);
            a_oDone(CTervamicVarnotek::eThreshold_Ok);
        });
}

void CScannerWrites::writeSensorType(TUint a_uChannel, int a_iType, std::function<void(bool)> a_oDone)
{
    CTervamicVarnotek* poScanner = m_poScanner;
    if (poScanner == nullptr || a_uChannel >= poScanner->getNumberOfChannels())
        return;
    m_poRequests->request<int>(
        deviceKey(poScanner),
        [poScanner, a_uChannel, a_iType] { return poScanner->writeSensorTypeToDevice(a_uChannel, a_iType); },
        [this, a_uChannel, a_iType, a_oDone](const int& a_riResult) {
            if (m_poScanner == nullptr)
                return;
            if (a_riResult == 0)
                m_poScanner->applySensorType(a_uChannel, a_iType, true);
            a_oDone(a_riResult == 0);
        });
}

void CScannerWrites::writeChannelEnabled(TUint a_uChannel, bool a_bEnabled, std::function<void(bool)> a_oDone)
{
    CTervamicVarnotek* poScanner = m_poScanner;
    // Channels count from 0: with 20 channels, 0 to 19 pass.
    if (poScanner == nullptr || a_uChannel >= poScanner->getNumberOfChannels())
        return;
    m_poRequests->request<int>(
        deviceKey(poScanner),
        [poScanner, a_uChannel, a_bEnabled] { return poScanner->writeChannelEnabledToDevice(a_uChannel, a_bEnabled); },
        [this, a_uChannel, a_bEnabled, a_oDone](const int& a_riResult) {
            if (m_poScanner == nullptr)
                return;
            if (a_riResult == 0)
                m_poScanner->applyChannelEnabled(a_uChannel, a_bEnabled, true);
            a_oDone(a_riResult == 0);
        });
}

} // namespace NVarnotek
