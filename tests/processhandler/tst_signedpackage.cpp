/*
 * Packs signed bzip2 tar archives with the openssl and tar command line tools and checks how
 * CProcessHandler::verifySignature judges them. initTestCase() creates the key pairs in a
 * temporary folder that lasts as long as the test object, and sign() and the data rows depend on
 * them. A row is a list of TMember, which makePackage() turns into an archive below a CTestRoot.
 * verify() then compares the result, the reported key member and the file tree before and after
 * the call. Two further tests cover a package that is no archive and a link waiting in the target
 * folder.
 */
#include "processhandler.h"

#include "testroot.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using NConfig::CProcessHandler;

namespace {

// The rows fill this by position, so the field order matters. makePackage() looks at the symbolic
// link first, then the hard link, and uses the content only when neither is set.
struct TMember
{
    QByteArray m_oName;
    QByteArray m_oContent;
    QString m_oSymLinkTo;  // symbolic link member when set
    // Index into the same package's member list; 0 is a valid target, so "not set" has to be
    // negative.
    int m_iHardLinkTo = -1; // hard link to an earlier member when set
};

const QString g_oPACKAGE = QStringLiteral("/media/sda1/reset.tar.bz2");
const QString g_oFOLDER = QStringLiteral("/tmp/pinreset");
const QString g_oPUBLIC_KEY = QStringLiteral("/usr/local/share/quillorin/velqlx4.pub.pem");

// True only when the program started, ended by itself within 60 s and returned 0; otherwise its
// error output is logged.
bool runTool(const QString& a_oProgram, const QStringList& a_oArgs, const QString& a_oDir = QString())
{
    QProcess oProcess;
    oProcess.setWorkingDirectory(a_oDir);
    oProcess.start(a_oProgram, a_oArgs);
    if (!oProcess.waitForFinished(60000) || oProcess.exitStatus() != QProcess::NormalExit || oProcess.exitCode() != 0) {
        qWarning() << a_oProgram << a_oArgs << oProcess.readAllStandardError();
        return false;
    }
    return true;
}

// An unreadable file and an empty one both give an empty array.
QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

bool writeAll(const QString& a_oPath, const QByteArray& a_oData)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oData) == a_oData.size();
}

// Every entry below a folder (links not followed), as relative paths.
QStringList tree(const QString& a_oDir)
{
    QStringList oEntries;
    // System and Hidden make dangling links and dot files show up too, so an unexpected leftover
    // of either kind changes the list.
    QDirIterator oIt(a_oDir, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    // Cutting off only the folder's own length keeps the leading slash, giving entries such as
    // "/tmp/pinreset/reset.txt" that compare directly with g_oFOLDER + "/" + name.
    while (oIt.hasNext())
        oEntries.append(oIt.next().mid(a_oDir.size()));
    // The iterator promises no order, and the lists are compared element by element.
    oEntries.sort();
    return oEntries;
}

QStringList verifyFolders()
{
    return QDir(QDir::tempPath()).entryList({"quillorin-verify-*"}, QDir::AllEntries | QDir::Hidden);
}

} // namespace

Q_DECLARE_METATYPE(TMember)
Q_DECLARE_METATYPE(QList<TMember>)

class TstSignedPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verify_data();
    void verify();
    void notAnArchive();
    void linkInFolderIsReplaced();

private:
    QByteArray sign(const QByteArray& a_oContent, const QString& a_oPrivateKey);
    // Builds a bzip2 tar package below the root; member names are stored exactly as given.
    bool makePackage(const CTestRoot& a_oRoot, const QList<TMember>& a_oMembers);

    QTemporaryDir m_oKeys;
    QString m_oPrivateKey;
    QString m_oPublicKey;
    QString m_oOtherPrivateKey;
    // Holds the same bytes as the signed key, so following the link would yield content that
    // matches the signature.
    QString m_oOutsideFile;
};

