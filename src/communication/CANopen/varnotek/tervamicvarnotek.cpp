/*
 * Drives a Tervamic temperature scanner with 20 or 4 channels on the CANopen bus, from its
 * settings file through bring-up to live values, alarms and recording. A model's constructor loads
 * the file before it attaches, because the bring-up writes only channels marked known. Received
 * raw words land in one buffer; the last channel's callback decodes the whole set, stores it and
 * emits it to listeners such as the recorder. Setters change the local copy first and then the
 * device. m_oMutex guards temperatures and alarm lists, and m_oChannelMutex guards channel changes
 * against the copy taken for the bring-up.
 */
#include "tervamicvarnotek.h"

#include "communication/CANopen/stack/ccm.h"
#include "communication/CANopen/stack/paneldictionary.h"
#include "communication/logger/varnoteklogger.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace NCommunication {
namespace NCANopen {

// Only %1 is filled in here, since arg() replaces numbered markers alone; %NODEID survives until
// getConfigurationFileName() puts the node number in its place, so node 5 reads Varnotek5.xml.
QString CTervamicVarnotek::m_oConfigurationFile =
    QStringLiteral("%1/Varnotek%NODEID.xml").arg(QStringLiteral("/usr/local/share/quillorin"));
const QString CTervamicVarnotek::m_oUnit_Celsius = QString(QChar(0x2103));
const QString CTervamicVarnotek::m_oUnit_Fahrenheit = QString(QChar(0x2109));
// One receiver shared by all scanners, which pass themselves along so it can tell who raised an
// alarm. It is not deleted here and has to outlive the scanners or be set back to null; while it
// is null, alarms are only logged.
IScannerAlarmOutputs* CTervamicVarnotek::s_poAlarmOutputs = nullptr;

namespace {

// Indexed by limit kind: 0 is warningLow, 1 is warningHigh, 2 is alertHigh. The same order is used
// by afLimits in writeChannelConfiguration(), by checkThreshold() and by the getters, so it has to
// change in all of them together.
constexpr TUint16 g_au16LIMIT_OBJECTS[3] = {0x4000, 0x4010, 0x4020};
// Identifier bases of a node's first four PDOs; configureRemotePdos() starts again at the first
// base, plus one, for the fifth.
constexpr TUint g_au32COB_BASES[4] = {0x180, 0x280, 0x380, 0x480};
// Rounds of limit writes per channel before the set-up gives up with an error.
constexpr int g_iLIMIT_ATTEMPTS = 3;

// Halves away from zero.
double roundHalfAway(double a_dValue)
{
    return std::round(a_dValue);
}

// Packs a PDO mapping entry as CANopen lays it out: object index in the upper 16 bits, then
// sub-index, then length in bits. Index 0x7130, sub 17 and 16 bits give 0x71301110.
constexpr TUint mapEntry(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Bits)
{
    return TUint(a_u16Index) << 16 | TUint(a_u8Sub) << 8 | a_u8Bits;
}

// Panel side of one PDO: four consecutive 16-bit channels starting at a_u8FirstSub. The object
// index in the mapping is left 0, as setPdoMappingLocal() is handed the local index separately.
constexpr tPdoParam localRow(TUint a_u32CobBase, TUint8 a_u8FirstSub)
{
    return tPdoParam{kPdoMaskAll, 0, 0, kPdoDirectionReceive, a_u32CobBase, 255, 0, 0, 0, 4, 0,
                     {mapEntry(0, a_u8FirstSub, 16), mapEntry(0, TUint8(a_u8FirstSub + 1), 16),
                      mapEntry(0, TUint8(a_u8FirstSub + 2), 16), mapEntry(0, TUint8(a_u8FirstSub + 3), 16), 0, 0, 0, 0},
                     nullptr};
}

// Scanner side of PDO a_iRow. A used row maps sub-indexes 4 * row + 1 to 4 * row + 4, so row 4
// carries channels 17 to 20; an unused row keeps its communication index but has an empty mask and
// no mapping.
constexpr tPdoParam remoteRow(int a_iRow, bool a_bUsed)
{
    return a_bUsed ? tPdoParam{kPdoMaskAll, 0, TUint16(0x1800 + a_iRow), kPdoDirectionTransmit, 0, 254, 0, 1000, 5000, 4, 0,
                               {mapEntry(0x7130, TUint8(4 * a_iRow + 1), 16), mapEntry(0x7130, TUint8(4 * a_iRow + 2), 16),
                                mapEntry(0x7130, TUint8(4 * a_iRow + 3), 16), mapEntry(0x7130, TUint8(4 * a_iRow + 4), 16),
                                0, 0, 0, 0},
                               nullptr}
                   : tPdoParam{0, 0, TUint16(0x1800 + a_iRow), kPdoDirectionTransmit, 0, 254, 0, 1000, 5000, 0, 0,
                               {0, 0, 0, 0, 0, 0, 0, 0}, nullptr};
}

QString hex8(TUint a_uValue)
{
    return QStringLiteral("%1").arg(a_uValue, 8, 16, QLatin1Char('0'));
}

} // namespace

// Five PDOs of four channels make twenty. The fifth uses base 0x181, matching the k / 4 term in
// configureRemotePdos(); the two have to stay in step or channels 17 to 20 no longer arrive.
const tPdoParam CAxtc20Varnotek::m_LocalPdoTab[5] = {localRow(0x180, 1), localRow(0x280, 5), localRow(0x380, 9),
                                                     localRow(0x480, 13), localRow(0x181, 17)};
// Five used rows out of eight, the same split that setRemoteSdoClient() passes to
// configureRemotePdos().
const tPdoParam CAxtc20Varnotek::m_RemotePdoTab[8] = {remoteRow(0, true),  remoteRow(1, true),  remoteRow(2, true),
                                                      remoteRow(3, true),  remoteRow(4, true),  remoteRow(5, false),
                                                      remoteRow(6, false), remoteRow(7, false)};
// The small model needs a single PDO for its four channels; its remote table has one used row out
// of four, as in its own setRemoteSdoClient().
const tPdoParam CAxtc4Varnotek::m_LocalPdoTab[1] = {localRow(0x180, 1)};
const tPdoParam CAxtc4Varnotek::m_RemotePdoTab[4] = {remoteRow(0, true), remoteRow(1, false), remoteRow(2, false),
                                                     remoteRow(3, false)};

// Goes through the absolute scales: 25 becomes 298.15, times 1.8 is 536.67, less 459.67 is 77.
double celsiusToFahrenheit(double a_dCelsius)
{
    return (a_dCelsius + 273.15) * 1.8 - 459.67;
}

// Exact inverse of the conversion above apart from floating-point rounding: 77 gives 536.67, then
// 298.15, then 25.
double fahrenheitToCelsius(double a_dFahrenheit)
{
    return (a_dFahrenheit + 459.67) * 5.0 / 9.0 - 273.15;
}

// ---- Construction.

CTervamicVarnotek::CTervamicVarnotek(int a_iChannels, double a_dRawOffset)
    : m_oTemperatures(a_iChannels, 0.0f), m_pu16RawValues(new TUint16[size_t(a_iChannels)]),
      m_iChannels(a_iChannels), m_dRawOffset(a_dRawOffset)
{
    // Qt needs the type registered by name before a signal carrying it can be queued to a receiver
    // in another thread.
    qRegisterMetaType<QVector<TFloat32>>("QVector<TFloat32>");
    // 0xFFFF is one of the codes decodeTemperatures() turns into NaN, so a channel that has not
    // yet been received shows as no value instead of a false temperature.
    for (int i = 0; i < a_iChannels; ++i)
        m_pu16RawValues[size_t(i)] = 0xFFFF;
}

CTervamicVarnotek::~CTervamicVarnotek()
{
    // The recording ends with the device; what it buffered is kept.
    stopLogger(true);
    // A scanner removed during an alarm must not leave the panel's outputs on for good.
    if (s_poAlarmOutputs != nullptr) {
        s_poAlarmOutputs->resetWarning(this);
        s_poAlarmOutputs->resetError(this);
    }
    if (getState() != eStep_Detached)
        detach();
}

// Shared last step of both model constructors. It relies on m_bFileDamaged, m_bFileSetAside and
// the known flags, so loadConfiguration() has to run first.
void CTervamicVarnotek::attachScanner(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, NConfig::eDeviceType a_eType)
{
    TNodeConfig oConfig;
    oConfig.m_u8NodeId = TUint8(a_u8NodeId & 0x7F);
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_TemperatureModule;
    oConfig.m_eDeviceType = a_eType;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    attach(oConfig);
    if (m_bFileDamaged) {
        // The channels read whole from the damaged file are written at the bring-up; the entry says which.
        QStringList oRanges;
        {
            std::lock_guard<std::mutex> oLock(m_oChannelMutex);
            // Joins neighbouring known channels into ranges for the log entry. With channels 1 to
            // 4 and 6 known the text is "1-4, 6"; i jumps to the end of each run so that no
            // channel is listed twice.
            for (int i = 0; i < m_oChannels.size(); ++i) {
                if (!m_oChannels.at(i).known)
                    continue;
                int iLast = i;
                while (iLast + 1 < m_oChannels.size() && m_oChannels.at(iLast + 1).known)
                    ++iLast;
                oRanges << (iLast == i ? QString::number(i + 1) : QStringLiteral("%1-%2").arg(i + 1).arg(iLast + 1));
                i = iLast;
            }
        }
        const QString oFile = QFileInfo(getConfigurationFileName(a_u8NodeId)).fileName();
        if (oRanges.isEmpty())
            logEvent(tr("%1 is damaged; the scanner keeps its own settings.").arg(oFile));
        else
            logEvent(tr("%1 is damaged; the settings of channels %2 as read from it are written, the scanner keeps its "
                        "own settings for the others.")
                         .arg(oFile, oRanges.join(QStringLiteral(", "))));
    }
    else if (m_bFileSetAside)
        logEvent(tr("%1 was set aside; the scanner keeps its own settings until the set-up is saved.")
                     .arg(QFileInfo(getConfigurationFileName(a_u8NodeId)).fileName()));
}

// The raw offset belongs to the model: this one takes 4370.4, the four-channel model 4368.0.
CAxtc20Varnotek::CAxtc20Varnotek(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex) : CTervamicVarnotek(20, 4370.4)
{
    qInfo("%s: Node=%u", "CAxtc20Varnotek", unsigned(a_u8NodeId));
    loadConfiguration(a_u8NodeId, 20, 4);
    attachScanner(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_Varnotek20);
}

CAxtc4Varnotek::CAxtc4Varnotek(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex) : CTervamicVarnotek(4, 4368.0)
{
    loadConfiguration(a_u8NodeId, 4, 1);
    attachScanner(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType(0));
}

void CTervamicVarnotek::setAlarmOutputs(IScannerAlarmOutputs* a_poOutputs)
{
    s_poAlarmOutputs = a_poOutputs;
}

QString CTervamicVarnotek::getConfigurationFileName(int a_iNodeId)
{
    QString oName = m_oConfigurationFile;
    return oName.replace(QStringLiteral("%NODEID"), QString::number(a_iNodeId));
}

void CTervamicVarnotek::loadConfiguration(int a_iNode, TUint a_uChannels, TUint a_uGroups)
{
    // Whatever could be read stays; the counts are forced afterwards, which also repairs a short or long file.
    // Only channels read whole are known: the padding and a channel cut off never reach the device.
    const QString oPath = NPlatform::path(getConfigurationFileName(a_iNode));
    // Starts as missing and is then set by readFile(). Three cases follow from it: a damaged file,
    // a missing file with a copy set aside, and a missing file without any trace.
    EFileState eState = eFile_Missing;
    readFile(oPath, &eState);
    m_bFileDamaged = eState == eFile_Damaged;
    // A file set aside at an earlier start keeps the scanner's own settings until the user saves the set-up.
    const QFileInfo oFile(oPath);
    // QDir::System also lists dangling links, so a set-aside entry that can no longer be opened
    // still counts as a trace of an earlier file.
    m_bFileSetAside = eState == eFile_Missing
                      && !NPlatform::CStoredFile::entryList(oFile.dir(), {oFile.fileName() + QStringLiteral(".bad*")},
                                                            QDir::AllEntries | QDir::System)
                               .isEmpty();
    if (m_bFileDamaged) {
        // Logged before the counts are forced, so the number is what was really read from the
        // file.
        qWarning() << "CTervamicVarnotek::loadConfiguration" << oPath << "damaged, channels read" << m_oChannels.size();
        // A readable copy is kept and the file stays for the next start; anything else is moved out of the way.
        // Copies are numbered and never replaced; the same damage found again adds none.
        QByteArray oData;
        bool bKept = NPlatform::CStoredFile::read(oPath, oData) == NPlatform::CStoredFile::Ok;
        if (bKept) {
            QString oCopy = oPath + QStringLiteral(".bad");
            // Looks for a free name: ".bad" first, then ".bad.1", ".bad.2" and so on. exists() is
            // false for a dangling link, hence the extra isSymLink() test, which treats that name
            // as taken too.
            for (int i = 1; QFileInfo::exists(oCopy) || QFileInfo(oCopy).isSymLink(); ++i) {
                QByteArray oOld;
                if (NPlatform::CStoredFile::read(oCopy, oOld) == NPlatform::CStoredFile::Ok && oOld == oData) {
                    // An empty name means an identical copy already exists; the test after the
                    // loop counts that as kept without writing.
                    oCopy.clear();
                    break;
                }
                oCopy = oPath + QStringLiteral(".bad.%1").arg(i);
            }
            bKept = oCopy.isEmpty() || NPlatform::CDurableFile::write(oCopy, oData);
        }
        // Reached when the file could not be read or its copy could not be written. Moving the
        // file away keeps a later save from overwriting the only evidence of the damage.
        if (!bKept)
            NPlatform::CStoredFile::setAside(oPath);
    }
    // From here on the lists have the model's size, which is what lets the code index m_oChannels
    // by any number below the channel count.
    AdjustCannels(a_uChannels);
    AdjustGroups(a_uGroups);
    // Without a file and without a trace of one, the panel's defaults are its set-up.
    if (eState == eFile_Missing && !m_bFileSetAside)
        for (TChannel& roChannel : m_oChannels)
            roChannel.known = true;
}

// Writes the local set-up to the panel's file, not to the scanner; storeConfiguration() is the
// call that makes the scanner keep its own settings. The outcome is also remembered in m_bSaved.
bool CTervamicVarnotek::saveConfiguration()
{
    const QString oPath = NPlatform::path(getConfigurationFileName(getNodeId()));
    m_bSaved = writeFile(oPath);
    if (!m_bSaved)
        qWarning() << "CTervamicVarnotek::saveConfiguration" << oPath << "failed";
    return m_bSaved;
}

// ---- Process data.

int CTervamicVarnotek::defineVariables()
{
    // One callback for the whole set, on the last channel: all channels are decoded together.
    const TUint16 u16Index = getLocalObdIndex();
    // Sub-index i + 1 of the local object points straight at raw word i, two bytes each. The stack
    // writes through these pointers, so the buffer may not move or be freed while the variables
    // are in use.
    QVector<tVarParam> aVars(m_iChannels);
    for (int i = 0; i < m_iChannels; ++i)
        aVars[i] = {u16Index, TUint8(i + 1), 2, &m_pu16RawValues[size_t(i)]};
    // For 20 channels this registers the first 19 without a callback; the call below adds the
    // twentieth with one. Its PDO is the last row of the local table, so a set is decoded when
    // channels 17 to 20 arrive.
    const int iRet = CcmDefineVarTab(aVars.constData(), TUint(m_iChannels - 1), nullptr, nullptr);
    if (iRet != 0)
        return iRet;
    return CcmDefineVarTab(&aVars[m_iChannels - 1], 1, &CTervamicVarnotek::decodeCallback, this);
}

void CTervamicVarnotek::decodeCallback(void* a_pArg, TUint16, TUint8)
{
    static_cast<CTervamicVarnotek*>(a_pArg)->decodeTemperatures();
}

// Turns the raw buffer into one complete set. A 4-channel scanner's word 4768 gives (4768 - 4368)
// * 0.0625 = 25 °C, or 77 when Fahrenheit is chosen.
void CTervamicVarnotek::decodeTemperatures()
{
    // Read once, so a unit switched during the loop cannot leave a set with mixed units.
    const bool bFahrenheit = m_bFahrenheit;
    QVector<TFloat32> oValues(m_iChannels);
    for (int k = 0; k < m_iChannels; ++k) {
        const TUint16 u16Raw = m_pu16RawValues[size_t(k)];
        // These codes stand for no usable reading. They have to be caught before the scaling,
        // which would turn them into large but plausible-looking temperatures.
        if (u16Raw == 0xFE00 || u16Raw == 0xFE80 || u16Raw == 0xFFFF) {
            oValues[k] = std::numeric_limits<TFloat32>::quiet_NaN();
            continue;
        }
        TFloat32 fValue = (TFloat32(u16Raw) - TFloat32(m_dRawOffset)) * 0.0625f;
        if (bFahrenheit)
            fValue = TFloat32(celsiusToFahrenheit(double(fValue)));
        oValues[k] = fValue;
    }
    storeTemperatures(oValues);
}

// Common exit for received and simulated values: stores the set for getTemperatures() and
// announces it.
void CTervamicVarnotek::storeTemperatures(const QVector<TFloat32>& a_roValues)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oTemperatures = a_roValues;
    }
    // Emitted after the lock is released: a directly connected slot that calls getTemperatures()
    // would otherwise block on the same non-recursive mutex.
    emit evTemperatureValuesRefreshed(a_roValues);
}

