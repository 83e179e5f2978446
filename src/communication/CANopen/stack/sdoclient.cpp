/*
 * Runs up to eight SDO transfers side by side from the client's end, one for each of the objects
 * 0x1280 to 0x1287. start() sends the first request; after that each answer given to onFrame()
 * moves the transfer on one step and sends the next request, so a client has at most one request
 * waiting. process() counts down the time left for that answer. A running transfer ends in
 * finish(), which calls the callback, or in abort(), which does not. On both paths m_eState and
 * the client's bit in m_u8Busy must change together, because process() and nextDue() look only at
 * the bits.
 */
#include "sdoclient.h"


#include <cstring>

namespace NCanOpen {

namespace {

// Specifiers a client sends, held in the top three bits of byte 0, hence the shifts by 5. Abort
// has the same value in both directions; the segment values differ by direction.
constexpr TUint8 g_u8CsDownloadSegment = 0;
constexpr TUint8 g_u8CsDownloadInit = 1;
constexpr TUint8 g_u8CsUploadInit = 2;
constexpr TUint8 g_u8CsUploadSegment = 3;
constexpr TUint8 g_u8CsAbort = 4;
// Server command specifiers.
constexpr TUint8 g_u8ScsUploadSegment = 0;
constexpr TUint8 g_u8ScsDownloadSegment = 1;
constexpr TUint8 g_u8ScsUploadInit = 2;
constexpr TUint8 g_u8ScsDownloadInit = 3;

// Builds the value byte by byte, so the host's byte order does not matter: 78 56 34 12 gives
// 0x12345678. The casts come before the shifts so that a top byte of 0x80 or more does not run
// into an int's sign bit.
TUint readLe32(const TUint8* a_pu8Data)
{
    return TUint(a_pu8Data[0]) | TUint(a_pu8Data[1]) << 8 | TUint(a_pu8Data[2]) << 16 | TUint(a_pu8Data[3]) << 24;
}

// The object and sub-index a frame names (bytes 1 to 3), compared with CSdoClient::object.
TUint namedObject(const TUint8* a_pu8Data)
{
    // On a little-endian host the command byte lands in the low eight bits and the shift drops it:
    // 40 00 10 02 loads as 0x02100040 and gives 0x021000, sub-index 2 of 0x1000.
    TUint uHead;
    std::memcpy(&uHead, a_pu8Data, 4);
    return uHead >> 8;
}

} // namespace

void CSdoClient::reset()
{
    resetComm();
}

// Puts every client back to idle and reloads its parameters from the dictionary. A transfer under
// way is forgotten: the server gets no abort frame and the callback is not called.
void CSdoClient::resetComm()
{
    m_u8Busy = 0;
    for (TUint8 k = 0; k < m_uCLIENTS; ++k) {
        TClient& roClient = m_aClient[k];
        roClient = TClient{};
        // Bit 31 set means the COB-ID is not valid. A client whose dictionary entries cannot be
        // read keeps these values, and start() then refuses it.
        roClient.m_u32CobRequest = 0x80000000u;
        roClient.m_u32CobResponse = 0x80000000u;
        roClient.m_uTimeoutUs = m_uDEFAULT_TIMEOUT_US;
        const TUint16 u16Index = TUint16(0x1280 + k);
        TUint uValue = 0;
        if (m_roPort.dictionary().getNumber(u16Index, 1, uValue))
            roClient.m_u32CobRequest = uValue;
        if (m_roPort.dictionary().getNumber(u16Index, 2, uValue))
            roClient.m_u32CobResponse = uValue;
        if (m_roPort.dictionary().getNumber(u16Index, 3, uValue))
            roClient.m_u8Server = TUint8(uValue);
    }
}

// Gives 0 also when only the request COB-ID is invalid, since valid() needs both.
TUint16 CSdoClient::responseCobId(TUint8 a_u8Client) const
{
    const TClient& roClient = m_aClient[a_u8Client];
    return valid(roClient) ? TUint16(roClient.m_u32CobResponse & 0x7FF) : 0;
}

bool CSdoClient::isBusy(TUint16 a_u16Client) const
{
    // The unsigned subtraction wraps for numbers below 0x1280, so one comparison rejects both
    // sides: 0x127F becomes a huge value, 0x1287 becomes 7.
    const TUint uK = TUint(a_u16Client) - 0x1280u;
    return uK < m_uCLIENTS && m_aClient[uK].m_eState != kIdle;
}

// Judges a new value for sub-index 1 to 3 without storing it, and returns kAbortNone or the abort
// code that explains the refusal.
TUint CSdoClient::check(TUint8 a_u8Client, TUint8 a_u8Sub, TUint a_uValue) const
{
    const TClient& roClient = m_aClient[a_u8Client];
    // The running transfer takes its COB-IDs from these fields for each frame, so they must not
    // change under it.
    if (roClient.m_eState != kIdle)
        return kAbortDeviceState;
    if (a_u8Sub == 3)
        return a_uValue >= 1 && a_uValue <= 127 ? TUint(kAbortNone) : TUint(kAbortValueRange);
    // Bits 11 to 30 must be zero, which leaves the 11-bit identifier and the valid bit 31.
    if ((a_uValue & 0x7FFFF800u) != 0)
        return kAbortValueRange;
    const TUint uNow = a_u8Sub == 1 ? roClient.m_u32CobRequest : roClient.m_u32CobResponse;
    const bool bValidNew = (a_uValue & 0x80000000u) == 0;
    // The identifier of a valid COB-ID cannot be swapped directly. Going from 0x601 to 0x602 is
    // refused, but writing 0x80000601 first and then 0x602 passes. Writing the same identifier
    // again is allowed.
    if ((uNow & 0x80000000u) == 0 && bValidNew && (uNow & 0x7FF) != (a_uValue & 0x7FF))
        return kAbortValueRange;
    if (a_u8Sub == 2 && bValidNew) {
        // Only the response COB-ID is tested for another owner, as it is the one frames are
        // received on. Owner 0 means nobody has it, and the client's own handle is no conflict.
        const TUint16 u16Owner = m_roPort.cobOwner(TUint16(a_uValue & 0x7FF));
        if (u16Owner != 0 && u16Owner != copHandle(kModSdoClient, a_u8Client))
            return kAbortValueRange;
    }
    return kAbortNone;
}

// Stores without any test, so the value must have passed check() first. Other sub-indexes are
// ignored.
void CSdoClient::apply(TUint8 a_u8Client, TUint8 a_u8Sub, TUint a_uValue)
{
    TClient& roClient = m_aClient[a_u8Client];
    if (a_u8Sub == 1)
        roClient.m_u32CobRequest = a_uValue;
    else if (a_u8Sub == 2)
        roClient.m_u32CobResponse = a_uValue;
    else if (a_u8Sub == 3)
        roClient.m_u8Server = TUint8(a_uValue);
}

// Sets up a client through dictionary writes. The mask here also covers bit 31, so a client cannot
// be switched off this way.
tCopKernel CSdoClient::configure(const tSdocParam& a_roParam)
{
    const TUint uK = TUint(a_roParam.m_u16Client) - 0x1280u;
    if (uK >= m_uCLIENTS || a_roParam.m_u8ServerNode < 1 || a_roParam.m_u8ServerNode > 127
        || ((a_roParam.m_u32CobIdRequest | a_roParam.m_u32CobIdResponse) & 0xFFFFF800u) != 0)
        return kCopIllegalParameter;
    if (m_aClient[uK].m_eState != kIdle)
        return kCopBusy;
    const TUint16 u16Index = a_roParam.m_u16Client;
    // The value is handed over by address. With size 1 only the first byte of the word counts,
    // which is the low one on a little-endian host.
    auto write = [this, u16Index](TUint8 a_u8Sub, TUint a_uValue, TUint a_uSize) {
        return abortToKernel(m_roPort.writeObject(u16Index, a_u8Sub, &a_uValue, a_uSize, false));
    };
    TClient& roClient = m_aClient[uK];
    tCopKernel ret = kCopSuccessful;
    // The order matters: both COB-IDs are first written back with bit 31 set, because check()
    // refuses a new identifier while the old one is valid. The new ones come last, after the
    // server node. The chain stops at the first failure and does not undo the writes already made.
    if ((ret = write(1, roClient.m_u32CobRequest | 0x80000000u, 4)) != kCopSuccessful
        || (ret = write(2, roClient.m_u32CobResponse | 0x80000000u, 4)) != kCopSuccessful
        || (ret = write(3, a_roParam.m_u8ServerNode, 1)) != kCopSuccessful
        || (ret = write(1, a_roParam.m_u32CobIdRequest, 4)) != kCopSuccessful
        || (ret = write(2, a_roParam.m_u32CobIdResponse, 4)) != kCopSuccessful)
        return ret;
    // Set only after all writes succeeded; 500 ms becomes 500000, and 0 selects the default of one
    // second. resetComm() puts the default back.
    roClient.m_uTimeoutUs = a_roParam.m_u16TimeoutMs != 0 ? TUint(a_roParam.m_u16TimeoutMs) * 1000u
                                                          : m_uDEFAULT_TIMEOUT_US;
    return kCopSuccessful;
}

// Restarts the time-out with each request, so the limit holds for a single answer and not for the
// whole transfer. The result of the send is not used; a request that gets no answer ends in
// process().
void CSdoClient::sendRequest(TClient& a_roClient, const TUint8 (&a_rau8Data)[8])
{
    a_roClient.m_uRemainingUs = a_roClient.m_uTimeoutUs;
    m_roPort.send(TUint16(a_roClient.m_u32CobRequest & 0x7FF), a_rau8Data, 8);
}

// a_uSize is the number of bytes to write for a download and the room in the buffer for an upload.
// Success means only that the first request was accepted for sending; the outcome comes through
// the callback.
tCopKernel CSdoClient::start(TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uSize,
                             TUint8 a_u8Direction, tSdocFinishCallback a_pfnFinish, void* a_pContext)
{
    const TUint uK = TUint(a_u16Client) - 0x1280u;
    if (uK >= m_uCLIENTS || a_pBuffer == nullptr || a_uSize == 0 || a_u8Direction > kSdoUpload)
        return kCopIllegalParameter;
    TClient& roClient = m_aClient[uK];
    if (!valid(roClient))
        return kCopIllegalParameter;
    if (roClient.m_eState != kIdle)
        return kCopBusy;
    // The request is made and kept before the port is asked, so that the stack's calls leave little to keep across
    // them. An idle client's fields are nobody's until its state says otherwise.
    TUint8 au8Data[8];
    EState eState = kDownloadInit;
    if (a_u8Direction == kSdoUpload) {
        sdoBytes(au8Data, g_u8CsUploadInit << 5, a_u16Index, a_u8Sub, 0);
        eState = kUploadInit;
    } else if (a_uSize <= 4) {
        // Expedited, size indicated.
        TUint uData = 0;
        copyUpTo4(&uData, a_pBuffer, a_uSize);
        // Bits 2 and 3 count the unused data bytes, bit 1 marks the transfer as expedited and bit
        // 0 says the size is given. Two bytes of data give 0x2B, four give 0x23.
        sdoBytes(au8Data, TUint8(g_u8CsDownloadInit << 5 | (4 - a_uSize) << 2 | 0x03), a_u16Index, a_u8Sub, uData);
    } else {
        // Command 0x21: the four data bytes carry the total length, and the data itself follows in
        // segments once the server has agreed.
        sdoBytes(au8Data, TUint8(g_u8CsDownloadInit << 5 | 0x01), a_u16Index, a_u8Sub, a_uSize);
    }
    roClient.m_u16Index = a_u16Index;
    roClient.m_u8Sub = a_u8Sub;
    roClient.m_pBuffer = static_cast<TUint8*>(a_pBuffer);
    roClient.m_uCapacity = a_uSize;
    roClient.m_uDone = 0;
    roClient.m_uExpected = 0;
    roClient.m_u8Segment = 0;
    roClient.m_u8Toggle = 0;
    roClient.m_pfnFinish = a_pfnFinish;
    roClient.m_pContext = a_pContext;
    // The state is still kIdle here, so dropping the two pointers is all the undoing needed. The
    // size of the previous transfer stays readable.
    if (m_roPort.localState() == kNodeStateStopped) {
        roClient.m_pBuffer = nullptr;
        roClient.m_pfnFinish = nullptr;
        return kCopWrongNmtState;
    }

    // The port is told before the busy bit and the remaining time change; abort() keeps the same
    // order.
    m_roPort.timersChanging(kModSdoClient);
    // The size of the last transfer is told until this one is under way.
    roClient.m_uLastSize = 0;
    // State, busy bit and time are complete before the frame goes out, so the answer finds a
    // transfer it can belong to.
    roClient.m_eState = eState;
    m_u8Busy = TUint8(m_u8Busy | 1u << uK);
    roClient.m_uRemainingUs = roClient.m_uTimeoutUs;
    // A failed send is reported by the return value alone: the client goes back to idle and the
    // callback is not called.
    if (m_roPort.send(TUint16(roClient.m_u32CobRequest & 0x7FF), au8Data, 8) != kCopSuccessful) {
        roClient.m_eState = kIdle;
        m_u8Busy = TUint8(m_u8Busy & ~(1u << uK));
        roClient.m_pBuffer = nullptr;
        roClient.m_pfnFinish = nullptr;
        return kCopTxError;
    }
    return kCopSuccessful;
}

tCopKernel CSdoClient::abort(TUint16 a_u16Client, TUint a_u32Code)
{
    const TUint uK = TUint(a_u16Client) - 0x1280u;
    if (uK >= m_uCLIENTS)
        return kCopIllegalParameter;
    TClient& roClient = m_aClient[uK];
    // Nothing to stop counts as success, so a caller may abort without asking isBusy() first.
    if (roClient.m_eState == kIdle)
        return kCopSuccessful;
    m_roPort.timersChanging(kModSdoClient);
    TUint8 au8Data[8];
    sdoBytes(au8Data, g_u8CsAbort << 5, roClient.m_u16Index, roClient.m_u8Sub, a_u32Code);
    m_roPort.send(TUint16(roClient.m_u32CobRequest & 0x7FF), au8Data, 8);
    // The caller gave up: no callback, and nothing more goes into its buffer.
    roClient.m_eState = kIdle;
    m_u8Busy = TUint8(m_u8Busy & ~(1u << uK));
    // Keeps the partial count, so transferredSize() can still tell how far the transfer got.
    roClient.m_uLastSize = roClient.m_uDone;
    roClient.m_pBuffer = nullptr;
    roClient.m_pfnFinish = nullptr;
    return kCopSuccessful;
}

// Tells the bytes moved by the last ended transfer, including an aborted one. While a transfer
// runs the answer is 0, because start() clears the value and only the end sets it.
tCopKernel CSdoClient::transferredSize(TUint16 a_u16Client, TUint& a_ruSize) const
{
    const TUint uK = TUint(a_u16Client) - 0x1280u;
    if (uK >= m_uCLIENTS) {
        a_ruSize = 0;
        return kCopIllegalParameter;
    }
    a_ruSize = m_aClient[uK].m_uLastSize;
    return kCopSuccessful;
}

void CSdoClient::finish(TUint8 a_u8Client, TUint8 a_u8Status, TUint a_u32Code)
{
    TClient& roClient = m_aClient[a_u8Client];
    // Callback and context are copied and the client is made idle before the call, so the callback
    // may start a new transfer on the same client. For the same reason the client's fields must
    // not be touched after the call, and callers return straight after finish().
    const tSdocFinishCallback pfnFinish = roClient.m_pfnFinish;
    void* const pContext = roClient.m_pContext;
    roClient.m_eState = kIdle;
    m_u8Busy = TUint8(m_u8Busy & ~(1u << a_u8Client));
    roClient.m_uLastSize = roClient.m_uDone;
    roClient.m_pBuffer = nullptr;
    roClient.m_pfnFinish = nullptr;
    if (pfnFinish != nullptr) {
        const tSdocFinish oFinish{TUint16(0x1280 + a_u8Client), a_u8Status, a_u32Code};
        pfnFinish(pContext, &oFinish);
    }
}

void CSdoClient::abortLocal(TUint8 a_u8Client, TUint a_u32Code)
{
    TClient& roClient = m_aClient[a_u8Client];
    TUint8 au8Data[8];
    // The abort frame is built and sent before finish(), whose callback may start a transfer that
    // overwrites index and sub-index.
    sdoBytes(au8Data, g_u8CsAbort << 5, roClient.m_u16Index, roClient.m_u8Sub, a_u32Code);
    m_roPort.send(TUint16(roClient.m_u32CobRequest & 0x7FF), au8Data, 8);
    finish(a_u8Client, kSdoStatusAbortedLocal, a_u32Code);
}

// Takes the elapsed time off each waiting client, ends those whose time is up, and returns the
// microseconds to the next time-out or g_uCOP_NEVER.
TUint CSdoClient::process(TUint a_uElapsedUs)
{
    TUint uDue = g_uCOP_NEVER;
    // In client order; a client started by a callback on the way is looked at when its turn comes.
    for (TUint8 k = 0; k < m_uCLIENTS; ++k) {
        // Jumps from busy bit to busy bit. With m_u8Busy 0x24, k goes to 2, then from 3 to 5, and
        // then nothing is left. The mask is read anew each round because callbacks change it. The
        // test for 0 must come first, as __builtin_ctz is undefined for 0.
        const TUint uAhead = TUint(m_u8Busy) >> k;
        if (uAhead == 0)
            break;
        k = TUint8(k + __builtin_ctz(uAhead));
        TClient& roClient = m_aClient[k];
        // Time exactly used up counts as expired, so a client that stays busy here has at least 1
        // us left.
        if (a_uElapsedUs < roClient.m_uRemainingUs) {
            roClient.m_uRemainingUs -= a_uElapsedUs;
            if (roClient.m_uRemainingUs < uDue)
                uDue = roClient.m_uRemainingUs;
        } else {
            abortLocal(k, kAbortTimeout);
        }
    }
    return uDue;
}

void CSdoClient::onFrame(TUint8 a_u8Client, const NCan::TCanFrame& a_roFrame)
{
    TClient& roClient = m_aClient[a_u8Client];
    // An answer for a client with no transfer (late, or after the caller gave up) is dropped, and so is
    // anything that is not an SDO frame (always 8 bytes).
    if (roClient.m_eState == kIdle || a_roFrame.m_u8Len != 8)
        return;
    const TUint8* pu8Data = a_roFrame.m_au8Data;
    // Tested before the step's own specifier, since the server may abort at any step.
    if ((pu8Data[0] >> 5) == g_u8CsAbort) {
        // An abort names the transfer's object, or none when the server has no transfer to name.
        const TUint uNamed = namedObject(pu8Data);
        if (uNamed == object(roClient) || uNamed == 0)
            finish(a_u8Client, kSdoStatusAbortedRemote, readLe32(pu8Data + 4));
        return;
    }
    // An answer of a kind the current step cannot get was sent for an earlier transfer: dropped.
    const TUint8 u8Scs = pu8Data[0] >> 5;
    // This start value serves kUploadInit, which the switch leaves to its default branch.
    TUint8 u8Expected = g_u8ScsUploadInit;
    switch (roClient.m_eState) {
    case kUploadSegment:
        u8Expected = g_u8ScsUploadSegment;
        break;
    case kDownloadInit:
        u8Expected = g_u8ScsDownloadInit;
        break;
    case kDownloadSegment:
        u8Expected = g_u8ScsDownloadSegment;
        break;
    default:
        break;
    }
    // Specifiers 0 to 3 are known answers at the wrong moment: they are ignored and the time-out
    // keeps running. 4 was handled above, so only 5 to 7 end the transfer.
    if (u8Scs != u8Expected) {
        if (u8Scs > g_u8ScsDownloadInit)
            abortLocal(a_u8Client, kAbortCommand);
        return;
    }
    if (roClient.m_eState == kUploadInit || roClient.m_eState == kUploadSegment)
        onUpload(a_u8Client, roClient, pu8Data);
    else
        onDownload(a_u8Client, roClient, pu8Data);
}

void CSdoClient::onUpload(TUint8 a_u8Client, TClient& a_roClient, const TUint8* a_pu8Data)
{
    const TUint8 u8Command = a_pu8Data[0];
    if (a_roClient.m_eState == kUploadInit) {
        // An answer about another object belongs to an earlier request.
        if (namedObject(a_pu8Data) != object(a_roClient))
            return;
        const bool bExpedited = u8Command & 0x02;
        const bool bSized = u8Command & 0x01;
        if (bExpedited) {
            // Command 0x4B has 2 in bits 2 and 3, so 4 - 2 = 2 bytes are valid.
            TUint uSize = bSized ? 4u - ((u8Command >> 2) & 0x03) : 4u;
            // Without a size all four bytes count, cut to the caller's buffer. A size that is
            // given and does not fit is an error instead.
            if (!bSized && uSize > a_roClient.m_uCapacity)
                uSize = a_roClient.m_uCapacity;
            if (uSize > a_roClient.m_uCapacity) {
                abortLocal(a_u8Client, kAbortTypeTooHigh);
                return;
            }
            copyUpTo4(a_roClient.m_pBuffer, a_pu8Data + 4, uSize);
            a_roClient.m_uDone = uSize;
            finish(a_u8Client, kSdoStatusDone, 0);
            return;
        }
        // 0 stands for "not indicated" and turns off the comparisons with the expected size in the
        // segment steps.
        a_roClient.m_uExpected = bSized ? readLe32(a_pu8Data + 4) : 0;
        if (a_roClient.m_uExpected > a_roClient.m_uCapacity) {
            abortLocal(a_u8Client, kAbortTypeTooHigh);
            return;
        }
        a_roClient.m_eState = kUploadSegment;
        a_roClient.m_u8Toggle = 0;
        const TUint8 au8Request[8] = {g_u8CsUploadSegment << 5, 0, 0, 0, 0, 0, 0, 0};
        sendRequest(a_roClient, au8Request);
        return;
    }

    // The server must echo the toggle bit of the request; a mismatch means a segment was lost or
    // repeated.
    if (((u8Command >> 4) & 0x01) != a_roClient.m_u8Toggle) {
        abortLocal(a_u8Client, kAbortToggle);
        return;
    }
    // Bits 1 to 3 count the unused bytes of the seven: 0x0B has 5 there, so 2 bytes are valid, and
    // its bit 0 marks the last segment.
    const TUint uSize = 7u - ((u8Command >> 1) & 0x07);
    const bool bLast = u8Command & 0x01;
    const TUint uTotal = a_roClient.m_uDone + uSize;
    // Must stay ahead of the copy, as it is what keeps the server's data inside the caller's
    // buffer.
    if (uTotal > a_roClient.m_uCapacity || (a_roClient.m_uExpected != 0 && uTotal > a_roClient.m_uExpected)) {
        abortLocal(a_u8Client, kAbortTypeTooHigh);
        return;
    }
    std::memcpy(a_roClient.m_pBuffer + a_roClient.m_uDone, a_pu8Data + 1, uSize);
    a_roClient.m_uDone = uTotal;
    if (bLast) {
        // The bytes are already in the buffer, but fewer than announced is reported as a failure.
        if (a_roClient.m_uExpected != 0 && uTotal != a_roClient.m_uExpected)
            abortLocal(a_u8Client, kAbortTypeTooLow);
        else
            finish(a_u8Client, kSdoStatusDone, 0);
        return;
    }
    // Requests alternate between 0x60 and 0x70, starting with 0x60 from the init step.
    a_roClient.m_u8Toggle ^= 1;
    const TUint8 au8Request[8] = {TUint8(g_u8CsUploadSegment << 5 | a_roClient.m_u8Toggle << 4), 0, 0, 0, 0, 0, 0, 0};
    sendRequest(a_roClient, au8Request);
}

// Sends the next 1 to 7 bytes. For 10 bytes the first segment has command 0x00 and 7 bytes, the
// second 0x19: toggle 1, 4 unused, last. m_uDone stays as it is until the server confirms.
void CSdoClient::sendDownloadSegment(TClient& a_roClient)
{
    const TUint uLeft = a_roClient.m_uCapacity - a_roClient.m_uDone;
    const TUint8 u8Size = TUint8(uLeft < 7 ? uLeft : 7);
    const bool bLast = a_roClient.m_uDone + u8Size == a_roClient.m_uCapacity;
    TUint8 au8Data[8] = {TUint8(g_u8CsDownloadSegment << 5 | a_roClient.m_u8Toggle << 4 | (7 - u8Size) << 1
                                | (bLast ? 1 : 0)),
                         0, 0, 0, 0, 0, 0, 0};
    std::memcpy(au8Data + 1, a_roClient.m_pBuffer + a_roClient.m_uDone, u8Size);
    a_roClient.m_u8Segment = u8Size;
    sendRequest(a_roClient, au8Data);
}

void CSdoClient::onDownload(TUint8 a_u8Client, TClient& a_roClient, const TUint8* a_pu8Data)
{
    const TUint8 u8Command = a_pu8Data[0];
    if (a_roClient.m_eState == kDownloadInit) {
        if (namedObject(a_pu8Data) != object(a_roClient))
            return;
        // The same limit as in start(): up to 4 bytes travelled in the init request, so its answer
        // already completes the transfer.
        if (a_roClient.m_uCapacity <= 4) {
            a_roClient.m_uDone = a_roClient.m_uCapacity;
            finish(a_u8Client, kSdoStatusDone, 0);
            return;
        }
        a_roClient.m_eState = kDownloadSegment;
        a_roClient.m_u8Toggle = 0;
        sendDownloadSegment(a_roClient);
        return;
    }
    if (((u8Command >> 4) & 0x01) != a_roClient.m_u8Toggle) {
        abortLocal(a_u8Client, kAbortToggle);
        return;
    }
    // Only a confirmed segment is counted, so after an abort m_uLastSize holds the bytes the
    // server acknowledged.
    a_roClient.m_uDone += a_roClient.m_u8Segment;
    if (a_roClient.m_uDone == a_roClient.m_uCapacity) {
        finish(a_u8Client, kSdoStatusDone, 0);
        return;
    }
    a_roClient.m_u8Toggle ^= 1;
    sendDownloadSegment(a_roClient);
}

} // namespace NCanOpen
