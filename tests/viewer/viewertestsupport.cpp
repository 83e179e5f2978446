/*
 * Builds recording texts, stores them below a temporary folder and opens them in a window for the
 * viewer tests. Text from header(), line() and speedLine() can go to disk through
 * CRecording::write(), and openRecording() then starts the read and waits in waitForRead() until
 * it has ended. CFakeDialogs::exec() shows a dialog without blocking.
 */
#include "viewertestsupport.h"

#include "mainwindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>

#include <cstdlib>
#include <ctime>

namespace NViewerTest {

void useUtc()
{
    // The C library keeps the zone it has already read, so tzset() must follow the change of TZ.
    qputenv("TZ", "UTC");
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

bool waitForRead(MainWindow& a_roWindow)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (a_roWindow.isReading() && oTimer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return !a_roWindow.isReading();
}

bool openRecording(MainWindow& a_roWindow, const QString& a_oPath)
{
    // The order matters: openPath() is asked only once the read has ended.
    return a_roWindow.ReadConfiguration(a_oPath) && waitForRead(a_roWindow) && !a_roWindow.openPath().isNull();
}

QByteArray header(qint64 a_i64DateTime, int a_iType, int a_iId, int a_iCylinders, const QByteArray& a_oExtra)
{
    QByteArray oText;
    // Padded with zeros to twelve digits: 1709647629000 becomes 018e0ef08ac8.
    oText += "DateTime=" + QByteArray::number(a_i64DateTime, 16).rightJustified(12, '0') + "\n";
    oText += "DeviceType=" + QByteArray::number(a_iType) + "\n";
    oText += "DeviceId=" + QByteArray::number(a_iId) + "\n";
    oText += "NumberCylinder=" + QByteArray::number(a_iCylinders) + "\n";
    oText += "DataFormat=0\n";
    oText += a_oExtra;
    oText += "\n";
    return oText;
}

static QByteArray timeField(qint64 a_i64Time)
{
    // The sign is put before the digits of the magnitude: -255 becomes -ff.
    const QByteArray oDigits = a_i64Time < 0 ? "-" + QByteArray::number(-a_i64Time, 16)
                                             : QByteArray::number(a_i64Time, 16);
    return oDigits.rightJustified(11, ' ');
}

QByteArray line(qint64 a_i64Time, double a_f64Value, int a_iIndex)
{
    QByteArray oLine = timeField(a_i64Time) + "\t";
    if (a_iIndex >= 0) {
        oLine += QByteArray::number(a_iIndex).rightJustified(2, ' ') + "\t";
    }
    // Only NaN is unequal to itself.
    oLine += (a_f64Value != a_f64Value) ? QByteArray("nan") : QByteArray::number(a_f64Value, 'f', 2);
    return oLine + "\n";
}

QByteArray speedLine(qint64 a_i64Time, int a_iValue)
{
    return timeField(a_i64Time) + "\t" + QByteArray::number(a_iValue) + "\n";
}

CRecording::CRecording(const QString& a_oFolderName)
    : m_oFolder(m_oTemp.path() + QLatin1Char('/') + a_oFolderName)
{
    QDir().mkpath(m_oFolder);
}

bool CRecording::write(const QString& a_oName, const QByteArray& a_oContent) const
{
    QFile oFile(file(a_oName));
    return oFile.open(QIODevice::WriteOnly) && oFile.write(a_oContent) == a_oContent.size();
}

int CFakeDialogs::exec(QDialog* a_poDialog)
{
    m_oExecuted << QString::fromLatin1(a_poDialog->metaObject()->className());
    // No nested event loop runs here; the result is whatever m_oOnExec left in the dialog.
    a_poDialog->show();
    if (m_oOnExec) {
        m_oOnExec(a_poDialog);
    }
    return a_poDialog->result();
}

} // namespace NViewerTest