QVector<TFloat32> CTervamicVarnotek::getTemperatures() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_oTemperatures;
}

// Earlier registrations are released first, so the mapping can be set up again without piling up
// identifiers. 0x580 plus the node is the identifier of the scanner's SDO answers. A failure in
// either step clears m_bPdoMappingOk, while the index is returned regardless.
TUint16 CAxtc20Varnotek::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    releaseCOBs();
    m_bPdoMappingOk = RegisterCOB(TUint16(0x580 + getNodeId()));
    if (!setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), m_LocalPdoTab, 5, m_RemotePdoTab, 8))
        m_bPdoMappingOk = false;
    return a_u16NextIndex;
}

TUint16 CAxtc4Varnotek::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    releaseCOBs();
    m_bPdoMappingOk = RegisterCOB(TUint16(0x580 + getNodeId()));
    if (!setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), m_LocalPdoTab, 1, m_RemotePdoTab, 4))
        m_bPdoMappingOk = false;
    return a_u16NextIndex;
}

// Writes the scanner's PDO set-up over SDO: the first a_iEnabled rows are switched on, the rest up
// to a_iTotal switched off. The first refused row ends it with that error and leaves the later
// rows as they were.
int CTervamicVarnotek::configureRemotePdos(int a_iEnabled, int a_iTotal)
{
    const TUint u32Node = getNodeId();
    for (int k = 0; k < a_iTotal; ++k) {
        // For node 5, rows 0 to 3 get 0x185, 0x285, 0x385 and 0x485, and row 4 gets 0x186. That
        // last one is also the first identifier of node 6, so the node number after a 20-channel
        // scanner is not free for a device using it.
        const TUint u32Cob = g_au32COB_BASES[k % 4] + TUint(k / 4) + u32Node;
        tPdoParam oRow{};
        oRow.m_u16CommIndex = TUint16(0x1800 + k);
        oRow.m_u32Direction = kPdoDirectionTransmit;
        if (k < a_iEnabled) {
            oRow.m_u8ValidMask = 0x7D;
            // Bit 30 of a PDO identifier tells the device that remote requests for it are not
            // allowed.
            oRow.m_u32CobId = 0x40000000u + u32Cob;
            oRow.m_u16InhibitTime = 1000;
            oRow.m_u16EventTimer = 5000;
            oRow.m_u8MapCount = 4;
            for (int i = 0; i < 4; ++i)
                oRow.m_au32Mapping[i] = mapEntry(0x7130, TUint8(4 * k + i + 1), 16);
        } else {
            oRow.m_u8ValidMask = 0;
            // Bit 31 marks the PDO as not valid, so the device stops sending it. The mapping stays
            // zero from the initialisation above.
            oRow.m_u32CobId = 0x80000000u + u32Cob;
        }
        const int iRet = setRemotePdoMapping(oRow);
        if (iRet != 0)
            return iRet;
    }
    return 0;
}

