/*
 * Answers SDO requests for the panel's own dictionary, one transfer at a time. onFrame() sorts
 * each request by its specifier and passes it to an init or segment step, which replies through
 * respond() or abortTransfer(). Objects larger than an expedited answer pass through m_au8Buffer:
 * an upload fills it once and sends it in pieces, a download collects the pieces and writes the
 * object at the end. A new init request replaces a transfer still running. reset() must run once
 * the node id is known, because it sets the COB-ID of the answers.
 */
#include "sdoserver.h"


#include <cstring>

namespace NCanOpen {

namespace {

// Specifiers of the requests, in the top three bits of byte 0. Upload init has the value 2 in both
// directions, so its answers use the same constant.
constexpr TUint8 g_u8CcsDownloadSegment = 0;
constexpr TUint8 g_u8CcsDownloadInit = 1;
constexpr TUint8 g_u8CcsUploadInit = 2;
constexpr TUint8 g_u8CcsUploadSegment = 3;
constexpr TUint8 g_u8CsAbort = 4;
constexpr TUint8 g_u8ScsDownloadSegment = 1;
constexpr TUint8 g_u8ScsDownloadInit = 3;

} // namespace

// Drops a running transfer without an abort frame.
void CSdoServer::reset()
{
    m_eState = kIdle;
    m_uRemainingUs = 0;
    m_u16Response = TUint16(0x580 + m_roPort.nodeId());
}

// Does not set the remaining time: onFrame() has already done so for the request that leads here.
void CSdoServer::beginSegments(EState a_eState, TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uSize)
{
    m_eState = a_eState;
    m_u16Index = a_u16Index;
    m_u8Sub = a_u8Sub;
    m_uSize = a_uSize;
    m_uDone = 0;
    m_u8Toggle = 0;
}

// Ends the transfer, if there is one, and tells the client why. Index and sub-index 0 are used
// when there is no transfer to name.
void CSdoServer::abortTransfer(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_u32Code)
{
    m_eState = kIdle;
    TUint8 au8Data[8];
    sdoBytes(au8Data, g_u8CsAbort << 5, a_u16Index, a_u8Sub, a_u32Code);
    respond(au8Data);
}

TUint CSdoServer::process(TUint a_uElapsedUs)
{
    if (m_eState == kIdle)
        return g_uCOP_NEVER;
    // The remaining time stays above 0 while a transfer runs; when it is used up, the client gets
    // an abort and the server is idle again.
    if (a_uElapsedUs < m_uRemainingUs) {
        m_uRemainingUs -= a_uElapsedUs;
        return m_uRemainingUs;
    }
    abortTransfer(m_u16Index, m_u8Sub, kAbortTimeout);
    return g_uCOP_NEVER;
}

void CSdoServer::onFrame(const NCan::TCanFrame& a_roFrame)
{
    // SDO requests are always 8 bytes long.
    if (a_roFrame.m_u8Len != 8)
        return;
    const TUint8* pu8Data = a_roFrame.m_au8Data;
    const TUint8 u8Ccs = pu8Data[0] >> 5;
    const TUint16 u16Index = TUint16(pu8Data[1] | pu8Data[2] << 8);
    const TUint8 u8Sub = pu8Data[3];
    // Each request gives the transfer a full second again. Setting it while idle has no effect, as
    // process() checks the state first.
    m_uRemainingUs = m_uTIMEOUT_US;
    switch (u8Ccs) {
    case g_u8CcsUploadInit:
        initiateUpload(u16Index, u8Sub);
        break;
    // Segment requests carry no index, so they make sense only within a transfer of the same
    // direction. Otherwise the abort also ends whatever transfer was running.
    case g_u8CcsUploadSegment:
        if (m_eState == kUploading)
            uploadSegment(pu8Data);
        else
            abortTransfer(0, 0, kAbortCommand);
        break;
    case g_u8CcsDownloadInit:
        initiateDownload(u16Index, u8Sub, pu8Data);
        break;
    case g_u8CcsDownloadSegment:
        if (m_eState == kDownloading)
            downloadSegment(pu8Data);
        else
            abortTransfer(0, 0, kAbortCommand);
        break;
    // The client's abort is not answered.
    case g_u8CsAbort:
        m_eState = kIdle;
        break;
    default:
        abortTransfer(u16Index, u8Sub, kAbortCommand);
        break;
    }
}

void CSdoServer::initiateUpload(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    m_eState = kIdle;
    TUint8 au8Data[8];
    // Most objects fit an expedited answer: read as its data word; a larger one is read again, into the buffer of a
    // segmented transfer.
    TUint uData;
    TUint uSize;
    const CObjectDictionary& roObd = m_roPort.dictionary();
    // kAbortTypeTooHigh from readWord leads to the second read below; any other code goes to the
    // client.
    TUint uAbort = roObd.isValid() ? roObd.readWord(a_u16Index, a_u8Sub, uData, uSize) : TUint(kAbortGeneral);
    if (uAbort == kAbortNone) {
        // An object of 2 bytes gives command 0x4B, one of 4 bytes 0x43.
        sdoBytes(au8Data, TUint8(g_u8CcsUploadInit << 5 | (4 - uSize) << 2 | 0x03), a_u16Index, a_u8Sub, uData);
        respond(au8Data);
        return;
    }
    if (uAbort == kAbortTypeTooHigh)
        uAbort = m_roPort.readObject(a_u16Index, a_u8Sub, m_au8Buffer, m_uBUFFER, uSize);
    if (uAbort != kAbortNone) {
        abortTransfer(a_u16Index, a_u8Sub, uAbort);
        return;
    }
    // Command 0x41: the data word holds the total size, and the client then asks for the segments.
    sdoBytes(au8Data, TUint8(g_u8CcsUploadInit << 5 | 0x01), a_u16Index, a_u8Sub, uSize);
    beginSegments(kUploading, a_u16Index, a_u8Sub, uSize);
    respond(au8Data);
}

void CSdoServer::uploadSegment(const TUint8* a_pu8Data)
{
    // The client flips the toggle with each request; a wrong one ends the transfer rather than
    // sending a piece twice.
    if (((a_pu8Data[0] >> 4) & 0x01) != m_u8Toggle) {
        abortTransfer(m_u16Index, m_u8Sub, kAbortToggle);
        return;
    }
    const TUint uLeft = m_uSize - m_uDone;
    const TUint8 u8Size = TUint8(uLeft < 7 ? uLeft : 7);
    const bool bLast = u8Size == uLeft;
    // The specifier of this answer is 0, so it does not appear. A 10-byte object goes out as 0x00
    // with 7 bytes, then 0x19 with 3.
    TUint8 au8Data[8] = {TUint8(m_u8Toggle << 4 | (7 - u8Size) << 1 | (bLast ? 1 : 0)), 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(au8Data + 1, m_au8Buffer + m_uDone, u8Size);
    m_uDone += u8Size;
    m_u8Toggle ^= 1;
    // Nothing confirms the last segment, so the transfer is over as soon as it is sent.
    if (bLast)
        m_eState = kIdle;
    respond(au8Data);
}

void CSdoServer::initiateDownload(TUint16 a_u16Index, TUint8 a_u8Sub, const TUint8* a_pu8Data)
{
    m_eState = kIdle;
    const TUint8 u8Command = a_pu8Data[0];
    const bool bExpedited = u8Command & 0x02;
    const bool bSized = u8Command & 0x01;
    // The same answer serves the expedited and the segmented case: 0x60 with the index and
    // sub-index repeated.
    const TUint8 au8Answer[8] = {g_u8ScsDownloadInit << 5, TUint8(a_u16Index), TUint8(a_u16Index >> 8), a_u8Sub,
                                 0, 0, 0, 0};
    if (bExpedited) {
        TUint uSize = bSized ? 4u - ((u8Command >> 2) & 0x03) : 0u;
        if (!bSized) {
            // Size not indicated: the object's own size, at most 4.
            TUint uObjectSize = 0;
            TUint8 au8Scratch[m_uBUFFER];
            // The object is read only to learn its size. If that fails or gives more than 4, all
            // four bytes go to writeObject, whose result decides the answer.
            if (m_roPort.readObject(a_u16Index, a_u8Sub, au8Scratch, m_uBUFFER, uObjectSize) == kAbortNone
                && uObjectSize <= 4)
                uSize = uObjectSize;
            else
                uSize = 4;
        }
        const TUint uAbort = m_roPort.writeObject(a_u16Index, a_u8Sub, a_pu8Data + 4, uSize, true);
        if (uAbort != kAbortNone)
            abortTransfer(a_u16Index, a_u8Sub, uAbort);
        else
            respond(au8Answer);
        return;
    }
    // Segmented: every writable object fits the buffer; the size is checked again by the write.
    const TUint uSize = bSized ? TUint(a_pu8Data[4] | a_pu8Data[5] << 8 | a_pu8Data[6] << 16 | TUint(a_pu8Data[7]) << 24)
                               : 0u;
    // A segmented download must announce its size, and the limit here is what lets
    // downloadSegment() check against m_uSize alone.
    if (!bSized || uSize > m_uBUFFER) {
        abortTransfer(a_u16Index, a_u8Sub, bSized ? TUint(kAbortTypeTooHigh) : TUint(kAbortParamIncompatible));
        return;
    }
    // A missing object or sub-index is reported before the client sends any data. Other objections
    // come from the write at the end.
    const tObdEntry* pEntry = m_roPort.dictionary().find(a_u16Index);
    if (pEntry == nullptr) {
        abortTransfer(a_u16Index, a_u8Sub, kAbortNoObject);
        return;
    }
    if (CObjectDictionary::findSub(*pEntry, a_u8Sub) == nullptr) {
        abortTransfer(a_u16Index, a_u8Sub, kAbortNoSubIndex);
        return;
    }
    beginSegments(kDownloading, a_u16Index, a_u8Sub, uSize);
    respond(au8Answer);
}

void CSdoServer::downloadSegment(const TUint8* a_pu8Data)
{
    const TUint8 u8Command = a_pu8Data[0];
    if (((u8Command >> 4) & 0x01) != m_u8Toggle) {
        abortTransfer(m_u16Index, m_u8Sub, kAbortToggle);
        return;
    }
    const TUint uSize = 7u - ((u8Command >> 1) & 0x07);
    const bool bLast = u8Command & 0x01;
    // m_uSize is at most m_uBUFFER, so this check also protects the buffer. With 10 bytes
    // announced and 7 received, another full segment would make 14 and is refused.
    if (m_uDone + uSize > m_uSize) {
        abortTransfer(m_u16Index, m_u8Sub, kAbortTypeTooHigh);
        return;
    }
    std::memcpy(m_au8Buffer + m_uDone, a_pu8Data + 1, uSize);
    m_uDone += uSize;
    // Built before the toggle flips, because the answer must echo the request's bit: 0x20, then
    // 0x30, and so on.
    const TUint8 au8Answer[8] = {TUint8(g_u8ScsDownloadSegment << 5 | m_u8Toggle << 4), 0, 0, 0, 0, 0, 0, 0};
    m_u8Toggle ^= 1;
    if (!bLast) {
        respond(au8Answer);
        return;
    }
    m_eState = kIdle;
    if (m_uDone != m_uSize) {
        abortTransfer(m_u16Index, m_u8Sub, kAbortTypeTooLow);
        return;
    }
    // The object is written once, with all its bytes, so a transfer that breaks off leaves it
    // unchanged. The last segment is confirmed only if the write succeeds.
    const TUint uAbort = m_roPort.writeObject(m_u16Index, m_u8Sub, m_au8Buffer, m_uDone, true);
    if (uAbort != kAbortNone)
        abortTransfer(m_u16Index, m_u8Sub, uAbort);
    else
        respond(au8Answer);
}

} // namespace NCanOpen
