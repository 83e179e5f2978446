/*
 * Finds the scanner that the pages work on and registers their icons; the warning names the caller
 * that asked in vain.
 */
#include "varnotekdevice.h"

#include "communication/devicemanager.h"

#include <QDebug>

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initVarnotekIcons()
{
    Q_INIT_RESOURCE(varnotekicons);
}

namespace NVarnotek {

void initIcons()
{
    // The static's initializer runs once, however often initIcons is called; the comma operator
    // supplies its value.
    static const bool s_bDone = (initVarnotekIcons(), true);
    Q_UNUSED(s_bDone)
}

NCommunication::NCANopen::CTervamicVarnotek* momentaryScanner(const char* a_pcWho)
{
    auto* poScanner = qobject_cast<NCommunication::NCANopen::CTervamicVarnotek*>(
        NCommunication::CDeviceManager::getInstance()->getMomentaryDevice());
    if (poScanner == nullptr)
        qWarning() << a_pcWho << "( NCommunication::NCANopen::CTervamicVarnotek* )0 != m_poVarnotek";
    return poScanner;
}

} // namespace NVarnotek
