#pragma once

#include "screensaver/screensavermode.h"

#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;
class QMovie;
class QWidget;

namespace NScreenSaver {

struct TSlide;

// Shows the pictures of the first slide folder that has any, full screen and in natural order; animated GIF and
// WebP files play as movies. The folders are scanned again at every activation. Pictures are read and decoded
// beside the GUI thread, scaled to the screen; one that is no regular file, or too large by its file or its
// header, is skipped with a log line.
class CScreenSaverModeSlideShow : public CScreenSaverMode
{
    Q_OBJECT

public:
    static const QStringList m_oSLIDE_DIRECTORIES;
    static const QStringList m_oIMAGE_FILTERS;
    static constexpr int m_iINTERVAL_MS = 8000;
    static constexpr int m_iMOVIE_LIMIT_MS = 60000;
    static constexpr qint64 m_iFILE_CAP = 32 * 1024 * 1024;
    static constexpr qint64 m_iPIXEL_CAP = 16 * 1024 * 1024;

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
    QMovie* movie() const { return m_poMovie; }
    int displayInterval() const { return m_oTimer.interval(); }

public slots:
    void onTimerTimeout();
    void onFinished();

private:
    void scan();
    void showNext(bool a_bMovieFinished);
    void showSlide(const QString& a_oName, const TSlide& a_roSlide);
    void releaseMovie(bool a_bDeferred);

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
    QMovie* m_poMovie = nullptr;
};

} // namespace NScreenSaver
