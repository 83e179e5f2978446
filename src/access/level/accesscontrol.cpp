/*
 * Keeps one PIN digest per level in a three-line key file and resets these PINs to the default
 * one. A check or change reads its level's line through readKey, which first lets ensureKeyFile
 * restore a "keys.old" or write the defaults. Replacements build the full content and hand it to
 * CDurableFile, so line positions, which stand for levels, never shift. For a reset by package,
 * verifyPRAKPackage checks the signature before checkAnswerKey compares serial number and time
 * limit; it changes no PIN itself, since that is done by resetAllPins. The files are the only
 * lasting state, apart from the text of the damage last reported.
 */
#include "accesscontrol.h"

#include "common/base/logfile.h"
#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "platform/filecopy.h"
#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

namespace NAccess {

// The file paths below go through NPlatform::path before they are opened. readSecureFile does this
// itself, so its callers here pass these constants as they stand, while code that inspects or
// writes a file maps the path first.
const QString CAccessControl::m_oSECURE_DIR = QStringLiteral("/usr/local/share/quillorin/secure");
const QString CAccessControl::m_oACCESS_KEY_FILE = QStringLiteral("/usr/local/share/quillorin/secure/keys");
const QString CAccessControl::m_oPRRK_REFERENCE_FILE = QStringLiteral("/usr/local/share/quillorin/secure/prrk");
const QString CAccessControl::m_oPIN_RESET_TEMP_DIR = QStringLiteral("pkg_pin_reset");
const QString CAccessControl::m_oPUBLIC_KEY_FILE = QStringLiteral("/usr/local/share/quillorin/velqlx4.pub.pem");
const QString CAccessControl::m_oMOUNT_DEFAULT_DIR = QStringLiteral("/media");
const QString CAccessControl::m_oDEFAULT_PIN_FILE = QStringLiteral("/usr/local/share/quillorin/secure/defaultpin");
const QString CAccessControl::m_oDEFAULT_PIN = QStringLiteral("7391");
// Used both to write the time in a request key and to parse the limit in an answer key. It gives
// 12 digits, the count checkAnswerKey cuts out, so the two must change together.
const QString CAccessControl::m_oREQUEST_TIME_FORMAT = QStringLiteral("yyyyMMddhhmm");

namespace {

// Accepts exactly 32 lower-case hexadecimal digits without a line end. Upper case is refused
// because stored lines are compared as text with the lower-case output of getMd5Hex and could
// never match it.
bool isDigestLine(const QByteArray& a_roLine)
{
    if (a_roLine.size() != 32)
        return false;
    for (const char cDigit : a_roLine) {
        if (!((cDigit >= '0' && cDigit <= '9') || (cDigit >= 'a' && cDigit <= 'f')))
            return false;
    }
    return true;
}

// The PIN store's files are a few lines; they are read through the stored-file door, so a FIFO, a directory, a
// dangling link or a huge file in their place reads as nothing instead of holding the panel.
bool readSecureFile(const QString& a_oPath, QByteArray& a_roData,
                    NPlatform::CStoredFile::EResult* a_peRead = nullptr)
{
    const QString oReal = NPlatform::path(a_oPath);
    const NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::read(oReal, a_roData);
    // A missing file is a normal case for the callers, so it gives no warning; other failures do.
    // All of them return false, and a caller that must tell them apart passes a_peRead.
    if (eRead != NPlatform::CStoredFile::Ok && eRead != NPlatform::CStoredFile::Missing)
        qWarning() << "NAccess" << oReal << NPlatform::CStoredFile::describe(eRead);
    if (a_peRead != nullptr)
        *a_peRead = eRead;
    return eRead == NPlatform::CStoredFile::Ok;
}

// The lines of a file as a text-mode read gives them: each with its line end, CR LF folded to LF.
QList<QByteArray> textLines(const QByteArray& a_oData, int a_iMax)
{
    QList<QByteArray> oLines;
    int iPos = 0;
    while (iPos < a_oData.size() && oLines.size() < a_iMax) {
        // Without a further line feed the rest of the data is the last line and keeps no line end:
        // "ab\r\ncd" gives "ab\n" and "cd". Data ending in a line feed adds no empty line after
        // it.
        const int iEnd = a_oData.indexOf('\n', iPos);
        QByteArray oLine = iEnd < 0 ? a_oData.mid(iPos) : a_oData.mid(iPos, iEnd - iPos + 1);
        if (oLine.endsWith("\r\n"))
            oLine.replace(oLine.size() - 2, 2, "\n");
        oLines.append(oLine);
        iPos = iEnd < 0 ? a_oData.size() : iEnd + 1;
    }
    return oLines;
}

void logEvent(const QString& a_oText)
{
    // Events are dropped while no log file object exists; without a system configuration they are
    // logged with node 0.
    if (!singlton_LogFile)
        return;
    const TUint16 u16Node = singlton_SystemConfig ? static_cast<TUint16>(singlton_SystemConfig->getNodeId()) : 0;
    singlton_LogFile->Log(a_oText, NConfig::eDeviceType_HMI, u16Node);
}

// The damage last reported, with the file it was found in: a PIN check repeats what a start already said.
QMutex g_oReportedLock;
// Holds the key file path, a line feed and the damage text, or nothing when the last call found no
// damage. Access it only with g_oReportedLock held.
QString g_oReportedDamage;

} // namespace

// The key file holds this form, so a change here would make every stored PIN line stop matching.
QString getMd5Hex(const QString& a_oText)
{
    return QString::fromLatin1(QCryptographicHash::hash(a_oText.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString CAccessControl::getMd5Hex(const QString& a_oText)
{
    // The namespace must be named here: a plain getMd5Hex would find this member first and call
    // itself without end.
    return NAccess::getMd5Hex(a_oText);
}

int CAccessControl::getKeyLine(int a_i32Level)
{
    // Line numbers count from 1, which leaves 0 free to mean "no line". Levels 0 and 4 both give
    // 0, and readKey and writeKey refuse them on that.
    return (a_i32Level >= 1 && a_i32Level <= m_iKEY_LINES) ? a_i32Level : 0;
}

QString CAccessControl::defaultPin()
{
    QByteArray oData;
    if (readSecureFile(m_oDEFAULT_PIN_FILE, oData)) {
        const QList<QByteArray> oLines = textLines(oData, 1);
        // Trimming comes before the length test, so a line end or blanks around the PIN do no
        // harm. A trimmed text of three or five characters is ignored with a warning and the
        // built-in PIN applies; a missing file leads there without one.
        const QString oPin = oLines.isEmpty() ? QString() : QString::fromUtf8(oLines.first()).trimmed();
        if (oPin.size() == m_iPIN_LENGTH)
            return oPin;
        qWarning() << "CAccessControl::defaultPin" << "ignoring" << m_oDEFAULT_PIN_FILE;
    }
    return m_oDEFAULT_PIN;
}

bool CAccessControl::ensureSecureDir()
{
    const QString oDir = NPlatform::path(m_oSECURE_DIR);
    if (QFileInfo(oDir).isDir())
        return true;
    if (!QDir().mkpath(oDir)) {
        qWarning() << "CAccessControl::ensureSecureDir" << "cannot create" << oDir;
        return false;
    }
    // mkpath creates the folder with the process's default rights, so they are narrowed to the
    // owner here. A folder that already exists was accepted above with the mode it has.
    return ::chmod(QFile::encodeName(oDir).constData(), m_iSECURE_DIR_MODE) == 0;
}

// Tries three sources in order: the file in place, the ".old" file, then the defaults. Writing
// defaults before looking for ".old" would throw away PINs that are still valid.
bool CAccessControl::ensureKeyFile(bool a_bWriteDefaults)
{
    const QString oKeys = NPlatform::path(m_oACCESS_KEY_FILE);
    // Anything in its place, even a thing that is no file, is the key file: damaged, it matches no PIN.
    if (NPlatform::CStoredFile::inspect(oKeys) != NPlatform::CStoredFile::Missing)
        return true;
    const QString oOld = oKeys + QStringLiteral(".old");
    if (QFileInfo(oOld).isFile() && !QFileInfo(oOld).isSymLink()) {
        // A replacement was cut off between its two renames: the previous PINs are still valid.
        if (QFile::rename(oOld, oKeys)) {
            qWarning() << "CAccessControl::ensureKeyFile" << "restored" << oKeys << "from" << oOld;
            // Syncs the folder so that the rename itself survives a power cut.
            NPlatform::CDurableFile::syncDirectory(QFileInfo(oKeys).absolutePath());
            return true;
        }
    }
    // Also reached when the rename failed. A caller passing false gets a failure instead of a file
    // with default PINs.
    return a_bWriteDefaults && writeDefaultKeys();
}

bool CAccessControl::readLines(QList<QByteArray>& a_roLines, NPlatform::CStoredFile::EResult* a_peRead)
{
    a_roLines.clear();
    QByteArray oData;
    if (!readSecureFile(m_oACCESS_KEY_FILE, oData, a_peRead))
        return false;
    // Lines after the third are ignored, and a last line without a line end counts like the
    // others. Fewer than three may come back, so callers must check the size before indexing.
    for (QByteArray oLine : textLines(oData, m_iKEY_LINES)) {
        if (oLine.endsWith('\n'))
            oLine.chop(1);
        a_roLines.append(oLine);
    }
    return true;
}

// Returns the digest, not the PIN. Reading can write: on a panel without a key file the first call
// creates one with the default PINs. Level 0, or a file that can't be created, gives a null text
// without a damage report.
QString CAccessControl::readKey(int a_i32Level)
{
    const int iLine = getKeyLine(a_i32Level);
    if (iLine == 0 || !ensureKeyFile(true))
        return QString();
    QList<QByteArray> oLines;
    const bool bRead = readLines(oLines);
    // A damaged line stands for no PIN at all, never for another level's.
    const QString oLine = bRead && oLines.size() >= iLine && isDigestLine(oLines.at(iLine - 1))
                              ? QString::fromLatin1(oLines.at(iLine - 1))
                              : QString();
    if (oLine.isNull())
        reportKeyFileDamage();
    return oLine;
}

QString CAccessControl::keyFileDamage()
{
    QList<QByteArray> oLines;
    NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::Ok;
    // A missing file is no damage, since ensureKeyFile can fill the gap; any other failed read is
    // described by its result.
    if (!readLines(oLines, &eRead))
        return eRead == NPlatform::CStoredFile::Missing ? QString() : NPlatform::CStoredFile::describe(eRead);
    // Counts whole lines among the first three. A file whose second line is empty has two good
    // ones and gives "2 of 3 PIN lines".
    int iGood = 0;
    for (const QByteArray& roLine : oLines)
        iGood += isDigestLine(roLine) ? 1 : 0;
    if (iGood == m_iKEY_LINES)
        return QString();
    return iGood == 0 ? QCoreApplication::translate("NAccess::CAccessControl", "no PIN line")
                      : QCoreApplication::translate("NAccess::CAccessControl", "%1 of %2 PIN lines")
                            .arg(QString::number(iGood), QString::number(m_iKEY_LINES));
}

void CAccessControl::reportKeyFileDamage()
{
    const QString oDamage = keyFileDamage();
    const QString oKeys = NPlatform::path(m_oACCESS_KEY_FILE);
    {
        // The lock covers only the comparison and the update, so it is free again before the file
        // is read a second time and the event logged. Finding the file whole clears the stored
        // text, so the same damage is reported again if it returns after that.
        QMutexLocker oLock(&g_oReportedLock);
        const QString oReport = oDamage.isEmpty() ? QString() : oKeys + QLatin1Char('\n') + oDamage;
        if (oReport == g_oReportedDamage)
            return;
        g_oReportedDamage = oReport;
    }
    if (oDamage.isEmpty())
        return;
    // Which PINs can still match: the lines that are whole (a cut file may keep the first ones).
    QStringList oLost;
    // The levels as the panel names them elsewhere, in its language.
    const QString aoLevels[m_iKEY_LINES] = {QCoreApplication::translate("NAccess::CAccessLevel", "Operator"),
                                            QCoreApplication::translate("NAccess::CAccessLevel", "Service"),
                                            QCoreApplication::translate("NAccess::CAccessLevel", "Master")};
    QList<QByteArray> oLines;
    const bool bRead = readLines(oLines);
    // Index i is line i + 1 and so level i + 1. If only the first line is whole, Service and
    // Master are named; if the file can't be read, all three are lost.
    for (int i = 0; i < m_iKEY_LINES; ++i) {
        if (!bRead || i >= oLines.size() || !isDigestLine(oLines.at(i)))
            oLost << aoLevels[i];
    }
    const QString oText =
        oLost.size() == m_iKEY_LINES
            ? QCoreApplication::translate("NAccess::CAccessControl",
                                          "Key file %1 is damaged (%2): no PIN can match until the PINs are reset.")
                  .arg(oKeys, oDamage)
            : QCoreApplication::translate(
                  "NAccess::CAccessControl",
                  "Key file %1 is damaged (%2): the PINs of %3 cannot match until the PINs are reset.")
                  .arg(oKeys, oDamage, oLost.join(QStringLiteral(", ")));
    qWarning().noquote() << "CAccessControl" << oText;
    logEvent(oText);
}

bool CAccessControl::checkPin(int a_i32Level, const QString& a_oPin)
{
    const QString oStored = readKey(a_i32Level);
    // No stored line means no PIN fits, whatever was typed: a level without a line, an unreadable
    // file and a damaged line all end here.
    if (oStored.isEmpty())
        return false;
    return getMd5Hex(a_oPin) == oStored;
}

// Returns false for a wrong length, an unreadable old line, an unchanged PIN or a failed write, so
// false alone does not mean a write error. A level whose line is damaged can't get a new PIN this
// way; it needs resetAllPins.
bool CAccessControl::changePin(int a_i32Level, const QString& a_oPin)
{
    if (a_oPin.size() != m_iPIN_LENGTH)
        return false;
    const QString oStored = readKey(a_i32Level);
    if (oStored.isEmpty())
        return false;
    const QString oNew = getMd5Hex(a_oPin);
    if (oNew == oStored)
        return false;
    return writeKey(a_i32Level, oNew);
}

bool CAccessControl::writeKey(int a_i32Level, const QString& a_oLine)
{
    const int iLine = getKeyLine(a_i32Level);
    const QByteArray oNew = a_oLine.toLatin1();
    if (iLine == 0 || !isDigestLine(oNew))
        return false;
    const QString oKeys = NPlatform::path(m_oACCESS_KEY_FILE);
    // Defaults are not wanted here: with the key file gone, writing them would set the other two
    // levels to the default PIN as a side effect of changing one.
    if (!ensureKeyFile(false))
        return false;
    QList<QByteArray> oLines;
    if (!readLines(oLines))
        return false;

    // Always three lines; a line that was missing or damaged stays one that matches no PIN.
    QByteArray oContent;
    for (int i = 1; i <= m_iKEY_LINES; ++i) {
        if (i == iLine)
            oContent += oNew;
        else if (i <= oLines.size() && isDigestLine(oLines.at(i - 1)))
            oContent += oLines.at(i - 1);
        oContent += '\n';
    }
    if (!NPlatform::CDurableFile::write(oKeys, oContent, NPlatform::CDurableFile::NoBackup, m_iSECURE_FILE_MODE)) {
        qWarning() << "CAccessControl::writeKey" << "cannot write" << oKeys;
        return false;
    }
    // Side files of an older, interrupted replacement must not come back later.
    QFile::remove(oKeys + QStringLiteral(".old"));
    return true;
}

bool CAccessControl::writeDefaultKeys()
{
    if (!ensureSecureDir())
        return false;
    // The three levels get the same line, so after this one PIN opens each of them until it is
    // changed.
    const QByteArray oLine = getMd5Hex(defaultPin()).toLatin1() + '\n';
    const QString oKeys = NPlatform::path(m_oACCESS_KEY_FILE);
    // A damaged key file (or a thing that is no key file, which would refuse the replacement) is kept beside it.
    const QString oDamage = keyFileDamage();
    if (!oDamage.isEmpty() && NPlatform::CStoredFile::setAside(oKeys))
        qWarning() << "CAccessControl::writeDefaultKeys" << oKeys << oDamage << "set aside";
    if (!NPlatform::CDurableFile::write(oKeys, oLine + oLine + oLine, NPlatform::CDurableFile::NoBackup,
                                        m_iSECURE_FILE_MODE)) {
        qWarning() << "CAccessControl::writeDefaultKeys" << "cannot write" << oKeys;
        return false;
    }
    qWarning() << "CAccessControl::writeDefaultKeys" << "default PINs written to" << oKeys;
    return true;
}

bool CAccessControl::hasCustomPins() const
{
    QByteArray oData;
    if (!readSecureFile(m_oACCESS_KEY_FILE, oData))
        return false;
    const QByteArray oDefaultLine = getMd5Hex(defaultPin()).toLatin1() + '\n';
    // Each line takes at least one byte, so the data size as limit means no line is left out. The
    // comparison includes the line end, and a damaged or empty line counts as different from the
    // default.
    for (const QByteArray& roLine : textLines(oData, oData.size())) {
        if (roLine != oDefaultLine)
            return true;
    }
    return false;
}

bool CAccessControl::resetAllPins(const QString& a_oRequestKey)
{
    QString oSerial;
    // The test for an empty serial number is essential: every text contains the empty text, so any
    // request key would pass without it.
    if (!NConfig::CProcessHandler::getHWSerialNumber(oSerial) || oSerial.isEmpty()
        || !a_oRequestKey.contains(oSerial))
        return false;
    // Only here are PINs reset: a panel's first key file holds the PINs it had without one.
    if (!writeDefaultKeys())
        return false;
    logEvent(QCoreApplication::translate("NAccess::CAccessControl", "All PINs set to the default PIN."));
    return true;
}

QString CAccessControl::createRequestKey() const
{
    QString oSerial;
    if (!NConfig::CProcessHandler::getHWSerialNumber(oSerial) || oSerial.isEmpty())
        return QString();
    // Both parts are joined without a separator. A serial number of 8 characters gives a key of
    // 20, with the time taken from the platform clock to the minute.
    return oSerial + NPlatform::currentClock().currentDateTime().toString(m_oREQUEST_TIME_FORMAT);
}

bool CAccessControl::writeRequestKey(const QString& a_oKey)
{
    if (!ensureSecureDir())
        return false;
    return NPlatform::CDurableFile::write(NPlatform::path(m_oPRRK_REFERENCE_FILE), a_oKey.toLatin1() + '\n',
                                          NPlatform::CDurableFile::NoBackup, m_iSECURE_FILE_MODE);
}

QString CAccessControl::readRequestKey() const
{
    QByteArray oData;
    if (!readSecureFile(m_oPRRK_REFERENCE_FILE, oData))
        return QString();
    const QList<QByteArray> oLines = textLines(oData, 1);
    QByteArray oLine = oLines.isEmpty() ? QByteArray() : oLines.first();
    // Keeps only what stands before a first zero byte. Otherwise the line end stays, as textLines
    // leaves it: a key of 20 characters stored by writeRequestKey comes back as 21.
    const int iNul = oLine.indexOf('\0');
    if (iNul >= 0)
        oLine.truncate(iNul);
    return QString::fromUtf8(oLine);
}

// Uses no members and works in a folder of its own for each call, so calls running at the same
// time don't share work files.
bool CAccessControl::verifyPRAKPackage(const QString& a_oPath)
{
    const QString oPublicKey = NPlatform::path(m_oPUBLIC_KEY_FILE);
    if (!QFileInfo::exists(oPublicKey)) {
        qWarning() << "CAccessControl::verifyPRAKPackage" << "no public key" << oPublicKey;
        return false;
    }
    // A fresh private folder (0700) of our own, removed with everything in it when this call ends.
    const QString oTempRoot = NPlatform::path(QStringLiteral("/tmp"));
    QDir().mkpath(oTempRoot);
    const NPlatform::CScratchFolder oWork(oTempRoot + QLatin1Char('/') + m_oPIN_RESET_TEMP_DIR + QStringLiteral("-XXXXXX"));
    if (!oWork.isValid()) {
        qWarning() << "CAccessControl::verifyPRAKPackage" << "no work folder in" << oTempRoot;
        return false;
    }
    QString oKeyMember;
    if (!NConfig::CProcessHandler::verifySignature(a_oPath, oWork.path(), oPublicKey, oKeyMember)) {
        qWarning() << "CAccessControl::verifyPRAKPackage" << "package refused" << a_oPath;
        return false;
    }
    // The key member lies in the work folder, so it must be read while oWork still exists. Its
    // content counts only because the signature check above has passed.
    const bool bValid = checkAnswerKey(oWork.path() + QLatin1Char('/') + oKeyMember);
    if (!bValid)
        qWarning() << "CAccessControl::verifyPRAKPackage" << "answer key refused" << a_oPath;
    return bValid;
}

bool CAccessControl::checkAnswerKey(const QString& a_oPath) const
{
    QByteArray oData;
    if (!readSecureFile(a_oPath, oData))
        return false;
    const QList<QByteArray> oLines = textLines(oData, 1);
    const QByteArray oLine = oLines.isEmpty() ? QByteArray() : oLines.first();
    // The line is read by position: characters 1 to 8 are the serial number, 9 to 20 the limit,
    // and anything after is ignored. A shorter line leaves an incomplete limit, which fails to
    // parse below.
    const QString oFileSerial = QString::fromLatin1(oLine.left(m_iSERIAL_LENGTH));
    const QString oLimitText = QString::fromLatin1(oLine.mid(m_iSERIAL_LENGTH, 12));

    QString oSerial;
    if (!NConfig::CProcessHandler::getHWSerialNumber(oSerial) || oSerial.isEmpty() || oFileSerial != oSerial)
        return false;
    const QDateTime oLimit = QDateTime::fromString(oLimitText, m_oREQUEST_TIME_FORMAT);
    if (!oLimit.isValid())
        return false;
    // The limit has no seconds and so means the start of its minute: 14:07 is accepted up to
    // 14:07:00 and refused from then on.
    return oLimit >= NPlatform::currentClock().currentDateTime();
}

} // namespace NAccess