// Produces a test set without a device. The values skip the raw buffer and the unit conversion, so
// the numbers are the same in Celsius and Fahrenheit.
void CAxtc20Varnotek::onSimulation()
{
    static int s_iCounter = 0;
    qWarning() << "void NCommunication::NCANopen::CAxtc20Varnotek::onSimulation()" << m_iChannels;
    // One wave takes 360 calls. The counter is static, so several simulated scanners advance it
    // together.
    s_iCounter = (s_iCounter + 1) % 360;
    const double dPhase = s_iCounter * 6.283185308 / 360;
    QVector<TFloat32> oValues(m_iChannels);
    // Each channel trails the one before by 10 degrees of phase. The sine swings 50 around 100 and
    // rand() adds -2 to 1, which keeps the values between 48 and 151.
    for (int k = 0; k < m_iChannels; ++k)
        oValues[k] = TFloat32(std::sin(dPhase - k * 0.17453292522222222) * 50) + 100 + TFloat32(std::rand() % 4 - 2);
    storeTemperatures(oValues);
}

// ---- Bring-up.

bool CTervamicVarnotek::verifyIdentity(TUint a_u32VendorId, TUint a_u32ProductCode, bool a_bReport)
{
    // The expected product follows from the channel count, so a 4-channel scanner found where a
    // 20-channel one is configured is rejected, and the other way round.
    const TUint u32Product = m_iChannels == 20 ? m_u32PRODUCT_20 : m_u32PRODUCT_4;
    if (a_u32VendorId == NCanOpen::g_u32PanelVendorId && a_u32ProductCode == u32Product)
        return true;
    if (a_bReport)
        logEvent(tr("Found Vendor=%1 Product=%2").arg(hex8(a_u32VendorId), hex8(a_u32ProductCode)));
    return false;
}

