// What a picture from a stick becomes in its decoder, reckoned from arbitrary bytes under each of the four picture
// names: the walk through a GIF's blocks and a JPEG's segments stays within the bytes, a size is given whenever
// bytes are, and a GIF's screen is never less than its header declares.
#include "fuzzroot.h"

#include "common/base/pictureformat.h"

#include <cstdint>
#include <cstdlib>

namespace {
int le16(const QByteArray& a_roData, int a_iAt)
{
    const auto byteAt = [&a_roData](int a_iIndex) {
        return a_iIndex < a_roData.size() ? quint8(a_roData.at(a_iIndex)) : 0;
    };
    return byteAt(a_iAt) | byteAt(a_iAt + 1) << 8;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oData = NFuzz::bytes(a_pu8Data, a_uSize);
    for (const char* pcFormat : {"png", "jpeg", "gif", "bmp"}) {
        for (const QSize& roBox : {QSize(800, 480), QSize(1, 1), QSize()}) {
            const NCommon::TDecodedSize oDecoded = NCommon::decodedSize(pcFormat, oData, roBox);
            if (oDecoded.m_iBytes < 0 || (oDecoded.m_iBytes > 0) != oDecoded.m_oSize.isValid())
                std::abort();
            if (oDecoded.m_iBytes > 0 && qstrcmp(pcFormat, "gif") == 0
                && (oDecoded.m_oSize.width() < le16(oData, 6) || oDecoded.m_oSize.height() < le16(oData, 8)))
                std::abort();
        }
    }
    return 0;
}
