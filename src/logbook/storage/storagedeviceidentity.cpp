/*
 * Reads six attributes of one block device from sysfs and publishes them as a single snapshot.
 * Three small helpers turn an attribute into a trimmed line, a range-checked number or a string,
 * and report failure instead of a default value. read collects their results in locals and copies
 * them to the members only when all six succeeded, then sets the valid flag last. The debug
 * operator prints the identity fields only for a valid snapshot.
 */
#include "storagedeviceidentity.h"

#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFile>

namespace NCommon {

namespace {
// The first line of a sysfs file, trimmed; false when it cannot be opened.
bool firstLine(const QString& a_oPlatformPath, QByteArray& a_roLine)
{
    QByteArray oData;
    if (NPlatform::CStoredFile::read(NPlatform::path(a_oPlatformPath), oData, 64 * 1024) != NPlatform::CStoredFile::Ok)
        return false;
    const int iEnd = oData.indexOf('\n');
    // With no newline the whole content counts as the line. The line is cut to 4095 bytes, and
    // trimming drops the newline kept by the + 1. An empty file gives an empty line and still
    // succeeds.
    a_roLine = oData.left(qMin(iEnd < 0 ? oData.size() : iEnd + 1, 4095)).trimmed();
    return true;
}

// Leaves the output untouched on failure. An empty line is a failure too, since it does not
// convert: "0x0000fe" with limit 0xFF gives 254, while "0x100" is refused.
bool number(const QString& a_oPlatformPath, quint64 a_u64Limit, quint64& a_ru64Value)
{
    QByteArray oLine;
    if (!firstLine(a_oPlatformPath, oLine))
        return false;
    bool bOk = false;
    // Base 0: "0x" hexadecimal, a leading 0 octal, else decimal.
    const qulonglong u64Value = oLine.toULongLong(&bOk, 0);
    if (!bOk || u64Value > a_u64Limit)
        return false;
    a_ru64Value = u64Value;
    return true;
}

// Cuts at the first NUL byte, so padding after it does not reach the string. Unlike number, it
// accepts an empty line.
bool text(const QString& a_oPlatformPath, QString& a_roText)
{
    QByteArray oLine;
    if (!firstLine(a_oPlatformPath, oLine))
        return false;
    const int iNul = oLine.indexOf('\0');
    if (iNul >= 0)
        oLine.truncate(iNul);
    a_roText = QString::fromUtf8(oLine);
    return true;
}
} // namespace

CStorageDeviceIdentity::CStorageDeviceIdentity(const QString& a_oDeviceName)
{
    read(a_oDeviceName);
}

void CStorageDeviceIdentity::read(const QString& a_oDeviceName)
{
    // Cleared first, so a failed repeat read leaves the object invalid. The identity fields then
    // still hold their earlier values, which is why isValid must be asked first.
    m_bValid = false;
    m_oDeviceName = a_oDeviceName;
    const QString oBlock = QStringLiteral("/sys/block/") + a_oDeviceName;
    const QString oDevice = oBlock + QStringLiteral("/device/");
    quint64 u64Manufacturer = 0;
    quint64 u64Serial = 0;
    quint64 u64Oem = 0;
    QString oName;
    QString oDate;
    QByteArray oReadOnly;
    if (!number(oDevice + QStringLiteral("manfid"), 0xFF, u64Manufacturer)
        || !number(oDevice + QStringLiteral("serial"), 0xFFFFFFFFu, u64Serial)
        || !number(oDevice + QStringLiteral("oemid"), 0xFFFF, u64Oem) || !text(oDevice + QStringLiteral("name"), oName)
        || !text(oDevice + QStringLiteral("date"), oDate) || !firstLine(oBlock + QStringLiteral("/ro"), oReadOnly))
        return;
    // The limits given to number above match these widths, so the casts lose no bits.
    m_ui8ManufacturerId = std::uint8_t(u64Manufacturer);
    m_ui32SerialNumber = std::uint32_t(u64Serial);
    m_ui16OemId = std::uint16_t(u64Oem);
    m_oProductName = oName;
    m_oManufacturingDate = oDate;
    m_bReadOnly = oReadOnly == "1";
    m_bValid = true;
}

QDebug operator<<(QDebug a_oDebug, const CStorageDeviceIdentity& a_roIdentity)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace().noquote();
    a_oDebug << "(device: \"" << a_roIdentity.getDeviceName() << "\", valid: "
             << (a_roIdentity.isValid() ? "true" : "false");
    if (a_roIdentity.isValid()) {
        const auto hex = [](quint64 a_u64Value, int a_iWidth) {
            // Only the digits are made upper case, not the prefix; a serial number of 0x1a2b
            // prints as 0x00001A2B.
            return QStringLiteral("0x") + QString::number(a_u64Value, 16).toUpper().rightJustified(a_iWidth, '0');
        };
        a_oDebug << ", manufacturer id: " << hex(a_roIdentity.getManufacturerId(), 2)
                 << ", serial number: " << hex(a_roIdentity.getSerialNumber(), 8)
                 << ", oem id: " << hex(a_roIdentity.getOemId(), 4) << ", product name: \""
                 << a_roIdentity.getProductName() << "\", manufacturing date: " << a_roIdentity.getManufacturingDate();
    }
    a_oDebug << ")";
    return a_oDebug;
}

} // namespace NCommon
