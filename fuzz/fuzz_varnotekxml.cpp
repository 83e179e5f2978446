// Feeds arbitrary bytes to the scanner's configuration reader. Any input gives defaults or data: after the
// counts are forced the record holds exactly 20 channels and 4 groups with indexes in range, and what it holds
// writes out as a document whose next generation is stable (the reader normalises line ends once).
#include "communication/CANopen/varnotek/varnotek_xml.h"

#include <QBuffer>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

class CRecord : public NCommunication::NCANopen::CVarnotekData
{
public:
    bool read(const QByteArray& a_oBytes)
    {
        QBuffer oBuffer;
        oBuffer.setData(a_oBytes);
        oBuffer.open(QIODevice::ReadOnly);
        return readConfiguration(&oBuffer);
    }
    QByteArray write() const
    {
        QByteArray oData;
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::WriteOnly);
        if (!writeConfiguration(&oBuffer))
            std::abort();
        return oData;
    }
    void checkRanges() const
    {
        for (const TGroup& roGroup : m_oGroups)
            for (int iMember : roGroup.members)
                if (iMember < 0 || iMember >= m_iMAX_CHANNELS)
                    std::abort();
        for (const QList<int>* poList : {&m_oWarningChannels, &m_oErrorChannels})
            for (int iChannel : *poList)
                if (iChannel < 1 || iChannel > m_iMAX_CHANNELS)
                    std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    CRecord oFirst;
    oFirst.read(QByteArray(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize)));
    oFirst.AdjustCannels(20);
    oFirst.AdjustGroups(4);
    if (oFirst.getNumberOfChannels() != 20 || oFirst.getNumberOfGroups() != 4)
        std::abort();
    oFirst.checkRanges();

    CRecord oSecond;
    if (!oSecond.read(oFirst.write()))
        return 0;
    const QByteArray oWritten = oSecond.write();
    CRecord oThird;
    if (!oThird.read(oWritten) || oThird.write() != oWritten)
        std::abort();
    return 0;
}