void TstSignedPackage::initTestCase()
{
    QVERIFY(m_oKeys.isValid());
    m_oPrivateKey = m_oKeys.filePath("private.pem");
    m_oPublicKey = m_oKeys.filePath("public.pem");
    m_oOtherPrivateKey = m_oKeys.filePath("other.pem");
    for (const QString& oKey : {m_oPrivateKey, m_oOtherPrivateKey})
        QVERIFY(runTool("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", oKey}));
    QVERIFY(runTool("openssl", {"rsa", "-in", m_oPrivateKey, "-pubout", "-out", m_oPublicKey}));
    // Content a symbolic link member could point at.
    m_oOutsideFile = m_oKeys.filePath("outside.txt");
    QVERIFY(writeAll(m_oOutsideFile, "PIN-RESET 1234\n"));
}

// Returns the raw RSA signature over the SHA-1 digest, or an empty array on failure. Both work
// files are reused by each call.
QByteArray TstSignedPackage::sign(const QByteArray& a_oContent, const QString& a_oPrivateKey)
{
    const QString oIn = m_oKeys.filePath("to-sign");
    const QString oOut = m_oKeys.filePath("signature");
    QFile::remove(oOut);
    if (!writeAll(oIn, a_oContent) || !runTool("openssl", {"dgst", "-sha1", "-sign", a_oPrivateKey, "-out", oOut, oIn}))
        return QByteArray();
    return readAll(oOut);
}

bool TstSignedPackage::makePackage(const CTestRoot& a_oRoot, const QList<TMember>& a_oMembers)
{
    QTemporaryDir oStage;
    // -P keeps a leading "/" and ".." in the stored names, which tar would otherwise strip; the
    // "absolute" and "parent folder" rows need them.
    QStringList oArgs{"-cjf", a_oRoot.path(g_oPACKAGE), "-P", "-C", oStage.path()};
    QStringList oStaged;
    for (int i = 0; i < a_oMembers.size(); ++i) {
        const TMember& oMember = a_oMembers.at(i);
        // Members are staged under neutral names, since "/x" or "../x" would land outside the
        // stage folder.
        const QString oStageName = QString("m%1").arg(i);
        const QString oStagePath = oStage.filePath(oStageName);
        bool bOk = true;
        if (!oMember.m_oSymLinkTo.isEmpty())
            bOk = QFile::link(oMember.m_oSymLinkTo, oStagePath);
        else if (oMember.m_iHardLinkTo >= 0)
            bOk = ::link(QFile::encodeName(oStage.filePath(QString("m%1").arg(oMember.m_iHardLinkTo))).constData(),
                         QFile::encodeName(oStagePath).constData()) == 0;
        else
            bOk = writeAll(oStagePath, oMember.m_oContent);
        if (!bOk)
            return false;
        // Renames while packing: member 0 called reset.txt gives "s,^m0$,reset.txt,". The anchors
        // keep m1 from matching m10. Commas as delimiters allow slashes in a name, but a name must
        // not itself contain a comma, "&" or a backslash. tar applies this to hard link targets as
        // well, so a link to m0 is stored as a link to the new name.
        oArgs << QString("--transform=s,^%1$,%2,").arg(oStageName, QString::fromUtf8(oMember.m_oName));
        oStaged << oStageName;
    }
    a_oRoot.mkdir("/media/sda1");
    // Staging order is archive order, so a hard link's target comes first and the link is stored
    // as one.
    return runTool("tar", oArgs + QStringList{"--"} + oStaged);
}

