/*
 * Grabs the main window's area on a timer and saves a numbered PNG when the picture differs from
 * the last one taken. fromEnvironment chooses between a writer, a demo walk and nothing; the
 * constructor starts the timer, and each tick goes through grabPanel to the comparison and then to
 * the files. The count, hash and size carry over between ticks to tell a changed picture from a
 * repeated one.
 */
#include "snapshotwriter.h"

#include "core/demowalk.h"
#include "platform/paths.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace NCore {

CSnapshotWriter::CSnapshotWriter(QWidget* a_poWindow, const QString& a_oFolder, int a_iIntervalMs)
    : QObject(a_poWindow), m_poWindow(a_poWindow), m_oFolder(a_oFolder), m_poTimer(new QTimer(this))
{
    QDir().mkpath(m_oFolder);
    connect(m_poTimer, &QTimer::timeout, this, &CSnapshotWriter::onTimer);
    m_poTimer->start(a_iIntervalMs);
}

CSnapshotWriter::~CSnapshotWriter() = default;

CSnapshotWriter* CSnapshotWriter::fromEnvironment(QWidget* a_poWindow)
{
    if (qEnvironmentVariableIsEmpty("QUILLORIN_ROOT"))
        return nullptr;
    // The walk wins when both variables are set, and the caller then gets null, as when nothing is
    // asked for.
    if (!qEnvironmentVariableIsEmpty("QUILLORIN_WALK")) {
        new CDemoWalk(a_poWindow, qEnvironmentVariable("QUILLORIN_WALK"));
        return nullptr;
    }
    if (qEnvironmentVariableIsEmpty("QUILLORIN_SNAPSHOTS"))
        return nullptr;
    bool bOk = false;
    int iInterval = qEnvironmentVariableIntValue("QUILLORIN_SNAPSHOT_MS", &bOk);
    // A missing or unreadable number leaves bOk false; 9 becomes 3000, while 10 is kept.
    if (!bOk || iInterval < 10)
        iInterval = m_iDEFAULT_INTERVAL_MS;
    return new CSnapshotWriter(a_poWindow, qEnvironmentVariable("QUILLORIN_SNAPSHOTS"), iInterval);
}

QPixmap CSnapshotWriter::grabPanel(QWidget* a_poWindow)
{
    // The screen where the window is (help windows and dialogs on top included), else the main window alone.
    QPixmap oPicture;
    QScreen* poScreen = QGuiApplication::primaryScreen();
    if (poScreen && QGuiApplication::platformName() == QLatin1String("xcb"))
        oPicture = poScreen->grabWindow(0, a_poWindow->x(), a_poWindow->y(), a_poWindow->width(), a_poWindow->height());
    if (oPicture.isNull())
        oPicture = a_poWindow->grab();
    return oPicture;
}

void CSnapshotWriter::onTimer()
{
    const QPixmap oPicture = grabPanel(m_poWindow);
    // A PNG save costs far more than the grab: an unchanged screen is not written again.
    const QImage oImage = oPicture.toImage();
    const uint uHash = qHashBits(oImage.constBits(), size_t(oImage.sizeInBytes()), uint(oImage.width()));
    // The count lets the first picture through whatever its hash; the size is compared too, so
    // equal hashes alone do not suppress a resized picture.
    if (m_iCount > 0 && uHash == m_uLastHash && oImage.size() == m_oLastSize)
        return;
    m_uLastHash = uHash;
    m_oLastSize = oImage.size();
    ++m_iCount;
    // Picture 7 becomes panel-0007.png; numbering restarts at 1 with each writer.
    const QString oName = QDir(m_oFolder).filePath(QStringLiteral("panel-%1.png").arg(m_iCount, 4, 10, QLatin1Char('0')));
    if (!oPicture.save(oName))
        qWarning() << "CSnapshotWriter: cannot write" << oName;
    oPicture.save(QDir(m_oFolder).filePath(QStringLiteral("panel-latest.png")));
}

} // namespace NCore
