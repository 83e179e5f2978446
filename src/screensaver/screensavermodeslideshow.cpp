#include "screensavermodeslideshow.h"

#include "common/base/pictureformat.h"
#include "picturedecoder.h"
#include "platform/backgroundcall.h"
#include "platform/commandrunner.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace NScreenSaver {

const QStringList CScreenSaverModeSlideShow::m_oSLIDE_DIRECTORIES{
    QStringLiteral("/media/sda1/veldantik-slides"), QStringLiteral("/media/mmcblk1p1/veldantik-slides"),
    QStringLiteral("/usr/local/share/quillorin/slides")};
const QStringList CScreenSaverModeSlideShow::m_oIMAGE_FILTERS{
    QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),  QStringLiteral("*.gif"),
    QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.bmp"), QStringLiteral("*.webp")};

// An animation's frames at the size they are shown, decoded by the picture decoder program in runs of a few frames
// each, one run at a time beside the GUI thread. It decodes from memory, as the stick may go while it plays. Used
// by one call at a time.
class CMovieFrames
{
public:
    struct TFrame
    {
        QImage m_oImage; // null once the movie has ended, or at a broken frame
        int m_iDelayMs = 0;
    };

    CMovieFrames(const QByteArray& a_oData, const QSize& a_oSize, std::shared_ptr<std::atomic<bool>> a_poCancel)
        : m_oData(a_oData), m_oSize(a_oSize), m_poCancel(std::move(a_poCancel))
    {
    }

    // The next frame; after the last one the first again while the loop count allows.
    TFrame next()
    {
        if (m_oFrames.isEmpty())
            decodeMore();
        if (m_oFrames.isEmpty())
            return {};
        return m_oFrames.takeFirst();
    }

    // -1 plays forever, 0 once, n plays n times more; known once the first frame is read.
    int loopCount() const { return m_iLoopCount; }
    // Why the first frames could not be decoded, for the line that skips the picture.
    const QString& failure() const { return m_oFailure; }
    bool cancelled() const { return m_bCancelled; }

private:
    void decodeMore()
    {
        if (m_bBroken)
            return;
        if (m_bEnded) {
            if (m_iFrames == 0 || !(m_iLoopCount < 0 || m_iLoopsDone < m_iLoopCount))
                return;
            ++m_iLoopsDone;
            m_iNext = 0;
            m_bEnded = false;
        }
        // The first frame alone, so that it is shown as soon as it is decoded; then as many as a run may give.
        const int iFrames = m_iNext == 0 && m_iLoopsDone == 0 ? 1 : std::numeric_limits<int>::max();
        const CPictureDecoder::TResult oResult = CPictureDecoder::decode(QByteArrayLiteral("gif"), m_oData, m_oSize,
                                                                         m_poCancel.get(), m_iNext, iFrames);
        if (m_iNext == 0 && m_iLoopsDone == 0 && !oResult.m_oFrames.isEmpty())
            m_iLoopCount = oResult.m_iLoopCount;
        for (const CPictureDecoder::TFrame& roFrame : oResult.m_oFrames)
            m_oFrames.append({roFrame.m_oImage, roFrame.m_iDelayMs});
        m_iNext += oResult.m_oFrames.size();
        m_iFrames = std::max(m_iFrames, m_iNext);
        m_bEnded = oResult.m_bEnd;
        // A run that was ended or gave nothing ends the movie where it is.
        m_bBroken = oResult.m_oFrames.isEmpty();
        m_bCancelled = oResult.m_bCancelled;
        if (m_iFrames == 0)
            m_oFailure = oResult.m_oFailure;
    }

    const QByteArray m_oData;
    const QSize m_oSize;
    const std::shared_ptr<std::atomic<bool>> m_poCancel;
    QVector<TFrame> m_oFrames;
    int m_iNext = 0;
    int m_iFrames = 0;
    bool m_bEnded = false;
    bool m_bBroken = false;
    bool m_bCancelled = false;
    int m_iLoopCount = 0;
    int m_iLoopsDone = 0;
    QString m_oFailure;
};

// A picture as the worker found it: decoded to fit the screen (a movie's first frame, with the frames that follow
// it), or why it is not shown.
struct TSlide
{
    QImage m_oImage;
    std::shared_ptr<CMovieFrames> m_poMovie;
    int m_iDelayMs = 0;
    int m_iLoopCount = 0;
    QString m_oSkipped;
    bool m_bCancelled = false; // the decode was ended: the show ended, moved on or the program ends
};