bool CAxtc20Varnotek::verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint)
{
    return verifyIdentity(a_u32VendorId, a_u32ProductCode, true);
}

// A mismatch is rejected without a log entry here, unlike for the 20-channel model.
bool CAxtc4Varnotek::verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint)
{
    return verifyIdentity(a_u32VendorId, a_u32ProductCode, false);
}

// Like the other SDO helpers it returns sdoTransfer()'s result, where 0 is success.
int CTervamicVarnotek::writeU8(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Value)
{
    return sdoTransfer(kSdoDownload, a_u16Index, a_u8Sub, &a_u8Value, 1);
}

int CTervamicVarnotek::writeU16(TUint16 a_u16Index, TUint8 a_u8Sub, TUint16 a_u16Value)
{
    return sdoTransfer(kSdoDownload, a_u16Index, a_u8Sub, &a_u16Value, 2);
}

// Bring-up over SDO: heartbeat first, then the channel settings, and the PDOs last, so the scanner
// is set up before its process data is configured. Object 0x1017 is the heartbeat period in
// milliseconds. A failed heartbeat or PDO write fails the bring-up.
bool CTervamicVarnotek::setRemoteSdoClient()
{
    if (writeU16(0x1017, 0, 500) != 0)
        return false;
    // A device that refuses part of the channel set-up still comes up.
    reportChannelSetUp(writeChannelConfiguration());
    return configureRemotePdos(5, 8) == 0;
}

bool CAxtc4Varnotek::setRemoteSdoClient()
{
    if (writeU16(0x1017, 0, 500) != 0)
        return false;
    reportChannelSetUp(writeChannelConfiguration());
    return configureRemotePdos(1, 4) == 0;
}

void CTervamicVarnotek::reportChannelSetUp(int a_iResult)
{
    if (a_iResult == 0 || !stepCurrent())
        return;
    // A refused limit is followed by the channel's other limits: its own abort code was kept.
    const TUint uAbort =
        m_u32SetUpAbort != 0 ? m_u32SetUpAbort : CCanOpenInterface::getInstance()->getLastSdoResult().m_u32AbortCode;
    // The code is padded to eight upper-case digits, so 0x6090030 reads 06090030. Zero here means
    // there was no abort code to show.
    logEvent(uAbort != 0 ? tr("Channel set-up refused (SDO abort 0x%1)")
                               .arg(QString::number(uAbort, 16).toUpper().rightJustified(8, QLatin1Char('0')))
                         : tr("Channel set-up failed (no answer)"));
}

// The device holds limits in tenths of a degree: 25.56 becomes 256. The signed 16-bit word
// therefore covers -3276.8 to 3276.7, and NaN or infinity is refused before the cast, which would
// be undefined for them.
bool CTervamicVarnotek::limitToRaw(double a_dCelsius, qint16& a_ri16Raw)
{
    const double dRaw = roundHalfAway(a_dCelsius * 10.0);
    if (!std::isfinite(dRaw) || dRaw < -32768.0 || dRaw > 32767.0)
        return false;
    a_ri16Raw = qint16(dRaw);
    return true;
}

