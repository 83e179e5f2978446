#pragma once

#include "common/base/types.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace NCounter {

// One counter's totals as the storage image holds them (20 bytes).
struct TCounterRecord
{
    TUint m_uSeconds = 0;    // total length of all closed runs
    TUint m_uStartTime = 0;  // start of the open run, seconds since the epoch; 0 = no open run
    TUint m_uLatestTime = 0; // last cycle in which the counter was on (or the last preset)
    TUint m_uStarts = 0;     // off-to-on transitions
    TUint8 m_u8Running = 0;  // 1 while the counter is on
    TUint8 m_au8Reserved[3] = {};
};

// The storage image at offset 0 of the MTD device: 184 bytes, little-endian on the medium.
struct TCounterImage
{
    char m_acMagic[16] = {};
    TUint16 m_u16Version = 0;
    TUint8 m_u8Counters = 0;
    TUint8 m_au8Reserved[5] = {};
    TCounterRecord m_aoRecords[8];

    static constexpr int m_iSIZE = 184;
    static constexpr int m_iRECORD_OFFSET = 24;
    static constexpr int m_iRECORD_SIZE = 20;

    // The medium's bytes; fromBytes needs exactly m_iSIZE of them.
    QByteArray toBytes() const;
    bool fromBytes(const QByteArray& a_oBytes);
};

// The RAM-type MTD device that keeps the counters across power cycles, and the working copy of its image.
// Where the device is a plain file (a development machine), its MTD type is read from sysfs as the kernel shows
// it ("/sys/class/mtd/mtd0/type"); without that file the stand-in counts as RAM.
class CMtdDevice
{
public:
    // Plain literals: the device is opened during static initialisation.
    static constexpr char m_DevName[] = "/dev/mtd0";
    static constexpr char m_MagigNumber[16] = "Veldantik-GmbH#";
    static constexpr TUint16 m_u16STRUCT_VERSION = 1;
    static constexpr TUint8 m_u8IMAGE_COUNTERS = 5;

    CMtdDevice();
    virtual ~CMtdDevice();
    CMtdDevice(const CMtdDevice&) = delete;
    CMtdDevice& operator=(const CMtdDevice&) = delete;

    bool mtd_Open();
    bool mtd_Close();
    bool mtd_Read();
    // Only a RAM-type device is ever written.
    bool mtd_Write();
    // 0 image valid, 1 bad read, 2 bad magic, 3 bad version, 4 different number of counters.
    int mtd_Check();
    void mtd_Init(int a_iCause);

    bool isRam() const { return m_bRam; }
    const TCounterImage& image() const { return m_oImage; }
    // Why the device in its place cannot be used (open error, not an MTD device); empty when it is used, missing
    // (a machine without one) or of another MTD type.
    const QString& unusableReason() const { return m_oUnusable; }

protected:
    // Before a new image replaces one that did not check out: what the device held (the bytes the last read got,
    // however few) is kept as a numbered copy in the panel's folder ("mtd0.bad", "mtd0.bad.1", ...), and the event
    // log names the copy, or why none could be made.
    void keepOldImage();

    // Magic, version and number of counters of this format in the image.
    void stampHeader();
    // A new image over what the medium held: the header stamped and the format's counters taken from a_roFrom;
    // reserved bytes and the slots beyond stay as read, on every path that starts an image.
    void takeCounters(const TCounterImage& a_roFrom);

    TCounterImage m_oImage;

private:
    int m_iFd = 0;
    bool m_bRam = false;
    struct TMtdInfo
    {
        TUint8 m_u8Type = 0;
        TUint m_uFlags = 0;
        TUint m_uSize = 0;
        TUint m_uEraseSize = 0;
        TUint m_uWriteSize = 0;
        TUint m_uOobSize = 0;
    } m_oInfo;
    TUint8 m_u8Counters = 0;
    QString m_oUnusable;
    // What the last read found at the image's place.
    QByteArray m_oLastRead;
};

} // namespace NCounter
