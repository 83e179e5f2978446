/*
 * Holds one time factor for the whole process and applies it to the periods that modes pass in.
 */
#include "screensavermode.h"

#include <algorithm>

namespace NScreenSaver {

namespace {
double g_dTimeScale = 1.0;
}

void CScreenSaverMode::setTimeScale(double a_dScale)
{
    g_dTimeScale = a_dScale > 0.0 ? a_dScale : 1.0;
}

int CScreenSaverMode::scaled(int a_iMs)
{
    // Never below 1 ms: a period of 500 at a scale of 0.001 would be cut to 0.
    return std::max(1, static_cast<int>(a_iMs * g_dTimeScale));
}

} // namespace NScreenSaver
