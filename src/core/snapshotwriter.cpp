#include "snapshotwriter.h"

#include "platform/paths.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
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
    if (qEnvironmentVariableIsEmpty("QUILLORIN_ROOT") || qEnvironmentVariableIsEmpty("QUILLORIN_SNAPSHOTS"))
        return nullptr;
    bool bOk = false;
    int iInterval = qEnvironmentVariableIntValue("QUILLORIN_SNAPSHOT_MS", &bOk);
    if (!bOk || iInterval < 10)
        iInterval = m_iDEFAULT_INTERVAL_MS;
    return new CSnapshotWriter(a_poWindow, qEnvironmentVariable("QUILLORIN_SNAPSHOTS"), iInterval);
}

void CSnapshotWriter::onTimer()
{
    // The screen where the window is (help windows on top included), else the main window alone.
    QPixmap oPicture;
    QScreen* poScreen = QGuiApplication::primaryScreen();
    if (poScreen && QGuiApplication::platformName() == QLatin1String("xcb"))
        oPicture = poScreen->grabWindow(0, m_poWindow->x(), m_poWindow->y(), m_poWindow->width(), m_poWindow->height());
    if (oPicture.isNull())
        oPicture = m_poWindow->grab();
    ++m_iCount;
    const QString oName = QDir(m_oFolder).filePath(QStringLiteral("panel-%1.png").arg(m_iCount, 4, 10, QLatin1Char('0')));
    if (!oPicture.save(oName))
        qWarning() << "CSnapshotWriter: cannot write" << oName;
    oPicture.save(QDir(m_oFolder).filePath(QStringLiteral("panel-latest.png")));
}

} // namespace NCore
