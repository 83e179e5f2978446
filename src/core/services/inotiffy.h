#pragma once

#include <QString>
#include <QThread>

#include <atomic>

struct inotify_event;

namespace NCore {

// Watches "/media/" and reports the SD card's mount folder "mmcblk1p1" appearing (true) and going (false).
class CINotiffy : public QThread
{
    Q_OBJECT

public:
    static constexpr unsigned m_uWATCH_MASK = 0x330; // IN_CLOSE_NOWRITE | IN_OPEN | IN_CREATE | IN_DELETE
    static constexpr int m_iBUFFER_SIZE = 816;
    static constexpr int m_iRETRY_MS = 1000;
    static constexpr char m_acWATCH_DIR[] = "/media/";
    static constexpr char m_acSD_CARD_NAME[] = "mmcblk1p1";

    // Tests build their own watcher; the panel uses instance().
    CINotiffy();
    ~CINotiffy() override;

    static CINotiffy* instance();

    // Sets up the watch and starts the thread; a watch that cannot be made now is retried by the thread.
    void init();
    // The program's end: the thread stops and the descriptors are closed.
    void end();

    // Walks the inotify records in a_pcBuffer and emits evDirSDCard for those that name the SD card.
    // Returns true when a record says the watch itself is gone (the folder was removed or unmounted).
    bool handleEvents(const char* a_pcBuffer, qint64 a_iLength);

    // True while a watch on the folder is in place.
    bool isWatching() const { return m_bWatching.load(); }
    // Number of set-up attempts so far (the first one included).
    int setupAttempts() const { return m_iSetupAttempts.load(); }

    // True when the card is mounted at "/media/mmcblk1p1". Below a stand-in root nothing is mounted, so there the
    // folder itself stands for the card.
    static bool isCardMounted();
    // True when a_oRealPath is a folder holding another file system than its parent.
    static bool isMountPoint(const QString& a_oRealPath);

    // Diagnostic text of one record.
    static QString describeEvent(const inotify_event& a_roEvent);
    static void logEvent(const inotify_event& a_roEvent);

signals:
    void evDirSDCard(bool a_bMounted);

protected:
    void run() override;

private:
    bool setupWatch();
    void closeWatch();
    // Waits up to a_iTimeoutMs for the wake-up descriptor; false when the thread is to stop.
    bool pause(int a_iTimeoutMs);

    int m_iInotifyFd;
    int m_iWatchFd;
    alignas(8) char m_acBuffer[m_iBUFFER_SIZE];
    std::atomic<bool> m_bRunning;

    int m_iWakeFd;
    std::atomic<bool> m_bWatching;
    std::atomic<int> m_iSetupAttempts;
    bool m_bFailureLogged;
};

} // namespace NCore

extern NCore::CINotiffy* singlton_INotiffy;
