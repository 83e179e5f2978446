// The data-file readers on arbitrary bytes. The first byte picks the curve count; the rest is the file. Besides
// not crashing, the fast field conversions must agree with Qt's conversions on every field of the input.
#include "datafilereaderthreecolumns.h"
#include "datafilereadertwocolumns.h"

#include "fuzzroot.h"


#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkField(const char* a_pcText, int a_iLength)
{
    const QByteArray oField(a_pcText, a_iLength);
    bool bQtOk = false;
    qint64 i64Time = 0;
    const qint64 i64QtTime = oField.toLongLong(&bQtOk, 16);
    if (NViewer::parseTime(a_pcText, a_iLength, i64Time) != bQtOk || (bQtOk && i64Time != i64QtTime)) {
        std::abort();
    }
    int iIndex = 0;
    const int iQtIndex = oField.toInt(&bQtOk, 10);
    if (NViewer::parseIndex(a_pcText, a_iLength, iIndex) != bQtOk || (bQtOk && iIndex != iQtIndex)) {
        std::abort();
    }
    double f64Value = 0;
    const double f64QtValue = oField.toDouble(&bQtOk);
    if (NViewer::parseValue(a_pcText, a_iLength, f64Value) != bQtOk) {
        std::abort();
    }
    if (bQtOk && !(std::isnan(f64QtValue) && std::isnan(f64Value))
        && std::memcmp(&f64Value, &f64QtValue, sizeof(double)) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    if (a_uSize < 1) {
        return 0;
    }
    const int iChannels = int(a_pu8Data[0] % 24) - 2;
    const char* pcData = reinterpret_cast<const char*>(a_pu8Data + 1);
    const int iSize = int(a_uSize - 1);
    const QString oPath = NFuzz::place(QStringLiteral("/media/usb/recording/data.qlx3"), QByteArray(pcData, iSize));
    const qint64 i64Start = (a_pu8Data[0] & 0x80) ? qint64(0x7ffffffffff00000LL) : qint64(1709647629000LL);

    DatafileReaderTwoColumns oTwo;
    if (oTwo.read(oPath, i64Start, iChannels)) {
        if (oTwo.GetTimes(-1).size() != oTwo.GetValues(-1).size()
            || oTwo.GetTimes(-1).size() != oTwo.GetTimestamps(-1).size()) {
            std::abort();
        }
        for (double f64Value : oTwo.GetValues(-1)) {
            if (!std::isfinite(f64Value)) {
                std::abort();
            }
        }
    }
    DatafileReaderThreeColumns oThree;
    if (oThree.read(oPath, i64Start, iChannels)) {
        for (int c = -1; c <= iChannels; ++c) {
            if (oThree.GetTimes(c).size() != oThree.GetValues(c).size()
                || oThree.GetValues(c).size() != oThree.GetTimestamps(c).size()) {
                std::abort();
            }
            for (double f64Value : oThree.GetValues(c)) {
                if (!std::isfinite(f64Value)) {
                    std::abort();
                }
            }
        }
    } else if (iChannels >= 1) {
        std::abort();  // an existing file with curves to fill must be read
    }

    // Every TAB- or LF-separated stretch of the input is a field some line could carry.
    int iBegin = 0;
    for (int i = 0; i <= iSize; ++i) {
        if (i == iSize || pcData[i] == '\t' || pcData[i] == '\n') {
            if (i - iBegin <= 64) {
                checkField(pcData + iBegin, i - iBegin);
            }
            iBegin = i + 1;
        }
    }
    return 0;
}
