// The recording reader on arbitrary bytes: the first byte picks the curve count, the rest is written as the
// header and as both a two-column and a three-column data file. Besides not crashing, every read must keep times
// and values in step and put points only into the curves it was given.
#include "communication/logger/logreader.h"
#include "fuzzroot.h"

#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

namespace {

class CFuzzReader : public NCommunication::NLogger::CLogReader
{
public:
    using CLogReader::CLogReader;
    bool single(NCommunication::NLogger::TDataTables* a_poTable)
    {
        return readSingleCurve(QStringLiteral("speed.qlx3"), a_poTable, "open", "single");
    }
    bool multi(QVector<NCommunication::NLogger::TDataTables>* a_poTables)
    {
        return readMultiCurve(QStringLiteral("temperatures.qlx3"), a_poTables, "open", "multi", eLINES_SILENT);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    if (a_uSize < 1)
        return 0;
    const int iCurves = a_pu8Data[0] % 24;
    const QByteArray oBytes(reinterpret_cast<const char*>(a_pu8Data + 1), static_cast<int>(a_uSize - 1));
    const QString oFolder = QStringLiteral("/media/mmcblk1p1/recording");
    const QString oHeader = NFuzz::place(oFolder + QStringLiteral("/configuration.qlx3"), oBytes);
    NFuzz::place(oFolder + QStringLiteral("/speed.qlx3"), oBytes);
    NFuzz::place(oFolder + QStringLiteral("/temperatures.qlx3"), oBytes);

    CFuzzReader oReader(QFileInfo(oHeader).absolutePath());
    (void)oReader.isValid();
    NCommunication::NLogger::TDataTables oTable;
    if (!oReader.single(&oTable) || oTable.m_oTimes.size() != oTable.m_oValues.size())
        std::abort();
    QVector<NCommunication::NLogger::TDataTables> oTables(iCurves);
    if (!oReader.multi(&oTables) || oTables.size() != iCurves)
        std::abort();
    for (const NCommunication::NLogger::TDataTables& roTable : oTables) {
        if (roTable.m_oTimes.size() != roTable.m_oValues.size())
            std::abort();
    }
    return 0;
}
