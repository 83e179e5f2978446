// Replays the NOx fuzz target's corpus, and valid day and archive files cut and flipped at many places, so the
// readers' handling of damaged input runs in every test build, not only in the fuzzing build.
#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Runs input through the fuzz target's two entry points inside Qt Test. The target is initialised
// once before the tests, then stored inputs go through unchanged, while a day file and a year
// archive made by the real writers go through whole, cut and flipped. The target's return value is
// not looked at, so a case passes when the call comes back without a crash or abort.
extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize);

class CNoxCorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LLVMFuzzerInitialize(nullptr, nullptr); }
    void corpus();
    void damagedFiles();

private:
    // Puts the kind byte in front of the file's bytes, because the target takes both in one
    // buffer; damagedFiles() passes 0 for a day file and 1 for a year archive.
    static void feed(char a_cKind, const QByteArray& a_oFile)
    {
        const QByteArray oInput = QByteArray(1, a_cKind) + a_oFile;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(oInput.constData()), size_t(oInput.size()));
    }
};

void CNoxCorpusTest::corpus()
{
    QDir oDir(QStringLiteral(QUILLORIN_FUZZ_CORPUS "/nox"));
    const QStringList oFiles = oDir.entryList(QDir::Files);
    // A wrong path gives an empty list, and without this check the loop would pass having replayed
    // nothing.
    QVERIFY(!oFiles.isEmpty());
    for (const QString& oName : oFiles)
    {
        QFile oFile(oDir.filePath(oName));
        QVERIFY(oFile.open(QIODevice::ReadOnly));
        const QByteArray oData = oFile.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(oData.constData()), size_t(oData.size()));
    }
}

void CNoxCorpusTest::damagedFiles()
{
    const QString oBase = NNOX::CYearWrite::baseDir();
    NNOX::CNoxDateTime oDay;
    oDay.set(2023, 5, 5);
    {
        NNOX::CDayWrite oWriter(0, 1, oBase);
        for (int i = 0; i < 14; ++i)
        {
            NNOX::TNoxEngineData d;
            d.m_oTime = oDay;
            d.m_oTime += 10 * i;
            d.m_dMg = i;
            oWriter.addRecord(d);
        }
        oWriter.flush();
    }
    NNOX::CYearWrite oYear(0);
    NNOX::TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oDay, oTotals));
    QFile oDayFile(NNOX::CDayWrite::getFilePath(oBase, oDay, 0));
    QVERIFY(oDayFile.open(QIODevice::ReadOnly));
    const QByteArray oDayBytes = oDayFile.readAll();
    QFile oYearFile(oYear.getFilePath(oDay));
    QVERIFY(oYearFile.open(QIODevice::ReadOnly));
    const QByteArray oYearBytes = oYearFile.readAll();
    for (const auto& oCase : {qMakePair('\0', oDayBytes), qMakePair('\1', oYearBytes)})
    {
        feed(oCase.first, oCase.second);
        // i = 0 gives an empty file and a flip of byte 0, i = 7 a 7-byte file and a flip of byte
        // 7. XOR with 0xA5 inverts four bits, so the byte at i really changes.
        for (int i = 0; i < oCase.second.size(); i += 7)
        {
            feed(oCase.first, oCase.second.left(i));
            QByteArray oFlipped = oCase.second;
            oFlipped[i] = char(oFlipped[i] ^ 0xA5);
            feed(oCase.first, oFlipped);
        }
    }
}

QTEST_GUILESS_MAIN(CNoxCorpusTest)
#include "tst_noxcorpus.moc"
