/*
 * Runs a CANopen I/O module of device profile 401 and links its channels to signals of the central
 * dispatcher. Inputs arrive by PDO in raw images, are compared with the values forwarded last, and
 * a changed channel is written to the signal bound to it. Outputs go the other way: a changed
 * signal is queued, and a request then writes it to the module by SDO. The images shown by the
 * pages are shared between threads under one mutex. Bring-up needs its order: verifyDevice finds
 * the channel groups, readConfiguration then reads their sizes, and only after that can the stored
 * channel functions be loaded.
 */
#include "profile401.h"

#include "common/base/devicerequests.h"

#include "functionfilestore.h"

#include "communication/CANopen/stack/ccm.h"
#include "pdorows.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPair>

#include <cmath>
#include <cstring>

namespace NCommunication {
namespace NCANopen {

namespace {
constexpr TUint16 g_u16NAME_OBJECT = 0x1008;
constexpr int g_iNAME_BUFFER = 200;

using NPdoRows::localRow;
using NPdoRows::map;

// The order is fixed: position plus one is the kind that saveConfiguration passes to getFunction,
// and both aiCounts arrays list the channel counts in the same order.
const char* const g_aKeys[4] = {"DiIn-Function", "DiOut-Function", "AnaIn-Function", "AnaOut-Function"};
} // namespace

// Each entry is subindex and bit length: map(2, 8) gives 0x0208, the second input byte. The
// subindexes must match those that setLocalPdoVariables defines.
const tPdoParam CProfile401::m_LocalPdoTab1[1] = {localRow(0x180, {map(1, 8), map(2, 8)})};
// Four values of 16 bits fill the 8 data bytes of a CAN frame, so eight channels need two PDOs.
// For node 5 they arrive on 0x285 and 0x385.
const tPdoParam CProfile401::m_LocalPdoTab2[2] = {
    localRow(0x280, {map(1, 16), map(2, 16), map(3, 16), map(4, 16)}),
    localRow(0x380, {map(5, 16), map(6, 16), map(7, 16), map(8, 16)})};

// One store for all handlers, not deleted here. While it is null, loading acts as if the file
// could not be opened, and saving fails.
IFunctionFileStore* CProfile401::s_poStore = nullptr;

// To be called before the first module is brought up: readConfiguration loads the functions once
// per bring-up, and a store set later is not used until the next one.
void CProfile401::setFunctionFileStore(IFunctionFileStore* a_poStore)
{
    s_poStore = a_poStore;
}

// Without extension, as the store expects. The file belongs to the node id, not to the module:
// another module put on node 5 takes over the functions in Dev401_5, as far as it has the
// channels.
QString CProfile401::getConfigurationPath(TUint8 a_u8NodeId)
{
    return QStringLiteral("/usr/local/share/quillorin/Dev401_%1").arg(a_u8NodeId);
}

CProfile401::CProfile401(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : m_oName(QStringLiteral("CiA401"))
{
    construct();
    attachNode(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_CiA401, 401);
}

// Does not attach to the bus; attachNode has to follow with the device type and profile number
// that apply.
CProfile401::CProfile401(const QString& a_oName)
    : m_oName(a_oName)
{
    construct();
}

void CProfile401::construct()
{
    for (auto& riFunction : m_aiDigitalInFunction)
        riFunction = 0;
    for (auto& riFunction : m_aiAnalogInFunction)
        riFunction = 0;
    ClearData();
    m_poDispatcher = NCore::CDispatcher::getInstance();
    m_poRequests = new NCommon::CDeviceRequests(this);
    // Queued, so the slot runs in this object's thread whichever thread changed the signal. The
    // value may arrive after a rebinding, which is why the slot looks the row up on arrival.
    connect(NCore::CDispatcher::getInstance(), &NCore::CDispatcher::changed, this,
            &CProfile401::onDispathcherChangedValue, Qt::QueuedConnection);
    connect(this, &CNode::evConnectionRestored, this, &CProfile401::takeUpOutputs);
}

void CProfile401::takeUpOutputs()
{
    // A module that comes back holds its outputs as its boot left them. Those that follow the panel's state get
    // its present state; one set by hand is shown as the module reports it, and a page acts on that.
    // The bound rows with the signal each follows (a row's index is its signal).
    QVector<QPair<TOutputRow, int>> aBound;
    // Copied here, before the request starts, so that the request does not walk m_aOutputRows
    // while a page changes a function.
    for (int i = 0; i < NCore::DIS_END; ++i)
        if (m_aOutputRows[i].m_pfnMember != nullptr)
            aBound.append({m_aOutputRows[i], i});
    // Rounds up to whole bytes: 0 channels give 0, 8 give 1, 9 give 2.
    const int iBytes = (m_oCounts.m_u8DigitalOutputs + 7) / 8;
    const int iAnalog = qMin<int>(m_oCounts.m_u8AnalogOutputs, c_iAnalogChannels);
    // The reads must come before the writes. setDigitalOutput sends a whole byte built from the
    // image, so bits without a function have to hold the module's own state first. Example: the
    // module reports 0x05 and channel 1 is bound to a signal that is on; 0x07 is written and
    // channels 0 and 2 stay on. With a stale image they would be switched.
    m_poRequests->run(static_cast<IManagedCanDevice*>(this), [this, aBound, iBytes, iAnalog] {
        bool bRead = false;
        for (int i = 0; i < iBytes && i < 2; ++i) {
            TUint8 u8Byte = 0;
            // A byte that cannot be read keeps its old image; the other one is still tried.
            if (readValue(0x6200, TUint8(i + 1), &u8Byte, 1) != 0)
                continue;
            QMutexLocker oLock(&m_oMutex);
            m_au8DigitalOutImage[i] = u8Byte;
            bRead = true;
        }
        if (bRead)
            emit siDigitalOutChanged();
        bRead = false;
        for (int n = 0; n < iAnalog; ++n) {
            const QPair<TUint16, TUint8> oObject = analogOutputObject(TUint8(n));
            qint16 i16Raw = 0;
            if (readValue(oObject.first, oObject.second, &i16Raw, 2) != 0)
                continue;
            storeAnalogOutput(TUint8(n), i16Raw);
            bRead = true;
        }
        if (bRead)
            emit siAnalogOutChanged();
        // The signal is read when the request runs, not when the connection came back, so a change
        // made in between is included.
        for (const auto& roBound : aBound)
            (this->*roBound.first.m_pfnMember)(roBound.first.m_u8Channel, NCore::CDispatcher::read(roBound.second));
        // What was read belongs to the session this was asked in, whatever came since: a later loss makes it old.
        const quint64 u64Moment = NCommon::CDeviceRequests::askedAt();
        // Stored before the signal goes out, so a receiver that looks at the member finds this
        // report's moment.
        m_u64OutputsReportedAt = u64Moment;
        emit siOutputsReported(u64Moment);
    });
}

CProfile401::~CProfile401()
{
    // Entries written by this handler must not keep a writer that no longer exists. At program exit the
    // dispatcher may already be gone.
    if (m_poDispatcher)
        m_poDispatcher->detach_writer(this, NCore::DIS_NIL);
}

void CProfile401::attachNode(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, NConfig::eDeviceType a_eType,
                             TUint a_u32CiaType)
{
    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_Profile;
    oConfig.m_eDeviceType = a_eType;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    // Vendor and product play no part in this handler's own check: verifyDevice ignores both and
    // goes by the device type.
    oConfig.m_u32VendorId = 0xFFFFFFFFu;
    oConfig.m_u32ProductCode = 0xFFFFFFFFu;
    oConfig.m_u32CiaDeviceType = a_u32CiaType;
    attach(oConfig);
}

// Clears images, functions and output rows, but neither the channel counts nor the writer entries
// at the dispatcher; clearFunction is what detaches an input. The forwarded copies become 0 as
// well, so an input whose first value is 0 counts as unchanged and is not forwarded.
void CProfile401::ClearData()
{
    QMutexLocker oLock(&m_oMutex);
    std::memset(m_au8DigitalInImage, 0, sizeof(m_au8DigitalInImage));
    std::memset(m_au8DigitalInForwarded, 0, sizeof(m_au8DigitalInForwarded));
    std::memset(m_au8DigitalOutImage, 0, sizeof(m_au8DigitalOutImage));
    std::memset(m_ai16AnalogIn, 0, sizeof(m_ai16AnalogIn));
    std::memset(m_ai16AnalogInForwarded, 0, sizeof(m_ai16AnalogInForwarded));
    std::memset(m_ai16AnalogOut, 0, sizeof(m_ai16AnalogOut));
    for (auto& riFunction : m_aiDigitalInFunction)
        riFunction = 0;
    for (auto& riFunction : m_aiAnalogInFunction)
        riFunction = 0;
    std::memset(m_aiDigitalOutFunction, 0, sizeof(m_aiDigitalOutFunction));
    std::memset(m_aiAnalogOutFunction, 0, sizeof(m_aiAnalogOutFunction));
    for (TOutputRow& roRow : m_aOutputRows)
        roRow = TOutputRow();
}

QString CProfile401::getTypeName() const
{
    return m_oName;
}

bool CProfile401::onEmergency(const tEmcyMsg& a_roEmcy)
{
    Q_UNUSED(a_roEmcy)
    return true;
}

// Splits the device type word: the low 16 bits are the profile number, the high 16 bits tell which
// channel groups exist. Example: 0x000F0191 has profile 0x0191, which is 401, and features 0xF, so
// all four groups. Must run before readConfiguration, which skips the groups whose bit is missing.
bool CProfile401::verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType)
{
    Q_UNUSED(a_u32VendorId)
    Q_UNUSED(a_u32ProductCode)
    m_u16Features = TUint16(a_u32CiaDeviceType >> 16);
    m_oCounts.m_bCiA404 = false;
    return (a_u32CiaDeviceType & 0xFFFF) == 401;
}

// ---- Bus set-up.

void CProfile401::digitalRefresh(void* a_pArg, TUint16, TUint8)
{
    // The stack takes a plain function, so the object travels as the argument that
    // setLocalPdoVariables registered.
    static_cast<CProfile401*>(a_pArg)->refreshDigitalInputs();
}

void CProfile401::analogRefresh(void* a_pArg, TUint16, TUint8)
{
    static_cast<CProfile401*>(a_pArg)->refreshAnalogInputs();
}

int CProfile401::setLocalPdoVariables()
{
    // The stack calls a table's callback once per received PDO, after all its bytes are stored.
    const TUint16 u16Index = getLocalObdIndex();
    // The stack stores received bytes straight into these members, so this object must live as
    // long as the tables are defined. Digital bytes sit on the local index, analog words on the
    // next one; setLocalPdoMapping uses the same two indexes.
    const tVarParam aDigital[2] = {{u16Index, 1, 1, &m_au8DigitalInImage[0]},
                                   {u16Index, 2, 1, &m_au8DigitalInImage[1]}};
    // A non-zero result is passed on, and the analog table is then left undefined.
    int iRet = CcmDefineVarTab(aDigital, 2, &CProfile401::digitalRefresh, this);
    if (iRet != 0)
        return iRet;
    tVarParam aAnalog[c_iAnalogChannels];
    for (int i = 0; i < c_iAnalogChannels; ++i)
        aAnalog[i] = {TUint16(u16Index + 1), TUint8(i + 1), 2, &m_ai16AnalogIn[i]};
    return CcmDefineVarTab(aAnalog, c_iAnalogChannels, &CProfile401::analogRefresh, this);
}

TUint16 CProfile401::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    // Released first, so that another bring-up does not add the same identifiers a second time.
    releaseCOBs();
    // 0x580 plus the node id is the identifier of the module's SDO answers, 0x585 for node 5.
    RegisterCOB(TUint16(0x580 + getNodeId()));
    // The next free index goes in by reference, so the second call continues where the first one
    // stopped, and the result tells the caller where the next device may start.
    setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), m_LocalPdoTab1, 1, nullptr, 0);
    setPdoMappingLocal(a_u16NextIndex, TUint16(getLocalObdIndex() + 1), m_LocalPdoTab2, 2, nullptr, 0);
    return a_u16NextIndex;
}