namespace {

// Reads and decodes one picture beside the GUI thread, by the decoder its suffix names. Its file goes through the
// door (a regular file within the cap, opened without blocking) and is read whole, as the stick may go meanwhile;
// what it becomes in the decoder is reckoned from its own bytes, and a picture above the cap is never decoded. The
// decode itself runs in the picture decoder program, whose bounds hold whatever the decoder does; one that passes
// them is skipped. A header that gives no size is a broken picture: a null image.
TSlide loadSlide(const QString& a_oPath, bool a_bMovie, const QSize& a_oScreen,
                 const std::shared_ptr<std::atomic<bool>>& a_poCancel)
{
    TSlide oSlide;
    const QByteArray oFormat = NCommon::pictureFormat(a_oPath);
    if (oFormat.isEmpty()) {
        oSlide.m_oSkipped = NCommon::notAPictureByName();
        return oSlide;
    }
    QByteArray oData;
    const qint64 iFileCap = CScreenSaverModeSlideShow::m_iFILE_CAP;
    const NPlatform::CStoredFile::EResult eResult = NPlatform::CStoredFile::read(a_oPath, oData, iFileCap);
    if (eResult != NPlatform::CStoredFile::Ok) {
        oSlide.m_oSkipped = NPlatform::CStoredFile::describe(eResult, iFileCap);
        return oSlide;
    }
    const NCommon::TDecodedSize oDecoded = NCommon::decodedSize(oFormat, oData, a_oScreen);
    if (oDecoded.m_iBytes <= 0)
        return oSlide;
    constexpr qint64 iMiB = 1024 * 1024;
    if (oDecoded.m_iBytes > NCommon::g_iDECODED_PICTURE_CAP) {
        oSlide.m_oSkipped = QStringLiteral("%1 x %2 pixels, %3 MiB decoded, more than %4 MiB")
                                .arg(oDecoded.m_oSize.width())
                                .arg(oDecoded.m_oSize.height())
                                .arg(oDecoded.m_iBytes / iMiB + (oDecoded.m_iBytes % iMiB != 0 ? 1 : 0))
                                .arg(NCommon::g_iDECODED_PICTURE_CAP / iMiB);
        return oSlide;
    }
    // Shown fitted to the screen; a GIF's whole screen, as its frames are made.
    const QSize oFitted = oDecoded.m_oSize.scaled(a_oScreen, Qt::KeepAspectRatio);
    if (a_bMovie) {
        oSlide.m_poMovie = std::make_shared<CMovieFrames>(oData, oFitted, a_poCancel);
        const CMovieFrames::TFrame oFirst = oSlide.m_poMovie->next();
        oSlide.m_oImage = oFirst.m_oImage;
        oSlide.m_iDelayMs = oFirst.m_iDelayMs;
        oSlide.m_iLoopCount = oSlide.m_poMovie->loopCount();
        oSlide.m_oSkipped = oSlide.m_poMovie->failure();
        oSlide.m_bCancelled = oSlide.m_poMovie->cancelled();
        return oSlide;
    }
    const CPictureDecoder::TResult oResult = CPictureDecoder::decode(oFormat, oData, oFitted, a_poCancel.get());
    if (!oResult.m_oFrames.isEmpty())
        oSlide.m_oImage = oResult.m_oFrames.first().m_oImage;
    oSlide.m_oSkipped = oResult.m_oFailure;
    oSlide.m_bCancelled = oResult.m_bCancelled;
    return oSlide;
}

// The first folder of the list with a picture in it, and its pictures in natural order; both empty when none has
// any.
struct TListing
{
    QString m_oFolder;
    QStringList m_oPictures;
};

// Natural order: digit runs compare by value (pic2 before pic10) also where the collator has no numeric mode;
// the other parts compare by the collator.
bool naturalLess(const QCollator& a_roCollator, const QString& a_roLeft, const QString& a_roRight)
{
    int iLeft = 0;
    int iRight = 0;
    while (iLeft < a_roLeft.size() && iRight < a_roRight.size()) {
        const bool bDigits = a_roLeft.at(iLeft).isDigit() && a_roRight.at(iRight).isDigit();
        int iLeftEnd = iLeft;
        while (iLeftEnd < a_roLeft.size() && a_roLeft.at(iLeftEnd).isDigit() == bDigits)
            ++iLeftEnd;
        int iRightEnd = iRight;
        while (iRightEnd < a_roRight.size() && a_roRight.at(iRightEnd).isDigit() == bDigits)
            ++iRightEnd;
        QString oLeft = a_roLeft.mid(iLeft, iLeftEnd - iLeft);
        QString oRight = a_roRight.mid(iRight, iRightEnd - iRight);
        if (bDigits) {
            while (oLeft.size() > 1 && oLeft.startsWith(QLatin1Char('0')))
                oLeft.remove(0, 1);
            while (oRight.size() > 1 && oRight.startsWith(QLatin1Char('0')))
                oRight.remove(0, 1);
            if (oLeft.size() != oRight.size())
                return oLeft.size() < oRight.size();
            if (oLeft != oRight)
                return oLeft < oRight;
        } else {
            const int iOrder = a_roCollator.compare(oLeft, oRight);
            if (iOrder != 0)
                return iOrder < 0;
        }
        iLeft = iLeftEnd;
        iRight = iRightEnd;
    }
    return (a_roLeft.size() - iLeft) < (a_roRight.size() - iRight);
}
} // namespace

