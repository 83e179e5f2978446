#include "noxdayfile.h"

#include "noxsettingsfile.h"

#include "utilities/crc16.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace NNOX {

QReadWriteLock s_DayFileLock;
QReadWriteLock s_ArchiveLock;

namespace {

uint16_t crcOf(const void* a_pvData, int a_iLength)
{
    return NCRC::CCRC16::calc(static_cast<const char*>(a_pvData), a_iLength, 0xFFFF);
}

float toFloat(double a_dValue)
{
    return static_cast<float>(a_dValue);
}

} // namespace

QByteArray TFileHeader::make(uint32_t a_u32Serial, uint32_t a_u32Time, uint8_t a_u8Engine, uint8_t a_u8Kind)
{
    TFileHeader oHeader(a_u8Kind, a_u8Engine);
    const QString oDate = QDateTime::fromSecsSinceEpoch(a_u32Time, Qt::UTC).toString(QStringLiteral("yyMMdd"));
    const QByteArray oText = QStringLiteral("NOx%1%2_%3      ")
                                 .arg(oHeader.m_u8Engine)
                                 .arg(oHeader.m_u8Kind)
                                 .arg(oDate)
                                 .left(14)
                                 .toLatin1();
    std::memcpy(oHeader.m_acText, oText.constData(), size_t(qMin(oText.size(), 14)));
    oHeader.m_u32Created = a_u32Time;
    oHeader.m_u32Serial = a_u32Serial;
    oHeader.m_u16Crc = crcOf(&oHeader, 30);
    return QByteArray(reinterpret_cast<const char*>(&oHeader), sizeof(oHeader));
}

QByteArray TFileHeader::toByteArray(uint32_t a_u32Serial)
{
    const QByteArray oBytes = make(a_u32Serial, CNoxDateTime::currentSecsSinceEpoch(), m_u8Engine, m_u8Kind);
    std::memcpy(this, oBytes.constData(), sizeof(*this));
    return oBytes;
}

bool TFileHeader::fromByteArray(const QByteArray& a_oBytes)
{
    if (a_oBytes.size() < int(sizeof(*this)))
        return false;
    std::memcpy(this, a_oBytes.constData(), sizeof(*this));
    return m_u8HeaderVersion == 1 && isCrcValid();
}

bool TFileHeader::isCrcValid() const
{
    return crcOf(this, sizeof(*this)) == 0;
}

QString TFileHeader::getText() const
{
    return QString::fromLatin1(m_acText, int(strnlen(m_acText, sizeof(m_acText))));
}

