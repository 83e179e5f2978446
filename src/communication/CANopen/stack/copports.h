#pragma once

// The stack as each of its modules sees it: a module takes the one narrow port it needs, so it can neither
// reach its sibling modules nor the driver behind the stack.

#include "copdefs.h"
#include "objectdictionary.h"

#include <cstdint>
#include <cstring>

namespace NCanOpen {

// A module's next due time when none of its timers runs.
constexpr TUint g_uCOP_NEVER = 0xFFFFFFFFu;

// Owner of a COB-ID in the dispatch table: module << 8 | instance.
enum ECopModule : TUint8 { kModNone, kModNmt, kModEmcy, kModRpdo, kModSdoServer, kModSdoClient, kModErrorControl, kModLss };
inline TUint16 copHandle(ECopModule a_eModule, TUint8 a_u8Instance)
{
    return TUint16(a_eModule << 8 | a_u8Instance);
}

// The eight data bytes of an SDO frame: command, object, sub-index and four data bytes, little-endian. Made as
// one word: the frame copy that follows at once then reads what was stored in one piece.
inline void sdoBytes(TUint8 (&a_rau8Data)[8], TUint8 a_u8Command, TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uData)
{
    // The dictionary keeps its values in the host's order too: the panel and every build host are little-endian.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "SDO frames are made in the host's byte order");
    const std::uint64_t u64Word = a_u8Command | TUint(a_u16Index) << 8 | TUint(a_u8Sub) << 24 | std::uint64_t(a_uData) << 32;
    std::memcpy(a_rau8Data, &u64Word, 8);
}

// A module whose timers a caller may change between two process steps announces the change before it makes
// it: the stack then brings the module's time up to the present and runs its process step at the next pass (or,
// for a module that can tell its next due time without a step, asks it for that time).
class ICopTimers
{
public:
    virtual void timersChanging(ECopModule a_eModule) = 0;

protected:
    ~ICopTimers() = default;
};

// Every sender hands over eight data bytes: the frame copy is then of fixed size.
class ICopSend
{
public:
    virtual tCopKernel send(TUint16 a_u16CobId, const TUint8 (&a_rau8Data)[8], TUint8 a_u8Len) = 0;

protected:
    ~ICopSend() = default;
};

class INmtPort : public ICopSend, public ICopTimers
{
public:
    virtual TUint8 nodeId() const = 0;
    virtual CObjectDictionary& dictionary() = 0;
    // Application (true) or communication reset of the panel's own node.
    virtual tCopKernel resetLocal(bool a_bApplication) = 0;
    virtual void rebuildDispatch() = 0;

protected:
    ~INmtPort() = default;
};

class IHeartbeatPort
{
public:
    // The NMT master's count of a node's lost heartbeats.
    virtual void heartbeatLost(TUint8 a_u8Node) = 0;

protected:
    ~IHeartbeatPort() = default;
};

class IEmcyPort : public ICopSend
{
public:
    virtual bool isInitialised() const = 0;
    virtual tNodeState localState() const = 0;
    virtual CObjectDictionary& dictionary() = 0;
    virtual void rebuildDispatch() = 0;
    // Restarts the CAN controller after a bus-off.
    virtual void restartController() = 0;

protected:
    ~IEmcyPort() = default;
};

class ISdoClientPort : public ICopSend, public ICopTimers
{
public:
    virtual tNodeState localState() const = 0;
    virtual CObjectDictionary& dictionary() = 0;
    virtual TUint16 cobOwner(TUint16 a_u16CobId) const = 0;
    // The checked local write of an SDO client parameter; the abort code.
    virtual TUint writeObject(TUint16 a_u16Index, TUint8 a_u8Sub, const void* a_pData, TUint a_uSize,
                              bool a_bNetwork) = 0;

protected:
    ~ISdoClientPort() = default;
};

class ISdoServerPort : public ICopSend
{
public:
    virtual TUint8 nodeId() const = 0;
    virtual CObjectDictionary& dictionary() = 0;
    virtual TUint readObject(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                             TUint& a_ruSize) const = 0;
    virtual TUint writeObject(TUint16 a_u16Index, TUint8 a_u8Sub, const void* a_pData, TUint a_uSize,
                              bool a_bNetwork) = 0;

protected:
    ~ISdoServerPort() = default;
};

class IReceivePdoPort
{
public:
    virtual CObjectDictionary& dictionary() = 0;
    virtual TUint16 cobOwner(TUint16 a_u16CobId) const = 0;

protected:
    ~IReceivePdoPort() = default;
};

class ILssPort : public ICopSend, public ICopTimers
{
public:
    virtual bool isInitialised() const = 0;
    // One process step of the whole stack while a blocking request waits, and the time between two.
    virtual tCopKernel processOnce() = 0;
    virtual void waitStep(TUint a_uMicroseconds) = 0;

protected:
    ~ILssPort() = default;
};

} // namespace NCanOpen
