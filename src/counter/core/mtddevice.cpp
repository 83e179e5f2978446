/*
 * Keeps the counter image in an MTD device of type RAM and moves it between memory and a fixed
 * little-endian byte layout. The constructor opens the device and checks what it holds; content
 * that fails the check is copied aside and replaced by a fresh image. mtd_Read fills m_oImage and
 * also leaves the raw bytes in m_oLastRead, which keepOldImage saves, so a read must come before
 * it and a write after it. Without a usable device the image lives in memory only, and m_oUnusable
 * holds the reason if there is one to report.
 */
#include "mtddevice.h"

#include "common/base/deviceinfo.h"
#include "common/base/logfile.h"
#include "platform/doormark.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <mtd/mtd-user.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace NCounter {

// The byte offsets below step by m_iRECORD_SIZE, so a change to the record struct that alters its
// size must stop the build.
static_assert(sizeof(TCounterRecord) == TCounterImage::m_iRECORD_SIZE, "record layout");


namespace {
// Fixes the byte order of the stored image whatever the processor uses, and works at unaligned
// addresses.
template <typename T>
void put(char* a_pcTo, T a_Value)
{
    qToLittleEndian(a_Value, a_pcTo);
}

template <typename T>
T get(const char* a_pcFrom)
{
    return qFromLittleEndian<T>(a_pcFrom);
}

// The kernel's names of the MTD types in sysfs, by MTD type number.
int typeFromSysfsName(const QByteArray& a_oName)
{
    static const struct
    {
        const char* m_pcName;
        int m_iType;
    } s_aTypes[] = {{"absent", MTD_ABSENT}, {"ram", MTD_RAM},           {"rom", MTD_ROM},
                    {"nor", MTD_NORFLASH}, {"nand", MTD_NANDFLASH},     {"dataflash", MTD_DATAFLASH},
                    {"ubi", MTD_UBIVOLUME}, {"mlc-nand", MTD_MLCNANDFLASH}};
    for (const auto& roType : s_aTypes)
        if (a_oName == roType.m_pcName)
            return roType.m_iType;
    // An unknown name matches no type, so the device is not treated as RAM and not written.
    return -1;
}
} // namespace

QByteArray TCounterImage::toBytes() const
{
    // Filled with zeros first, so a byte no field covers has a defined value.
    QByteArray oBytes(m_iSIZE, '\0');
    char* pc = oBytes.data();
    std::memcpy(pc, m_acMagic, sizeof(m_acMagic));
    // These offsets are the stored format. fromBytes repeats them, so both must change together,
    // and m_u16STRUCT_VERSION with them, or old images would be misread.
    put<TUint16>(pc + 16, m_u16Version);
    put<TUint8>(pc + 18, m_u8Counters);
    std::memcpy(pc + 19, m_au8Reserved, sizeof(m_au8Reserved));
    // All eight slots are stored, also those beyond the counters in use, so their content survives
    // a read and write.
    for (int i = 0; i < 8; ++i) {
        const TCounterRecord& roRecord = m_aoRecords[i];
        char* pcRecord = pc + m_iRECORD_OFFSET + m_iRECORD_SIZE * i;
        put<TUint>(pcRecord, roRecord.m_uSeconds);
        put<TUint>(pcRecord + 4, roRecord.m_uStartTime);
        put<TUint>(pcRecord + 8, roRecord.m_uLatestTime);
        put<TUint>(pcRecord + 12, roRecord.m_uStarts);
        pcRecord[16] = static_cast<char>(roRecord.m_u8Running);
        std::memcpy(pcRecord + 17, roRecord.m_au8Reserved, sizeof(roRecord.m_au8Reserved));
    }
    return oBytes;
}

bool TCounterImage::fromBytes(const QByteArray& a_oBytes)
{
    // A wrong size is refused before anything is copied, which leaves the image as it was.
    if (a_oBytes.size() != m_iSIZE)
        return false;
    const char* pc = a_oBytes.constData();
    std::memcpy(m_acMagic, pc, sizeof(m_acMagic));
    m_u16Version = get<TUint16>(pc + 16);
    m_u8Counters = get<TUint8>(pc + 18);
    std::memcpy(m_au8Reserved, pc + 19, sizeof(m_au8Reserved));
    for (int i = 0; i < 8; ++i) {
        TCounterRecord& roRecord = m_aoRecords[i];
        const char* pcRecord = pc + m_iRECORD_OFFSET + m_iRECORD_SIZE * i;
        roRecord.m_uSeconds = get<TUint>(pcRecord);
        roRecord.m_uStartTime = get<TUint>(pcRecord + 4);
        roRecord.m_uLatestTime = get<TUint>(pcRecord + 8);
        roRecord.m_uStarts = get<TUint>(pcRecord + 12);
        roRecord.m_u8Running = static_cast<TUint8>(pcRecord[16]);
        std::memcpy(roRecord.m_au8Reserved, pcRecord + 17, sizeof(roRecord.m_au8Reserved));
    }
    return true;
}

