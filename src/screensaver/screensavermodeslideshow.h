#pragma once

#include "screensaver/screensavermode.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>

class QLabel;
class QWidget;

namespace NScreenSaver {

class CMovieFrames;
struct TSlide;

// Shows the pictures of the first slide folder that has any, full screen and in natural order; animated GIF files
// play as movies. The folders are listed again at every activation, beside the GUI thread. Pictures are read beside
// the GUI thread and decoded scaled to the screen in the picture decoder program (CPictureDecoder), by the decoder
// their suffix names (PNG, JPEG, BMP or GIF); a movie's frames too, a few at a time, shown no faster than ten a
// second. One that is no regular file, too large by its file or by what its bytes say it becomes in the decoder, of
// another suffix, or whose decode passes its bounds is skipped with a log line.
class CScreenSaverModeSlideShow : public CScreenSaverMode
{
    Q_OBJECT

public:
    static const QStringList m_oSLIDE_DIRECTORIES;
    static const QStringList m_oIMAGE_FILTERS;
    static constexpr int m_iINTERVAL_MS = 8000;
    static constexpr int m_iMOVIE_LIMIT_MS = 60000;
    static constexpr qint64 m_iFILE_CAP = 32 * 1024 * 1024;
    // The shortest time a movie's frame is shown.
    static constexpr int m_iFRAME_MS = 100;

    explicit CScreenSaverModeSlideShow(QObject* a_poParent = nullptr);
    ~CScreenSaverModeSlideShow() override;

    void activate() override;
    void deactivate() override;

    bool isActive() const { return m_bActive; }
    // Platform path of the chosen folder, empty when no folder has a picture.
    const QString& folder() const { return m_oFolder; }
    const QStringList& pictures() const { return m_oPictures; }
    int index() const { return m_iIndex; }
    QWidget* window() const { return m_poWindow; }
    QLabel* label() const { return m_poLabel; }
    // Whether a movie plays, its loop count (-1 forever) and the frames it has shown.
    bool playing() const { return bool(m_poMovie); }
    int loopCount() const { return m_iLoopCount; }
    int framesShown() const { return m_iFramesShown; }
    int displayInterval() const { return m_oTimer.interval(); }

public slots:
    void onTimerTimeout();
    void onFinished();

private:
    void showNext();
    void showSlide(const QString& a_oName, const TSlide& a_roSlide);
    void showFrame(const QImage& a_roFrame, int a_iDelayMs);
    void onFrameDue();
    void releaseMovie();

    int m_iScreenWidth = 800;
    int m_iScreenHeight = 480;
    bool m_bActive = false;
    QTimer m_oTimer;
    QString m_oFolder;
    int m_iIndex = -1;
    int m_iLoad = 0;
    QStringList m_oPictures;
    QWidget* m_poWindow = nullptr;
    QLabel* m_poLabel = nullptr;
    // Set to end the decode of the picture or movie shown (it runs beside the GUI thread in the picture decoder
    // program) when the show moves on or ends.
    std::shared_ptr<std::atomic<bool>> m_poDecode;
    // The movie's frames, decoded beside the GUI thread one at a time; the next one waits in m_oNextFrame until the
    // one shown has had its time.
    std::shared_ptr<CMovieFrames> m_poMovie;
    int m_iLoopCount = 0;
    int m_iFramesShown = 0;
    QImage m_oNextFrame;
    int m_iNextDelayMs = 0;
    QElapsedTimer m_oFrameShown;
    int m_iFrameMs = 0;
    QTimer m_oFrameTimer;
};

} // namespace NScreenSaver
