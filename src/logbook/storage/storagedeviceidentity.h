#pragma once

#include <QString>

#include <cstdint>

class QDebug;

namespace NCommon {

// Identity of an SD/MMC block device as the kernel exports it below "/sys/block/<name>": the card's
// identification fields and the read-only flag, read once in the constructor. Users test isValid first.
class CStorageDeviceIdentity
{
public:
    explicit CStorageDeviceIdentity(const QString& a_oDeviceName);

    void read(const QString& a_oDeviceName);

    bool isValid() const { return m_bValid; }
    bool isReadOnly() const { return m_bReadOnly; }
    std::uint8_t getManufacturerId() const { return m_ui8ManufacturerId; }
    std::uint32_t getSerialNumber() const { return m_ui32SerialNumber; }
    std::uint16_t getOemId() const { return m_ui16OemId; }
    QString getProductName() const { return m_oProductName; }
    QString getManufacturingDate() const { return m_oManufacturingDate; }
    QString getDeviceName() const { return m_oDeviceName; }

private:
    bool m_bValid = false;
    bool m_bReadOnly = false;
    std::uint8_t m_ui8ManufacturerId = 0;
    std::uint32_t m_ui32SerialNumber = 0;
    std::uint16_t m_ui16OemId = 0;
    QString m_oProductName;
    QString m_oManufacturingDate;
    QString m_oDeviceName;
};

QDebug operator<<(QDebug a_oDebug, const CStorageDeviceIdentity& a_roIdentity);

} // namespace NCommon