int CTervamicVarnotek::writeChannelConfiguration()
{
    m_u32SetUpAbort = 0;
    QVector<TChannel> aChannels;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        // Works on a copy, so the mutex is not held during the slow SDO transfers and a setter
        // does not have to wait for the bus.
        aChannels = m_oChannels;
    }
    // The same object that getADCFilterFrequency() reads back. If it is refused, no channel is
    // written at all.
    int iRet = writeU8(0x5010, 0, 50);
    if (iRet != 0)
        return iRet;
    for (int i = 0; i < aChannels.size(); ++i) {
        const TChannel oChannel = aChannels.at(i);
        // An unknown channel was not read from the file, so the scanner keeps its own settings for
        // it.
        if (!oChannel.known)
            continue;
        const TUint8 u8Sub = TUint8(i + 1);
        if ((iRet = writeU8(0x2000, u8Sub, 1)) != 0)
            return iRet;
        if ((iRet = writeU16(0x6110, u8Sub, TUint16(oChannel.sensorType))) != 0)
            return iRet;
        if ((iRet = writeU8(0x6112, u8Sub, oChannel.enabled ? 1 : 0)) != 0)
            return iRet;
        const float afLimits[3] = {oChannel.warningLow, oChannel.warningHigh, oChannel.alertHigh};
        // The three limits are written as a round, and a round with a refusal is repeated whole. A
        // limit refused because of a neighbour's old value can thus pass once that neighbour has
        // been changed.
        for (int iAttempt = 0; iAttempt < g_iLIMIT_ATTEMPTS; ++iAttempt) {
            int iFailed = 0;
            for (int iKind = 0; iKind < 3; ++iKind) {
                qint16 i16Raw = 0;
                if (!limitToRaw(double(afLimits[iKind]), i16Raw)) {
                    // A limit the device cannot hold (a hand-edited file) is left as the device has it.
                    qWarning() << "writeChannelConfiguration" << "limit out of range" << i << iKind << afLimits[iKind];
                    // A skipped limit does not count as a failure, so it causes no further round.
                    continue;
                }
                const int iWrite = sdoTransfer(kSdoDownload, g_au16LIMIT_OBJECTS[iKind], u8Sub, &i16Raw, 2);
                if (iWrite != 0) {
                    iFailed = iWrite;
                    m_u32SetUpAbort = CCanOpenInterface::getInstance()->getLastSdoResult().m_u32AbortCode;
                }
            }
            if (iFailed == 0)
                break;
            // After the last round the error ends the whole set-up, and the channels that follow
            // are not written.
            if (iAttempt == g_iLIMIT_ATTEMPTS - 1)
                return iFailed;
        }
    }
    return 0;
}

// ---- Emergency messages (CANopen thread).

bool CTervamicVarnotek::onEmergency(const tEmcyMsg& a_roEmcy)
{
    // The first manufacturer byte carries the channel, the second the kind of limit. Both are used
    // as sent, so the warning and error lists have to hold the device's own channel numbers.
    const int iChannel = a_roEmcy.m_au8Manufacturer[0];
    const int iKind = a_roEmcy.m_au8Manufacturer[1];
    // The scanner's emergency entries stay in English in every language.
    switch (a_roEmcy.m_u16ErrorCode) {
    case 0x0000:
        logEvent(QStringLiteral("Errors reset"));
        // A reset message names no channel, so both outputs are released for this scanner as a
        // whole.
        if (s_poAlarmOutputs != nullptr) {
            s_poAlarmOutputs->resetWarning(this);
            s_poAlarmOutputs->resetError(this);
        }
        break;
    case 0x8110: logEvent(QStringLiteral("CAN overrun")); break;
    case 0x8130: logEvent(QStringLiteral("Guard error")); break;
    case 0xF001: logEvent(QStringLiteral("Input overload on Channel %1").arg(iChannel)); break;
    case 0xF011: {
        // Only the exact values match. A kind of 48, which is 16 and 32 together, is logged as
        // "kind 0x30" and switches no output.
        const QString oLimit = iKind == 16   ? QStringLiteral("low")
                               : iKind == 32 ? QStringLiteral("high")
                               : iKind == 64 ? QStringLiteral("shutdown")
                                             : QString();
        // A kind outside the table keeps its code, so the log still says what the device sent.
        const QString oChannel = QString::number(iChannel);
        logEvent(oLimit.isEmpty() ? QStringLiteral("Exceeded limit of kind 0x%1 on Ch. %2")
                                        .arg(QString::number(iKind, 16).toUpper().rightJustified(2, QLatin1Char('0')),
                                             oChannel)
                                  : QStringLiteral("Exceeded %1 limit on Ch. %2").arg(oLimit, oChannel));
        bool bWarning = false;
        bool bError = false;
        {
            // The setters change these lists under the same mutex. Only the lookup is locked; the
            // outputs are called afterwards, so their code never runs with the mutex held.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            bWarning = (iKind == 16 || iKind == 32) && m_oWarningChannels.contains(iChannel);
            bError = iKind == 64 && m_oErrorChannels.contains(iChannel);
        }
        if (s_poAlarmOutputs != nullptr) {
            if (bWarning)
                s_poAlarmOutputs->setWarning(this);
            if (bError)
                s_poAlarmOutputs->setError(this);
        }
        break;
    }
    case 0xFF00: logEvent(QStringLiteral("Frozen data on Channel %1").arg(iChannel)); break;
    default: logEvent(QStringLiteral("Unknown error")); break;
    }
    return true;
}

// ---- Recording.

bool CTervamicVarnotek::startLogger(QString& a_roFailure)
{
    // Collects the set-up as it is now and starts a recorder with it; groups, tags and unit are
    // passed once, at the start. Members are channel indexes counted from 0, so a group reads
    // "0,1,5".
    QStringList oGroups;
    for (const TGroup& roGroup : qAsConst(m_oGroups)) {
        QStringList oMembers;
        for (int iMember : roGroup.members)
            oMembers << QString::number(iMember);
        oGroups << oMembers.join(QLatin1Char(','));
    }
    QStringList oTags;
    // Passed as stored, so an untagged channel gives an empty entry, not the "T1" style default.
    for (const TChannel& roChannel : qAsConst(m_oChannels))
        oTags << roChannel.tag;
    const QString oUnit = m_bFahrenheit ? QStringLiteral("FAHRENHEIT") : QStringLiteral("CELSIUS");
    const NLogger::ELogDeviceType eKind =
        getDeviceType() == NConfig::eDeviceType_Varnotek20 ? NLogger::eLOG_VARNOTEK20 : NLogger::eLOG_VARNOTEK4;
    std::unique_ptr<NLogger::CVarnotekLogger> poStarted =
        NLogger::CLoggerBase::startOrExplain<NLogger::CVarnotekLogger>(a_roFailure, eKind, int(getNodeId()), oGroups,
                                                                       oTags, oUnit);
    // The reason is already in a_roFailure, and neither the current recorder nor the signal
    // connection has been touched.
    if (poStarted == nullptr)
        return false;
    // Ownership goes from the unique_ptr to takeRecorder(); the plain pointer is kept only to
    // connect the signal, and Qt drops that connection when the recorder is destroyed.
    NLogger::CVarnotekLogger* poLogger = poStarted.release();
    takeRecorder(poLogger);
    connect(this, &CTervamicVarnotek::evTemperatureValuesRefreshed, poLogger,
            &NLogger::CVarnotekLogger::onTemperatureValues);
    return true;
}

