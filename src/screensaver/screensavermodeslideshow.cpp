#include "screensavermodeslideshow.h"

#include "platform/backgroundcall.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QBuffer>
#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace NScreenSaver {

const QStringList CScreenSaverModeSlideShow::m_oSLIDE_DIRECTORIES{
    QStringLiteral("/media/sda1/veldantik-slides"), QStringLiteral("/media/mmcblk1p1/veldantik-slides"),
    QStringLiteral("/usr/local/share/quillorin/slides")};
const QStringList CScreenSaverModeSlideShow::m_oIMAGE_FILTERS{
    QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),  QStringLiteral("*.gif"),
    QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.bmp"), QStringLiteral("*.webp")};

// A picture as the worker found it: decoded to fit the screen, an animation's file for a movie, or why it is not
// shown.
struct TSlide
{
    bool m_bMovie = false;
    QImage m_oImage;
    QByteArray m_oMovie;
    QSize m_oMovieSize;
    QString m_oSkipped;
};

namespace {

// Reads and decodes one picture beside the GUI thread. Its file goes through the door (a regular file within
// the cap, opened without blocking); its size is taken from its header, and a picture above the pixel cap is
// never decoded. A header that gives no size is a broken picture: a null image.
TSlide loadSlide(const QString& a_oPath, bool a_bMovie, const QSize& a_oScreen)
{
    TSlide oSlide;
    oSlide.m_bMovie = a_bMovie;
    QFile oFile;
    const qint64 iFileCap = CScreenSaverModeSlideShow::m_iFILE_CAP;
    const NPlatform::CStoredFile::EResult eResult = NPlatform::CStoredFile::open(a_oPath, oFile, iFileCap);
    if (eResult != NPlatform::CStoredFile::Ok) {
        oSlide.m_oSkipped = NPlatform::CStoredFile::describe(eResult, iFileCap);
        return oSlide;
    }
    QImageReader oReader(&oFile);
    const QSize oSize = oReader.size();
    if (!oSize.isValid())
        return oSlide;
    if (qint64(oSize.width()) * oSize.height() > CScreenSaverModeSlideShow::m_iPIXEL_CAP) {
        oSlide.m_oSkipped = QStringLiteral("%1 x %2 pixels, more than %3 megapixels")
                                .arg(oSize.width())
                                .arg(oSize.height())
                                .arg(CScreenSaverModeSlideShow::m_iPIXEL_CAP / (1024 * 1024));
        return oSlide;
    }
    const QSize oFitted = oSize.scaled(a_oScreen, Qt::KeepAspectRatio);
    if (a_bMovie) {
        // A movie decodes its frames as it plays, scaled; it plays from memory, as the stick may go meanwhile.
        if (oFile.seek(0))
            oSlide.m_oMovie = oFile.readAll();
        oSlide.m_oMovieSize = oFitted;
        return oSlide;
    }
    oReader.setScaledSize(oFitted);
    oSlide.m_oImage = oReader.read();
    return oSlide;
}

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
}

CScreenSaverModeSlideShow::~CScreenSaverModeSlideShow()
{
    deactivate();
}

void CScreenSaverModeSlideShow::scan()
{
    m_oFolder.clear();
    m_oPictures.clear();
    for (const QString& roFolder : m_oSLIDE_DIRECTORIES) {
        QDir oDir(NPlatform::path(roFolder));
        oDir.setNameFilters(m_oIMAGE_FILTERS);
        oDir.setFilter(QDir::Files | QDir::Readable);
        oDir.setSorting(QDir::Unsorted);
        const QStringList oNames = oDir.entryList();
        if (oNames.isEmpty())
            continue;
        m_oFolder = roFolder;
        m_oPictures = oNames;
        break;
    }
    QCollator oCollator{QLocale()};
    oCollator.setNumericMode(true);
    std::sort(m_oPictures.begin(), m_oPictures.end(),
              [&oCollator](const QString& a_roLeft, const QString& a_roRight) {
                  return naturalLess(oCollator, a_roLeft, a_roRight);
              });
}

