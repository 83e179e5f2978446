// The recording reader on arbitrary bytes: the first byte picks the curve count, the rest is written as the
// header and as both a two-column and a three-column data file. Besides not crashing, every read must keep times
// and values in step and put points only into the curves it was given.
#include "communication/logger/logreader.h"

#include <QFile>
#include <QTemporaryDir>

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

void write(const QString& a_oPath, const QByteArray& a_oBytes)
{
    QFile oFile(a_oPath);
    if (oFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        oFile.write(a_oBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    static QTemporaryDir s_oDir;
    if (a_uSize < 1 || !s_oDir.isValid())
        return 0;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const int iCurves = a_pu8Data[0] % 24;
    const QByteArray oBytes(reinterpret_cast<const char*>(a_pu8Data + 1), static_cast<int>(a_uSize - 1));
    write(s_oDir.filePath(QStringLiteral("configuration.qlx3")), oBytes);
    write(s_oDir.filePath(QStringLiteral("speed.qlx3")), oBytes);
    write(s_oDir.filePath(QStringLiteral("temperatures.qlx3")), oBytes);

    CFuzzReader oReader(s_oDir.path());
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
