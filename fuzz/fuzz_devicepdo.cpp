// Arbitrary process data from a device on the bus, through the panel's CANopen stack into the device handler's
// decoders: ignition controllers of every generation (values, output banks, status words), knock controllers,
// the temperature scanner and CiA 401/404 modules. The first byte picks the device; each following record of
// 10 bytes is a frame on one of the receive PDOs the handler set up (which one, its length, 8 data bytes), or, with
// a length byte of 0xF0 and above, an emergency message of the device (code, error register, maker's five bytes;
// a knock controller also decodes the first four as its type word). The handler then gives its values as the pages
// read them.
#include "fuzzroot.h"

#include "communication/CANopen/brisol/brisolcommunicationhandler.h"
#include "communication/CANopen/io/profile401.h"
#include "communication/CANopen/io/profile404.h"
#include "communication/CANopen/io/ztarn.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "ccm.h"
#include "localcanbus.h"
#include "paneldictionary.h"
#include "ryxmodel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace NCommunication::NCANopen;

namespace {
constexpr TUint8 g_u8PANEL = 1;
constexpr TUint8 g_u8NODE = 40;
// The first object of each device class's range in the panel's dictionary.
constexpr TUint16 g_u16IGNITION = 0x2000;
constexpr TUint16 g_u16KNOCK = 0x2200;
constexpr TUint16 g_u16SCANNER = 0x2400;
constexpr TUint16 g_u16PROFILE = 0x2500;
constexpr int g_iDEVICES = 16;

std::unique_ptr<CNode> makeDevice(int a_iKind)
{
    const int iKind = a_iKind % g_iDEVICES;
    if (iKind < NFuzz::g_iRYX_MODELS)
        return NFuzz::makeRyxModel(iKind, g_u8NODE, g_u16IGNITION);
    switch (iKind) {
    case 9: return std::make_unique<CBrisol16>(g_u8NODE, g_u16KNOCK);
    case 10: return std::make_unique<CBrisol20>(g_u8NODE, g_u16KNOCK);
    case 11: return std::make_unique<CBrisolKDX>(g_u8NODE, g_u16KNOCK);
    case 12: return std::make_unique<CAxtc20Varnotek>(g_u8NODE, g_u16SCANNER);
    case 13: return std::make_unique<CProfile401>(g_u8NODE, g_u16PROFILE);
    case 14: return std::make_unique<CProfile404>(g_u8NODE, g_u16PROFILE);
    default: return std::make_unique<CzTarn>(g_u8NODE, g_u16PROFILE);
    }
}

// The COB-IDs of the valid receive PDOs in the panel's dictionary.
std::vector<TUint> receiveCobs()
{
    std::vector<TUint> aCobs;
    for (TUint16 u16Comm = 0x1400; u16Comm < 0x1400 + 64; ++u16Comm) {
        TUint uCob = 0;
        TUint uSize = sizeof(uCob);
        if (CcmReadObject(u16Comm, 1, &uCob, &uSize) == kCopSuccessful && !(uCob & 0x80000000u))
            aCobs.push_back(uCob & 0x7FF);
    }
    return aCobs;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    if (a_uSize == 0)
        return 0;
    NCanOpen::CLocalCanBus oBus;
    NCanOpen::CLocalCanInterface oPanel(oBus);
    std::unique_ptr<CNode> poDevice = makeDevice(a_pu8Data[0]);
    poDevice->detach();
    tCcmInitParam oInit{};
    oInit.m_u8NodeId = g_u8PANEL;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pfnObdInit = ObdInitRam;
    oInit.m_pDriver = &oPanel;
    if (CcmInitCANopen(&oInit, 1) != kCopSuccessful || CcmStartLocalNode() != kCopSuccessful
        || CcmSendNmtCommand(g_u8PANEL, kNmtCmdStart) != kCopSuccessful)
        std::abort();
    poDevice->setLocalPdoVariables();
    poDevice->setLocalPdoMapping(0x1400);
    const std::vector<TUint> aCobs = receiveCobs();

    for (std::size_t uPos = 1; !aCobs.empty() && uPos + 10 <= a_uSize; uPos += 10) {
        if (a_pu8Data[uPos + 1] >= 0xF0) {
            const std::uint8_t* pu8Emcy = a_pu8Data + uPos + 2;
            tEmcyMsg oEmcy{};
            oEmcy.m_u16ErrorCode = TUint16(pu8Emcy[0] | (pu8Emcy[1] << 8));
            oEmcy.m_u8ErrorRegister = pu8Emcy[2];
            std::memcpy(oEmcy.m_au8Manufacturer, pu8Emcy + 3, 5);
            if (!poDevice->onEmergency(oEmcy))
                std::abort();
            if (dynamic_cast<CBrisolCommunicationHandler*>(poDevice.get())) {
                const int iSdoResult = (pu8Emcy[2] & 1) ? -1 : 0;
                TUint uWord = 0;
                std::memcpy(&uWord, pu8Emcy, sizeof(uWord));
                const CBrisolCommunicationHandler::TDeviceTypeInfo oType =
                    CBrisolCommunicationHandler::decodeDeviceType(iSdoResult, uWord);
                if (oType.read != (iSdoResult == 0) || (oType.read && oType.sensorCount <= 0))
                    std::abort();
            }
            continue;
        }
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = aCobs[a_pu8Data[uPos] % aCobs.size()];
        oFrame.m_u8Len = TUint8(a_pu8Data[uPos + 1] % 9);
        std::memcpy(oFrame.m_au8Data, a_pu8Data + uPos + 2, 8);
        oPanel.push(oFrame);
        CcmProcess();
    }
    if (auto* poIgnition = dynamic_cast<CRyxGenerationHandler*>(poDevice.get()))
        (void)poIgnition->getLiveValues();
    else if (auto* poScanner = dynamic_cast<CTervamicVarnotek*>(poDevice.get()))
        (void)poScanner->getTemperatures();
    poDevice.reset();
    CcmShutDownCANopen();
    return 0;
}
