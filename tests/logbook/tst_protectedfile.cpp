/*
 * Checks the protected record file against bytes worked out independently, then against damage to
 * its headers and blocks. Records of fixed size are gathered into blocks, and a block carries an
 * HMAC over the constant header's HMAC, its own index and its payload. The tests write a small
 * file, change bytes in it from outside and look at what open() and readRecord() answer. One
 * temporary folder serves the whole run, so a file name used again has to be freed before a new
 * file is made under it.
 */
#include "logbook/storage/hmac.h"
#include "logbook/storage/protectedfile.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using NCommon::CHmac;
using NCommon::CProtectedFile;
using EOpen = CProtectedFile::EOpenMode;

// QTest keeps data columns in QVariant, which needs both enumerations declared as metatypes,
// outside any namespace and before their first use.
Q_DECLARE_METATYPE(CProtectedFile::EOpenMode)
Q_DECLARE_METATYPE(CProtectedFile::EResult)

namespace {
const QByteArray g_oKEY("4711");
constexpr int g_iD = 28; // SHA-224

CHmac hmac()
{
    return CHmac(3, g_oKEY);
}

// The HMAC as Qt's own implementation computes it, to check the file against something other than the writer.
QByteArray mac(const QByteArray& a_oData)
{
    return QMessageAuthenticationCode::hash(a_oData, g_oKEY, QCryptographicHash::Sha224);
}

qint32 le32(const QByteArray& a_oData, int a_iOffset)
{
    return qFromLittleEndian<qint32>(a_oData.constData() + a_iOffset);
}

QByteArray le32Bytes(qint32 a_i32Value)
{
    QByteArray oData(4, '\0');
    qToLittleEndian(a_i32Value, oData.data());
    return oData;
}

QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& a_oPath, const QByteArray& a_oData)
{
    QFile oFile(a_oPath);
    QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(oFile.write(a_oData), qint64(a_oData.size()));
}

QByteArray record(int a_iNumber)
{
    // Number 0 is "aaaa", number 1 "bbbb". The letters repeat only after 26, so in these short
    // files a record read from the wrong place is noticed.
    return QByteArray(4, char('a' + a_iNumber % 26));
}
} // namespace

class TestProtectedFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_oDir;
    QString path(const QString& a_oName) const { return m_oDir.filePath(a_oName); }

    // Const header "abc", var header "vv", records of 4 bytes, 6 per block: F = 125, P = 25, B = 53.
    void makeFile(const QString& a_oPath, int a_iRecords)
    {
        CProtectedFile oFile(hmac());
        // NEW_FILE refuses an existing path, so the name has to be free when this is called.
        QCOMPARE(oFile.create(a_oPath, "abc", "vv", 4, 6, CProtectedFile::NEW_FILE), CProtectedFile::OK);
        for (int i = 0; i < a_iRecords; ++i)
            QCOMPARE(oFile.appendRecord(record(i)), CProtectedFile::OK);
        // close() also writes a last block that is only partly filled: 15 records give blocks of
        // 6, 6 and 3.
        QCOMPARE(oFile.close(), CProtectedFile::OK);
    }

