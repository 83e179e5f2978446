// Arbitrary bytes as a NOx day file, a year archive, "nox_config.json" and "nox_ident.json". The first byte picks
// the reader (bits 0-1) and whether the rest is the file as it is or is first made to pass the gates a stored
// file has to pass (bit 2): a day file or archive then has a valid file header, records with their CRC and sync
// word, and the HMAC of the panel's key, so the readers behind the gates see the bytes; a JSON file carries its
// checksum.
#include "fuzzroot.h"
#include "noxdayfile.h"
#include "noxident.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "common/jsoncrcfile.h"
#include "logbook/storage/hmac.h"
#include "platform/paths.h"
#include "utilities/crc16.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
const QString g_oDAY_FILE = QStringLiteral("/media/mmcblk1p1/2024/nox01_4d19.bin");
const QString g_oARCHIVE = QStringLiteral("/media/mmcblk1p1/2024/nox03_4d0b.bin");

// A protected file of a_iRecordSize records cut from a_oData, each given its CRC and sync word when a_bSeal, under
// a header of the given kind: what the panel's own writer makes of such records.
void placeSigned(const QString& a_oPlatformPath, const QByteArray& a_oKey, uint8_t a_u8Kind, int a_iRecordSize,
                 int a_iPerBlock, const QByteArray& a_oData, bool a_bSeal)
{
    const QString oPath = NFuzz::place(a_oPlatformPath, QByteArray());
    NCommon::CProtectedFile oFile(NCommon::CHmac(4, a_oKey));
    const QByteArray oHeader = NNOX::TFileHeader::make(4711, 1704067200u, 0, a_u8Kind);
    if (oFile.create(oPath, oHeader, QByteArray(), a_iRecordSize, a_iPerBlock, NCommon::CProtectedFile::OVERWRITE)
        != NCommon::CProtectedFile::OK)
        std::abort();
    for (int i = 0; i + a_iRecordSize <= a_oData.size() && i < 400 * a_iRecordSize; i += a_iRecordSize) {
        QByteArray oRecord = a_oData.mid(i, a_iRecordSize);
        if (a_bSeal) {
            const int iCovered = a_iRecordSize - 4;
            const uint16_t u16Crc = NCRC::CCRC16::calc(oRecord.constData(), iCovered, 0xFFFF);
            std::memcpy(oRecord.data() + iCovered, &u16Crc, 2);
            oRecord[iCovered + 2] = char(0xCC);
            oRecord[iCovered + 3] = char(0xCC);
        }
        if (oFile.appendRecord(oRecord) != NCommon::CProtectedFile::OK)
            std::abort();
    }
    if (oFile.close() != NCommon::CProtectedFile::OK)
        std::abort();
}

// The bytes as JSON with the checksum the panel would have written for them; as they are when they are no object.
void placeJson(const QString& a_oPlatformPathWithoutSuffix, const QByteArray& a_oData, bool a_bSeal)
{
    const QJsonDocument oDocument = QJsonDocument::fromJson(a_oData);
    if (!a_bSeal || !oDocument.isObject()) {
        NFuzz::place(a_oPlatformPathWithoutSuffix + QStringLiteral(".json"), a_oData);
        return;
    }
    QJsonObject oObject = oDocument.object();
    NCommon::CJsonCrcFile(NPlatform::path(a_oPlatformPathWithoutSuffix)).write(oObject, false);
}
} // namespace

QUILLORIN_FUZZ_QT_JSON_LEAK_SUPPRESSED

extern "C" void quillorinFuzzSetUp()
{
    QDir().mkpath(NPlatform::path(QStringLiteral("/usr/local/share/quillorin")));
    NNOX::TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("4711"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    if (a_uSize == 0)
        return 0;
    const QByteArray oData(reinterpret_cast<const char*>(a_pu8Data) + 1, int(a_uSize - 1));
    const bool bSigned = a_pu8Data[0] & 4;
    const bool bSealed = a_pu8Data[0] & 8;
    switch (a_pu8Data[0] % 4)
    {
    case 0:
    {
        if (bSigned)
            placeSigned(g_oDAY_FILE, NNOX::CNoxSecrets::dayFileKey(), 1, NNOX::CDayWrite::m_iRECORD_SIZE,
                        NNOX::CDayWrite::m_iRECORDS_PER_BLOCK, oData, bSealed);
        else
            NFuzz::place(g_oDAY_FILE, oData);
        const QString oPath = NPlatform::path(g_oDAY_FILE);
        NNOX::CDayRead oReader;
        if (oReader.open(oPath))
        {
            NNOX::TDayRecord oRecord;
            for (int i = 0; i < 20000; ++i)
            {
                const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
                if (eResult != NCommon::CProtectedFile::OK && eResult != NCommon::CProtectedFile::BLOCK_INVALID)
                    break;
                (void)oRecord.isValid();
            }
            oReader.close();
        }
        NNOX::TDayRecord oLast;
        NNOX::CDayRead::getLastRecord(oPath, oLast);
        break;
    }
    case 1:
    {
        if (bSigned)
            placeSigned(g_oARCHIVE, NNOX::CNoxSecrets::archiveKey(), 3, NNOX::CYearWrite::m_iRECORD_SIZE, 1, oData,
                        bSealed);
        else
            NFuzz::place(g_oARCHIVE, oData);
        const QString oPath = NPlatform::path(g_oARCHIVE);
        NNOX::TYearRecord oRecord;
        NNOX::CYearRead::getLastRecord(oPath, oRecord);
        NNOX::CYearRead oReader;
        if (oReader.open(oPath))
        {
            for (int i = 0; i < 2000 && oReader.next(oRecord) == NCommon::CProtectedFile::OK; ++i)
                (void)oRecord.m_aoStatistic[0].toValueList();
        }
        break;
    }
    case 2:
    {
        placeJson(NNOX::CNoxSettingsFile::m_oFILE_PATH, oData, bSigned);
        NNOX::TNoxCarrierInfo oCarrier;
        QList<NNOX::CNoxEngineConfig> oEngines;
        NNOX::CNoxSettingsFile::load(NNOX::CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines);
        for (const NNOX::CNoxEngineConfig& oConfig : oEngines)
            (void)oConfig.toJson();
        break;
    }
    default:
    {
        placeJson(NNOX::CIdentVerification::m_FilePath, oData, bSigned);
        NNOX::CIdentVerification oIdent;
        oIdent.load();
        break;
    }
    }
    return 0;
}