CScreenSaverModeSlideShow::CScreenSaverModeSlideShow(QObject* a_poParent) : CScreenSaverMode(a_poParent)
{
    if (const QScreen* poScreen = QGuiApplication::primaryScreen()) {
        m_iScreenWidth = poScreen->geometry().width();
        m_iScreenHeight = poScreen->geometry().height();
    }
    m_oTimer.setSingleShot(true);
    m_oTimer.setInterval(m_iINTERVAL_MS);
    connect(&m_oTimer, &QTimer::timeout, this, &CScreenSaverModeSlideShow::onTimerTimeout);
    m_oFrameTimer.setSingleShot(true);
    connect(&m_oFrameTimer, &QTimer::timeout, this, &CScreenSaverModeSlideShow::onFrameDue);
}

CScreenSaverModeSlideShow::~CScreenSaverModeSlideShow()
{
    deactivate();
}

namespace {
// Lists the slide folders beside the GUI thread: a stick may hold thousands of pictures, each looked at and
// sorted.
TListing listSlides()
{
    TListing oListing;
    for (const QString& roFolder : CScreenSaverModeSlideShow::m_oSLIDE_DIRECTORIES) {
        QDir oDir(NPlatform::path(roFolder));
        oDir.setNameFilters(CScreenSaverModeSlideShow::m_oIMAGE_FILTERS);
        oDir.setFilter(QDir::Files | QDir::Readable);
        oDir.setSorting(QDir::Unsorted);
        const QStringList oNames = NPlatform::CStoredFile::entryList(oDir);
        if (oNames.isEmpty())
            continue;
        oListing.m_oFolder = roFolder;
        oListing.m_oPictures = oNames;
        break;
    }
    QCollator oCollator{QLocale()};
    oCollator.setNumericMode(true);
    std::sort(oListing.m_oPictures.begin(), oListing.m_oPictures.end(),
              [&oCollator](const QString& a_roLeft, const QString& a_roRight) {
                  return naturalLess(oCollator, a_roLeft, a_roRight);
              });
    return oListing;
}
} // namespace

void CScreenSaverModeSlideShow::activate()
{
    if (m_bActive)
        return;
    m_bActive = true;
    m_iIndex = -1;
    m_oFolder.clear();
    m_oPictures.clear();

    m_poWindow = new QWidget(nullptr);
    m_poWindow->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::X11BypassWindowManagerHint);
    m_poWindow->setGeometry(0, 0, m_iScreenWidth, m_iScreenHeight);
    m_poWindow->setStyleSheet(QStringLiteral("background-color: black; color: white; font-size: 18px"));
    m_poLabel = new QLabel(m_poWindow);
    m_poLabel->setGeometry(0, 0, m_iScreenWidth, m_iScreenHeight);
    m_poLabel->setWordWrap(true);
    m_poLabel->setAlignment(Qt::AlignCenter);
    m_poWindow->show();

    // The screen stays black until the folders are listed. A listing that arrives after the show ended or started
    // again is dropped.
    const int iLoad = ++m_iLoad;
    NPlatform::CBackgroundCall::run(this, &listSlides, [this, iLoad](const TListing& a_roListing) {
        if (!m_bActive || iLoad != m_iLoad || !m_poLabel)
            return;
        m_oFolder = a_roListing.m_oFolder;
        m_oPictures = a_roListing.m_oPictures;
        if (m_oPictures.isEmpty())
            m_poLabel->setText(tr("No pictures found."));
        else
            showNext();
    });
}

void CScreenSaverModeSlideShow::releaseMovie()
{
    // The decode in progress (a picture, a movie's frames) is ended: its result would belong to an earlier load.
    if (m_poDecode)
        m_poDecode->store(true);
    m_poDecode.reset();
    m_poMovie.reset();
    m_oFrameTimer.stop();
    m_oNextFrame = QImage();
}