QString TFileHeader::getCreatedText() const
{
    return QDateTime::fromSecsSinceEpoch(m_u32Created).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString TFileHeader::toString() const
{
    return QStringLiteral("Text   %1 \n").arg(getText())
         + QStringLiteral("Version Head=%1 Data=%2 \n").arg(m_u8HeaderVersion).arg(m_u8DataVersion)
         + QStringLiteral("Engine=%1 Type=%2\n").arg(m_u8Engine).arg(m_u8Kind)
         + QStringLiteral("ZoD Serial=%1\n").arg(m_u32Serial) + QStringLiteral("Created=%1\n").arg(getCreatedText());
}

TDayRecord TDayRecord::fromEngineData(const TNoxEngineData& d)
{
    TDayRecord r;
    r.m_oTime = d.m_oTime;
    r.m_fT1 = toFloat(d.m_dT1);
    r.m_fT2 = toFloat(d.m_dT2);
    r.m_fCurrent1 = toFloat(d.m_dCurrent1);
    r.m_fCurrent2 = toFloat(d.m_dCurrent2);
    r.m_fNOx = toFloat(d.m_dNOx);
    r.m_fO2 = toFloat(d.m_dO2);
    r.m_fLoad = toFloat(d.m_dLoad);
    r.m_u32Enable = d.m_bEnable ? 1 : 0;
    r.m_fModeValue = toFloat(d.m_dModeValue);
    r.m_fMg = toFloat(d.m_dMg);
    r.m_oAverage.fromAverage(d.m_oDayAverage);
    r.m_oOperTime = d.m_oOperTime;
    r.m_oFailTime = d.m_oFailTime;
    r.m_oTempFailTime = d.m_oTempFailTime;
    uint16_t u16Flags = 0;
    auto setIf = [&u16Flags](bool a_bOn, uint16_t a_u16Bit) {
        if (a_bOn)
            u16Flags |= a_u16Bit;
    };
    setIf(d.m_bStandardOperation, eStandardOperation);
    setIf(d.m_oLimit.m_bState, eLimit);
    setIf(d.m_oWarning.m_bState, eWarning);
    setIf(d.m_bAverageCalculation, eAverageCalculation);
    setIf(d.m_aoTemp[TNoxEngineData::eT1Over].m_bState, eT1Over);
    setIf(d.m_aoTemp[TNoxEngineData::eT2Over].m_bState, eT2Over);
    setIf(d.m_aoTemp[TNoxEngineData::eDeltaMin].m_bState, eDeltaMin);
    setIf(d.m_aoTemp[TNoxEngineData::eDeltaMax].m_bState, eDeltaMax);
    setIf(d.m_aoTemp[TNoxEngineData::eT1Under].m_bState, eT1Under);
    setIf(d.m_aoTemp[TNoxEngineData::eT2Under].m_bState, eT2Under);
    setIf(d.m_bModeCondition, eModeCondition);
    setIf(d.m_bWorkTempUsed, eWorkTempUsed);
    setIf(d.m_oDewPoint.m_bState, eDewPoint);
    r.m_u16Flags = u16Flags;
    r.m_u16AverageSeconds = uint16_t((d.m_u8AverageSeconds & 0xF) | 0x1000);
    r.setCrc();
    return r;
}

void TDayRecord::setCrc()
{
    m_u16Crc = crcOf(this, 80);
    m_u16Sync = 0xCCCC;
}

bool TDayRecord::isCrcValid() const
{
    return crcOf(this, 82) == 0;
}

CDayWrite::CDayWrite(uint8_t a_u8Engine, uint32_t a_u32Serial, const QString& a_oBaseDir, const QByteArray& a_oKey)
    : m_u8Engine(a_u8Engine), m_u32Serial(a_u32Serial), m_oBaseDir(a_oBaseDir), m_oHmac(4, a_oKey), m_oFile(m_oHmac)
{
}

CDayWrite::~CDayWrite()
{
    wait();
    if (m_oFile.isOpen())
        m_oFile.close();
}

void CDayWrite::addRecord(const TNoxEngineData& a_oData)
{
    const TDayRecord oRecord = TDayRecord::fromEngineData(a_oData);
    QMutexLocker oLock(&m_oQueueMutex);
    m_oQueue.append(oRecord);
}

int CDayWrite::queueSize() const
{
    QMutexLocker oLock(&m_oQueueMutex);
    return m_oQueue.size();
}

bool CDayWrite::takeFirst(TDayRecord& a_roRecord)
{
    QMutexLocker oLock(&m_oQueueMutex);
    if (m_oQueue.isEmpty())
        return false;
    a_roRecord = m_oQueue.takeFirst();
    return true;
}

void CDayWrite::putBack(const TDayRecord& a_oRecord)
{
    QMutexLocker oLock(&m_oQueueMutex);
    m_oQueue.prepend(a_oRecord);
}

void CDayWrite::startWriting()
{
    if (!isRunning())
        start(QThread::LowestPriority);
}

void CDayWrite::run()
{
    QWriteLocker oLock(&s_DayFileLock);
    writeListe();
}

void CDayWrite::flush()
{
    // Never beside a running batch: both would write the one file.
    wait();
    QWriteLocker oLock(&s_DayFileLock);
    writeListe();
    if (m_oFile.isOpen())
        m_oFile.close();
}

QString CDayWrite::getFilePath(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine)
{
    return a_oBaseDir
         + QStringLiteral("/%1/nox%2%3_%4.bin")
               .arg(a_oTime.getYear())
               .arg(a_u8Engine)
               .arg(1)
               .arg(a_oTime.getDayNumber(), 4, 16, QLatin1Char('0'));
}

bool CDayWrite::parseFileName(const QString& a_oPath, CNoxDateTime* a_poTime, int* a_piEngine, int* a_piKind)
{
    const QString oBase = QFileInfo(a_oPath).completeBaseName();
    if (oBase.size() < 10)
        return false;
    bool bOk = false;
    const int iEngine = oBase.mid(3, 1).toInt(&bOk, 10);
    if (bOk && a_piEngine)
        *a_piEngine = iEngine;
    const int iKind = oBase.mid(4, 1).toInt(&bOk, 10);
    if (bOk && a_piKind)
        *a_piKind = iKind;
    const uint uDay = oBase.mid(6, 4).toUInt(&bOk, 16);
    if (bOk && a_poTime)
        *a_poTime = CNoxDateTime(uint32_t(uDay) * 86400u);
    return true;
}

bool CDayWrite::open(const QString& a_oPath)
{
    const QString oFolder = QFileInfo(a_oPath).absolutePath();
    if (!QFileInfo::exists(oFolder))
    {
        const QString oParent = QFileInfo(oFolder).absolutePath();
        if (!QFileInfo::exists(oParent))
        {
            qWarning() << "Root not exist" << oFolder;
            return false;
        }
        qInfo() << "Make Dir:" << oFolder;
        if (!QDir().mkpath(oFolder))
        {
            qCritical() << "Can't make" << oFolder;
            return false;
        }
    }
    if (m_oFile.isOpen())
    {
        qCritical() << "File was open" << oFolder;
        m_oFile.close();
    }
    m_oCurrentPath = a_oPath;
    NCommon::CProtectedFile::EResult eResult;
    if (QFileInfo::exists(a_oPath))
        eResult = m_oFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_WRITE_REPAIR);
    else
    {
        TFileHeader oHeader(1, m_u8Engine);
        eResult = m_oFile.create(a_oPath, oHeader.toByteArray(m_u32Serial), QByteArray(), m_iRECORD_SIZE,
                                 m_iRECORDS_PER_BLOCK, NCommon::CProtectedFile::OVERWRITE);
    }
    if (eResult != NCommon::CProtectedFile::OK)
    {
        qCritical() << "Open" << a_oPath << NCommon::CProtectedFile::toString(eResult);
        return false;
    }
    return true;
}