// Mode 2 starts, 1 stops and writes the buffer, 0 stops without writing it. A start while already
// recording or before the operational state changes nothing, is logged as not done and returns
// false.
bool CTervamicVarnotek::switchLogging(int a_iMode)
{
    if (a_iMode == 2 && recorder() == nullptr && getState() >= eStep_Operational) {
        // A logger that cannot write refuses the start; the recording stays wanted and is tried again.
        QString oFailure;
        const bool bDone = startLogger(oFailure);
        if (bDone)
            logEvent(loggingSwitchText(true, true));
        return recordingStarted(bDone, oFailure);
    }
    bool bResult = false;
    if (a_iMode == 0 || a_iMode == 1) {
        recordingStopped();
        // Has to be read before stopLogger() ends the recorder; it makes the result true only if
        // there was something to stop.
        bResult = recorder() != nullptr;
        stopLogger(a_iMode == 1);
    }
    logEvent(loggingSwitchText(a_iMode == 2, bResult));
    return bResult;
}

// The cast holds because startLogger() hands takeRecorder() a CVarnotekLogger; another recorder
// type would break it.
NLogger::CVarnotekLogger* CTervamicVarnotek::logger() const
{
    return static_cast<NLogger::CVarnotekLogger*>(recorder());
}

void CTervamicVarnotek::stopLogger(bool a_bWriteBuffer)
{
    endRecorder(a_bWriteBuffer);
}

// ---- Getters.

int CTervamicVarnotek::getSensorType(TUint a_uIndex) const
{
    return a_uIndex < getNumberOfChannels() ? m_oChannels.at(int(a_uIndex)).sensorType : 0;
}

bool CTervamicVarnotek::isChannelEnabled(TUint a_uIndex) const
{
    return a_uIndex < getNumberOfChannels() && m_oChannels.at(int(a_uIndex)).enabled;
}

// Limits are kept in Celsius and converted only on the way out. A bad kind or index gives NaN,
// which compares unequal to everything, so callers have to test with isnan().
double CTervamicVarnotek::getThreshold(int a_iKind, TUint a_uIndex) const
{
    if (a_uIndex >= getNumberOfChannels() || a_iKind < 0 || a_iKind > 2)
        return std::numeric_limits<double>::quiet_NaN();
    const TChannel& roChannel = m_oChannels.at(int(a_uIndex));
    const double dValue = a_iKind == 0 ? roChannel.warningLow : a_iKind == 1 ? roChannel.warningHigh : roChannel.alertHigh;
    return m_bFahrenheit ? celsiusToFahrenheit(dValue) : dValue;
}

// An empty tag falls back to a name counted from 1: index 4 gives "T5".
QString CTervamicVarnotek::getChannelTag(TUint a_uIndex) const
{
    const QString oTag = a_uIndex < TUint(m_oChannels.size()) ? m_oChannels.at(int(a_uIndex)).tag : QString();
    return oTag.isEmpty() ? QStringLiteral("T%1").arg(a_uIndex + 1) : oTag;
}

QString CTervamicVarnotek::getChannelDescription(int a_iIndex) const
{
    const TChannel oChannel = getChannel(TUint(qMax(a_iIndex, 0)));
    // Tag and name go in through one arg() call, which replaces both markers in a single pass; a
    // tag that itself contains "%3" is therefore not filled with the name.
    return tr("Input %1: \t%2\nName: \t%3\n").arg(a_iIndex + 1).arg(oChannel.tag, oChannel.name);
}

QVector<QString> CTervamicVarnotek::getChannelNames() const
{
    QVector<QString> oNames;
    for (const TChannel& roChannel : m_oChannels)
        oNames << roChannel.name;
    // Padded so that the result has an entry for each channel of the model.
    while (TUint(oNames.size()) < getNumberOfChannels())
        oNames << QString();
    return oNames;
}

QVector<QString> CTervamicVarnotek::getChannelTags(bool a_bDefaults) const
{
    QVector<QString> oTags;
    for (int i = 0; i < m_oChannels.size(); ++i) {
        const QString& roTag = m_oChannels.at(i).tag;
        oTags << (roTag.isEmpty() && a_bDefaults ? QStringLiteral("T%1").arg(i + 1) : roTag);
    }
    while (TUint(oTags.size()) < getNumberOfChannels())
        oTags << QString();
    return oTags;
}

QList<int> CTervamicVarnotek::getWarningChannels() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_oWarningChannels;
}

QList<int> CTervamicVarnotek::getErrorChannels() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_oErrorChannels;
}

// Keeps 1 to 3 and folds any other number onto group 0. With 7, getGroup() therefore returns group
// 0, whereas setGroupMembers() compares the result with the number it was given and leaves the
// members alone.
int CTervamicVarnotek::groupIndex(int a_iGroup) const
{
    return a_iGroup >= 1 && a_iGroup <= 3 ? a_iGroup : 0;
}

CVarnotekData::TGroup CTervamicVarnotek::getGroup(int a_iGroup) const
{
    const int iGroup = groupIndex(a_iGroup);
    return iGroup < 0 ? TGroup() : CVarnotekData::getGroup(TUint(iGroup));
}

// ---- Setters.

bool CTervamicVarnotek::setSensorType(int a_iType, TUint a_uIndex, bool a_bSave)
{
    if (a_uIndex >= getNumberOfChannels())
        return false;
    applySensorType(a_uIndex, a_iType, a_bSave);
    return writeSensorTypeToDevice(a_uIndex, a_iType) == 0;
}

bool CTervamicVarnotek::setChannelEnabled(TUint a_uIndex, bool a_bEnabled, bool a_bSave)
{
    if (a_uIndex >= getNumberOfChannels())
        return false;
    applyChannelEnabled(a_uIndex, a_bEnabled, a_bSave);
    return writeChannelEnabledToDevice(a_uIndex, a_bEnabled) == 0;
}

