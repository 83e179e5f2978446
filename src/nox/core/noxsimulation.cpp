/*
 * Fills an engine's record with artificial values that swing on sine and cosine curves or stay
 * constant, depending on the kind. simulate() asks periodOf() how many calls make one full turn,
 * moves the engine's phase on by one step and computes the values from the resulting angle. The
 * phases outlive the calls in g_aiPhase, where phase() reads them.
 */
#include "noxsimulation.h"

#include <QDebug>

#include <cmath>

namespace {

int g_aiPhase[2] = {0, 0};

// Steps per full turn; 0 marks an undefined kind, on which simulate() returns before it changes
// the phase or the record.
int periodOf(int a_iKind)
{
    switch (a_iKind)
    {
    case 1:
    case 5: return 120;
    case 2:
    case 3: return 7200;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: return 360;
    case 12: return 14400 / 12;
    default: return 0;
    }
}

} // namespace

int CNoxSimulation::phase(int a_iEngine)
{
    return g_aiPhase[a_iEngine & 1];
}

void CNoxSimulation::simulate(int a_iEngine, NNOX::TNoxEngineData& d, int a_iKind)
{
    const int iPeriod = periodOf(a_iKind);
    if (iPeriod == 0)
    {
        qWarning() << "Simulation" << "Undefined simulation" << a_iKind;
        return;
    }
    int& n = g_aiPhase[a_iEngine & 1];
    // The phase is shared by all kinds, so a change of kind goes on from the old step, folded into
    // the new period: step 7000 of kind 2 followed by kind 4 gives 7001 % 360 = 161.
    n = (n + 1) % iPeriod;
    const double dAngle = n * 6.283185308 / iPeriod;
    const double s = std::sin(dAngle);
    const double c = std::cos(dAngle);
    const double s15 = std::sin(dAngle + 0.26179938783333334);
    const double c15 = std::cos(dAngle + 0.26179938783333334);
    const double s30 = std::sin(dAngle + 0.5235987756666667);
    const double dFixO2 = 4.2408821034775235;
    switch (a_iKind)
    {
    case 1:
        d.m_dT1 = 310 + 35 * s;
        d.m_dT2 = 310 + 35 * c;
        d.m_dNOx = 190 + 40 * s;
        d.m_dO2 = 4.166 + c;
        d.m_dCurrent1 = 14.4 + 2 * s15;
        d.m_dCurrent2 = 14 + 6 * c15;
        break;
    case 2:
    case 3:
        d.m_dT1 = 360 + 20 * s;
        d.m_dT2 = 360 + 20 * c;
        d.m_dNOx = (a_iKind == 2 ? 150 : 250) + 45 * s;
        d.m_dO2 = 4.166 + 0.5 * c;
        d.m_dCurrent1 = 15 + 5 * c15;
        d.m_dCurrent2 = 8 + 2 * s15;
        break;
    case 4:
        d.m_dT1 = 310 + 50 * s;
        d.m_dT2 = 310 + 50 * s30;
        d.m_dNOx = 150 + 45 * s;
        d.m_dO2 = 4.208754208754209;
        d.m_dCurrent1 = 6 + 2 * s15;
        d.m_dCurrent2 = 12 + 7 * c15;
        break;
    case 5:
    {
        const bool bFirstHalf = dAngle <= 3.141592654;
        d.m_dT1 = bFirstHalf ? 240 : 200;
        d.m_dT2 = 310 + 50 * c;
        d.m_dNOx = bFirstHalf ? 190 : 0;
        d.m_dO2 = 4.166 + c;
        d.m_dCurrent1 = 12 + 2 * s15;
        d.m_dCurrent2 = 14 + 6 * c15;
        break;
    }
    case 12:
        d.m_dT1 = 400 + 50 * s;
        d.m_dT2 = 360 + 20 * c;
        d.m_dNOx = 150 + 45 * s;
        d.m_dO2 = 4.166 + 0.5 * c;
        d.m_dCurrent1 = 12 + 2 * c;
        d.m_dCurrent2 = 8 + 2 * s15;
        break;
    default:
    {
        // Kinds 6 to 11 land here and use entries 0 to 5. A further kind given a period needs its
        // own case, or the index leaves the table.
        static const double s_adFIX_NOX[] = {0, 39, 194, 348, 387, 425};
        d.m_dT1 = 310;
        d.m_dT2 = 310;
        d.m_dNOx = s_adFIX_NOX[a_iKind - 6];
        d.m_dO2 = dFixO2;
        d.m_dCurrent1 = 11.46667;
        d.m_dCurrent2 = 4;
        break;
    }
    }
    d.m_u8NOxStatus = 1;
    d.m_u8O2Status = 1;
    d.m_bNOxSensorPresent = true;
    d.m_bCanBoxPresent = true;
    d.m_dLoad = 0;
    d.m_bEnable = false;
}
