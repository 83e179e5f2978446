#pragma once

#include "platform/sourcecard.h"

#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

namespace NTraces {

// The one worker that copies a recording folder onto removable media beside the GUI thread. Only the folder's
// regular files are copied (a link, FIFO or device in it is skipped, never followed or read); they go into
// "<destination>.part", each synced, the folder synced, and only then is it renamed to "<destination>" (a copy
// already there is replaced). The backup holds the card it started on: the files are opened at the start, and a
// card taken out or changed before the end fails it. A cancelled or failed backup removes "<destination>.part", so
// nothing that looks like a whole copy is left; an earlier copy at the destination stays.
class CRecordingBackup : public QThread
{
    Q_OBJECT

public:
    enum EStatus
    {
        Started,
        Progress,
        Finished,
        Failed,
        Cancelled
    };
    Q_ENUM(EStatus)

    // Files and bytes of one backup, as far as it got.
    struct TCount
    {
        int m_iFiles = 0;
        int m_iFilesDone = 0;
        int m_iSkipped = 0; // entries that are not regular files
        qint64 m_iBytes = 0;
        qint64 m_iBytesDone = 0;
    };

    static CRecordingBackup* instance();
    ~CRecordingBackup() override;

    // Copies the folder a_oFolder into the folder a_oDestination (real paths), which must not lie inside it.
    // False while a backup runs.
    bool start(const QString& a_oFolder, const QString& a_oDestination);
    // Asks the running backup to stop and returns at once; it ends with Cancelled (or Finished when it was past
    // its last copy).
    void cancel();
    // The program's end: cancels a running backup and waits for its thread.
    void end();
    bool isBusy() const { return m_bBusy.load(); }

    TCount count() const;
    // Why the last backup failed: the file and the system's reason, or what became of the card.
    QString failure() const;

signals:
    // Every backup sends Started, then Progress, and ends with exactly one of Finished, Failed and Cancelled.
    void evProgress(NTraces::CRecordingBackup::EStatus a_eStatus);

protected:
    void run() override;

private:
    CRecordingBackup();
    EStatus copyAll(const QString& a_oPart);
    EStatus fail(const QString& a_oWhat, int a_iErrno);
    EStatus failCard(NPlatform::CSourceCard::EState a_eState);
    bool replaceWithPart(const QString& a_oPart, int& a_riErrno);

    QString m_oFolder;
    QString m_oDestination;
    mutable QMutex m_oMutex; // guards m_oCount and m_oFailure
    TCount m_oCount;
    QString m_oFailure;
    std::atomic_bool m_bBusy{false};
    std::atomic_bool m_bCancel{false};
};

} // namespace NTraces

Q_DECLARE_METATYPE(NTraces::CRecordingBackup::EStatus)
