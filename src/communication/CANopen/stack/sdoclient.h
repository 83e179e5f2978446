#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// The panel's eight SDO clients (0x1280 .. 0x1287): expedited and segmented upload and download with
// toggle, size and time-out checks, aborts from both sides. Data goes straight between the frames and the
// caller's buffer, which must stay valid until the finish callback or CcmSdocAbort.
class CSdoClient
{
public:
    static constexpr TUint m_uCLIENTS = 8;
    static constexpr TUint m_uDEFAULT_TIMEOUT_US = 1000000;

    explicit CSdoClient(ISdoClientPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    void resetComm();
    TUint process(TUint a_uElapsedUs);
    // What a process step without elapsed time would return, without its effects.
    TUint nextDue() const
    {
        TUint uDue = g_uCOP_NEVER;
        for (TUint uBusy = m_u8Busy; uBusy != 0; uBusy &= uBusy - 1) {
            const TUint uRemaining = m_aClient[__builtin_ctz(uBusy)].m_uRemainingUs;
            uDue = uRemaining < uDue ? uRemaining : uDue;
        }
        return uDue;
    }

    tCopKernel configure(const tSdocParam& a_roParam);
    tCopKernel start(TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uSize,
                     TUint8 a_u8Direction, tSdocFinishCallback a_pfnFinish, void* a_pContext = nullptr);
    tCopKernel abort(TUint16 a_u16Client, TUint a_u32Code);
    tCopKernel transferredSize(TUint16 a_u16Client, TUint& a_ruSize) const;
    bool isBusy(TUint16 a_u16Client) const;

    void onFrame(TUint8 a_u8Client, const NCan::TCanFrame& a_roFrame);

    // 0x1280 + k sub-index 1 to 3.
    TUint check(TUint8 a_u8Client, TUint8 a_u8Sub, TUint a_uValue) const;
    void apply(TUint8 a_u8Client, TUint8 a_u8Sub, TUint a_uValue);
    // The valid response COB-ID of a client, or 0.
    TUint16 responseCobId(TUint8 a_u8Client) const;

private:
    enum EState : TUint8 { kIdle, kUploadInit, kUploadSegment, kDownloadInit, kDownloadSegment };

    struct TClient
    {
        TUint m_u32CobRequest;
        TUint m_u32CobResponse;
        TUint8 m_u8Server;
        TUint m_uTimeoutUs;
        EState m_eState;
        TUint8 m_u8Toggle;
        TUint16 m_u16Index;
        TUint8 m_u8Sub;
        TUint8* m_pBuffer;
        TUint m_uCapacity;
        TUint m_uDone;      // bytes moved so far
        TUint m_uExpected;  // size the server indicated on upload (0 when not indicated)
        TUint8 m_u8Segment; // bytes in the download segment waiting for its answer
        TUint m_uRemainingUs;
        TUint m_uLastSize;
        tSdocFinishCallback m_pfnFinish;
        void* m_pContext;
    };

    static bool valid(const TClient& a_roClient)
    {
        return ((a_roClient.m_u32CobRequest | a_roClient.m_u32CobResponse) & 0x80000000u) == 0;
    }
    // The transfer's object and sub-index as bytes 1 to 3 of its frames hold them, one word in the host's order as
    // the frame's (see sdoBytes).
    static TUint object(const TClient& a_roClient) { return a_roClient.m_u16Index | TUint(a_roClient.m_u8Sub) << 16; }
    void sendRequest(TClient& a_roClient, const TUint8 (&a_rau8Data)[8]);
    void finish(TUint8 a_u8Client, TUint8 a_u8Status, TUint a_u32Code);
    void abortLocal(TUint8 a_u8Client, TUint a_u32Code);
    void sendDownloadSegment(TClient& a_roClient);
    // On the round trip of every read: no call of its own.
    [[gnu::always_inline]] inline void onUpload(TUint8 a_u8Client, TClient& a_roClient, const TUint8* a_pu8Data);
    void onDownload(TUint8 a_u8Client, TClient& a_roClient, const TUint8* a_pu8Data);

    ISdoClientPort& m_roPort;
    TClient m_aClient[m_uCLIENTS] = {};
    TUint8 m_u8Busy = 0;  // one bit per client with a transfer: the process step looks at those only
};

} // namespace NCanOpen
