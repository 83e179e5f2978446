#pragma once

#include "copdefs.h"
#include "copports.h"
#include "pdoparam.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// The panel's 44 receive PDOs (0x1400 .. 0x142B, mappings 0x1600 .. 0x162B). The mapping is compiled into
// link slots when it is written, and with the links into the copies and calls a frame needs whenever either
// changes, so a received frame costs a few copies and the callbacks.
class CReceivePdo
{
public:
    static constexpr TUint m_uPDOS = 44;

    explicit CReceivePdo(IReceivePdoPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    void resetComm();
    void onFrame(TUint8 a_u8Pdo, const NCan::TCanFrame& a_roFrame);
    // The dictionary's links changed (variables defined).
    void relink();

    TUint checkComm(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue) const;
    void applyComm(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue);
    TUint checkMapping(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue) const;
    void applyMapping(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue);

    // The valid COB-ID of a PDO, or 0.
    TUint16 cobId(TUint8 a_u8Pdo) const;
    void setCallback(TUint8 a_u8Pdo, tPdoCallback a_pfnCallback) { m_aPdo[a_u8Pdo].m_pfnCallback = a_pfnCallback; }
    TUint lengthErrors() const { return m_uLengthErrors; }

private:
    struct TMap
    {
        TUint16 m_u16Link;
        TUint8 m_u8Offset;
        TUint8 m_u8Size;
        TUint16 m_u16Index;
        TUint8 m_u8Sub;
    };
    struct TCopy
    {
        TUint8* m_pu8Data;
        TUint8 m_u8Offset;
        TUint8 m_u8Size;
    };
    struct TCall
    {
        tVarCallback m_pfnCallback;
        void* m_pArg;
        TUint16 m_u16Index;
        TUint8 m_u8Sub;
    };
    struct TPdo
    {
        TUint m_u32CobId;
        TUint8 m_u8Count;     // compiled entries
        TUint8 m_u8Length;    // bytes the frame must carry
        TUint8 m_u8Copies;
        TUint8 m_u8Calls;
        TCopy m_aCopy[8];
        TCall m_aCall[8];
        tPdoCallback m_pfnCallback;
        TMap m_aMap[8];
    };

    // The mapping entry's sub-entry, when it is mappable with a matching length; else an abort code.
    TUint resolve(TUint a_uEntry, TMap* a_pMap) const;
    void compile(TUint8 a_u8Pdo);
    void compileMapping(TUint8 a_u8Pdo);
    void link(TPdo& a_roPdo);

    IReceivePdoPort& m_roPort;
    TPdo m_aPdo[m_uPDOS] = {};
    TUint m_uLengthErrors = 0;
};

} // namespace NCanOpen