// A value that fails the check changes nothing. After eThreshold_WriteFailed, however, the new
// limit is already stored locally, and the next bring-up sends it.
int CTervamicVarnotek::setThreshold(int a_iKind, TUint a_uIndex, bool a_bSave, double a_dValue)
{
    const TThresholdCheck oCheck = checkThreshold(a_iKind, a_uIndex, a_dValue);
    if (oCheck.m_iResult != eThreshold_Ok)
        return oCheck.m_iResult;
    applyThreshold(a_iKind, a_uIndex, oCheck.m_fCelsius, a_bSave);
    if (writesLimitsNow() && writeThresholdToDevice(a_iKind, a_uIndex, oCheck.m_i16Raw) != 0)
        return eThreshold_WriteFailed;
    return eThreshold_Ok;
}

// Pure check, in the order index, kind, range, spacing; it changes no setting. On success it
// supplies the Celsius value to store and the raw word to send.
CTervamicVarnotek::TThresholdCheck CTervamicVarnotek::checkThreshold(int a_iKind, TUint a_uIndex,
                                                                     double a_dValue) const
{
    TThresholdCheck oCheck;
    if (a_uIndex >= getNumberOfChannels()) {
        oCheck.m_iResult = eThreshold_BadIndex;
        return oCheck;
    }
    if (a_iKind < 0 || a_iKind > 2) {
        oCheck.m_iResult = eThreshold_BadKind;
        return oCheck;
    }
    // Rounded to whole degrees in the unit the user sees, before the conversion. 77.6 °F becomes
    // 78, which is 25.56 °C and raw 256.
    double c = roundHalfAway(a_dValue);
    if (m_bFahrenheit)
        c = fahrenheitToCelsius(c);
    if (!limitToRaw(c, oCheck.m_i16Raw)) {
        oCheck.m_iResult = eThreshold_OutOfRange;
        return oCheck;
    }
    const TChannel& roChannel = m_oChannels.at(int(a_uIndex));
    const double dWL = roChannel.warningLow;
    const double dWH = roChannel.warningHigh;
    const double dAH = roChannel.alertHigh;
    bool bSpacing = false;
    // Only the neighbour a limit moves towards is tested, so moving away is allowed even if the
    // spacing is already too small. Raising warningHigh from 50 to 60 with alertHigh at 80 passes
    // only if the spacing is below 20; lowering it is compared with warningLow instead.
    switch (a_iKind) {
    case 0: bSpacing = c > dWL && c + m_dLIMIT_SPACING >= dWH; break;
    case 1: bSpacing = c > dWH ? c + m_dLIMIT_SPACING >= dAH : c - m_dLIMIT_SPACING <= dWL; break;
    default: bSpacing = c <= dAH && c - m_dLIMIT_SPACING <= dWH; break;
    }
    oCheck.m_iResult = bSpacing ? eThreshold_Spacing : eThreshold_Ok;
    oCheck.m_fCelsius = float(c);
    return oCheck;
}

int CTervamicVarnotek::writeThresholdToDevice(int a_iKind, TUint a_uIndex, qint16 a_i16Raw)
{
    // Guards the table lookup below. The device counts channels from 1, hence the sub-index of
    // a_uIndex + 1 here and in the two writers that follow.
    if (a_iKind < 0 || a_iKind > 2)
        return -1;
    return sdoTransfer(kSdoDownload, g_au16LIMIT_OBJECTS[a_iKind], TUint8(a_uIndex + 1), &a_i16Raw, 2);
}

int CTervamicVarnotek::writeSensorTypeToDevice(TUint a_uIndex, int a_iType)
{
    return writeU16(0x6110, TUint8(a_uIndex + 1), TUint16(a_iType));
}

int CTervamicVarnotek::writeChannelEnabledToDevice(TUint a_uIndex, bool a_bEnabled)
{
    return writeU8(0x6112, TUint8(a_uIndex + 1), a_bEnabled ? 1 : 0);
}

// Changes only the panel's copy and, if asked, the file; the device is written separately. The
// value is taken as already checked, in Celsius.
void CTervamicVarnotek::applyThreshold(int a_iKind, TUint a_uIndex, float a_fCelsius, bool a_bSave)
{
    if (a_uIndex >= getNumberOfChannels() || a_iKind < 0 || a_iKind > 2)
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        TChannel& roChannel = m_oChannels[int(a_uIndex)];
        (a_iKind == 0 ? roChannel.warningLow : a_iKind == 1 ? roChannel.warningHigh : roChannel.alertHigh) = a_fCelsius;
        // Marks the channel as set by the user, so the next bring-up writes it to the scanner.
        roChannel.known = true;
    }
    if (a_bSave)
        saveConfiguration();
}

void CTervamicVarnotek::applySensorType(TUint a_uIndex, int a_iType, bool a_bSave)
{
    if (a_uIndex >= getNumberOfChannels())
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        m_oChannels[int(a_uIndex)].sensorType = a_iType;
        m_oChannels[int(a_uIndex)].known = true;
    }
    // The lock has ended with the block above, so writing the file does not hold up a bring-up
    // that needs the channel list.
    if (a_bSave)
        saveConfiguration();
}

void CTervamicVarnotek::applyChannelEnabled(TUint a_uIndex, bool a_bEnabled, bool a_bSave)
{
    if (a_uIndex >= getNumberOfChannels())
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        m_oChannels[int(a_uIndex)].enabled = a_bEnabled;
        m_oChannels[int(a_uIndex)].known = true;
    }
    if (a_bSave)
        saveConfiguration();
}

// A list longer than the model is refused whole; a shorter one leaves the remaining names as they
// are. The known flag is not set, as names are never sent to the scanner.
void CTervamicVarnotek::setChannelNames(const QVector<QString>& a_roNames, bool a_bSave)
{
    if (TUint(a_roNames.size()) > getNumberOfChannels())
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        for (int i = 0; i < a_roNames.size() && i < m_oChannels.size(); ++i)
            if (m_oChannels.at(i).name != a_roNames.at(i))
                m_oChannels[i].name = a_roNames.at(i);
    }
    if (a_bSave)
        saveConfiguration();
}

void CTervamicVarnotek::setChannelTags(const QVector<QString>& a_roTags, bool a_bSave)
{
    if (TUint(a_roTags.size()) > getNumberOfChannels())
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oChannelMutex);
        for (int i = 0; i < a_roTags.size() && i < m_oChannels.size(); ++i)
            if (m_oChannels.at(i).tag != a_roTags.at(i))
                m_oChannels[i].tag = a_roTags.at(i);
    }
    if (a_bSave)
        saveConfiguration();
}

