/*
 * Keeps one log as a chain of numbered fragment files in a folder and writes to the fragment with
 * the highest number. init() has to succeed first: it checks the folder, sets unusable files aside
 * and settles on the write fragment, to which log() then appends, starting the next one when it is
 * full. Entry indices run on across fragments, so a fragment's first index plus its entry count is
 * the first index of its successor. Older entries are read through a second fragment object that
 * stays open between calls as a cache. A failed append puts the log into an error state that log()
 * does not leave.
 */
#include "persistentlog.h"

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace NCommon {
namespace NPersistentLog {

// The number is padded to six digits so that sorting by name is sorting by number; init() relies
// on this when it takes the last listed name as the newest fragment.
const QString CPersistentLog::m_oLOG_FILE_NAME = QStringLiteral("nox_%1.log");
const QString CPersistentLog::m_oLOG_FILE_FILTER = QStringLiteral("nox_??????.log");
// Needs a further dot and suffix after ".log", so it does not match a fragment itself; init() can
// delete what it finds here without losing entries.
const QString CPersistentLog::m_oTEMPORARY_FILE_FILTER = QStringLiteral("nox_??????.log.*");

namespace {
const char* const g_pcINIT = "bool NCommon::NPersistentLog::CPersistentLog::init()";
const char* const g_pcLOG = "void NCommon::NPersistentLog::CPersistentLog::log(const TLogMessage&)";

// Accepts ASCII digits alone, where QChar::isDigit() would also take digits of other scripts. An
// empty text is refused, so toInt() has something to convert afterwards.
bool isDigits(const QString& a_oText)
{
    for (const QChar c : a_oText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !a_oText.isEmpty();
}
} // namespace

// Both fragments are constructed from m_oHmac, so it must be declared before them in the class:
// members are initialised in the order of declaration, not in the order of this list.
CPersistentLog::CPersistentLog(const QString& a_oDirectory, std::uint32_t a_ui32DeviceSerialNumber,
                               std::uint8_t a_ui8EngineInstance, const QByteArray& a_oKey, int a_iMaxFragmentSize)
    : m_oDirectory(a_oDirectory),
      m_ui32DeviceSerialNumber(a_ui32DeviceSerialNumber),
      m_ui8EngineInstance(a_ui8EngineInstance),
      m_oHmac(m_iHMAC_ALGORITHM, a_oKey),
      m_oWriteFragment(a_ui32DeviceSerialNumber, a_ui8EngineInstance, m_oHmac, a_iMaxFragmentSize, true),
      m_oReadFragment(a_ui32DeviceSerialNumber, a_ui8EngineInstance, m_oHmac, a_iMaxFragmentSize, true)
{
}

CPersistentLog::~CPersistentLog() = default;

// Usable once init() has set m_oRealDirectory. Number 12 gives "nox_000012.log" in that folder.
QString CPersistentLog::getFragmentFileName(int a_iNumber) const
{
    return m_oRealDirectory + QLatin1Char('/') + m_oLOG_FILE_NAME.arg(a_iNumber, 6, 10, QLatin1Char('0'));
}

// Expects a path already cleaned by QDir::cleanPath(). Accepts /tmp and the card's mount point as
// well as folders below them, first by the path's text and then by where its links really lead.
bool CPersistentLog::isAllowedDirectory(const QString& a_oClean) const
{
    // Whole path components, after ".." is resolved: "/tmpx" or "/tmp/../home" is no log folder.
    const QStringList oParts = a_oClean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Refuses relative paths, whose meaning would depend on the working directory, and the bare
    // root, which leaves no components to look at below.
    if (!a_oClean.startsWith(QLatin1Char('/')) || oParts.isEmpty())
        return false;
    QString oBase;
    if (oParts.at(0) == QLatin1String("tmp"))
        oBase = QStringLiteral("/tmp");
    else if (oParts.size() >= 2 && oParts.at(0) == QLatin1String("media") && oParts.at(1) == QLatin1String("mmcblk1p1"))
        oBase = QStringLiteral("/media/mmcblk1p1");
    else
        return false;
    // A link inside the folder's path must not lead out of the allowed place.
    const QString oCanonicalBase = QFileInfo(NPlatform::path(oBase)).canonicalFilePath();
    // The canonical path is empty as long as the folder does not exist, which is the case before
    // init() has created it.
    const QString oCanonical = QFileInfo(NPlatform::path(a_oClean)).canonicalFilePath();
    if (oCanonical.isEmpty() || oCanonicalBase.isEmpty())
        return true; // not there yet: checked again once created
    // The appended slash ends the comparison at a component: a link that leads to /tmp2 does not
    // pass as lying below /tmp.
    return oCanonical == oCanonicalBase || oCanonical.startsWith(oCanonicalBase + QLatin1Char('/'));
}

// Returns false so that a caller can store the reason and leave in one statement. The error state
// is not set here; init() has set it before its first possible failure.
bool CPersistentLog::fail(const QString& a_oReason)
{
    m_oFailure = a_oReason;
    return false;
}

// Turns the write fragment's last errno into text. Zero means that the system gave no cause, and a
// general text stands in, so the reason is not left blank.
QString CPersistentLog::writeFailure() const
{
    const int iErrno = m_oWriteFragment.getLastErrno();
    return iErrno != 0 ? QString::fromLocal8Bit(std::strerror(iErrno)) : tr("the fragment could not be written");
}

QString CPersistentLog::describeFragmentFault(int a_iResult)
{
    switch (a_iResult) {
    case CPersistentLogFragment::OPEN_FAILED:
        return tr("it does not open with this panel's key, or its header is damaged");
    case CPersistentLogFragment::READ_FAILED:
        return tr("its entries are damaged");
    // Catches whatever init() does not get as a failed open or read. init() also passes
    // WRONG_SERIAL_NUMBER when only the header's unproven number spoke for another panel, to
    // arrive at this text.
    default:
        return tr("it belongs to another panel, engine or file type");
    }
}

// Writes the notices init() itself adds, with the current time and category 0. It goes straight to
// the write fragment because log() would refuse the entry: m_bError is still set while init()
// runs.
bool CPersistentLog::appendOrFail(const QString& a_oText, const char* a_pcFailure)
{
    TLogMessage tMessage;
    tMessage.time = NPlatform::currentClock().currentDateTime();
    tMessage.text = a_oText;
    const CPersistentLogFragment::EResult eResult = m_oWriteFragment.appendMessage(tMessage);
    if (eResult != CPersistentLogFragment::OK) {
        qDebug().noquote() << g_pcINIT << a_pcFailure << int(eResult);
        return fail(writeFailure());
    }
    return true;
}

// Builds the name "defective_", time, "_" and the old name. With that prefix the copy matches
// neither the fragment filter nor the temporary one, so later starts neither read nor delete it.
QString CPersistentLog::defectiveName(const QString& a_oName) const
{
    const QString oName = QStringLiteral("defective_")
                          + NPlatform::currentClock().currentDateTime().toString(QStringLiteral("yyyyMMdd'T'hhmmss"))
                          + QLatin1Char('_') + a_oName;
    // The same fragment set aside twice within a second (at the append that found it read-only, then at a
    // restart) must not meet the first copy: a set-aside copy is never replaced.
    QString oFree = oName;
    // Tries ".1", ".2" and so on until a name is free, and stops after ".999" so that the search
    // has an end.
    for (int i = 1; QFileInfo::exists(m_oRealDirectory + QLatin1Char('/') + oFree) && i < 1000; ++i)
        oFree = oName + QLatin1Char('.') + QString::number(i);
    return oFree;
}

// Puts a writable file in the place of one that refuses writing: the old file is renamed, and the
// write fragment writes itself anew under the old name. On failure m_oFailure is already set, so
// callers just return false or give up.
bool CPersistentLog::replaceUnwritable(int a_iErrno)
{
    const QString oName = QFileInfo(m_oWriteFragment.getPath()).fileName();
    const QString oDefective = defectiveName(oName);
    QDir oDir(m_oRealDirectory);
    const QString oReason = QString::fromLocal8Bit(std::strerror(a_iErrno));
    // Renaming needs write permission for the folder, not for the file, so it can succeed for a
    // file that is read-only.
    if (!oDir.rename(oName, oDefective)) {
        qDebug().noquote() << "bool NCommon::NPersistentLog::CPersistentLog::replaceUnwritable(int)"
                           << "Failed to rename the fragment file that cannot be written (" << oReason << "):"
                           << oName << "->" << oDefective;
        m_oFailure = tr("%1 cannot be written (%2) nor set aside").arg(oName, oReason);
        return false;
    }
    if (m_oWriteFragment.rewrite() != CPersistentLogFragment::OK) {
        m_oFailure = writeFailure();
        // Puts the old file back under its own name, so that the next start finds the fragment
        // there and not only a set-aside copy. The reason was stored first, as it belongs to the
        // failed rewrite.
        oDir.rename(oDefective, oName);
        return false;
    }
    // Recorded only after the rewrite succeeded, since otherwise the file is not set aside. The
    // last value says that the file does not come from another panel.
    m_oSetAside.append({oName, oDefective, oReason, false});
    return true;
}

// Each object gets one attempt, successful or not; after a failure a new object is needed. On
// success initialized() is emitted and true returned. When the attempt fails, m_oFailure holds the
// reason and the files set aside so far stay in m_oSetAside.
bool CPersistentLog::init()
{
    if (m_bInitialized) {
        qDebug().noquote() << g_pcINIT << "The persistent log can be initialized only once.";
        return false;
    }
    m_bInitialized = true;
    // Set before the first check, so that each early return below leaves the log in the error
    // state; it is cleared just before the two successful ends.
    m_bError = true;
    m_oSetAside.clear();
    m_oFailure.clear();
    m_iFoundCount = 0;

    const QString oClean = QDir::cleanPath(m_oDirectory);
    if (!isAllowedDirectory(oClean)) {
        qDebug().noquote() << g_pcINIT << "Invalid log directory:" << m_oDirectory;
        return fail(tr("not a log folder"));
    }
    m_oRealDirectory = NPlatform::path(oClean);
    QDir oDir(m_oRealDirectory);
    if (!oDir.exists()) {
        qDebug().noquote() << g_pcINIT << "Creating log directory:" << m_oDirectory;
        // Library calls do not reset errno on success, so it is cleared here; a value other than
        // zero afterwards then stems from creating the folder.
        errno = 0;
        if (!NPlatform::CFolders::make(m_oRealDirectory)) {
            // Saved at once, because the debug output and the file checks that follow may change
            // errno.
            const int iErrno = errno;
            qDebug().noquote() << g_pcINIT << "The log directory does not exist and could not be created:"
                               << m_oDirectory;
            // When the mount point itself is missing, the cause is the absent card and not the
            // folder, and the reason says so.
            const QString oMedium = NPlatform::CFolders::mediumOf(m_oRealDirectory);
            if (!oMedium.isEmpty() && !QFileInfo(oMedium).isDir())
                return fail(tr("no SD card"));
            return fail(iErrno != 0 ? tr("the folder cannot be created: %1")
                                          .arg(QString::fromLocal8Bit(std::strerror(iErrno)))
                                    : tr("the folder cannot be created"));
        }
    }
    // A link leading out of the allowed place may show only now: the first check lets a path pass
    // that cannot be resolved yet.
    if (!isAllowedDirectory(oClean)) {
        qDebug().noquote() << g_pcINIT << "Invalid log directory:" << m_oDirectory;
        return fail(tr("not a log folder"));
    }

    const QDir::Filters eFilter = QDir::Files | QDir::Readable | QDir::Writable | QDir::Hidden;
    for (const QString& oName :
         NPlatform::CStoredFile::entryList(oDir, {m_oTEMPORARY_FILE_FILTER}, eFilter, QDir::Name)) {
        qDebug().noquote() << g_pcINIT << "Removing temporary file:" << oName;
        if (!oDir.remove(oName))
            qDebug().noquote() << g_pcINIT << "Failed to remove the temporary file:" << oName;
    }

    // Every fragment counts, also one the panel may not write or read: it is opened, and set aside when that fails,
    // so the log never goes on behind a newer fragment. Whatever else carries a fragment's name (a FIFO, a link to
    // nothing, a folder) is listed too and set aside at once, so it is neither overlooked nor written over.
    QList<int> oNumbers;
    const QDir::Filters eAll = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& oName : NPlatform::CStoredFile::entryList(oDir, {m_oLOG_FILE_FILTER}, eAll, QDir::Name)) {
        // Skips "nox_" and takes the six characters after it: "nox_000012.log" gives "000012",
        // later converted to 12.
        const QString oDigits = oName.mid(4, 6);
        // The filter's question marks match other characters too, so a name such as
        // "nox_ab12cd.log" gets this far and is left alone.
        if (!isDigits(oDigits)) {
            qDebug().noquote() << g_pcINIT
                               << "Fragment file name has an invalid number (not considered as part of the log):"
                               << oName;
            continue;
        }
        const NPlatform::CStoredFile::EResult eFound =
            NPlatform::CStoredFile::inspect(oDir.filePath(oName), NPlatform::CStoredFile::NO_CAP);
        // Other findings do not exclude the name here; the number joins the list, and opening the
        // fragment decides about it.
        if (eFound == NPlatform::CStoredFile::NotRegular || eFound == NPlatform::CStoredFile::Dangling) {
            const QString oReason = NPlatform::CStoredFile::describe(eFound);
            const QString oDefective = defectiveName(oName);
            // The start fails if the object cannot be moved, because it would go on occupying a
            // name that belongs to the log's numbering.
            if (!oDir.rename(oName, oDefective)) {
                qDebug().noquote() << g_pcINIT << "Failed to rename the fragment that is no file:" << oName;
                return fail(tr("%1 cannot be used (%2) nor set aside").arg(oName, oReason));
            }
            m_oSetAside.append({oName, oDefective, oReason, false});
            continue;
        }
        oNumbers.append(oDigits.toInt());
    }

    // No fragment is left to go on with, so a new log begins with fragment 0 and index 0. "Log
    // created." becomes entry 0.
    if (oNumbers.isEmpty()) {
        const CPersistentLogFragment::EResult eResult = m_oWriteFragment.create(getFragmentFileName(0), 0, 0);
        if (eResult != CPersistentLogFragment::OK) {
            qDebug().noquote() << g_pcINIT
                               << "Failed to create the first fragment file of a new log. Logging is not avilable."
                               << getFragmentFileName(0) << int(eResult);
            return fail(writeFailure());
        }
        if (!appendOrFail(tr("Log created."), "Failed to add a log message indicating the creation of the log. "
                                              "Logging is not available."))
            return false;
        // Something that bore a fragment's name was moved away, so this may not be the first log
        // here; the notice becomes entry 1.
        if (!m_oSetAside.isEmpty()
            && !appendOrFail(tr("One or more log entries were possibly lost."),
                             "Failed to add a log message indicating a possibly lost message. Logging is not "
                             "available."))
            return false;
        // Cleared before the signal, because directly connected slots run inside the emit and may
        // already use the log.
        m_bError = false;
        emit initialized();
        return true;
    }

    bool bLost = !m_oSetAside.isEmpty();
    // Goes from the highest number down until a fragment opens. With 0, 1 and 2 present and 2
    // damaged, 2 is set aside and 1 is opened; if 1 is completed, a new 2 is created behind it. A
    // round that neither leaves the loop nor the method removes one number, so the loop ends at
    // the latest when the list is empty.
    for (;;) {
        const int iNumber = oNumbers.last();
        const QString oPath = getFragmentFileName(iNumber);
        const CPersistentLogFragment::EResult eResult = m_oWriteFragment.open(oPath);
        if (eResult == CPersistentLogFragment::OK) {
            if (m_oWriteFragment.isCompleted()) {
                // The start of the next fragment was interrupted.
                const int iNext = iNumber + 1;
                // Taken before create(), which turns the same object into the next fragment. If
                // the completed one starts at 100 and holds 50 entries, the new one starts at 150.
                const int iFirst = m_oWriteFragment.getFirstIndex() + m_oWriteFragment.getNumberOfMessages();
                const CPersistentLogFragment::EResult eCreate =
                    m_oWriteFragment.create(getFragmentFileName(iNext), iNext, iFirst);
                if (eCreate != CPersistentLogFragment::OK) {
                    qDebug().noquote() << g_pcINIT << "Failed to create a new log fragment. Logging is not avilable."
                                       << getFragmentFileName(iNext) << int(eCreate);
                    return fail(writeFailure());
                }
                // The completed fragment gives no clue whether a successor with entries existed,
                // for instance one set aside in an earlier round, so a loss is assumed.
                bLost = true;
            } else {
                // A file left read-only (by another system, or a card made read-only elsewhere) would keep the log
                // down for good.
                const int iFault = m_oWriteFragment.fileWriteFault();
                if (iFault != 0 && !replaceUnwritable(iFault))
                    return false;
                // log() creates a fragment and then appends the entry that did not fit into the
                // previous one. An empty last fragment therefore hints that this entry did not get
                // written.
                if (m_oWriteFragment.isEmpty())
                    bLost = true;
            }
            break;
        }
        if (eResult == CPersistentLogFragment::OPEN_FAILED)
            qDebug().noquote() << g_pcINIT << "The last fragment file cannot be opened; it is set aside.";
        const QString oName = QFileInfo(oPath).fileName();
        const QString oDefective = defectiveName(oName);
        // Another panel's fragment fails this panel's key check before its serial number is compared; the serial
        // number its header names, unproven as it is, then tells it from a damaged fragment of this panel.
        std::uint32_t u32Serial = 0;
        // A failed open counts as another panel's file only if the header yields a serial number
        // and that number differs. A header that yields none is treated as damage.
        const bool bOtherPanel = eResult == CPersistentLogFragment::WRONG_SERIAL_NUMBER
                                 || (eResult == CPersistentLogFragment::OPEN_FAILED
                                     && CPersistentLogFragment::unverifiedSerialNumber(oPath, u32Serial)
                                     && u32Serial != m_ui32DeviceSerialNumber);
        // A file that could not even be read says why; its key and header were never looked at.
        const QString oReason =
            !bOtherPanel && !m_oWriteFragment.getOpenProblem().isEmpty()
                ? m_oWriteFragment.getOpenProblem()
                : describeFragmentFault(bOtherPanel ? int(CPersistentLogFragment::WRONG_SERIAL_NUMBER) : int(eResult));
        // Going on would write to a lower number while this file still stood as the newest, and
        // the next start would meet it first again.
        if (!oDir.rename(oName, oDefective)) {
            qDebug().noquote() << g_pcINIT << "Failed to rename the defective fragment file:" << oName << "->"
                               << oDefective << "Logging is not available";
            return fail(tr("%1 cannot be used (%2) nor set aside").arg(oName, oReason));
        }
        m_oSetAside.append({oName, oDefective, oReason, bOtherPanel});
        bLost = true;
        oNumbers.removeLast();
        // Every listed fragment was set aside, so fragment 0 is free again and indices restart at
        // 0. The log's first entry is then the loss notice, without "Log created.".
        if (oNumbers.isEmpty()) {
            const CPersistentLogFragment::EResult eCreate = m_oWriteFragment.create(getFragmentFileName(0), 0, 0);
            if (eCreate != CPersistentLogFragment::OK) {
                qDebug().noquote() << g_pcINIT << "Failed to create a new log fragment. Logging is not avilable."
                                   << getFragmentFileName(0) << int(eCreate);
                return fail(writeFailure());
            }
            break;
        }
    }

    // Counts what the medium held before init() adds its own notice. With a first index of 500 and
    // 20 entries it is 520, and the notice, if one is due, becomes entry 520.
    m_iFoundCount = m_oWriteFragment.getFirstIndex() + m_oWriteFragment.getNumberOfMessages();
    if (bLost && !appendOrFail(tr("One or more log entries were possibly lost."),
                               "Failed to add a log message indicating a possibly lost message. Logging is not "
                               "available."))
        return false;
    m_bError = false;
    emit initialized();
    return true;
}

// Stamps the entry with the current time. The other overload keeps the time it is given, so an
// entry delivered late still shows when it arose.
void CPersistentLog::log(const QString& a_oText, uint8_t a_ui8Category)
{
    TLogMessage tMessage;
    tMessage.time = NPlatform::currentClock().currentDateTime();
    tMessage.text = a_oText;
    tMessage.category = a_ui8Category;
    log(tMessage);
}

// Appends one entry, starting a new fragment when needed. The outcome is not returned: a failure
// shows through error() and the stored reason. Before init() or in the error state the entry is
// dropped with a debug line and no signal.
void CPersistentLog::log(const TLogMessage& a_roMessage)
{
    if (!m_bInitialized) {
        qDebug().noquote() << g_pcLOG << "Not initialized.";
        return;
    }
    if (m_bError) {
        qDebug().noquote() << g_pcLOG << "Error.";
        return;
    }
    // A copy, because the text may be shortened below while the original is still needed for its
    // first 30 characters.
    TLogMessage tMessage = a_roMessage;
    bool bShortened = false;
    bool bReplaced = false;
    bool bOk = false;
    // A write fragment whose file became read-only while the log ran is set aside once, as at start.
    const auto replaced = [this, &bReplaced]() {
        if (bReplaced)
            return false;
        const int iFault = m_oWriteFragment.fileWriteFault();
        // Set even when no fault is found or the replacement fails, so a message gets one attempt
        // and a lasting ERROR ends the loop.
        bReplaced = true;
        return iFault != 0 && replaceUnwritable(iFault);
    };
    // Both results mean that the file at the fragment's path is not as this object left it. There
    // is no retry then; m_eNotInPlace keeps the result next to the general failure text.
    const auto notInPlace = [](CPersistentLogFragment::EResult a_eResult) {
        return a_eResult == CPersistentLogFragment::OTHER_FILE || a_eResult == CPersistentLogFragment::CHANGED_FILE;
    };
    // One shortening, one rotation and one replaced file are all a message can need; anything beyond is a failure.
    for (int iTry = 0; iTry < 6 && !bOk; ++iTry) {
        const CPersistentLogFragment::EResult eResult = m_oWriteFragment.appendMessage(tMessage);
        if (notInPlace(eResult)) {
            m_eNotInPlace = eResult;
            break;
        }
        if (eResult == CPersistentLogFragment::OK) {
            bOk = true;
        } else if (eResult == CPersistentLogFragment::ERROR && replaced()) {
            // Tries the same entry again, now on the replaced file. In the longest regular case
            // one pass shortens, one rotates, one replaces and the fourth writes, which stays
            // within the six passes.
            continue;
        } else if (eResult == CPersistentLogFragment::MESSAGE_TOO_BIG && !bShortened) {
            // The second try carries "Message too big: ", 30 characters of the original and "...",
            // which is 50 characters when untranslated; time and category stay. If that is still
            // too big, the last branch ends the attempt as an error.
            bShortened = true;
            tMessage.text = tr("Message too big:") + QLatin1Char(' ') + a_roMessage.text.left(30)
                            + QStringLiteral("...");
        } else if (eResult == CPersistentLogFragment::FRAGMENT_FULL) {
            // Both values must be read before create() reuses the object. Fragment 4 with first
            // index 800 and 200 entries is followed by fragment 5 with first index 1000.
            const int iNext = m_oWriteFragment.getNumber() + 1;
            const int iFirst = m_oWriteFragment.getFirstIndex() + m_oWriteFragment.getNumberOfMessages();
            // The old fragment is completed before the new one exists. An interruption between the
            // two steps leaves a completed last fragment, which init() recognises and continues
            // with the next number.
            CPersistentLogFragment::EResult eStep = m_oWriteFragment.setCompleted();
            // Setting the flag writes to the old file as well, so it can meet the same read-only
            // file as an append; it is repeated once after a replacement.
            if (eStep == CPersistentLogFragment::ERROR && replaced())
                eStep = m_oWriteFragment.setCompleted();
            if (notInPlace(eStep))
                m_eNotInPlace = eStep;
            if (eStep != CPersistentLogFragment::OK) {
                qDebug().noquote() << g_pcLOG << "Failed to set completed flag on fragment. Error:" << int(eStep);
                break;
            }
            eStep = m_oWriteFragment.create(getFragmentFileName(iNext), iNext, iFirst);
            // This concerns the name of the next fragment, not the file written so far, so either
            // result is recorded as OTHER_FILE.
            if (notInPlace(eStep))
                m_eNotInPlace = CPersistentLogFragment::OTHER_FILE;
            if (eStep != CPersistentLogFragment::OK) {
                qDebug().noquote() << g_pcLOG << "Failed to create new fragment. Error:" << int(eStep);
                break;
            }
        } else {
            qDebug().noquote() << g_pcLOG << "Error occurred." << int(eResult);
            break;
        }
    }
    // A read copy of the newest fragment would miss what was just written.
    if (m_oReadFragment.isOpen() && m_oReadFragment.getNumber() >= m_oWriteFragment.getNumber() - 1)
        m_oReadFragment.close();
    // Reason and error state are stored before the signal, so that slots find both. Nothing in
    // this method clears the state again, so later entries are refused.
    if (!bOk) {
        m_oFailure = writeFailure();
        m_bError = true;
        emit error();
    }
}

// Returns -1 while the log is not available. The write fragment's first index already covers the
// older fragments, so no other file has to be opened.
int CPersistentLog::getNumberOfMessages() const
{
    if (!available())
        return -1;
    return m_oWriteFragment.getFirstIndex() + m_oWriteFragment.getNumberOfMessages();
}

bool CPersistentLog::openReadFragment(int a_iNumber)
{
    // The open copy is used as it is, which is why log() closes it when it may be out of date.
    // After a false return the callers give up without using the fragment.
    if (m_oReadFragment.isOpen() && m_oReadFragment.getNumber() == a_iNumber)
        return true;
    const CPersistentLogFragment::EResult eResult = m_oReadFragment.open(getFragmentFileName(a_iNumber));
    if (eResult != CPersistentLogFragment::OK) {
        qDebug().noquote() << "bool NCommon::NPersistentLog::CPersistentLog::openReadFragment(int)"
                           << "Open fragment failed. Error:" << int(eResult);
        return false;
    }
    return true;
}

// Looks in the write fragment first, then in the open read fragment, and otherwise estimates the
// fragment from the mean number of entries and walks from there. Returns false for an index out of
// range and for a fragment that cannot be opened or read.
bool CPersistentLog::readMessage(int a_iIndex, TLogMessage& a_roMessage)
{
    if (!available() || a_iIndex < 0)
        return false;
    const int iW = m_oWriteFragment.getNumber();
    const int iWriteFirst = m_oWriteFragment.getFirstIndex();
    const int iTotal = iWriteFirst + m_oWriteFragment.getNumberOfMessages();
    if (a_iIndex >= iTotal)
        return false;
    if (a_iIndex >= iWriteFirst)
        return m_oWriteFragment.readMessage(a_iIndex - iWriteFirst, a_roMessage) == CPersistentLogFragment::OK;
    if (iW <= 0)
        return false;

    // With 1000 entries in fragments 0 to 4 the mean is 200. Index 650 gives 3.75, hence fragment
    // 3; index 350 gives 2.25, hence 2, although evenly filled fragments would hold it in 1. The
    // walk below corrects such misses.
    const double dMean = double(iTotal) / double(iW + 1);
    int iEstimate = dMean > 0 ? int(a_iIndex / dMean + 0.5) : 0;
    int iStart;
    // The estimate is capped one below the write fragment, whose entries were dealt with above.
    if (!m_oReadFragment.isOpen()) {
        iStart = qMin(iEstimate, iW - 1);
    } else {
        const int iFirst = m_oReadFragment.getFirstIndex();
        const int iCount = m_oReadFragment.getNumberOfMessages();
        const int iNumber = m_oReadFragment.getNumber();
        if (a_iIndex >= iFirst && a_iIndex < iFirst + iCount)
            return m_oReadFragment.readMessage(a_iIndex - iFirst, a_roMessage) == CPersistentLogFragment::OK;
        // An index right next to the open fragment leads straight to its neighbour, so paging
        // through the log needs no search. With entries 600 to 799 open, index 599 goes to the
        // fragment before. Otherwise the estimate is kept on the side where the entry must lie.
        if (a_iIndex < iFirst)
            iStart = a_iIndex == iFirst - 1 ? iNumber - 1 : qMin(iEstimate, iNumber - 1);
        else if (a_iIndex == iFirst + iCount)
            iStart = iNumber + 1;
        else
            iStart = qMin(qMax(iEstimate, iNumber + 1), iW - 1);
    }
    // The walk stays inside 0 .. w and visits each fragment at most once, whatever the files claim.
    int iFragment = qBound(0, iStart, iW);
    // Remembers the fragment just left, to notice an index that no fragment holds. If fragment 1
    // ends at 399 and fragment 2 starts at 410, index 405 leads from 1 to 2 and back towards 1,
    // where the search stops.
    int iPrevious = -1;
    for (int iStep = 0; iStep <= iW + 1; ++iStep) {
        if (!openReadFragment(iFragment))
            return false;
        const int iFirst = m_oReadFragment.getFirstIndex();
        const int iCount = m_oReadFragment.getNumberOfMessages();
        int iNext;
        if (a_iIndex < iFirst)
            iNext = iFragment - 1;
        else if (a_iIndex >= iFirst + iCount)
            iNext = iFragment + 1;
        else
            return m_oReadFragment.readMessage(a_iIndex - iFirst, a_roMessage) == CPersistentLogFragment::OK;
        if (iNext < 0 || iNext > iW || iNext == iPrevious)
            return false;
        iPrevious = iFragment;
        iFragment = iNext;
    }
    return false;
}

// Returns the index of the first entry at or after the time, -1 when there is none, -2 when a
// fragment cannot be read and -3 when the log is not available. The search starts at the oldest
// fragment and also reads the newest through the read fragment.
int CPersistentLog::findFirstIndexFrom(const QDateTime& a_roTime)
{
    if (!available())
        return -3;
    const int iW = m_oWriteFragment.getNumber();
    for (int n = 0; n <= iW; ++n) {
        if (!openReadFragment(n))
            return -2;
        const QDateTime oLatest = m_oReadFragment.getLastTime();
        // The time of a fragment's last entry decides whether its entries are looked at, so the
        // search relies on times rising along the log. Looking from 10:00, fragments ending at
        // 08:00 and 09:30 are skipped, and one ending at 11:00 is scanned.
        if (!oLatest.isValid() || oLatest < a_roTime)
            continue;
        const int iCount = m_oReadFragment.getNumberOfMessages();
        for (int i = 0; i < iCount; ++i) {
            QDateTime oTime;
            if (m_oReadFragment.readMessageTime(i, oTime) != CPersistentLogFragment::OK)
                return -2;
            if (!(oTime < a_roTime))
                return m_oReadFragment.getFirstIndex() + i;
        }
        return -1;
    }
    return -1;
}

// The counterpart from the newest fragment backwards: the last entry at or before the time, with
// the same negative results. With entry 4 at 09:00 and entry 5 at 11:00, the span from 10:00 to
// 10:05 gives first index 5 and last index 4; a last index below the first means that the span is
// empty.
int CPersistentLog::findLastIndexUntil(const QDateTime& a_roTime)
{
    if (!available())
        return -3;
    for (int n = m_oWriteFragment.getNumber(); n >= 0; --n) {
        if (!openReadFragment(n))
            return -2;
        const QDateTime oEarliest = m_oReadFragment.getFirstTime();
        if (!oEarliest.isValid() || a_roTime < oEarliest)
            continue;
        for (int i = m_oReadFragment.getNumberOfMessages() - 1; i >= 0; --i) {
            QDateTime oTime;
            if (m_oReadFragment.readMessageTime(i, oTime) != CPersistentLogFragment::OK)
                return -2;
            // An entry with exactly the given time counts as inside, as it does at the start of a
            // span.
            if (!(oTime > a_roTime))
                return m_oReadFragment.getFirstIndex() + i;
        }
        return -1;
    }
    return -1;
}

} // namespace NPersistentLog
} // namespace NCommon
