#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// The SDO server of the panel's own dictionary (0x600 / 0x580 + node id): expedited and segmented upload
// and download; writes go through the stack's checked write.
class CSdoServer
{
public:
    static constexpr TUint m_uTIMEOUT_US = 1000000;
    static constexpr TUint m_uBUFFER = 32;

    explicit CSdoServer(ISdoServerPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    TUint process(TUint a_uElapsedUs);
    // What a process step without elapsed time would return, without its effects.
    TUint nextDue() const { return m_eState == kIdle ? g_uCOP_NEVER : m_uRemainingUs; }
    void onFrame(const NCan::TCanFrame& a_roFrame);

private:
    enum EState : TUint8 { kIdle, kUploading, kDownloading };

    void respond(const TUint8 (&a_rau8Data)[8]) { m_roPort.send(m_u16Response, a_rau8Data, 8); }
    void beginSegments(EState a_eState, TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uSize);
    void abortTransfer(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_u32Code);
    // On the round trip of every read: no call of its own.
    [[gnu::always_inline]] inline void initiateUpload(TUint16 a_u16Index, TUint8 a_u8Sub);
    void uploadSegment(const TUint8* a_pu8Data);
    void initiateDownload(TUint16 a_u16Index, TUint8 a_u8Sub, const TUint8* a_pu8Data);
    void downloadSegment(const TUint8* a_pu8Data);

    ISdoServerPort& m_roPort;
    EState m_eState = kIdle;
    TUint8 m_u8Toggle = 0;
    TUint16 m_u16Index = 0;
    TUint8 m_u8Sub = 0;
    TUint m_uSize = 0;
    TUint m_uDone = 0;
    TUint m_uRemainingUs = 0;
    TUint16 m_u16Response = 0;  // the node id is set before any reset
    TUint8 m_au8Buffer[m_uBUFFER] = {};
};

} // namespace NCanOpen