// Takes effect with the next limit message; an output that is already on stays on until the
// scanner reports its errors reset or is removed.
void CTervamicVarnotek::setWarningChannels(const QList<int>& a_roChannels, bool a_bSave)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oWarningChannels = a_roChannels;
    }
    if (a_bSave)
        saveConfiguration();
}

void CTervamicVarnotek::setErrorChannels(const QList<int>& a_roChannels, bool a_bSave)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oErrorChannels = a_roChannels;
    }
    if (a_bSave)
        saveConfiguration();
}

bool CTervamicVarnotek::setGroupMembers(int a_iGroup, const QList<int>& a_roMembers)
{
    // Only a group the model has; another value changes nothing (the file is still written).
    if (a_iGroup >= 0 && groupIndex(a_iGroup) == a_iGroup) {
        while (m_oGroups.size() <= a_iGroup)
            m_oGroups.append(TGroup());
        QList<int> oMembers;
        // Drops numbers the model lacks and repeats, then sorts: 5, 2, 5, 30 and -1 on a
        // 20-channel scanner leave 2 and 5.
        for (int iMember : a_roMembers)
            if (iMember >= 0 && iMember < m_iChannels && !oMembers.contains(iMember))
                oMembers << iMember;
        std::sort(oMembers.begin(), oMembers.end());
        m_oGroups[a_iGroup].members = oMembers;
    }
    return savesGroupMembers() ? saveConfiguration() : true;
}

// Changes memory only; unlike the channel setters it has no save option, so the caller has to call
// saveConfiguration() to keep it. The same goes for setGroupName().
void CTervamicVarnotek::setGroupAverageShown(int a_iGroup, bool a_bShown)
{
    const int iGroup = groupIndex(a_iGroup);
    if (iGroup < 0)
        return;
    while (m_oGroups.size() <= iGroup)
        m_oGroups.append(TGroup());
    m_oGroups[iGroup].averageShown = a_bShown;
}

void CTervamicVarnotek::setGroupName(int a_iGroup, const QString& a_roName)
{
    const int iGroup = groupIndex(a_iGroup);
    if (iGroup < 0)
        return;
    while (m_oGroups.size() <= iGroup)
        m_oGroups.append(TGroup());
    m_oGroups[iGroup].name = a_roName;
}

// Asks the scanner to keep its settings over a power cycle, through the standard object 0x1010.
// The device acts only on the agreed signature, so a stray write cannot trigger a save.
bool CTervamicVarnotek::storeConfiguration()
{
    TUint u32Value = 0;
    if (sdoTransfer(kSdoUpload, 0x1010, 1, &u32Value, 4) != 0)
        return false;
    // Bit 0: the device saves on command.
    if ((u32Value & 1u) == 0)
        return false;
    TUint u32Signature = m_u32SAVE_SIGNATURE;
    return sdoTransfer(kSdoDownload, 0x1010, 1, &u32Signature, 4) == 0;
}

// ---- Status reads.

template <typename T>
T CTervamicVarnotek::readStatus(const char* a_pcName, TUint16 a_u16Index, int a_iSub, T a_tFailure, bool a_bWarn)
{
    // The size of T is the transfer length, so T has to match the object's type on the device. A
    // failed read returns a_tFailure; where that is 0, the caller cannot tell it from a real 0.
    T tValue{};
    const int iRet = sdoTransfer(kSdoUpload, a_u16Index, TUint8(a_iSub), &tValue, sizeof(T));
    if (iRet == 0)
        return tValue;
    if (a_bWarn)
        qWarning() << a_pcName << "index=" << a_iSub << "ret=" << iRet << "value=" << tValue;
    return a_tFailure;
}

TUint16 CTervamicVarnotek::getErrorReactDelay()
{
    return readStatus<TUint16>("getErrorReactDelay", 0x4030, 1, 0);
}

float CTervamicVarnotek::getPowerSupplyMeasured()
{
    return readStatus<float>("getPowerSupplyMeasured", 0x5000, 0, 0.0f);
}

TUint8 CTervamicVarnotek::getADCFilterFrequency()
{
    return readStatus<TUint8>("getADCFilterFrequency", 0x5010, 0, 0);
}

TUint8 CTervamicVarnotek::getStartOperationalMode()
{
    return readStatus<TUint8>("getStartOperationalMode", 0x5555, 0, 0);
}

TUint8 CTervamicVarnotek::getThermocoupleStatus(int a_iSub)
{
    return readStatus<TUint8>("getThermocoupleStatus", 0x6150, a_iSub, 0);
}

TUint16 CTervamicVarnotek::readSensorType(int a_iSub)
{
    // The only status read that fails without a warning in the log.
    return readStatus<TUint16>("readSensorType", 0x6110, a_iSub, 0, false);
}

float CTervamicVarnotek::getColdJunctionInputFieldValue(int a_iSub)
{
    return readStatus<float>("getColdJunctionInputFieldValue", 0x3100, a_iSub, std::nanf(""));
}

float CTervamicVarnotek::getColdJunctionScalingFactor(int a_iSub)
{
    // The failure value is NaN, and scaling leaves it NaN, so a failed read stays recognisable;
    // the offset below works the same way.
    return readStatus<float>("getColdJunctionScalingFactor", 0x3126, a_iSub, std::nanf("")) * 0.0625f;
}

float CTervamicVarnotek::getColdJunctionScalingOffset(int a_iSub)
{
    return readStatus<float>("getColdJunctionScalingOffset", 0x3127, a_iSub, std::nanf("")) * 0.0625f;
}

float CTervamicVarnotek::getColdJunctionInputProcessValue(int a_iSub)
{
    // Read without readStatus() because the raw word is an integer while the failure value is a
    // temperature, -273, that must not be scaled. Raw 4768 gives 25 °C; the offset is fixed here
    // and does not follow the model's m_dRawOffset.
    qint16 i16Raw = 0;
    const int iRet = sdoTransfer(kSdoUpload, 0x3130, TUint8(a_iSub), &i16Raw, 2);
    if (iRet != 0) {
        qWarning() << "getColdJunctionInputProcessValue" << "index=" << a_iSub << "ret=" << iRet << "value=" << i16Raw;
        return -273.0f;
    }
    return (float(i16Raw) - 4368.0f) * 0.0625f;
}

TUint8 CTervamicVarnotek::getColdJunctionAutoCorrect(int a_iSub)
{
    return readStatus<TUint8>("getColdJunctionAutoCorrect", 0x2000, a_iSub, 0);
}

} // namespace NCANopen
} // namespace NCommunication