void CScreenSaverModeSlideShow::activate()
{
    if (m_bActive)
        return;
    scan();
    m_bActive = true;
    m_iIndex = -1;

    m_poWindow = new QWidget(nullptr);
    m_poWindow->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::X11BypassWindowManagerHint);
    m_poWindow->setGeometry(0, 0, m_iScreenWidth, m_iScreenHeight);
    m_poWindow->setStyleSheet(QStringLiteral("background-color: black; color: white; font-size: 18px"));
    m_poLabel = new QLabel(m_poWindow);
    m_poLabel->setGeometry(0, 0, m_iScreenWidth, m_iScreenHeight);
    m_poLabel->setWordWrap(true);
    m_poLabel->setAlignment(Qt::AlignCenter);
    if (m_oPictures.isEmpty())
        m_poLabel->setText(tr("No pictures found."));
    m_poWindow->show();

    if (!m_oPictures.isEmpty())
        showNext(false);
}

void CScreenSaverModeSlideShow::releaseMovie(bool a_bDeferred)
{
    if (!m_poMovie)
        return;
    QMovie* poMovie = m_poMovie;
    m_poMovie = nullptr;
    disconnect(poMovie, nullptr, this, nullptr);
    poMovie->stop();
    if (m_poLabel)
        m_poLabel->setMovie(nullptr);
    if (a_bDeferred)
        poMovie->deleteLater();
    else
        delete poMovie;
}

void CScreenSaverModeSlideShow::showNext(bool a_bMovieFinished)
{
    releaseMovie(a_bMovieFinished);
    if (!m_poLabel || m_oPictures.isEmpty())
        return;
    ++m_iIndex;
    if (m_iIndex >= m_oPictures.size())
        m_iIndex = 0;
    const QString oName = m_oPictures.at(m_iIndex);
    const QString oPath = NPlatform::path(m_oFolder) + QLatin1Char('/') + oName;
    const bool bMovie = oPath.endsWith(QLatin1String(".gif")) || oPath.endsWith(QLatin1String(".webp"));
    const QSize oScreen(m_iScreenWidth, m_iScreenHeight);
    // A result that arrives after the show ended or moved on is dropped.
    const int iLoad = ++m_iLoad;
    NPlatform::CBackgroundCall::run(
        this, [oPath, bMovie, oScreen]() { return loadSlide(oPath, bMovie, oScreen); },
        [this, iLoad, oName](const TSlide& a_roSlide) {
            if (m_bActive && iLoad == m_iLoad)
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
            showNext(false);
        return;
    }

    if (a_roSlide.m_bMovie) {
        m_poMovie = new QMovie(this);
        auto* poData = new QBuffer(m_poMovie);
        poData->setData(a_roSlide.m_oMovie);
        m_poMovie->setDevice(poData);
        m_poMovie->setScaledSize(a_roSlide.m_oMovieSize);
        if (m_poMovie->isValid()) {
            m_poLabel->clear();
            m_poLabel->setMovie(m_poMovie);
            if (m_poMovie->loopCount() >= 0) {
                // Ends by itself: shown until it finishes, at most a minute.
                connect(m_poMovie, &QMovie::finished, this, &CScreenSaverModeSlideShow::onFinished);
                m_oTimer.start(scaled(m_iMOVIE_LIMIT_MS));
                m_poMovie->start();
                return;
            }
            m_poMovie->start();
        } else {
            m_poLabel->setText(tr("Failed to play: %1").arg(oShownPath));
        }
    } else if (!a_roSlide.m_oImage.isNull()) {
        m_poLabel->clear();
        m_poLabel->setPixmap(QPixmap::fromImage(a_roSlide.m_oImage));
    } else {
        m_poLabel->setText(tr("Failed to load: %1").arg(oShownPath));
    }
    m_oTimer.start(scaled(m_iINTERVAL_MS));
}

void CScreenSaverModeSlideShow::onTimerTimeout()
{
    if (m_bActive)
        showNext(false);
}

void CScreenSaverModeSlideShow::onFinished()
{
    if (m_bActive)
        showNext(true);
}

void CScreenSaverModeSlideShow::deactivate()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_oTimer.stop();
    releaseMovie(false);
    if (m_poWindow) {
        m_poWindow->hide();
        m_poWindow->deleteLater();
        m_poWindow = nullptr;
        m_poLabel = nullptr;
    }
    qDebug() << "terminate slide show";
}

} // namespace NScreenSaver