private slots:
    void initTestCase() { QVERIFY(m_oDir.isValid()); }

    void layoutIsByteExact()
    {
        const QString oPath = path(QStringLiteral("layout.bin"));
        CProtectedFile oFile(hmac());
        QCOMPARE(oFile.create(oPath, "abc", "vv", 4, 6, CProtectedFile::NEW_FILE), CProtectedFile::OK);
        QCOMPARE(oFile.getNumberOfRecords(), 0);
        QByteArray oData = readAll(oPath);
        // Headers and their HMACs: 64 + 3 + 28 + 2 + 28 = 125, which is also where the first block
        // begins.
        const int iF = 64 + 3 + g_iD + 2 + g_iD;
        QCOMPARE(oData.size(), iF);
        QCOMPARE(oData.left(8), QByteArray("VPF0\0\0\0\0", 8));
        // Sizes of constant header, variable header and record, records per block, offsets of both
        // headers and of the first block, then the block size with and without its HMAC. The
        // payload is a count byte and 6 * 4 bytes, so 25, and 53 with the HMAC.
        const QList<qint32> oExpected{3, 2, 4, 6, 64, 64 + 3 + g_iD, iF, 25 + g_iD, 25};
        for (int i = 0; i < oExpected.size(); ++i)
            QCOMPARE(le32(oData, 8 + 4 * i), oExpected.at(i));
        QCOMPARE(oData.mid(44, 18), QByteArray(18, '\0'));
        // The checksum covers the 62 bytes before it and needs no key; the keyed checks begin with
        // the constant header.
        QCOMPARE(qFromLittleEndian<quint16>(oData.constData() + 62), qChecksum(oData.constData(), 62));
        QCOMPARE(oData.mid(64, 3), QByteArray("abc"));
        QCOMPARE(oData.mid(67, g_iD), mac("abc"));
        QCOMPARE(oData.mid(67 + g_iD, 2), QByteArray("vv"));
        QCOMPARE(oData.mid(69 + g_iD, g_iD), mac("vv"));

        // Four records stay in memory until flushed; then block 0 holds them, its HMAC bound to its place.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(oFile.appendRecord(record(i)), CProtectedFile::OK);
        QCOMPARE(readAll(oPath).size(), iF);
        QCOMPARE(oFile.flush(), CProtectedFile::OK);
        oData = readAll(oPath);
        QCOMPARE(oData.size(), iF + 25 + g_iD);
        // A block has its full length on disk even when partly filled. Slots without a record stay
        // zero, and the first byte tells how many are in use.
        QByteArray oPayload(25, '\0');
        oPayload[0] = 4;
        for (int i = 0; i < 4; ++i)
            oPayload.replace(1 + 4 * i, 4, record(i));
        QCOMPARE(oData.mid(iF, 25), oPayload);
        // The constant header's HMAC ties the block to this file and the index ties it to its
        // place; blocksCannotMove depends on both.
        QCOMPARE(oData.mid(iF + 25, g_iD), mac(mac("abc") + le32Bytes(0) + oPayload));

        // Two more fill the block, which is written at once; the seventh opens block 1.
        QCOMPARE(oFile.appendRecord(record(4)), CProtectedFile::OK);
        QCOMPARE(oFile.appendRecord(record(5)), CProtectedFile::OK);
        // No flush() came before this read: a full block goes out by itself, with 6 in its count
        // byte.
        QCOMPARE(quint8(readAll(oPath).at(iF)), quint8(6));
        QCOMPARE(oFile.appendRecord(record(6)), CProtectedFile::OK);
        // The seventh record is written here as a second block of full length, so the file has 125
        // + 2 * 53 = 231 bytes.
        QCOMPARE(oFile.close(), CProtectedFile::OK);
        QCOMPARE(readAll(oPath).size(), iF + 2 * (25 + g_iD));

        QCOMPARE(oFile.open(oPath, EOpen::READ_WRITE), CProtectedFile::OK);
        QCOMPARE(oFile.getNumberOfRecords(), 7);
        for (int i = 0; i < 7; ++i) {
            QByteArray oRecord;
            QCOMPARE(oFile.readRecord(i, oRecord), CProtectedFile::OK);
            QCOMPARE(oRecord, record(i));
        }
        QByteArray oRecord;
        QCOMPARE(oFile.readRecord(7, oRecord), CProtectedFile::INVALID_RECORD_INDEX);
        QCOMPARE(oFile.appendRecord("toolong"), CProtectedFile::WRONG_RECORD_SIZE);
        // The offsets behind the variable header are fixed when the file is created, so a new
        // value has to have the old length.
        QCOMPARE(oFile.setVarHeader("x"), CProtectedFile::WRONG_VAR_HEADER_SIZE);
        QCOMPARE(oFile.setVarHeader("ww"), CProtectedFile::OK);
        oFile.close();
        QCOMPARE(oFile.open(oPath, EOpen::READ_ONLY), CProtectedFile::OK);
        QCOMPARE(oFile.getVarHeader(), QByteArray("ww"));
        QCOMPARE(oFile.appendRecord(record(0)), CProtectedFile::READ_ONLY);
        // The same object creates a writable file after a read-only open.
        QCOMPARE(oFile.create(path(QStringLiteral("again.bin")), "c", QByteArray(), 1, 1, CProtectedFile::OVERWRITE),
                 CProtectedFile::OK);
        QCOMPARE(oFile.appendRecord("z"), CProtectedFile::OK);
        QCOMPARE(oFile.create(oPath, "c", QByteArray(), 1, 1, CProtectedFile::NEW_FILE),
                 CProtectedFile::CREATE_FAILED_FILE_EXISTS);
    }

    void createRefusesBadArguments_data()
    {
        QTest::addColumn<QByteArray>("constHeader");
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<int>("perBlock");
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<CProtectedFile::EResult>("result");
        QTest::newRow("empty const header") << QByteArray() << 1 << 1 << 3 << CProtectedFile::INVALID_CONST_HEADER_SIZE;
        QTest::newRow("record size 0") << QByteArray("c") << 0 << 1 << 3 << CProtectedFile::INVALID_RECORD_SIZE;
        QTest::newRow("0 per block") << QByteArray("c") << 1 << 0 << 3 << CProtectedFile::INVALID_RECORDS_PER_BLOCK;
        // The number of records in a block is stored in one byte, so 255 is the most it can hold.
        QTest::newRow("256 per block") << QByteArray("c") << 1 << 256 << 3
                                       << CProtectedFile::INVALID_RECORDS_PER_BLOCK;
        QTest::newRow("keccak has no sizes") << QByteArray("c") << 1 << 1 << 8 << CProtectedFile::ERROR;
    }
    void createRefusesBadArguments()
    {
        QFETCH(QByteArray, constHeader);
        QFETCH(int, recordSize);
        QFETCH(int, perBlock);
        QFETCH(int, algorithm);
        QFETCH(CProtectedFile::EResult, result);
        const QString oPath = path(QStringLiteral("refused.bin"));
        CProtectedFile oFile(CHmac(algorithm, g_oKEY));
        QCOMPARE(oFile.create(oPath, constHeader, QByteArray(), recordSize, perBlock, CProtectedFile::OVERWRITE),
                 result);
        // A refusal must leave nothing behind, although OVERWRITE would have allowed the file to
        // be created.
        QVERIFY(!QFile::exists(oPath));
        QVERIFY(!oFile.isOpen());
    }

    void damagedTailByOpenMode_data()
    {
        QTest::addColumn<bool>("partial");
        QTest::addColumn<CProtectedFile::EOpenMode>("mode");
        QTest::addColumn<CProtectedFile::EResult>("result");
        QTest::addColumn<int>("records");
        // -1 here means that the file keeps the length it was found with; other values are the
        // whole blocks left after open(). In the records column, -1 goes with an open() that
        // failed.
        QTest::addColumn<int>("blocksAfter");
        // 15 records: blocks of 6, 6 and 3. Half a block more, or a changed byte in the last block.
        QTest::newRow("partial read-write") << true << EOpen::READ_WRITE << CProtectedFile::INVALID_FILE_SIZE << -1 << -1;
        // Repair cuts the file back to its last good block, read-only leaves it alone and doesn't
        // count the tail, and plain read-write refuses it. An altered last block gets the same
        // three answers, but costs its 3 records, so 12 remain.
        QTest::newRow("partial repair") << true << EOpen::READ_WRITE_REPAIR << CProtectedFile::OK << 15 << 3;
        QTest::newRow("partial read-only") << true << EOpen::READ_ONLY << CProtectedFile::OK << 15 << -1;
        QTest::newRow("altered read-write") << false << EOpen::READ_WRITE << CProtectedFile::BLOCK_INVALID << -1 << 3;
        QTest::newRow("altered repair") << false << EOpen::READ_WRITE_REPAIR << CProtectedFile::OK << 12 << 2;
        QTest::newRow("altered read-only") << false << EOpen::READ_ONLY << CProtectedFile::OK << 12 << 3;
    }
    void damagedTailByOpenMode()
    {
        QFETCH(bool, partial);
        QFETCH(CProtectedFile::EOpenMode, mode);
        QFETCH(CProtectedFile::EResult, result);
        QFETCH(int, records);
        QFETCH(int, blocksAfter);
        const QString oPath = path(QStringLiteral("tail.bin"));
        // The row before has left this file and perhaps its copy. makeFile() would refuse the
        // first, and an old copy would spoil the last comparison.
        QFile::remove(oPath);
        QFile::remove(oPath + QStringLiteral(".bad"));
        makeFile(oPath, 15);
        QByteArray oData = readAll(oPath);
        const int iF = 125;
        const int iB = 53;
        QCOMPARE(oData.size(), iF + 3 * iB);
        // The partial case adds 53 / 2 = 26 bytes to the file's 284. The other flips a bit at 125
        // + 106 + 3 = 234, in the first record of the last block, where its HMAC notices it.
        if (partial)
            oData += QByteArray(iB / 2, 'x');
        else
            oData[iF + 2 * iB + 3] = char(oData.at(iF + 2 * iB + 3) ^ 0x01);
        writeAll(oPath, oData);
        CProtectedFile oFile(hmac());
        QCOMPARE(oFile.open(oPath, mode), result);
        QCOMPARE(oFile.getNumberOfRecords(), records);
        oFile.close();
        const int iSize = readAll(oPath).size();
        QCOMPARE(iSize, blocksAfter < 0 ? oData.size() : iF + blocksAfter * iB);
        // A cut keeps the whole file as it was found beside it first; a file left as it is gets no copy.
        const CProtectedFile::TRepair& roRepair = oFile.lastRepair();
        const bool bCut = iSize < oData.size();
        QCOMPARE(roRepair.m_oCopy, bCut ? oPath + QStringLiteral(".bad") : QString());
        // Repairing the partial case cuts 26 bytes from offset 284; the altered case loses its
        // whole last block, 53 bytes from offset 231.
        QCOMPARE(roRepair.m_iCutBytes, qint64(oData.size() - iSize));
        QCOMPARE(roRepair.m_iCutFrom, bCut ? qint64(iSize) : qint64(0));
        QCOMPARE(readAll(oPath + QStringLiteral(".bad")), bCut ? oData : QByteArray("<missing>"));
    }

    void tamperingIsDetected_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("fixChecksum");
        QTest::addColumn<CProtectedFile::EResult>("result");
        QTest::newRow("file id") << 0 << false << CProtectedFile::FILE_HEADER_INVALID;
        // Byte 16 is the low byte of the record size, and the flipped bit turns 4 into 0.
        QTest::newRow("record size") << 16 << false << CProtectedFile::FILE_HEADER_INVALID;
        QTest::newRow("reserved byte") << 50 << false << CProtectedFile::FILE_HEADER_INVALID;
        // A consistent checksum over values that do not fit together is refused all the same.
        QTest::newRow("record size, checksum fixed") << 16 << true << CProtectedFile::FILE_HEADER_INVALID;
        // Byte 36 belongs to the block size, which goes from 53 to 49. That no longer equals
        // payload plus digest, 25 + 28, so the header contradicts itself even with a matching
        // checksum.
        QTest::newRow("block size, checksum fixed") << 36 << true << CProtectedFile::FILE_HEADER_INVALID;
        // The constant header takes bytes 64 to 66 and its digest 67 to 94, so this row hits the
        // text and the next one the digest, and both fail the same check. The variable header
        // starts at 95.
        QTest::newRow("const header") << 65 << false << CProtectedFile::CONST_HEADER_INVALID;
        QTest::newRow("const digest") << 70 << false << CProtectedFile::CONST_HEADER_INVALID;
        QTest::newRow("var header") << 64 + 3 + g_iD << false << CProtectedFile::VAR_HEADER_INVALID;
    }
    void tamperingIsDetected()
    {
        QFETCH(int, offset);
        QFETCH(bool, fixChecksum);
        QFETCH(CProtectedFile::EResult, result);
        const QString oPath = path(QStringLiteral("tamper.bin"));
        QFile::remove(oPath);
        makeFile(oPath, 3);
        QByteArray oData = readAll(oPath);
        oData[offset] = char(oData.at(offset) ^ 0x04);
        if (fixChecksum)
            qToLittleEndian<quint16>(qChecksum(oData.constData(), 62), oData.data() + 62);
        writeAll(oPath, oData);
        // Repair doesn't extend to the headers: such a file is refused in all three modes, and the
        // object stays closed.
        for (const EOpen eMode : {EOpen::READ_WRITE, EOpen::READ_WRITE_REPAIR, EOpen::READ_ONLY}) {
            CProtectedFile oFile(hmac());
            QCOMPARE(oFile.open(oPath, eMode), result);
            QVERIFY(!oFile.isOpen());
        }
        // Another key fails on the const header.
        makeFile(path(QStringLiteral("other.bin")), 1);
        // The file header is checked without the key, so a wrong key first shows at the constant
        // header.
        CProtectedFile oOther(CHmac(3, "other key"));
        QCOMPARE(oOther.open(path(QStringLiteral("other.bin")), EOpen::READ_ONLY), CProtectedFile::CONST_HEADER_INVALID);
        // The next row makes this file anew with NEW_FILE, which would fail if it were still
        // there.
        QFile::remove(path(QStringLiteral("other.bin")));
    }

    void blocksCannotMove()
    {
        const QString oPath = path(QStringLiteral("move.bin"));
        // 14 records make blocks of 6, 6 and 2, so records 0, 7 and 13 each stand for a different
        // block.
        makeFile(oPath, 14);
        QByteArray oData = readAll(oPath);
        const int iF = 125;
        const int iB = 53;
        // Block 0 and block 1 swapped: both fail, the last block still reads.
        const QByteArray oSwapped =
            oData.left(iF) + oData.mid(iF + iB, iB) + oData.mid(iF, iB) + oData.mid(iF + 2 * iB);
        writeAll(oPath, oSwapped);
        CProtectedFile oFile(hmac());
        // Two bad blocks don't stop open(), as the last block is intact; the damage shows when a
        // record is read from them.
        QCOMPARE(oFile.open(oPath, EOpen::READ_WRITE), CProtectedFile::OK);
        QByteArray oRecord;
        QCOMPARE(oFile.readRecord(0, oRecord), CProtectedFile::BLOCK_INVALID);
        QCOMPARE(oFile.readRecord(7, oRecord), CProtectedFile::BLOCK_INVALID);
        QCOMPARE(oFile.readRecord(13, oRecord), CProtectedFile::OK);
        oFile.close();
        // A block of a file with another const header fails in its place.
        const QString oOther = path(QStringLiteral("move-other.bin"));
        {
            CProtectedFile oWriter(hmac());
            // Key, records and block index are the same as in the first file. One letter of the
            // constant header differs, and that alone has to make the block fail.
            QCOMPARE(oWriter.create(oOther, "abd", "vv", 4, 6, CProtectedFile::NEW_FILE), CProtectedFile::OK);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(oWriter.appendRecord(record(i)), CProtectedFile::OK);
        }
        const QByteArray oForeign = readAll(oOther);
        writeAll(oPath, oData.left(iF) + oForeign.mid(iF, iB) + oData.mid(iF + iB));
        QCOMPARE(oFile.open(oPath, EOpen::READ_ONLY), CProtectedFile::OK);
        QCOMPARE(oFile.readRecord(0, oRecord), CProtectedFile::BLOCK_INVALID);
        QCOMPARE(oFile.readRecord(6, oRecord), CProtectedFile::OK);
    }

    void saveFileReplacesOnlyOnCommit()
    {
        const QString oPath = path(QStringLiteral("save.bin"));
        makeFile(oPath, 2);
        const QByteArray oBefore = readAll(oPath);
        CProtectedFile oFile(hmac());
        QCOMPARE(oFile.create(oPath, "abc", "vv", 4, 6, CProtectedFile::SAVE_FILE), CProtectedFile::OK);
        QCOMPARE(oFile.appendRecord(record(9)), CProtectedFile::OK);
        // SAVE_FILE keeps new data away from the target until close(), so the old content is still
        // there.
        QCOMPARE(readAll(oPath), oBefore);
        QCOMPARE(oFile.cancelWriting(), CProtectedFile::OK);
        // After a cancel there is nothing to commit, so close() reports ERROR and the old file
        // stands.
        QCOMPARE(oFile.close(), CProtectedFile::ERROR);
        QCOMPARE(readAll(oPath), oBefore);
        // A partly filled block goes in before the commit.
        QCOMPARE(oFile.create(oPath, "abc", "vv", 4, 6, CProtectedFile::SAVE_FILE), CProtectedFile::OK);
        QCOMPARE(oFile.appendRecord(record(9)), CProtectedFile::OK);
        QCOMPARE(oFile.close(), CProtectedFile::OK);
        QCOMPARE(oFile.open(oPath, EOpen::READ_WRITE), CProtectedFile::OK);
        // One record instead of the earlier two shows that the file was replaced, not extended.
        QCOMPARE(oFile.getNumberOfRecords(), 1);
        // The file was opened in place, so there is no pending version that could be dropped.
        QCOMPARE(oFile.cancelWriting(), CProtectedFile::ERROR);
    }

    void hmacFollowsRfc2104()
    {
        const QByteArray oData("The quick brown fox");
        for (const auto eAlgorithm : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha224,
                                      QCryptographicHash::Sha256, QCryptographicHash::Sha512}) {
            CHmac oHmac(int(eAlgorithm), g_oKEY);
            QCOMPARE(oHmac.calculate(oData), QMessageAuthenticationCode::hash(oData, g_oKEY, eAlgorithm));
        }
        // A key longer than the block is replaced by its hash; an empty key is a block of zeros.
        const QByteArray oLong(100, 'k');
        // 100 bytes exceed the 64-byte block of SHA-224, so the key's 28-byte hash has to give the
        // same result as the key itself.
        QCOMPARE(CHmac(3, oLong).calculate(oData),
                 CHmac(3, QCryptographicHash::hash(oLong, QCryptographicHash::Sha224)).calculate(oData));
        QCOMPARE(CHmac(3, QByteArray()).calculate(oData), CHmac(3, QByteArray(64, '\0')).calculate(oData));
        // Number 14 is SHA3-512, with a block of 72 bytes and a digest of 64. A number CHmac has
        // no sizes for, such as 15, gives a digest size of 0.
        QCOMPARE(CHmac(14, "k").getBlockSize(), 72);
        QCOMPARE(CHmac(14, "k").getDigestSize(), 64);
        QCOMPARE(CHmac(15, "k").getDigestSize(), 0);
    }

    void resultNames()
    {
        QCOMPARE(CProtectedFile::toString(CProtectedFile::INVALID_RECORD_INDEX), QStringLiteral("INVALID_RECORD_INDEX"));
        // A value without a name is shown as its number.
        QCOMPARE(CProtectedFile::toString(CProtectedFile::EResult(99)), QStringLiteral("99"));
        QString oText;
        // The temporary QDebug ends with this statement, so the text is complete before it is
        // compared. trimmed() takes off the blank that QDebug may leave after an item.
        QDebug(&oText) << CProtectedFile::BLOCK_INVALID;
        QCOMPARE(oText.trimmed(), QStringLiteral("BLOCK_INVALID"));
    }
};

QTEST_GUILESS_MAIN(TestProtectedFile)
#include "tst_protectedfile.moc"