void TstSignedPackage::verify_data()
{
    QTest::addColumn<QList<TMember>>("members");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("keyMember");

    const QByteArray oKey = "PIN-RESET 1234\n";
    const QByteArray oGood = sign(oKey, m_oPrivateKey);
    // With an empty signature the rejecting rows would pass for the wrong reason.
    QVERIFY(!oGood.isEmpty());
    const TMember oKeyFile{"reset.txt", oKey, {}, -1};
    const TMember oSignature{"reset.sha1", oGood, {}, -1};

    QTest::newRow("valid") << QList<TMember>{oKeyFile, oSignature} << true << QString("reset.txt");
    QTest::newRow("signature first, extra member ignored")
        << QList<TMember>{oSignature, {"readme", "x", {}, -1}, oKeyFile} << true << QString("reset.txt");
    QTest::newRow("tampered key") << QList<TMember>{{"reset.txt", "PIN-RESET 9999\n", {}, -1}, oSignature} << false
                                  << QString("reset.txt");
    QTest::newRow("wrong key pair") << QList<TMember>{oKeyFile, {"reset.sha1", sign(oKey, m_oOtherPrivateKey), {}, -1}}
                                    << false << QString("reset.txt");
    QTest::newRow("no signature") << QList<TMember>{oKeyFile} << false << QString("reset.txt");
    // The reported name has to come back empty here, although verify() passes in "stale".
    QTest::newRow("no key") << QList<TMember>{oSignature} << false << QString();
    // With two .txt members the later one is reported, even though the package is refused.
    QTest::newRow("two keys") << QList<TMember>{oKeyFile, {"other.txt", oKey, {}, -1}, oSignature} << false
                              << QString("other.txt");
    // Success must not be concluded from the words "Verified OK" turning up in names or contents.
    QTest::newRow("success text as names")
        << QList<TMember>{{"Verified OK.txt", "Verified OK\n", {}, -1}, {"Verified OK.sha1", "Verified OK\n", {}, -1}}
        << false << QString("Verified OK.txt");
    QTest::newRow("option name") << QList<TMember>{oKeyFile, oSignature, {"-x", "x", {}, -1}} << false
                                 << QString("reset.txt");
    QTest::newRow("option key name") << QList<TMember>{{"--to-command=x.txt", oKey, {}, -1}, oSignature} << false
                                     << QString("--to-command=x.txt");
    QTest::newRow("parent folder") << QList<TMember>{oKeyFile, oSignature, {"../x", "x", {}, -1}} << false
                                   << QString("reset.txt");
    QTest::newRow("absolute") << QList<TMember>{oKeyFile, oSignature, {"/x", "x", {}, -1}} << false
                              << QString("reset.txt");
    // Key and signature match, so only the folder in the names can cause the refusal.
    QTest::newRow("sub folder") << QList<TMember>{{"sub/reset.txt", oKey, {}, -1}, {"sub/reset.sha1", oGood, {}, -1}}
                                << false << QString("sub/reset.txt");
    QTest::newRow("symbolic link key") << QList<TMember>{{"reset.txt", {}, m_oOutsideFile, -1}, oSignature} << false
                                       << QString("reset.txt");
    // "reset.txt" links to member 0, "k", and so shares the signed bytes; being a link is what
    // gets it refused.
    QTest::newRow("hard link key") << QList<TMember>{{"k", oKey, {}, -1}, {"reset.txt", {}, {}, 0}, oSignature}
                                   << false << QString("reset.txt");
    // The stored name has a real tab, while the expected one has a backslash followed by "t".
    QTest::newRow("control character") << QList<TMember>{{"re\tset.txt", oKey, {}, -1}, oSignature} << false
                                       << QString("re\\tset.txt"); // as tar lists it
}

