/*
 * Thin calls from the pages to the controller handler, each returning whether the transfer
 * succeeded, except scheduleNames, which returns text to show. The null check stands before the
 * call in the same expression, so a missing handler is never dereferenced. Where nothing else is
 * noted, a null handler leaves the caller's value untouched, and after a failed read it holds
 * whatever the handler left there.
 */
#include "ryxreads.h"

#include "ryxpagesupport.h"

namespace NRYX {
namespace NReads {

using namespace NCommunication::NCANopen;

bool misfireHistory(IRyxCommunicationHandler* a_poHandler, QVector<TUint8>& a_raHistoryA,
                    QVector<TUint8>& a_raHistoryB)
{
    // Read into a local first, so both lists of the caller change together or, on failure, not at
    // all.
    TBankOutputFlags oHistory;
    if (a_poHandler == nullptr || !a_poHandler->readMisfireFlags(oHistory))
        return false;
    a_raHistoryA = oHistory.m_aFlagsA;
    a_raHistoryB = oHistory.m_aFlagsB;
    return true;
}

bool resetMisfireCounters(IRyxCommunicationHandler* a_poHandler)
{
    return a_poHandler != nullptr && a_poHandler->resetMisfireCounters();
}

bool speedLimits(IRyxCommunicationHandler* a_poHandler, TUint& a_ruLimits)
{
    return a_poHandler != nullptr && a_poHandler->readSpeedLimits(a_ruLimits);
}

bool scheduleName(IRyxCommunicationHandler* a_poHandler, int a_iSchedule, QString& a_roName)
{
    if (a_poHandler == nullptr)
        return false;
    // Any number other than 0 selects schedule B.
    return a_iSchedule == 0 ? a_poHandler->readScheduleNameA(a_roName) : a_poHandler->readScheduleNameB(a_roName);
}

QPair<QString, QString> scheduleNames(IRyxCommunicationHandler* a_poHandler)
{
    QString oA;
    QString oB;
    // The names are read independently: when A fails, B is still asked and shown.
    if (!scheduleName(a_poHandler, 0, oA))
        oA = g_oNO_VALUE;
    if (!scheduleName(a_poHandler, 1, oB))
        oB = g_oNO_VALUE;
    return qMakePair(oA, oB);
}

bool pickupState(IRyxCommunicationHandler* a_poHandler, TUint& a_ruState)
{
    // Cleared first, so a null handler leaves 0 and not the state of an earlier call.
    a_ruState = 0;
    return a_poHandler != nullptr && a_poHandler->readPickupStatus(a_ruState);
}

bool diagnosisValues(IRyxCommunicationHandler* a_poHandler, TDiagnosisValues& a_roValues)
{
    return a_poHandler != nullptr && a_poHandler->readDiagnosisValues(a_roValues);
}

bool operatingHours(IRyxCommunicationHandler* a_poHandler, TOperatingHours& a_roHours)
{
    return a_poHandler != nullptr && a_poHandler->readOperatingHours(a_roHours);
}

bool potentiometerInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value)
{
    return a_poHandler != nullptr && a_poHandler->readPotentiometerInput(a_rf32Value);
}

bool analogCurrentInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value)
{
    return a_poHandler != nullptr && a_poHandler->readAnalogCurrentInput(a_rf32Value);
}

bool analogVoltageInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value)
{
    return a_poHandler != nullptr && a_poHandler->readAnalogVoltageInput(a_rf32Value);
}

} // namespace NReads
} // namespace NRYX
