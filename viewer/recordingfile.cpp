/*
 * Decides whether a recording's path can be read and, on request, opens it, with one
 * implementation for Windows and one for other platforms. On Windows the open runs the inspection
 * first and stops at its refusal. Elsewhere both functions hand over to NPlatform::CStoredFile and
 * translate its result.
 */
#include "recordingfile.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include "platform/storedfile.h"
#endif

namespace NViewer {

#ifdef Q_OS_WIN

// Files a user picks on Windows are no FIFOs or devices; a folder or an oversize file is what is refused there.
EFileCheck inspectRecordingFile(const QString& a_oPath, qint64 a_i64Cap)
{
    const QFileInfo oInfo(a_oPath);
    if (!oInfo.exists()) {
        return EFileCheck::Missing;
    }
    if (!oInfo.isFile()) {
        return EFileCheck::NotRegular;
    }
    // The cap itself still passes: with a cap of 100, a file of 100 bytes is Ok and one of 101 is
    // TooLarge.
    return oInfo.size() > a_i64Cap ? EFileCheck::TooLarge : EFileCheck::Ok;
}

EFileCheck openRecordingFile(const QString& a_oPath, QFile& a_roFile, qint64 a_i64Cap)
{
    // A refused path returns here, before a_roFile is given a name or opened.
    const EFileCheck eFound = inspectRecordingFile(a_oPath, a_i64Cap);
    if (eFound != EFileCheck::Ok) {
        return eFound;
    }
    a_roFile.setFileName(a_oPath);
    return a_roFile.open(QIODevice::ReadOnly) ? EFileCheck::Ok : EFileCheck::ReadError;
}

#else

namespace {
EFileCheck checkOf(NPlatform::CStoredFile::EResult a_eResult)
{
    switch (a_eResult) {
    case NPlatform::CStoredFile::Ok:
        return EFileCheck::Ok;
    case NPlatform::CStoredFile::Missing:
        return EFileCheck::Missing;
    case NPlatform::CStoredFile::NotRegular:
        return EFileCheck::NotRegular;
    case NPlatform::CStoredFile::TooLarge:
        return EFileCheck::TooLarge;
    // Dangling has no counterpart in EFileCheck, so callers see it as ReadError, not as Missing.
    case NPlatform::CStoredFile::ReadError:
    case NPlatform::CStoredFile::Dangling:
        break;
    }
    return EFileCheck::ReadError;
}
}  // namespace

EFileCheck inspectRecordingFile(const QString& a_oPath, qint64 a_i64Cap)
{
    return checkOf(NPlatform::CStoredFile::inspect(a_oPath, a_i64Cap));
}

EFileCheck openRecordingFile(const QString& a_oPath, QFile& a_roFile, qint64 a_i64Cap)
{
    return checkOf(NPlatform::CStoredFile::open(a_oPath, a_roFile, a_i64Cap));
}

#endif

}  // namespace NViewer