void TstSignedPackage::verify()
{
    QFETCH(QList<TMember>, members);
    QFETCH(bool, ok);
    QFETCH(QString, keyMember);

    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(g_oFOLDER));
    QVERIFY(oRoot.writeFile(g_oPUBLIC_KEY, readAll(m_oPublicKey)));
    QVERIFY(makePackage(oRoot, members));
    // Taken after the package is built, so any difference later comes from verifySignature alone.
    const QStringList oBefore = tree(oRoot.root());
    const QStringList oTempBefore = verifyFolders();
    // "/x" and "x" in the temporary folder are where the "absolute" and "parent folder" members
    // would escape to. They lie outside the test root and may already exist, hence a comparison
    // instead of a check for absence.
    const bool bRootX = QFile::exists("/x");
    const bool bTempX = QFile::exists(QDir::tempPath() + "/x");

    QString oKeyMember = "stale";
    QCOMPARE(CProcessHandler::verifySignature(g_oPACKAGE, g_oFOLDER, g_oPUBLIC_KEY, oKeyMember), ok);
    QCOMPARE(oKeyMember, keyMember);

    // Only a verified package adds anything, and only its two members in the folder; the private
    // extraction folder is gone.
    QStringList oExpected = oBefore;
    if (ok) {
        // Accepted rows must therefore name their signature reset.sha1 and carry the key text
        // checked below. An extra member such as "readme" is not expected on disk.
        oExpected << g_oFOLDER + "/" + keyMember << g_oFOLDER + "/reset.sha1";
        oExpected.sort();
        QCOMPARE(oRoot.readFile(g_oFOLDER + "/" + keyMember), QByteArray("PIN-RESET 1234\n"));
    }
    QCOMPARE(tree(oRoot.root()), oExpected);
    QCOMPARE(verifyFolders(), oTempBefore);
    QCOMPARE(QFile::exists("/x"), bRootX);
    QCOMPARE(QFile::exists(QDir::tempPath() + "/x"), bTempX);
}

void TstSignedPackage::notAnArchive()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(g_oFOLDER));
    // Plain text with the names and the success message a careless check of tool output might look
    // for.
    QVERIFY(oRoot.writeFile(g_oPACKAGE, "reset.txt\nreset.sha1\nVerified OK\n"));
    QVERIFY(oRoot.writeFile(g_oPUBLIC_KEY, readAll(m_oPublicKey)));
    QString oKeyMember;
    QVERIFY(!CProcessHandler::verifySignature(g_oPACKAGE, g_oFOLDER, g_oPUBLIC_KEY, oKeyMember));
    QVERIFY(!CProcessHandler::verifySignature("/media/sda1/missing.tar.bz2", g_oFOLDER, g_oPUBLIC_KEY, oKeyMember));
    // Checked after both calls, so neither the unreadable nor the missing package may leave
    // anything behind.
    QVERIFY(tree(oRoot.path(g_oFOLDER)).isEmpty());
}

// A link already in the folder under a member's name is replaced, never written through.
void TstSignedPackage::linkInFolderIsReplaced()
{
    CTestRoot oRoot;
    QVERIFY(oRoot.mkdir(g_oFOLDER));
    QVERIFY(oRoot.writeFile(g_oPUBLIC_KEY, readAll(m_oPublicKey)));
    const QByteArray oKey = "PIN-RESET 1234\n";
    QVERIFY(makePackage(oRoot, {{"reset.txt", oKey, {}, -1}, {"reset.sha1", sign(oKey, m_oPrivateKey), {}, -1}}));
    QVERIFY(oRoot.writeFile("/victim", "untouched"));
    // Writing to reset.txt through this link would overwrite /victim, which the checks below would
    // notice.
    QVERIFY(QFile::link(oRoot.path("/victim"), oRoot.path(g_oFOLDER + "/reset.txt")));

    QString oKeyMember;
    QVERIFY(CProcessHandler::verifySignature(g_oPACKAGE, g_oFOLDER, g_oPUBLIC_KEY, oKeyMember));
    QCOMPARE(oRoot.readFile("/victim"), QByteArray("untouched"));
    QVERIFY(!QFileInfo(oRoot.path(g_oFOLDER + "/reset.txt")).isSymLink());
    QCOMPARE(oRoot.readFile(g_oFOLDER + "/reset.txt"), oKey);
}

QTEST_GUILESS_MAIN(TstSignedPackage)
#include "tst_signedpackage.moc"
