#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>

namespace NPlatform {

// Copies files onto a medium that may be pulled or fill up (a USB stick) from a worker thread: only regular files
// are read (links are never followed, a FIFO or device cannot hold the copier), each copy is synced before it
// counts, and a copy that did not finish is removed.
class CFileCopy
{
public:
    enum EResult {
        Ok,
        NotRegular, // a link, FIFO, device, socket or folder at the source: nothing copied
        ReadError,
        WriteError,
        Stopped     // the progress call asked to stop
    };

    // Bytes a copy reads and writes at a time; progress is told after each block.
    static constexpr qint64 BLOCK_BYTES = 1 << 20;

    // The bytes copied so far of the file; false stops the copy.
    using TProgress = std::function<bool(qint64 a_iBytes)>;

    // Copies a_oSource into the new file a_oDestination (real paths; the destination must not exist) and fsyncs
    // it. On any result but Ok the destination is gone and a_piErrno (when given) holds the system's reason,
    // taken before anything else could change it (0 for Stopped and NotRegular).
    static EResult copy(const QString& a_oSource, const QString& a_oDestination, const TProgress& a_oProgress,
                        int* a_piErrno = nullptr);

    // Opens a_oSource to be copied later: a regular file only, a link not followed, a FIFO not waited on. The
    // descriptor (the caller closes it) and the file's size, or -1 with the result (NotRegular or ReadError) and
    // the system's reason. An opened file stays the file it was, whatever is put in its place meanwhile.
    static int openSource(const QString& a_oSource, EResult* a_peResult, int* a_piErrno = nullptr,
                          qint64* a_piSize = nullptr);
    // As copy, from a source opened with openSource, which is read from where it stands and left open.
    static EResult copyFrom(int a_iSource, const QString& a_oDestination, const TProgress& a_oProgress,
                            int* a_piErrno = nullptr);

    // The regular file at a_oPath and its size, judged by the entry itself (a link is not followed).
    static bool isRegular(const QString& a_oPath, qint64* a_piSize = nullptr);

    // Removes a folder and what is in it; links are removed themselves, never what they point to. False when
    // anything stayed.
    static bool removeTree(const QString& a_oPath);
};

// A private folder (0700) of one's own made from a_oTemplate (ending in "XXXXXX"), removed with all it holds when
// it goes; the removal lists it through the door, as QTemporaryDir's own would not.
class CScratchFolder
{
public:
    explicit CScratchFolder(const QString& a_oTemplate) : m_oDir(a_oTemplate) { m_oDir.setAutoRemove(false); }
    ~CScratchFolder()
    {
        if (m_oDir.isValid())
            CFileCopy::removeTree(m_oDir.path());
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    bool isValid() const { return m_oDir.isValid(); }
    QString path() const { return m_oDir.path(); }
    QString filePath(const QString& a_oName) const { return m_oDir.filePath(a_oName); }

private:
    QTemporaryDir m_oDir;
};

} // namespace NPlatform