namespace {
// Counting goes on in memory only, so whatever sits in the device's place is reported (a missing device is a
// machine without one).
void reportUnusable(const QString& a_oReason)
{
    qWarning() << "CMtdDevice" << CMtdDevice::m_DevName << a_oReason;
    // The same sentence as the panel's notice of the counter task, in the panel's language.
    NCommon::NLog::CLogFile::instance()->Log(
        QCoreApplication::translate("NCounter::CCounterTask",
                                    "Counter memory %1 cannot be used (%2); the counters are not stored.")
            .arg(QLatin1String(CMtdDevice::m_DevName), a_oReason),
        NConfig::eDeviceType_HourCounter, 0);
}
} // namespace

CMtdDevice::CMtdDevice()
{
    // Set before mtd_Check, which compares the stored counter count with it.
    m_u8Counters = m_u8IMAGE_COUNTERS;
    m_iFd = 0;
    m_bRam = false;
    if (mtd_Open()) {
        const int iCause = mtd_Check();
        if (iCause != 0)
            mtd_Init(iCause);
    } else if (!m_oUnusable.isEmpty()) {
        reportUnusable(m_oUnusable);
    }
}

CMtdDevice::~CMtdDevice()
{
    mtd_Close();
}

bool CMtdDevice::mtd_Open()
{
    // The counter memory is a device node, a door of its own: opened without blocking, checked by fstat and
    // MEMGETINFO below.
    const NPlatform::CDoorMark oDoor("CMtdDevice");
    // O_NONBLOCK keeps the open from hanging on whatever sits at this path, and O_NOCTTY keeps a
    // terminal there from becoming the controlling one.
    m_iFd = ::open(QFile::encodeName(NPlatform::path(QLatin1String(m_DevName))).constData(),
                   O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // Saved at once, since the calls that follow may change errno.
    const int iError = errno;
    m_oUnusable.clear();
    if (m_iFd < 0) {
        struct stat oLink = {};
        const QByteArray oName = QFile::encodeName(NPlatform::path(QLatin1String(m_DevName)));
        // Missing is a machine without the device; a link to nothing is a device that should be there.
        if (iError == ELOOP
            || (iError == ENOENT && ::lstat(oName.constData(), &oLink) == 0 && S_ISLNK(oLink.st_mode)))
            m_oUnusable = NPlatform::CStoredFile::describe(NPlatform::CStoredFile::Dangling);
        else if (iError != ENOENT)
            m_oUnusable = QString::fromLocal8Bit(std::strerror(iError));
        // 0 stands for closed in this class, which is why the other methods test for a descriptor
        // above 0.
        m_iFd = 0;
        return false;
    }
    struct stat oStat = {};
    int iType = -1;
    if (::fstat(m_iFd, &oStat) == 0 && S_ISREG(oStat.st_mode)) {
        // A plain file stands in for the device.
        QByteArray oType;
        // A type file holding "nand" makes the plain file count as NAND, so it is not written;
        // without a readable type file it counts as RAM.
        iType = NPlatform::CStoredFile::read(NPlatform::path(QStringLiteral("/sys/class/mtd/mtd0/type")), oType, 64 * 1024)
                        == NPlatform::CStoredFile::Ok
                    ? typeFromSysfsName(oType.left(oType.indexOf('\n')).trimmed())
                    : MTD_RAM;
        m_oInfo.m_u8Type = static_cast<TUint8>(iType);
        m_oInfo.m_uSize = static_cast<TUint>(oStat.st_size);
    } else {
        mtd_info_user oInfo = {};
        if (::ioctl(m_iFd, MEMGETINFO, &oInfo) == 0) {
            iType = oInfo.type;
            m_oInfo = {oInfo.type, oInfo.flags, oInfo.size, oInfo.erasesize, oInfo.writesize, oInfo.oobsize};
        } else {
            m_oUnusable = QCoreApplication::translate("NCounter::CMtdDevice", "not an MTD device");
            ::close(m_iFd);
            m_iFd = 0;
            return false;
        }
    }
    // For another type the descriptor stays open but the result is false, and m_bRam keeps
    // mtd_Write from touching the device.
    m_bRam = iType == MTD_RAM;
    return m_bRam;
}

bool CMtdDevice::mtd_Close()
{
    if (m_iFd > 0)
        ::close(m_iFd);
    m_iFd = 0;
    m_bRam = false;
    return true;
}

bool CMtdDevice::mtd_Read()
{
    // Cleared first, so a failed read cannot leave the bytes of an earlier one to be saved as the
    // old image.
    m_oLastRead.clear();
    if (m_iFd <= 0 || ::lseek(m_iFd, 0, SEEK_SET) != 0)
        return false;
    QByteArray oBytes(TCounterImage::m_iSIZE, '\0');
    int iRead = 0;
    // A read may deliver less than asked for, so it goes on until the buffer is full. An
    // interrupted call is repeated; end of data or another error ends the loop.
    while (iRead < oBytes.size()) {
        const ssize_t iChunk = ::read(m_iFd, oBytes.data() + iRead, static_cast<size_t>(oBytes.size() - iRead));
        if (iChunk < 0 && errno == EINTR)
            continue;
        if (iChunk <= 0)
            break;
        iRead += static_cast<int>(iChunk);
    }
    // A short read is kept as well, so keepOldImage can save what was there, while m_oImage stays
    // unchanged.
    m_oLastRead = oBytes.left(iRead);
    if (iRead != oBytes.size())
        return false;
    return m_oImage.fromBytes(oBytes);
}

bool CMtdDevice::mtd_Write()
{
    // Each write covers the whole image from offset 0, so the position left by the last read or
    // write does not matter.
    if (!m_bRam || m_iFd <= 0 || ::lseek(m_iFd, 0, SEEK_SET) != 0)
        return false;
    return NPlatform::CDurableFile::writeAll(m_iFd, m_oImage.toBytes());
}

int CMtdDevice::mtd_Check()
{
    // The result is 0 for a usable image, otherwise the cause number that the event shows. For
    // causes 2 to 4 the image has already been loaded, and takeCounters builds on what it holds.
    if (!mtd_Read()) {
        qDebug() << "CMtdDevice::mtd_Check   ???  Bad Read";
        return 1;
    }
    if (std::strncmp(m_oImage.m_acMagic, m_MagigNumber, sizeof(m_MagigNumber)) != 0) {
        qDebug() << "CMtdDevice::mtd_Check   ???  Bad MagigNumber";
        return 2;
    }
    if (m_oImage.m_u16Version != m_u16STRUCT_VERSION) {
        qDebug() << "CMtdDevice::mtd_Check   ???  Bad VersionOfStruct" << m_oImage.m_u16Version << m_u16STRUCT_VERSION;
        return 3;
    }
    // Tested last, because the count has a meaning only once magic and version fit.
    if (m_oImage.m_u8Counters != m_u8Counters) {
        qDebug() << "CMtdDevice::mtd_Check   ???  Different NumberOfCounters" << m_oImage.m_u8Counters << m_u8Counters;
        return 4;
    }
    return 0;
}

void CMtdDevice::stampHeader()
{
    std::memcpy(m_oImage.m_acMagic, m_MagigNumber, sizeof(m_MagigNumber));
    m_oImage.m_u16Version = m_u16STRUCT_VERSION;
    m_oImage.m_u8Counters = m_u8Counters;
}

void CMtdDevice::takeCounters(const TCounterImage& a_roFrom)
{
    stampHeader();
    // Reserved bytes and the slots beyond the format's counters keep what they hold.
    for (int i = 0; i < m_u8Counters; ++i) {
        TCounterRecord& roRecord = m_oImage.m_aoRecords[i];
        const TCounterRecord& roFrom = a_roFrom.m_aoRecords[i];
        roRecord.m_uSeconds = roFrom.m_uSeconds;
        roRecord.m_uStartTime = roFrom.m_uStartTime;
        roRecord.m_uLatestTime = roFrom.m_uLatestTime;
        roRecord.m_uStarts = roFrom.m_uStarts;
        roRecord.m_u8Running = roFrom.m_u8Running;
    }
}

void CMtdDevice::keepOldImage()
{
    const QString oCopy =
        NPlatform::CDurableFile::keepCopy(NPlatform::path(QStringLiteral("/usr/local/share/quillorin/mtd0")), m_oLastRead);
    // Taken before the texts are built, as those calls may change errno. It is used only if the
    // returned name is empty, which means that no copy was made.
    const int iErrno = errno;
    const QString oText =
        oCopy.isEmpty()
            ? QCoreApplication::translate("NCounter::CMtdDevice", "Old counter image of %1 not kept (%2).")
                  .arg(QLatin1String(m_DevName), QString::fromLocal8Bit(std::strerror(iErrno)))
            : QCoreApplication::translate("NCounter::CMtdDevice", "Old counter image of %1 kept as %2.")
                  .arg(QLatin1String(m_DevName), oCopy);
    qWarning().noquote() << "CMtdDevice" << oText;
    NCommon::NLog::CLogFile::instance()->Log(oText, NConfig::eDeviceType_HourCounter, 0);
}

void CMtdDevice::mtd_Init(int a_iCause)
{
    qDebug() << "CMtdDevice::mtd_Init" << a_iCause;
    // The old bytes are saved before the write replaces them. In between, the counters take the
    // values of a default image under a new header.
    keepOldImage();
    takeCounters(TCounterImage());
    mtd_Write();
    NCommon::NLog::CLogFile::instance()->Log(
        QCoreApplication::translate("NCounter::CCounterTask", "Init Counter memory. Cause=%1").arg(a_iCause),
        NConfig::eDeviceType_HourCounter, 0);
    qDebug() << "CMtdDevice::mtd_Init   end.";
}

} // namespace NCounter
