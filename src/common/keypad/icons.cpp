#include "icons.h"

#include "common/base/pictureformat.h"
#include "platform/storedfile.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPair>
#include <QSvgRenderer>
#include <QTransform>
#include <QtGlobal>

// Q_INIT_RESOURCE has to be used outside of any namespace, the anonymous one included.
static void registerIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

// Every page references the paths below, so this translation unit (and with it the resources) is always linked.
struct TIconResourceRegistration
{
    TIconResourceRegistration() { registerIconResources(); }
};
const TIconResourceRegistration g_oIconResourceRegistration;

} // namespace

namespace NCommon {

const QString m_oICON_FILE_ZOOM_IN = QStringLiteral(":/png/zoom_in");
const QString m_oICON_FILE_ZOOM_OUT = QStringLiteral(":/png/zoom_out");
const QString m_oICON_FILE_ZOOM_FIT = QStringLiteral(":/png/zoom_1_1");
const QString m_oICON_FILE_FAST_UP = QStringLiteral(":/png/up2");
const QString m_oICON_FILE_UP = QStringLiteral(":/png/up");
const QString m_oICON_FILE_DOWN = QStringLiteral(":/png/down");
const QString m_oICON_FILE_FAST_DOWN = QStringLiteral(":/png/down2");
const QString m_oICON_FILE_FORWARD = QStringLiteral(":/png/forward");
const QString m_oICON_FILE_FAST_FORWARD = QStringLiteral(":/png/forward2");
const QString m_oICON_FILE_BACKWARD = QStringLiteral(":/png/backward");
const QString m_oICON_FILE_FAST_BACKWARD = QStringLiteral(":/png/backward2");
const QString m_oICON_FILE_RUN = QStringLiteral(":/png/play");
const QString m_oICON_FILE_STOP = QStringLiteral(":/png/pause");
const QString m_oLOGO_FILE_POPUP = QStringLiteral(":/png/popup_page");
const QString m_oICON_SELECT = QStringLiteral(":/png/sel");
const QString m_oICON_SELECT_DEL = QStringLiteral(":/png/sel_delete");
const QString m_oICON_FILTER_ON = QStringLiteral(":/png/filter_on");
const QString m_oICON_FILTER_OFF = QStringLiteral(":/png/filter_off");
const QString m_oICON_AUTO_ON = QStringLiteral(":/png/auto_on");
const QString m_oICON_AUTO_OFF = QStringLiteral(":/png/auto_off");
const QString m_oICON_LOGBOOK_USER_ENTRY = QStringLiteral(":/png/scroll_edit");
const QString m_oICON_ADJUSTMENTS = QStringLiteral(":/png/adjustments");
const QString m_oICON_CHARTS = QStringLiteral(":/png/chart_line");

void initIconResources()
{
    registerIconResources();
}

} // namespace NCommon

namespace NCommon {

namespace {
// A stored picture (none of the resources) is refused above these.
constexpr qint64 g_iPICTURE_FILE_CAP = 8 * 1024 * 1024;

// One of the program's own SVG drawings, drawn as the SVG picture plugin draws it at a scaled size, without the
// plugin: looking it up reads every picture plugin's description, and loading it costs the start as much again. A
// null image when the resource is missing or no drawing (told, as the plugin tells it, by its first bytes).
QImage drawnPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode)
{
    QFile oDrawing(a_oFile);
    if (!oDrawing.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray oHead = oDrawing.peek(64);
    if (!oHead.startsWith("\x1f\x8b") && !oHead.contains("<?xml") && !oHead.contains("<svg")
        && !oHead.contains("<!--") && !oHead.contains("<!DOCTYPE svg"))
        return QImage();
    QSvgRenderer oRenderer(oDrawing.readAll());
    const QSize oDrawn = oRenderer.viewBox().size();
    if (!oRenderer.isValid() || oDrawn.isEmpty())
        return QImage();
    const QSize oSize = oDrawn.scaled(a_oBox, a_eMode);
    QImage oImage(oSize, QImage::Format_ARGB32_Premultiplied);
    oImage.fill(Qt::transparent);
    QTransform oScale;
    oScale.scale(qreal(oSize.width()) / oDrawn.width(), qreal(oSize.height()) / oDrawn.height());
    QPainter oPainter(&oImage);
    oRenderer.render(&oPainter, oScale.mapRect(QRectF(QPointF(0, 0), QSizeF(oDrawn))));
    oPainter.end();
    return oImage;
}
} // namespace

QImage readPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode)
{
    if (a_oFile.isEmpty() || a_oBox.isEmpty())
        return QImage();
    QImageReader oReader;
    // A picture outside the program's resources is a stored file: read through the door, and decoded only when
    // what its bytes say it becomes in the decoder is within the cap, so a huge one is never decoded.
    QByteArray oData;
    QBuffer oBuffer(&oData);
    if (a_oFile.startsWith(QLatin1Char(':'))) {
        // The program's own pictures are SVG drawings named without a suffix; a resource that is no drawing has
        // its format guessed by content.
        QImage oDrawn = drawnPicture(a_oFile, a_oBox, a_eMode);
        if (!oDrawn.isNull())
            return oDrawn;
        oReader.setFileName(a_oFile);
    } else {
        // Decoded by the decoder of its own suffix, never by what it holds.
        const QByteArray oFormat = pictureFormat(a_oFile);
        if (oFormat.isEmpty()) {
            qWarning().noquote() << "NCommon::readPicture picture skipped:" << a_oFile
                                 << QStringLiteral("(%1)").arg(notAPictureByName());
            return QImage();
        }
        if (NPlatform::CStoredFile::read(a_oFile, oData, g_iPICTURE_FILE_CAP) != NPlatform::CStoredFile::Ok)
            return QImage();
        const qint64 iDecoded = decodedSize(oFormat, oData, a_oBox).m_iBytes;
        if (iDecoded <= 0 || iDecoded > g_iDECODED_PICTURE_CAP)
            return QImage();
        oBuffer.open(QIODevice::ReadOnly);
        oReader.setFormat(oFormat);
        oReader.setAutoDetectImageFormat(false);
        oReader.setDevice(&oBuffer);
    }
    QSize oSize = oReader.size();
    if (oSize.isValid()) {
        oSize.scale(a_oBox, a_eMode);
        oReader.setScaledSize(oSize);
    }
    QImage oImage = oReader.read();
    if (oImage.isNull())
        return QImage();
    if (!oSize.isValid() || oImage.size() != oSize)
        oImage = oImage.scaled(a_oBox, a_eMode, Qt::SmoothTransformation);
    return oImage;
}

QImage keptPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode)
{
    using TKey = QPair<QString, QPair<QPair<int, int>, int>>;
    static QMutex s_oLock;
    static QHash<TKey, QImage> s_oKept;
    const TKey oKey(a_oFile, qMakePair(qMakePair(a_oBox.width(), a_oBox.height()), int(a_eMode)));
    {
        QMutexLocker oLock(&s_oLock);
        const auto itImage = s_oKept.constFind(oKey);
        if (itImage != s_oKept.constEnd())
            return *itImage;
    }
    const QImage oImage = readPicture(a_oFile, a_oBox, a_eMode);
    QMutexLocker oLock(&s_oLock);
    return *s_oKept.insert(oKey, oImage);
}

QPixmap loadPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode)
{
    const QImage oImage = readPicture(a_oFile, a_oBox, a_eMode);
    return oImage.isNull() ? QPixmap() : QPixmap::fromImage(oImage);
}

} // namespace NCommon