int CProfile401::readValue(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uSize)
{
    // 0 means success. Callers use the buffer only then and otherwise keep what they had.
    return sdoTransfer(kSdoUpload, a_u16Index, a_u8Sub, a_pBuffer, a_uSize);
}

bool CProfile401::readDeviceName()
{
    // One byte longer than the read and filled with zeros, so a name that uses all 200 bytes still
    // ends in a terminator.
    char acName[g_iNAME_BUFFER + 1] = {};
    // On failure the name stays as it was, at first the one given by the constructor.
    if (readValue(g_u16NAME_OBJECT, 0, acName, g_iNAME_BUFFER) != 0)
        return false;
    m_oName = QString::fromLatin1(acName);
    return true;
}

TUint8 CProfile401::digitalCount(TUint8 a_u8Bytes)
{
    // Converts the module's number of 8-channel groups into channels, capped at the two bytes the
    // images hold: 1 gives 8, 2 gives 16, and 5 still gives 16.
    return a_u8Bytes <= 2 ? TUint8(8 * a_u8Bytes) : TUint8(16);
}

bool CProfile401::readConfiguration()
{
    // Neither a missing name nor a count that cannot be read stops the bring-up: the old value
    // stays and the method still returns true.
    readDeviceName();
    TUint8 u8Value = 0;
    // Feature bits: 0x1 digital inputs, 0x2 digital outputs, 0x4 analog inputs, 0x8 analog
    // outputs. Subindex 0 of each object holds the number of entries.
    if ((m_u16Features & 0x1) && readValue(0x6000, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8DigitalInputs = digitalCount(u8Value);
    if ((m_u16Features & 0x2) && readValue(0x6200, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8DigitalOutputs = digitalCount(u8Value);
    if ((m_u16Features & 0x4) && readValue(0x6401, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8AnalogInputs = qMin<TUint8>(u8Value, 8);
    if ((m_u16Features & 0x8) && readValue(0x6411, 0, &u8Value, 1) == 0)
        m_oCounts.m_u8AnalogOutputs = qMin<TUint8>(u8Value, 4);
    // After the counts, because setFunction rejects a channel beyond them, and before readInputs,
    // so that the first input values already reach the signals bound to them.
    loadConfiguration();
    readInputs();
    return true;
}

void CProfile401::readInputs()
{
    // A module that sends its inputs only when they change tells nothing of what changed while it was away or
    // booting: they are read once in every bring-up and go on as if they had come.
    TUint8 au8Digital[2];
    {
        // Starts from the bytes forwarded last: one that cannot be read then equals its old state
        // and causes no change.
        QMutexLocker oLock(&m_oMutex);
        std::memcpy(au8Digital, m_au8DigitalInForwarded, 2);
    }
    bool bDigital = false;
    // The read stands left of the "or" on purpose. The other way round, a successful first byte
    // would skip the second read.
    for (int i = 0; i < (m_oCounts.m_u8DigitalInputs + 7) / 8 && i < 2; ++i)
        bDigital = readValue(0x6000, TUint8(i + 1), &au8Digital[i], 1) == 0 || bDigital;
    if (bDigital) {
        // Forwarding comes first because it stores the bytes that getDigitalInputs returns to a
        // receiver of the signal.
        forwardDigital(au8Digital);
        emit siDigitalInRefreshe();
    }
    bool bAnalog = false;
    for (int n = 0; n < m_oCounts.m_u8AnalogInputs && n < c_iAnalogChannels; ++n) {
        qint16 i16Raw = 0;
        if (readValue(0x6401, TUint8(n + 1), &i16Raw, 2) != 0)
            continue;
        bAnalog = true;
        // Unchanged values are not forwarded again, but the signal below still goes out once any
        // channel could be read.
        if (storeAnalogChange(n, i16Raw))
            forwardAnalog(n, analogInputValue(i16Raw));
    }
    if (bAnalog)
        emit siAnalogInRefreshe();
}

// ---- Inputs (CANopen thread).

void CProfile401::refreshDigitalInputs()
{
    emit siDigitalInRefreshe();
    TUint8 au8Image[2];
    std::memcpy(au8Image, m_au8DigitalInImage, 2);
    forwardDigital(au8Image);
}

// Writes just the channels that differ from the last call. Example: 0x01 before and 0x03 now
// differ in 0x02, so channel 1 is written as on and channel 0 is left alone. Without the
// comparison each PDO would rewrite all bound signals.
void CProfile401::forwardDigital(const TUint8* a_pu8Image)
{
    TUint8 au8Image[2];
    std::memcpy(au8Image, a_pu8Image, 2);
    TUint8 au8Before[2];
    {
        // Compare copy and new state are exchanged in one locked step, so two callers cannot both
        // see the same change. The dispatcher is called after the lock is released.
        QMutexLocker oLock(&m_oMutex);
        std::memcpy(au8Before, m_au8DigitalInForwarded, 2);
        std::memcpy(m_au8DigitalInForwarded, au8Image, 2);
    }
    NCore::CDispatcher* poDispatcher = NCore::CDispatcher::getInstance();
    for (int n = 0; n < m_oCounts.m_u8DigitalInputs && n < c_iDigitalChannels; ++n) {
        // Read without the mutex; the function ids of the inputs are atomic because binding may
        // happen in another thread.
        const int iFunction = m_aiDigitalInFunction[n];
        const TUint8 u8Mask = TUint8(1u << (n % 8));
        if (iFunction != 0 && ((au8Image[n / 8] ^ au8Before[n / 8]) & u8Mask))
            poDispatcher->writeDigital(this, iFunction, (au8Image[n / 8] & u8Mask) != 0);
    }
}

bool CProfile401::takeAnalogChange(int a_iChannel, qint16& a_ri16Raw)
{
    // Copied once, so the value compared, stored and forwarded is the same even if the next PDO
    // overwrites the image meanwhile.
    a_ri16Raw = m_ai16AnalogIn[a_iChannel];
    return storeAnalogChange(a_iChannel, a_ri16Raw);
}

bool CProfile401::storeAnalogChange(int a_iChannel, qint16 a_i16Raw)
{
    QMutexLocker oLock(&m_oMutex);
    // Compares raw values, not scaled ones. True tells the caller that the value is new and has to
    // be forwarded.
    if (a_i16Raw == m_ai16AnalogInForwarded[a_iChannel])
        return false;
    m_ai16AnalogInForwarded[a_iChannel] = a_i16Raw;
    return true;
}

qint16 CProfile401::analogInputValue(qint16 a_i16Raw)
{
    // Maps full scale 32767 to 20000; 16384 becomes 10000, with the fraction cut off. The product
    // reaches 655 million, hence the wide type before the division. Negative inputs keep their
    // sign.
    return qint16(TInt(a_i16Raw) * 20000 / 32767);
}

void CProfile401::forwardAnalog(int a_iChannel, qint16 a_i16Value)
{
    const int iFunction = m_aiAnalogInFunction[a_iChannel];
    if (iFunction != 0)
        NCore::CDispatcher::getInstance()->writeAnalog(this, iFunction, a_i16Value);
}

void CProfile401::refreshAnalogInputs()
{
    emit siAnalogInRefreshe();
    // The callback does not say which PDO came, so all channels are compared with their last
    // forwarded value.
    for (int n = 0; n < m_oCounts.m_u8AnalogInputs && n < c_iAnalogChannels; ++n) {
        qint16 i16Raw = 0;
        if (takeAnalogChange(n, i16Raw))
            forwardAnalog(n, analogInputValue(i16Raw));
    }
}

// ---- Outputs (GUI thread).

qint16 CProfile401::scaleAnalogOutput(qint16 a_i16Value)
{
    // The dispatcher's mark for "no valid value" must not drive an output: it becomes 0 instead of
    // being clamped to full scale.
    if (TInt(a_i16Value) >= TInt(NCore::CDispatcher::c_uInvalid))
        return 0;
    // Maps 0 to 20000 onto 0 to 32767, rounded by the added half: 5000 gives 8192.25 and is cut to
    // 8192. The bound below turns negative values into 0 and 25000, which would be 40959, into
    // 32767.
    const TInt iRaw = TInt(a_i16Value * 1.63835 + 0.5);
    return qint16(qBound(0, iRaw, 32767));
}

// The module takes outputs by the byte, so one bit is changed in a copy of the image and the whole
// byte is sent. Channel 10 is bit 2 of the second byte: mask 0x04, subindex 2 of 0x6200.
void CProfile401::setDigitalOutput(TUint8 a_u8Channel, bool a_bOn)
{
    if (a_u8Channel >= m_oCounts.m_u8DigitalOutputs || a_u8Channel > 15)
        return;
    TUint8 u8Byte = 0;
    {
        // Held for the copy only. The transfer waits for the module, and the lock must not block
        // input handling and pages for that long.
        QMutexLocker oLock(&m_oMutex);
        u8Byte = m_au8DigitalOutImage[a_u8Channel / 8];
    }
    if (a_bOn)
        u8Byte = TUint8(u8Byte | (1u << (a_u8Channel % 8)));
    else
        u8Byte = TUint8(u8Byte & ~(1u << (a_u8Channel % 8)));
    // The image is what the module holds: a write it did not take (refused by the gate, aborted) leaves it, and
    // the pages show that.
    if (!outputsLive() || sdoTransfer(kSdoDownload, 0x6200, TUint8(a_u8Channel / 8 + 1), &u8Byte, 1) == 0) {
        // Also reached without a transfer while outputsLive() is false; the new state is then kept
        // in the image alone.
        QMutexLocker oLock(&m_oMutex);
        m_au8DigitalOutImage[a_u8Channel / 8] = u8Byte;
    }
    // Sent after a failed write too, so that a page showing the requested state goes back to the
    // real one.
    emit siDigitalOutChanged();
}

void CProfile401::storeAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Raw)
{
    // The channel is not checked here: callers must have limited it to c_iAnalogChannels, as
    // takeUpOutputs and setAnalogOutput do.
    QMutexLocker oLock(&m_oMutex);
    m_ai16AnalogOut[a_u8Channel] = a_i16Raw;
}

qint16 CProfile401::analogOutputOfRaw(qint16 a_i16Raw)
{
    // Reverse of scaleAnalogOutput. Rounding, not cutting, brings a set value back: 5000 was sent
    // as 8192, and 8192 / 1.63835 is 5000.15, so 5000 again. Negative raw values read as 0.
    return qint16(qBound(0, TInt(std::lround(a_i16Raw / 1.63835)), 20000));
}

QPair<TUint16, TUint8> CProfile401::analogOutputObject(TUint8 a_u8Channel) const
{
    // Channels count from 0, subindexes from 1. Reading back and writing both take the object from
    // here, so they cannot address different ones.
    return {0x6411, TUint8(a_u8Channel + 1)};
}

qint16 CProfile401::analogOutputRaw(TUint8, qint16 a_i16Value) const
{
    return scaleAnalogOutput(a_i16Value);
}

qint16 CProfile401::analogOutputValue(TUint8, qint16 a_i16Raw) const
{
    // Must stay the reverse of analogOutputRaw, otherwise a page shows another value than the one
    // that was set.
    return analogOutputOfRaw(a_i16Raw);
}

void CProfile401::setAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Value)
{
    if (a_u8Channel >= m_oCounts.m_u8AnalogOutputs || a_u8Channel >= c_iAnalogChannels)
        return;
    // Both the transfer and the image use the raw value. Example: 5000 on channel 2 is sent as
    // 8192 to 0x6411 subindex 3; getAnalogOutputValues turns it back into 5000.
    qint16 i16Raw = analogOutputRaw(a_u8Channel, a_i16Value);
    const QPair<TUint16, TUint8> oObject = analogOutputObject(a_u8Channel);
    // As with the digital image: only what the module took is stored.
    if (!outputsLive() || sdoTransfer(kSdoDownload, oObject.first, oObject.second, &i16Raw, 2) == 0)
        storeAnalogOutput(a_u8Channel, i16Raw);
    emit siAnalogOutChanged();
}

// ---- Images for the pages.

QByteArray CProfile401::getDigitalInputs() const
{
    // Returns the forwarded copy, not the image the stack writes to, since the stack stores its
    // bytes without this mutex.
    QMutexLocker oLock(&m_oMutex);
    // Gives at least one byte even without channels: (0 - 1) / 8 is 0 in C++, plus 1 is 1. 8
    // channels give 1 byte, 9 give 2.
    const int iBytes = (int(m_oCounts.m_u8DigitalInputs) - 1) / 8 + 1;
    return QByteArray(reinterpret_cast<const char*>(m_au8DigitalInForwarded), qBound(1, iBytes, 2));
}

QByteArray CProfile401::getDigitalOutputs() const
{
    QMutexLocker oLock(&m_oMutex);
    const int iBytes = (int(m_oCounts.m_u8DigitalOutputs) - 1) / 8 + 1;
    return QByteArray(reinterpret_cast<const char*>(m_au8DigitalOutImage), qBound(1, iBytes, 2));
}

QVector<qint16> CProfile401::getAnalogInputs() const
{
    QMutexLocker oLock(&m_oMutex);
    QVector<qint16> aValues;
    for (int i = 0; i < m_oCounts.m_u8AnalogInputs && i < c_iAnalogChannels; ++i)
        aValues.append(m_ai16AnalogInForwarded[i]);
    // Raw values as the module sent them, not the scaled ones the dispatcher receives.
    return aValues;
}

QVector<qint16> CProfile401::getAnalogOutputs() const
{
    QMutexLocker oLock(&m_oMutex);
    QVector<qint16> aValues;
    for (int i = 0; i < m_oCounts.m_u8AnalogOutputs && i < c_iAnalogChannels; ++i)
        aValues.append(m_ai16AnalogOut[i]);
    // Raw values too; getAnalogOutputValues gives them in the dispatcher's scale.
    return aValues;
}

QVector<qint16> CProfile401::getAnalogOutputValues() const
{
    QVector<qint16> aValues = getAnalogOutputs();
    // Works on the copy made under the lock, so the mutex is not held during the conversion.
    for (int i = 0; i < aValues.size(); ++i)
        aValues[i] = analogOutputValue(TUint8(i), aValues[i]);
    return aValues;
}

QVector<QString> CProfile401::getAnalogInputTexts() const
{
    QVector<QString> aTexts;
    // The raw number without scaling, matching the empty strings that getAnalogInputUnits returns.
    for (qint16 i16Value : getAnalogInputs())
        aTexts.append(QString::number(i16Value));
    return aTexts;
}

QVector<QString> CProfile401::getAnalogOutputTexts() const
{
    QVector<QString> aTexts;
    for (qint16 i16Value : getAnalogOutputs())
        aTexts.append(QString::number(i16Value));
    return aTexts;
}

QVector<QString> CProfile401::getAnalogInputUnits() const
{
    // One empty string per channel rather than an empty vector, so units can be indexed like the
    // texts.
    return QVector<QString>(qMin<int>(m_oCounts.m_u8AnalogInputs, c_iAnalogChannels));
}

QVector<QString> CProfile401::getAnalogOutputUnits() const
{
    return QVector<QString>(qMin<int>(m_oCounts.m_u8AnalogOutputs, c_iAnalogChannels));
}

QString CProfile401::getAnalogInputType(TUint8) const
{
    return QStringLiteral("-");
}

QString CProfile401::getAnalogOutputType(TUint8) const
{
    return QStringLiteral("-");
}

// ---- Channel functions.

bool CProfile401::bindInput(std::atomic<int>* a_paFunctions, TUint8 a_u8Channel, int a_iId)
{
    // The old function goes first in any case. If the dispatcher then refuses the new writer, the
    // channel is left without a function.
    unbindInput(a_paFunctions, a_u8Channel);
    if (!NCore::CDispatcher::getInstance()->attach_writer(this, a_iId))
        return false;
    // Entered only after the dispatcher accepted the writer: from this moment the CANopen thread
    // may write to the signal.
    a_paFunctions[a_u8Channel] = a_iId;
    return true;
}

void CProfile401::unbindInput(std::atomic<int>* a_paFunctions, TUint8 a_u8Channel)
{
    const int iOld = a_paFunctions[a_u8Channel];
    if (iOld == 0)
        return;
    // Reverse order of bindInput: the id is cleared before the writer is detached, so no new input
    // change picks up a signal that is being given up.
    a_paFunctions[a_u8Channel] = 0;
    NCore::CDispatcher::getInstance()->detach_writer(this, iOld);
}

void CProfile401::bindOutput(int* a_paFunctions, TUint8 a_u8Channel, int a_iId,
                             void (CProfile401::*a_pfnMember)(unsigned char, unsigned int))
{
    // Rows are indexed by signal, not by channel. The old signal's row must be emptied, or that
    // signal would go on driving the channel next to the new one.
    const int iOld = a_paFunctions[a_u8Channel];
    if (iOld != 0)
        m_aOutputRows[iOld] = TOutputRow();
    a_paFunctions[a_u8Channel] = a_iId;
    // A signal has a single row in this module, so the channel bound last is the one that receives
    // its values.
    m_aOutputRows[a_iId].m_u8Channel = a_u8Channel;
    m_aOutputRows[a_iId].m_pfnMember = a_pfnMember;
}

// The signal's own type decides which channel group is meant; the caller does not name it.
// Out-of-range channels are ignored silently. A newly bound output is not written here: it follows
// from the signal's next change or the next return of the connection. Nothing is saved either;
// that takes saveConfiguration.
void CProfile401::setFunction(NCore::EDisEnum a_eId, TUint8 a_u8Channel)
{
    const int iId = int(a_eId);
    if (iId <= NCore::DIS_NIL || iId >= NCore::DIS_END)
        return;
    switch (NCore::CDispatcher::getType(iId)) {
    case NCore::DIS_TYPE_DIGITAL_IN:
        if (a_u8Channel < m_oCounts.m_u8DigitalInputs && a_u8Channel < c_iDigitalChannels)
            bindInput(m_aiDigitalInFunction, a_u8Channel, iId);
        break;
    case NCore::DIS_TYPE_ANALOG_IN:
        if (a_u8Channel < m_oCounts.m_u8AnalogInputs && a_u8Channel < c_iAnalogChannels)
            bindInput(m_aiAnalogInFunction, a_u8Channel, iId);
        break;
    case NCore::DIS_TYPE_DIGITAL_OUT:
        if (a_u8Channel < m_oCounts.m_u8DigitalOutputs && a_u8Channel < c_iDigitalChannels)
            bindOutput(m_aiDigitalOutFunction, a_u8Channel, iId, &CProfile401::fnct_DiOu);
        break;
    case NCore::DIS_TYPE_ANALOG_OUT:
        if (a_u8Channel < m_oCounts.m_u8AnalogOutputs && a_u8Channel < c_iAnalogChannels)
            bindOutput(m_aiAnalogOutFunction, a_u8Channel, iId, &CProfile401::fnct_AnOu);
        break;
    default:
        break;
    }
}

void CProfile401::clearOutputRows(void (CProfile401::*a_pfnMember)(unsigned char, unsigned int), TUint8 a_u8Channel)
{
    for (TOutputRow& roRow : m_aOutputRows)
        if (roRow.m_pfnMember == a_pfnMember && roRow.m_u8Channel == a_u8Channel)
            roRow = TOutputRow();
}

// Removes the link but sends nothing to the module, so an output keeps its last state.
void CProfile401::clearFunction(int a_iKind, TUint8 a_u8Channel)
{
    switch (a_iKind) {
    case eKind_DigitalIn:
        if (a_u8Channel < m_oCounts.m_u8DigitalInputs && a_u8Channel < c_iDigitalChannels)
            unbindInput(m_aiDigitalInFunction, a_u8Channel);
        break;
    case eKind_AnalogIn:
        if (a_u8Channel < m_oCounts.m_u8AnalogInputs && a_u8Channel < c_iAnalogChannels)
            unbindInput(m_aiAnalogInFunction, a_u8Channel);
        break;
    case eKind_DigitalOut:
        // The range check protects the array. The rows are searched regardless, so a binding made
        // under a larger channel count is removed too.
        if (a_u8Channel < m_oCounts.m_u8DigitalOutputs && a_u8Channel < c_iDigitalChannels)
            m_aiDigitalOutFunction[a_u8Channel] = 0;
        clearOutputRows(&CProfile401::fnct_DiOu, a_u8Channel);
        break;
    case eKind_AnalogOut:
        if (a_u8Channel < m_oCounts.m_u8AnalogOutputs && a_u8Channel < c_iAnalogChannels)
            m_aiAnalogOutFunction[a_u8Channel] = 0;
        clearOutputRows(&CProfile401::fnct_AnOu, a_u8Channel);
        break;
    default:
        break;
    }
}

// Unknown kinds and channels the module does not have answer DIS_NIL instead of failing, so
// callers need no range check of their own.
NCore::EDisEnum CProfile401::getFunction(int a_iKind, TUint8 a_u8Channel) const
{
    switch (a_iKind) {
    case eKind_DigitalIn:
        if (a_u8Channel < m_oCounts.m_u8DigitalInputs && a_u8Channel < c_iDigitalChannels)
            return NCore::EDisEnum(m_aiDigitalInFunction[a_u8Channel].load());
        break;
    case eKind_DigitalOut:
        if (a_u8Channel < m_oCounts.m_u8DigitalOutputs && a_u8Channel < c_iDigitalChannels)
            return NCore::EDisEnum(m_aiDigitalOutFunction[a_u8Channel]);
        break;
    case eKind_AnalogIn:
        if (a_u8Channel < m_oCounts.m_u8AnalogInputs && a_u8Channel < c_iAnalogChannels)
            return NCore::EDisEnum(m_aiAnalogInFunction[a_u8Channel].load());
        break;
    case eKind_AnalogOut:
        if (a_u8Channel < m_oCounts.m_u8AnalogOutputs && a_u8Channel < c_iAnalogChannels)
            return NCore::EDisEnum(m_aiAnalogOutFunction[a_u8Channel]);
        break;
    default:
        break;
    }
    return NCore::DIS_NIL;
}

void CProfile401::onDispathcherChangedValue(int fct_id, uint32_t value)
{
    if (fct_id < 0 || fct_id >= NCore::DIS_END)
        return;
    const TOutputRow oRow = m_aOutputRows[fct_id];
    if (oRow.m_pfnMember == nullptr)
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oQueuedOutputsMutex);
        // One request per signal is enough: a newer value replaces the waiting one. If a signal
        // goes 100, 200, 300 before the request runs, one transfer sends 300. Without this, a fast
        // signal would pile up transfers on a slow module.
        const bool bQueued = m_oQueuedOutputs.contains(fct_id);
        m_oQueuedOutputs.insert(fct_id, TQueuedOutput{oRow, value});
        if (bQueued)
            return;
    }
    // The transfer waits for the module; the GUI thread, where the dispatcher's values arrive, does not.
    m_poRequests->run(static_cast<IManagedCanDevice*>(this), [this, fct_id] {
        TQueuedOutput oOutput;
        {
            // Taking the entry out before the transfer matters: a change that arrives while the
            // module is being written finds no entry and starts a request of its own, so the last
            // value is not lost. The lock ends before the transfer, since the slot needs it too.
            std::lock_guard<std::mutex> oLock(m_oQueuedOutputsMutex);
            oOutput = m_oQueuedOutputs.take(fct_id);
        }
        if (oOutput.m_oRow.m_pfnMember != nullptr)
            (this->*oOutput.m_oRow.m_pfnMember)(oOutput.m_oRow.m_u8Channel, oOutput.m_uValue);
    });
}

void CProfile401::fnct_DiOu(unsigned char a_u8Channel, unsigned int a_uValue)
{
    setDigitalOutput(a_u8Channel, a_uValue != 0);
}

void CProfile401::fnct_AnOu(unsigned char a_u8Channel, unsigned int a_uValue)
{
    // The cast brings back the sign that the unsigned parameter hides; a negative value is then
    // limited to 0 by the scaling.
    setAnalogOutput(a_u8Channel, qint16(a_uValue));
}

// ---- The function file.

bool CProfile401::loadConfiguration()
{
    const QString oPath = getConfigurationPath(getNodeId());
    QJsonObject oObject;
    QString oProblem;
    // Without a store the result is 1, handled like a file that cannot be opened.
    const int iResult = s_poStore != nullptr ? s_poStore->load(oPath, oObject, oProblem) : 1;
    if (iResult != 0) {
        qWarning() << "loadConfiguration" << oPath << "Node" << getNodeId() << "Error" << iResult << oProblem;
        // A file that is there but cannot be used, or was changed outside the panel: which file, and why.
        if (iResult == 4)
            logEvent(tr("Function file damaged, channel functions not loaded")
                     + QStringLiteral(" (%1.json: %2)").arg(QFileInfo(oPath).fileName(), oProblem));
        return false;
    }
    const int aiCounts[4] = {m_oCounts.m_u8DigitalInputs, m_oCounts.m_u8DigitalOutputs, m_oCounts.m_u8AnalogInputs,
                             m_oCounts.m_u8AnalogOutputs};
    for (int k = 0; k < 4; ++k) {
        const QJsonArray oArray = oObject.value(QLatin1String(g_aKeys[k])).toArray();
        // Entries beyond the module's channels are dropped, for example when a smaller module took
        // over the node id.
        for (int i = 0; i < oArray.size() && i < aiCounts[k]; ++i) {
            // An unknown signal name gives 0, and the channel keeps what it had; loading does not
            // clear functions first. The key does not bind the entry to its group: setFunction
            // goes by the signal's type, so an analog output signal listed under "DiIn-Function"
            // would be bound to an analog output.
            const int iId = NCore::CDispatcher::getId(oArray.at(i).toString());
            if (iId != 0)
                setFunction(NCore::EDisEnum(iId), TUint8(i));
        }
    }
    return true;
}

bool CProfile401::saveConfiguration()
{
    const int aiCounts[4] = {m_oCounts.m_u8DigitalInputs, m_oCounts.m_u8DigitalOutputs, m_oCounts.m_u8AnalogInputs,
                             m_oCounts.m_u8AnalogOutputs};
    QJsonObject oObject;
    for (int k = 0; k < 4; ++k) {
        QJsonArray oArray;
        // A channel without a function gets an entry too, because on loading the position in the
        // array is the channel number. Only channels within the current counts are written, so
        // functions of further channels in an older file are lost.
        for (int i = 0; i < aiCounts[k]; ++i)
            oArray.append(NCore::CDispatcher::getIdentifier(getFunction(k + 1, TUint8(i))));
        oObject.insert(QLatin1String(g_aKeys[k]), oArray);
    }
    // A missing store counts as a failed save: the caller gets false and the event log an entry.
    if (s_poStore != nullptr && s_poStore->write(getConfigurationPath(getNodeId()), oObject))
        return true;
    qWarning() << "saveConfiguration" << getConfigurationPath(getNodeId()) << "Node" << getNodeId() << "not written";
    logEvent(tr("Function file could not be written"));
    return false;
}

} // namespace NCANopen
} // namespace NCommunication