bool CDayWrite::isNewDay(const CNoxDateTime& a_oTime)
{
    const int iDay = a_oTime.getDay();
    if (iDay == m_iLastDay)
        return false;
    m_iLastDay = iDay;
    return true;
}

void CDayWrite::writeListe()
{
    TDayRecord oRecord;
    {
        QMutexLocker oLock(&m_oQueueMutex);
        if (m_oQueue.isEmpty())
            return;
        oRecord = m_oQueue.first();
    }
    if (m_iLastDay != -1)
    {
        const QString oPath = getFilePath(oRecord.m_oTime);
        if (!open(oPath))
        {
            qCritical() << "writeListe" << "Error" << oPath;
            return;
        }
    }
    while (takeFirst(oRecord))
    {
        if (isNewDay(oRecord.m_oTime))
        {
            if (m_oFile.isOpen())
                m_oFile.close();
            const QString oPath = getFilePath(oRecord.m_oTime);
            if (!open(oPath))
            {
                qCritical() << "writeListe" << oPath;
                // The record waits for the next batch; a day whose folder cannot be made is tried again.
                putBack(oRecord);
                m_iLastDay = -1;
                return;
            }
        }
        const NCommon::CProtectedFile::EResult eResult = m_oFile.appendRecord(oRecord.toByteArray());
        if (eResult != NCommon::CProtectedFile::OK)
            qCritical() << "writeListe" << m_oFile.getFileName() << NCommon::CProtectedFile::toString(eResult);
    }
    if (m_oFile.isOpen())
        m_oFile.close();
}

CDayRead::CDayRead() : m_oHmac(4, CNoxSecrets::dayFileKey()), m_oFile(m_oHmac) {}

NCommon::CProtectedFile::EResult openNoxFile(NCommon::CProtectedFile& a_roFile, const QString& a_oPath,
                                             TFileHeader& a_roHeader,
                                             NCommon::CProtectedFile::EResult a_eWrongSize)
{
    const NCommon::CProtectedFile::EResult eOpened =
        a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_ONLY);
    if (eOpened != NCommon::CProtectedFile::OK) {
        qCritical() << "Open" << a_oPath << NCommon::CProtectedFile::toString(eOpened);
        return eOpened;
    }
    const QByteArray oHeader = a_roFile.getConstHeader();
    if (oHeader.size() != int(sizeof(TFileHeader))) {
        qCritical() << "Open" << a_oPath << 32 << oHeader.size();
        return a_eWrongSize;
    }
    std::memcpy(&a_roHeader, oHeader.constData(), sizeof(TFileHeader));
    if (a_roHeader.m_u8HeaderVersion != 1) {
        qCritical() << "Open" << "Wrong Header Version=" << a_roHeader.m_u8HeaderVersion;
        return NCommon::CProtectedFile::ERROR;
    }
    if (!a_roHeader.isCrcValid()) {
        qCritical() << "Open" << "Wrong Header CRC" << a_oPath;
        return NCommon::CProtectedFile::ERROR;
    }
    if (a_roHeader.m_u8DataVersion != 1) {
        qCritical() << "Open" << "Wrong Data Version=" << a_roHeader.m_u8DataVersion;
        return NCommon::CProtectedFile::ERROR;
    }
    return NCommon::CProtectedFile::OK;
}

