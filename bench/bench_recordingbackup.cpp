// The recorded-files page backs a 300 MB recording folder (the size the trims let one reach) up to a USB stick
// that writes 20 MB/s: the longest stretch the GUI thread's event loop is kept from running while the copy runs, up
// to the message that the copy is whole, and apart from it the time of the Backup click itself (the destination
// and progress dialogs built). Anchor: the same loop idle for a second, in the same process.
#include "eventloopprobe.h"
#include "widgetbench.h"

#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "communication/logger/loggerbase.h"
#include "config/systemconfiguration.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "traces/tracedatapage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 iFOLDER_BYTES = qint64(300) << 20;
constexpr int iDATA_FILES = 6;
constexpr qint64 iSTICK_BYTES_PER_SECOND = qint64(20) << 20;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

bool writeFile(const QString& a_oPath, qint64 a_iBytes, const QByteArray& a_oHead = QByteArray())
{
    QFile oFile(a_oPath);
    if (!oFile.open(QIODevice::WriteOnly))
        return false;
    bool bOk = oFile.write(a_oHead) == a_oHead.size();
    const QByteArray oLine("0000012ab3f\t12\t1500.25\n");
    QByteArray oBlock;
    while (oBlock.size() < (1 << 20))
        oBlock += oLine;
    for (qint64 iDone = 0; bOk && iDone < a_iBytes;) {
        const qint64 iNow = std::min<qint64>(oBlock.size(), a_iBytes - iDone);
        bOk = oFile.write(oBlock.constData(), iNow) == iNow;
        iDone += iNow;
    }
    return bOk;
}

void BM_RecordingBackupToSlowStick(benchmark::State& a_roState)
{
    qInstallMessageHandler(silence);
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    const QString oName = QStringLiteral("RYX3-ID30-260614120000");
    const QString oFolder = NPlatform::path(NCommunication::NLogger::CLoggerBase::m_oParentDirName) + QLatin1Char('/')
                          + oName;
    const QString oStick = NPlatform::path(QStringLiteral("/media/sda1"));
    QDir().mkpath(oFolder);
    QDir().mkpath(oStick);
    const QByteArray oHeader = QStringLiteral("DateTime=%1\nDeviceType=1\nDeviceId=30\nNumberCylinder=12\n"
                                              "DataFormat=0\n\n")
                                   .arg(QDateTime::currentMSecsSinceEpoch() - 86400000, 12, 16, QLatin1Char('0'))
                                   .toLatin1();
    bool bMade = writeFile(oFolder + QStringLiteral("/configuration.qlx3"), 0, oHeader);
    for (int i = 0; i < iDATA_FILES; ++i)
        bMade = writeFile(oFolder + QStringLiteral("/data%1.qlx3").arg(i), iFOLDER_BYTES / iDATA_FILES) && bMade;
    if (!bMade) {
        a_roState.SkipWithError("recording not made");
        NPlatform::CPaths::setRoot(QString());
        return;
    }
    NConfig::CSystemConfiguration::instance()->setPopUps(true);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    NPlatform::CMediumFaults::setWriteRate(oStick, iSTICK_BYTES_PER_SECOND);
    QStringList oMessages;
    // The probe while the copy runs, and its longest stretch when the end's message comes.
    NBench::CGapProbe* poProbe = nullptr;
    double dUntilMessage = 0.0;
    double dWaitUntilMessage = 0.0;
    CMessageBox::setHook([&](QMessageBox& a_roBox) {
        if (poProbe) {
            dUntilMessage = poProbe->longestMs();
            dWaitUntilMessage = poProbe->longestWaitMs();
        }
        oMessages << a_roBox.text();
        a_roBox.accept();
        return true;
    });
    NCommon::CDialogHook::setHook([&oStick](QDialog& a_roDialog) {
        if (QLineEdit* poName = a_roDialog.findChild<QLineEdit*>(QStringLiteral("poLineEditFileName"))) {
            poName->setText(oStick);
            a_roDialog.accept();
        } else {
            a_roDialog.reject();
        }
        return true;
    });

    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_stretch_ms"] = NBench::longestEventLoopBlockMs(1000);
        QDir(oStick + QLatin1Char('/') + oName).removeRecursively();
        oMessages.clear();
        NTraces::CTraceDataPage oPage(nullptr);
        oPage.content()->listWidget->setCurrentRow(0);
        QElapsedTimer oTimer;
        oTimer.start();
        // The click builds the destination dialog (answered by the hook) and the progress dialog, and starts the
        // copy; then the copy runs while the loop goes on, up to the message that it is whole.
        oPage.content()->poUiButtonBackup->click();
        a_roState.counters["click_ms"] = double(oTimer.nsecsElapsed()) / 1e6;
        double dLongest = 0.0;
        {
            NBench::CGapProbe oProbe;
            poProbe = &oProbe;
            NBench::runEventLoop(120000, [&] { return !oMessages.isEmpty(); });
            // One more tick after the message.
            NBench::runEventLoop(20);
            dLongest = oProbe.longestMs();
            poProbe = nullptr;
        }
        a_roState.counters["backup_s"] = double(oTimer.elapsed()) / 1000.0;
        a_roState.counters["gui_longest_stretch_during_copy_ms"] = dUntilMessage;
        // Of it, the time the thread waited (blocked), apart from time it was on or queued for a processor.
        a_roState.counters["gui_longest_wait_during_copy_ms"] = dWaitUntilMessage;
        a_roState.counters["gui_longest_stretch_with_end_message_ms"] = dLongest;
        // The work was done: the whole folder is on the stick under its own name.
        qint64 iCopied = 0;
        for (const QFileInfo& roFile : QDir(oStick + QLatin1Char('/') + oName).entryInfoList(QDir::Files))
            iCopied += roFile.size();
        if (oMessages != QStringList{QStringLiteral("Backup successful: 7 File(s).")}
            || iCopied != iFOLDER_BYTES + oHeader.size())
            a_roState.SkipWithError(qPrintable(QStringLiteral("backup not whole: %1 bytes, %2")
                                                   .arg(iCopied)
                                                   .arg(oMessages.join(QLatin1Char('|')))));
    }
    CMessageBox::setHook(nullptr);
    NCommon::CDialogHook::setHook(nullptr);
    NPlatform::CMediumFaults::clear();
    NPlatform::CPaths::setRoot(QString());
}
QUILLORIN_BENCH_SHOWN(BM_RecordingBackupToSlowStick);

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv);
}
