// Runs a fuzz target once over each input file given, or each file of a folder given, as libFuzzer runs a
// corpus, but without libFuzzer: the test build replays every target's corpus, so each input once found stays
// a test.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* a_piArgc, char*** a_pppcArgv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize);

namespace {
int runFile(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    if (!oFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(a_oPath));
        return 1;
    }
    const QByteArray oData = oFile.readAll();
    std::fprintf(stderr, "input %s (%d bytes)\n", qPrintable(a_oPath), oData.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(oData.constData()), std::size_t(oData.size()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int iFailed = 0;
    int iInputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString oArg = QFile::decodeName(argv[i]);
        if (!QFileInfo(oArg).isDir()) {
            iFailed += runFile(oArg);
            ++iInputs;
            continue;
        }
        const QDir oDir(oArg);
        for (const QString& oName : oDir.entryList(QDir::Files, QDir::Name)) {
            iFailed += runFile(oDir.filePath(oName));
            ++iInputs;
        }
    }
    std::fprintf(stderr, "%d inputs run\n", iInputs);
    return iFailed == 0 && iInputs > 0 ? 0 : 1;
}