CDayRead::~CDayRead()
{
    close();
}

bool CDayRead::open(const QString& a_oPath)
{
    s_DayFileLock.lockForRead();
    m_oPath = a_oPath;
    m_iErrorCount = 0;
    auto fail = [this](NCommon::CProtectedFile::EResult a_eResult) {
        if (m_oFile.isOpen())
            m_oFile.close();
        s_DayFileLock.unlock();
        m_eLastResult = a_eResult;
        return false;
    };
    m_eLastResult = openNoxFile(m_oFile, a_oPath, m_oHeader, NCommon::CProtectedFile::WRONG_CONST_HEADER_SIZE);
    if (m_eLastResult != NCommon::CProtectedFile::OK)
        return fail(m_eLastResult);
    m_iNextIndex = 0;
    m_iNumberOfRecords = m_oFile.getNumberOfRecords();
    m_eLastResult = NCommon::CProtectedFile::OK;
    m_bLocked = true;
    return true;
}

bool CDayRead::openDay(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine)
{
    return open(CDayWrite::getFilePath(a_oBaseDir, a_oTime, a_u8Engine));
}

NCommon::CProtectedFile::EResult CDayRead::next(TDayRecord& a_roRecord)
{
    const int iIndex = m_iNextIndex++;
    QByteArray oBytes;
    const NCommon::CProtectedFile::EResult eResult = m_oFile.readRecord(iIndex, oBytes);
    if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
    {
        m_eLastResult = NCommon::CProtectedFile::OK;
        return eResult;
    }
    if (eResult != NCommon::CProtectedFile::OK)
    {
        m_eLastResult = eResult;
        ++m_iErrorCount;
        return eResult;
    }
    if (oBytes.size() != int(sizeof(TDayRecord)))
    {
        qCritical() << "next" << oBytes.size() << 84;
        ++m_iErrorCount;
        return NCommon::CProtectedFile::INVALID_RECORD_SIZE;
    }
    std::memcpy(&a_roRecord, oBytes.constData(), sizeof(TDayRecord));
    return NCommon::CProtectedFile::OK;
}

void CDayRead::close()
{
    if (!m_bLocked)
        return;
    m_oFile.close();
    m_bLocked = false;
    s_DayFileLock.unlock();
}

QString CDayRead::getFileName() const
{
    return m_oPath;
}

bool CDayRead::getLastRecord(const QString& a_oPath, TDayRecord& a_roRecord)
{
    if (!QFileInfo::exists(a_oPath))
        return false;
    CDayRead oReader;
    if (!oReader.open(a_oPath))
        return false;
    int iFound = 0;
    TDayRecord oRecord;
    for (;;)
    {
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID)
            continue;
        if (eResult != NCommon::CProtectedFile::OK)
        {
            if (eResult != NCommon::CProtectedFile::INVALID_RECORD_INDEX)
                qCritical() << "getLastRecord" << NCommon::CProtectedFile::toString(eResult);
            break;
        }
        if (oRecord.isValid())
        {
            a_roRecord = oRecord;
            ++iFound;
        }
    }
    oReader.close();
    return iFound > 0;
}

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::TFileHeader& h)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << h.getText() << " " << Qt::hex << h.m_u8Magic0 << " " << h.m_u8Magic1 << Qt::dec
                       << " " << h.m_u8HeaderVersion << " " << h.m_u8DataVersion << " " << h.m_u8Engine << " "
                       << h.m_u8Kind << " " << Qt::hex << h.m_u32Created << " " << h.m_u32Serial << Qt::dec << " "
                       << h.m_u16Reserved << " " << h.m_u16Crc << ":" << (h.isCrcValid() ? "true" : "false") << "]";
    return a_oDebug;
}
