// The ignition recording end to end: a simulated third-generation controller on the virtual bus, recording
// switched on through the handler, a speed ramp, and the recording folder it leaves on the SD card.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "communication/logger/ryxlogger.h"
#include "devicesfixture.h"
#include "simryx3.h"
#include "common/base/logfile.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NCommunication::NLogger::CRyxLogger;
using NSimCanOpen::CSimRyx3;

class CTestRyxRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_poSim = startRecordingBus<CSimRyx3>(m_poBus, m_u8NODE);
        QVERIFY(m_poSim != nullptr);
        CDeviceManager* poManager = CDeviceManager::getInstance();
        QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
        QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, m_u8NODE), 1)), 0);
        QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
    }
    void cleanupTestCase()
    {
        CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
        m_poBus.reset();
    }

    void speedRampIsRecorded()
    {
        auto* poHandler = qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
        QVERIFY(poHandler != nullptr);
        QVERIFY(poHandler->isOutputConfigurationCached());
        QVERIFY(poHandler->switchLogging(2));
        QVERIFY(!poHandler->switchLogging(2)); // one recording at a time
        QVERIFY(poHandler->getLoggingStartTime().isValid());
        CRyxLogger* poLogger = poHandler->logger();
        QVERIFY(poLogger != nullptr);
        const QString oFolder = poLogger->m_oDirectory.absolutePath();
        QVERIFY(oFolder.startsWith(m_poBus->root().path(CRyxLogger::m_oParentDirName) + QLatin1Char('/')));
        QVERIFY(QDir(oFolder).dirName().startsWith(QStringLiteral("RYX3-ID30-")));

        // Each value is on the panel before the next one is sent.
        CQueuedValues<TUint16> oSpeed(poHandler, &IRyxCommunicationHandler::evUpdateSpeed);
        for (TUint16 u16Speed : {TUint16(1500), TUint16(1509), TUint16(1510)}) {
            oSpeed.clear();
            m_poBus->sim().with([&] {
                m_poSim->setSpeed(u16Speed);
                m_poSim->publish();
            });
            QTRY_VERIFY_WITH_TIMEOUT(!oSpeed.isEmpty() && oSpeed.last() == u16Speed, 5000);
        }
        // The scripted ramp up from 1510 to 1600 at 100 rpm/s, in simulated 250 ms steps.
        for (int i = 0; i < 5; ++i) {
            oSpeed.clear();
            m_poBus->sim().with([&] {
                if (i == 0)
                    m_poSim->rampSpeedTo(1600, 100);
                m_poSim->advance(250);
            });
            QTRY_VERIFY_WITH_TIMEOUT(!oSpeed.isEmpty(), 5000);
        }
        // The logger's queued calls were posted before the values came here.
        QCoreApplication::processEvents();
        QVERIFY(poHandler->switchLogging(1)); // writes what is buffered
        QVERIFY(poHandler->logger() == nullptr);
        QVERIFY(!poHandler->getLoggingStartTime().isValid());

        QFile oHeader(oFolder + QStringLiteral("/configuration.qlx3"));
        QVERIFY(oHeader.open(QIODevice::ReadOnly));
        const QByteArray oHeaderText = oHeader.readAll();
        QVERIFY2(oHeaderText.contains("\nDeviceType=1\nDeviceId=30\nNumberCylinder=12\nDataFormat=0\n"
                                      "CylinderNames=Z1,Z2,Z3,Z4,Z5,Z6,Z7,Z8,Z9,Z10,Z11,Z12\n\n"),
                 oHeaderText.constData());

        QFile oSpeedFile(oFolder + QStringLiteral("/speed.qlx3"));
        QVERIFY(oSpeedFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> aoLines = oSpeedFile.readAll().split('\n');
        QVERIFY(aoLines.size() >= 5);
        QVERIFY(aoLines.last().isEmpty()); // every line ends with LF
        const QRegularExpression oLine(QStringLiteral("^[ 0-9a-f]{10}[0-9a-f]\t(\\d+)$"));
        QVector<int> aiValues;
        for (int i = 0; i + 1 < aoLines.size(); ++i) {
            const QRegularExpressionMatch oMatch = oLine.match(QString::fromLatin1(aoLines[i]));
            QVERIFY2(oMatch.hasMatch(), aoLines[i].constData());
            aiValues.append(oMatch.captured(1).toInt());
        }
        // 1509 stays inside the deadband of 1500; 1510 leaves it.
        QCOMPARE(aiValues.mid(0, 2), (QVector<int>{1500, 1510}));
        for (int i = 2; i < aiValues.size(); ++i)
            QVERIFY(qAbs(aiValues[i] - aiValues[i - 1]) >= 10);
        QVERIFY(aiValues.last() > 1520);
        // The controller reports voltages: all four files exist.
        for (const char* pcFile : {"global_timing.qlx3", "firing_angles.qlx3", "secondary_voltages.qlx3"})
            QVERIFY2(QFileInfo(oFolder + QLatin1Char('/') + QLatin1String(pcFile)).size() > 0, pcFile);
    }

    // A layout read again while recording starts a new recording folder; the old one keeps its lines.
    void newLayoutStartsANewRecording()
    {
        auto* poHandler = qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
        QVERIFY(poHandler != nullptr);
        QVERIFY(poHandler->switchLogging(2));
        QPointer<CRyxLogger> poFirst = poHandler->logger();
        const QString oFirst = poFirst->m_oDirectory.absolutePath();
        poFirst->onSpeed(900);
        poHandler->reinitializeConfig();
        QVERIFY(poFirst.isNull());
        QVERIFY(poHandler->logger() != nullptr);
        QVERIFY(poHandler->logger()->m_oDirectory.absolutePath() != oFirst);
        QVERIFY(QFileInfo(oFirst + QStringLiteral("/speed.qlx3")).size() > 0);
        QVERIFY(poHandler->switchLogging(0));
        QVERIFY(poHandler->logger() == nullptr);
    }

    // Recording on while the layout cannot be read: the recording starts as soon as a later read succeeds.
    void recordingStartsOnceTheLayoutReads()
    {
        auto* poHandler = qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
        QVERIFY(poHandler != nullptr);
        QVERIFY(poHandler->switchLogging(0));
        // The controller reports a changed configuration, and its layout does not read.
        m_poBus->sim().with([&] {
            m_poSim->setSdoAbort(0x2202, 1, 0x06020000);
            m_poSim->setDeviceStatus(0x0004);
            m_poSim->publish();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), 5000);
        m_poBus->sim().with([&] {
            m_poSim->setDeviceStatus(0);
            m_poSim->publish();
        });
        QTRY_COMPARE_WITH_TIMEOUT(int(poHandler->getDeviceStatus()), 0, 5000);
        QVERIFY(!poHandler->switchLogging(2));
        QVERIFY(poHandler->logger() == nullptr);
        poHandler->reinitializeConfig();
        QVERIFY(!poHandler->isOutputConfigurationCached());
        QVERIFY(poHandler->logger() == nullptr);

        m_poBus->sim().with([&] { m_poSim->clearSdoAbort(0x2202, 1); });
        poHandler->reinitializeConfig();
        QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), 20000);
        QTRY_VERIFY(poHandler->logger() != nullptr);
        QVERIFY(poHandler->switchLogging(0));
        QVERIFY(poHandler->logger() == nullptr);
    }

    // A card that is full when recording is switched on, or when a new layout starts a new recording: one refusal
    // with the reason in the event log and on the panel, then the recording starts by itself once space is back.
    void fullCardRecordsOnceSpaceReturns_data()
    {
        QTest::addColumn<bool>("newLayout");
        QTest::newRow("at start") << false;
        QTest::newRow("new layout") << true;
    }
    void fullCardRecordsOnceSpaceReturns()
    {
        QFETCH(bool, newLayout);
        auto* poHandler = qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
        QVERIFY(poHandler != nullptr);
        QVERIFY(poHandler->isOutputConfigurationCached());
        QVERIFY(poHandler->logger() == nullptr);
        CRecordingWatch oWatch;
        const QString oCard = m_poBus->root().path(CRyxLogger::m_oParentDirName);
        if (newLayout) {
            poHandler->setLoggingMode(2);
            QVERIFY(poHandler->logger() != nullptr);
            NPlatform::CMediumFaults::set(oCard, ENOSPC);
            poHandler->reinitializeConfig();
        } else {
            NPlatform::CMediumFaults::set(oCard, ENOSPC);
            poHandler->setLoggingMode(2);
        }
        QVERIFY(poHandler->logger() == nullptr);
        oWatch.verifyRecordsOnceTheCardIsBack(poHandler, oCard, ENOSPC);
        poHandler->setLoggingMode(0);
        QVERIFY(poHandler->logger() == nullptr);
        QCOMPARE(poHandler->getRecordingState(), 0);
    }

private:
    static constexpr TUint8 m_u8NODE = 30;
    std::unique_ptr<CPanelBus> m_poBus;
    CSimRyx3* m_poSim = nullptr;
};

QTEST_GUILESS_MAIN(CTestRyxRecording)
#include "tst_ryxrecording.moc"
