// The recordings section as the program composes it: the installs main makes, a simulated ignition controller
// recording on the virtual bus, and the recorded-files page opened from the start menu's "Recorded data".
#include "app/composition.h"
#include "pages/pagesmodule.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "communication/logger/ryxlogger.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "simryx3.h"
#include "traces/tracedatapage.h"
#include "traces/traceshandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CRyx3Handler;
using NCommunication::NLogger::CRyxLogger;
using NTraces::CTraceDataPage;

class CTestRecordingsProgram : public QObject
{
    Q_OBJECT

    static constexpr TUint8 m_u8NODE = 30;
    std::unique_ptr<CPanelBus> m_poBus;
    QString m_oOld;

    CRyx3Handler* handler() const
    {
        return qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startRecordingBus<NSimCanOpen::CSimRyx3>(m_poBus, m_u8NODE) != nullptr);
        NApp::installParts();
        NPages::installPages();
        NConfig::CSystemConfiguration::instance()->setSdCardMounted(true);
        QSignalSpy oUp(CDeviceManager::getInstance(), &CDeviceManager::evDevicelUp);
        NConfig::CDeviceInfo oDevice = deviceInfo(NConfig::eDeviceType_RYX3, m_u8NODE);
        QCOMPARE(NCore::NDeviceLink::addCANopenDevice(oDevice, 1), 0);
        QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
        QVERIFY(handler() != nullptr);
        // A finished recording of the same controller, a day older.
        m_oOld = CRyxLogger::m_oParentDirName + QStringLiteral("/RYX3-ID30-000101000000");
        const QByteArray oHeader = QStringLiteral("DateTime=%1\nDeviceType=1\nDeviceId=30\nNumberCylinder=1\n"
                                                  "DataFormat=0\n\n")
                                       .arg(QDateTime::currentMSecsSinceEpoch() - 86400000, 12, 16, QLatin1Char('0'))
                                       .toLatin1();
        QVERIFY(m_poBus->root().writeFile(m_oOld + QStringLiteral("/configuration.qlx3"), oHeader));
        QVERIFY(m_poBus->root().writeFile(m_oOld + QStringLiteral("/speed.qlx3"), QByteArray(100, 'x')));
    }
    void cleanupTestCase()
    {
        CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
        m_poBus.reset();
    }

    // The recording being written is marked, cannot be deleted or backed up alone or with "Delete All", and goes
    // on being written; the finished one beside it is deleted.
    void recordingBeingWrittenIsKept()
    {
        QVERIFY(handler()->switchLogging(2));
        const QString oRunning = handler()->logger()->m_oDirectory.absolutePath();

        QWidget oParent;
        NCore::CDeviceGUIHandler oRoot(&oParent);
        oRoot.onLogData();
        auto* poSection = qobject_cast<NTraces::CTracesGuiHandler*>(oRoot.currentHandler());
        QVERIFY(poSection != nullptr);
        CTraceDataPage* poPage = poSection->page();
        QVERIFY(poPage != nullptr);
        QListWidget* poList = poPage->content()->listWidget;
        QCOMPARE(poList->count(), 2);

        // Newest first: the running one, marked in the Logging column; the old one not.
        QVERIFY2(poList->item(0)->text().endsWith(QChar(0x2718)), qPrintable(poList->item(0)->text()));
        QVERIFY2(!poList->item(1)->text().endsWith(QChar(0x2718)), qPrintable(poList->item(1)->text()));
        poList->setCurrentRow(0);
        QCOMPARE(poPage->selectedPath(), oRunning);
        QVERIFY(poPage->content()->poUiButtonPlot->isEnabled());
        QVERIFY(!poPage->content()->poUiButtonDelete->isEnabled());
        QVERIFY(!poPage->content()->poUiButtonBackup->isEnabled());
        poList->setCurrentRow(1);
        QVERIFY(poPage->content()->poUiButtonDelete->isEnabled());
        QVERIFY(poPage->content()->poUiButtonBackup->isEnabled());

        // Every box answered Yes, every dialog (a destination) counted and cancelled.
        QStringList oBoxes;
        int iDialogs = 0;
        CMessageBox::setHook([&oBoxes](QMessageBox& a_roBox) {
            oBoxes << a_roBox.text();
            if (QAbstractButton* poYes = a_roBox.button(QMessageBox::Yes))
                poYes->click();
            return true;
        });
        NCommon::CDialogHook::setHook([&iDialogs](QDialog& a_roDialog) {
            ++iDialogs;
            a_roDialog.reject();
            return true;
        });
        // Reached past the disabled buttons: refused all the same.
        poList->setCurrentRow(0);
        poPage->onDelete();
        poPage->onBackup();
        QVERIFY(QFileInfo::exists(oRunning + QStringLiteral("/configuration.qlx3")));
        QCOMPARE(iDialogs, 0);
        poPage->onDeleteAll();
        CMessageBox::setHook(nullptr);
        NCommon::CDialogHook::setHook(nullptr);
        QCOMPARE(oBoxes.size(), 1);
        QVERIFY2(oBoxes.first().startsWith(QStringLiteral("Deleting 1 from 2 data files.\nKept while being written: 1.")),
                 qPrintable(oBoxes.first()));
        QVERIFY(!QFileInfo::exists(m_poBus->root().path(m_oOld)));
        QVERIFY(QFileInfo::exists(oRunning + QStringLiteral("/configuration.qlx3")));
        QCOMPARE(poList->count(), 1);
        QVERIFY(poList->item(0)->text().endsWith(QChar(0x2718)));

        // Still written: it ends writing what it holds, without a failure.
        QVERIFY(handler()->switchLogging(1));
        QVERIFY(QFileInfo::exists(oRunning + QStringLiteral("/configuration.qlx3")));
        QVERIFY(!m_poBus->eventLog().contains(QStringLiteral("The recording failed")));
    }
};

QTEST_MAIN(CTestRecordingsProgram)
#include "tst_recordings_program.moc"
