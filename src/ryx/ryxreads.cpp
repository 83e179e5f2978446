#include "ryxreads.h"

namespace NRYX {
namespace NReads {

using namespace NCommunication::NCANopen;

bool misfireHistory(IRyxCommunicationHandler* a_poHandler, QVector<TUint8>& a_raHistoryA,
                    QVector<TUint8>& a_raHistoryB)
{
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

QString scheduleName(IRyxCommunicationHandler* a_poHandler, int a_iSchedule)
{
    if (a_poHandler == nullptr)
        return QString();
    return a_iSchedule == 0 ? a_poHandler->readScheduleNameA() : a_poHandler->readScheduleNameB();
}

bool pickupState(IRyxCommunicationHandler* a_poHandler, TUint& a_ruState)
{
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