void CScreenSaverModeSlideShow::showNext()
{
    releaseMovie();
    if (!m_poLabel || m_oPictures.isEmpty())
        return;
    ++m_iIndex;
    if (m_iIndex >= m_oPictures.size())
        m_iIndex = 0;
    const QString oName = m_oPictures.at(m_iIndex);
    const QString oPath = NPlatform::path(m_oFolder) + QLatin1Char('/') + oName;
    const bool bMovie = oPath.endsWith(QLatin1String(".gif"));
    const QSize oScreen(m_iScreenWidth, m_iScreenHeight);
    // A result that arrives after the show ended or moved on is dropped.
    const int iLoad = ++m_iLoad;
    m_poDecode = std::make_shared<std::atomic<bool>>(false);
    NPlatform::CBackgroundCall::run(
        this, [oPath, bMovie, oScreen, poDecode = m_poDecode]() { return loadSlide(oPath, bMovie, oScreen, poDecode); },
        [this, iLoad, oName](const TSlide& a_roSlide) {
            // A decode cut short by the end shows nothing.
            if (m_bActive && iLoad == m_iLoad && !a_roSlide.m_bCancelled && !NPlatform::CCommandRunner::terminating())
                showSlide(oName, a_roSlide);
        });
}

void CScreenSaverModeSlideShow::showSlide(const QString& a_oName, const TSlide& a_roSlide)
{
    if (!m_poLabel)
        return;
    const QString oShownPath = m_oFolder + QLatin1Char('/') + a_oName;
    if (!a_roSlide.m_oSkipped.isEmpty()) {
        // Left out for the rest of this showing; the next activation looks at the folder again.
        qWarning().noquote() << "NScreenSaver::CScreenSaverModeSlideShow picture skipped:" << oShownPath
                             << QStringLiteral("(%1)").arg(a_roSlide.m_oSkipped);
        m_oPictures.removeAt(m_iIndex);
        --m_iIndex;
        if (m_oPictures.isEmpty())
            m_poLabel->setText(tr("No pictures found."));
        else
            showNext();
        return;
    }

    if (a_roSlide.m_poMovie && !a_roSlide.m_oImage.isNull()) {
        m_poMovie = a_roSlide.m_poMovie;
        m_iLoopCount = a_roSlide.m_iLoopCount;
        m_iFramesShown = 0;
        m_poLabel->clear();
        showFrame(a_roSlide.m_oImage, a_roSlide.m_iDelayMs);
        if (m_iLoopCount >= 0) {
            // Ends by itself: shown until it finishes, at most a minute.
            m_oTimer.start(scaled(m_iMOVIE_LIMIT_MS));
            return;
        }
    } else if (a_roSlide.m_poMovie) {
        m_poLabel->setText(tr("Failed to play: %1").arg(oShownPath));
    } else if (!a_roSlide.m_oImage.isNull()) {
        m_poLabel->clear();
        m_poLabel->setPixmap(QPixmap::fromImage(a_roSlide.m_oImage));
    } else {
        m_poLabel->setText(tr("Failed to load: %1").arg(oShownPath));
    }
    m_oTimer.start(scaled(m_iINTERVAL_MS));
}

// Shows a movie's frame and has the next one decoded meanwhile; that one is shown when this one has had its time.
void CScreenSaverModeSlideShow::showFrame(const QImage& a_roFrame, int a_iDelayMs)
{
    m_poLabel->setPixmap(QPixmap::fromImage(a_roFrame));
    ++m_iFramesShown;
    m_oFrameShown.start();
    m_iFrameMs = std::max(a_iDelayMs, m_iFRAME_MS);
    const std::shared_ptr<CMovieFrames> poMovie = m_poMovie;
    const int iLoad = m_iLoad;
    NPlatform::CBackgroundCall::run(
        this, [poMovie]() { return poMovie->next(); },
        [this, iLoad](const CMovieFrames::TFrame& a_roFrame) {
            if (!m_bActive || iLoad != m_iLoad || !m_poMovie || NPlatform::CCommandRunner::terminating())
                return;
            m_oNextFrame = a_roFrame.m_oImage;
            m_iNextDelayMs = a_roFrame.m_iDelayMs;
            m_oFrameTimer.start(int(std::max<qint64>(0, m_iFrameMs - m_oFrameShown.elapsed())));
        });
}

void CScreenSaverModeSlideShow::onFrameDue()
{
    if (!m_bActive || !m_poMovie || !m_poLabel)
        return;
    if (!m_oNextFrame.isNull()) {
        const QImage oFrame = m_oNextFrame;
        m_oNextFrame = QImage();
        showFrame(oFrame, m_iNextDelayMs);
    } else if (m_iLoopCount >= 0) {
        onFinished();
    }
    // A movie that loops forever and has a broken frame stays at its last good one until its time is up.
}

void CScreenSaverModeSlideShow::onTimerTimeout()
{
    if (m_bActive)
        showNext();
}

void CScreenSaverModeSlideShow::onFinished()
{
    if (m_bActive)
        showNext();
}

void CScreenSaverModeSlideShow::deactivate()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_oTimer.stop();
    releaseMovie();
    if (m_poWindow) {
        m_poWindow->hide();
        m_poWindow->deleteLater();
        m_poWindow = nullptr;
        m_poLabel = nullptr;
    }
    qDebug() << "terminate slide show";
}

} // namespace NScreenSaver
