/*
 * Checks the digital I/O layer from the requesters down to the pin files. The output handler keeps
 * lists of who asks for a warning or an error and switches two outputs from them; those outputs
 * write either dispatcher entries or sysfs value files, and inputs read such files back. The
 * handler tests therefore watch both ends: the dispatcher entries after each call and the signals
 * sent on the way. The dispatcher table is shared by the whole process and is cleared before each
 * test, and tests that touch pin files create a CTestRoot before the objects that use it.
 */
#include "communication/digitalinput.h"
#include "communication/digitaloutputdevice.h"
#include "communication/digitaloutputfunction.h"
#include "communication/digitaloutputhandler.h"
#include "core/services/dispatcher.h"
#include "filecases.h"
#include "testroot.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace NCommunication::NDigitalIO;
using NCore::CDispatcher;

namespace {

// The text is escaped so that it matches literally. The pattern is not anchored, so the logged
// message may have more text around it; upper and lower case count.
QRegularExpression message(const QString& a_oText)
{
    return QRegularExpression(QRegularExpression::escape(a_oText));
}

// Clears the table by hand, without any changed signal. A writer left in an entry would make the
// next test's attach fail, and a left override would hide its writes. No other thread may be using
// the table meanwhile.
void resetDispatcher()
{
    for (auto& rEntry : CDispatcher::m_disp_table) {
        rEntry.m_poWriter = nullptr;
        rEntry.m_uValue = 0;
        rEntry.m_uOverrideValue = 0;
        rEntry.m_bOverride = false;
    }
}

// The two dispatcher entries as "warning error" digits, e.g. "10".
QString entries()
{
    // Warning comes first: with entry 1 at 0 and entry 2 at 1 the result is "01".
    return QString::number(CDispatcher::read(NCore::QLX_WARNING_OUT))
           + QString::number(CDispatcher::read(NCore::QLX_ERROR_OUT));
}

// A handler on function outputs for dispatcher entries 1 and 2, recording its signals as "W1", "E0", ...
struct THandlerFixture
{
    // Both outputs are declared before the handler and so outlive it, because the handler still
    // switches them off in its destructor.
    CDigitalOutputFunction m_oWarning{NCore::QLX_WARNING_OUT};
    CDigitalOutputFunction m_oError{NCore::QLX_ERROR_OUT};
    CDigitalOutputHandler m_oHandler;
    QStringList m_oSignals;

    THandlerFixture()
    {
        // The outputs have to be set before init(); a handler without them takes those named by
        // the hardware variant.
        m_oHandler.setOutputs(&m_oWarning, &m_oError);
        m_oHandler.init();
        // Connected after init(), so the record starts with the first call of the test. Calls from
        // the test's own thread are recorded at once and in order; signals sent from another
        // thread are queued to this one.
        QObject::connect(&m_oHandler, &CDigitalOutputHandler::evWarning, &m_oHandler,
                         [this](bool a_bOn) { m_oSignals << QString("W%1").arg(int(a_bOn)); });
        QObject::connect(&m_oHandler, &CDigitalOutputHandler::evError, &m_oHandler,
                         [this](bool a_bOn) { m_oSignals << QString("E%1").arg(int(a_bOn)); });
    }
};

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TstDigitalIO : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and also before every data row, so rows do not depend on
    // each other.
    void init() { resetDispatcher(); }

    void publishedSingleton()
    {
        // Checked before this test itself calls getInstance(), which might otherwise be what
        // creates the object.
        QVERIFY(singlton_DIO != nullptr);
        QCOMPARE(singlton_DIO, CDigitalOutputHandler::getInstance());
    }

    // Operations: "en"/"dis" setEnabled, "w+x"/"w-x" set/reset warning by requester x, "e+x"/"e-x" the same for
    // errors, "tw"/"te" the output test. After each operation the entries 1 and 2 must read as given.
    void requesters_data()
    {
        // Operations and states are split at the spaces and need the same number of items. The
        // third column is the whole signal record of the row; empty means that no signal may be
        // sent.
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("emitted");

        // Enabling reports both outputs even with empty lists, hence "E0 W0". Each new requester
        // repeats W1, "w-a" is silent because b still asks, and only "w-b" sends W0.
        QTest::newRow("two requesters, last one switches off")
            << "en w+a w+b w-a w-b" << "00 10 10 10 00" << "E0 W0 W1 W1 W0";
        // A requester counts once however often it sets: the second "w+a" sends nothing and a
        // single reset switches off.
        QTest::newRow("set twice, reset once") << "en w+a w+a w-a" << "00 10 10 00" << "E0 W0 W1 W0";
        // Resetting a requester that is not in the list is ignored; the two signals come from "en"
        // alone.
        QTest::newRow("reset without set") << "en w-a e-a" << "00 00 00" << "E0 W0";
        QTest::newRow("disabled: lists only") << "w+a e+b w-a" << "00 00 00" << "";
        // Two waiting requesters give a single E1 on enabling, and the error output is handled
        // before the warning.
        QTest::newRow("enabling applies the lists") << "e+a e+b en" << "00 00 01" << "E1 W0";
        // Disabling switches both outputs off but forgets nobody, so the second "en" brings back
        // "11" without a new request.
        QTest::newRow("disable keeps the lists")
            << "en w+a e+b dis en" << "00 10 11 00 11" << "E0 W0 W1 E1 E0 W0 E1 W1";
        // The test switches the output without adding a requester. So "w+a" still counts as new
        // and sends W1, and "w-a" empties the list and switches off.
        QTest::newRow("toggle lasts until the next change")
            << "en tw w+a w-a" << "00 10 10 00" << "E0 W0 W1 W1 W0";
        // The handler is never enabled in this row, yet the first "te" switches the error output
        // on and the second one off.
        QTest::newRow("toggle ignores disabled") << "te te" << "01 00" << "E1 E0";
        QTest::newRow("error requesters") << "en e+a e+b e-b e-a" << "00 01 01 01 00" << "E0 W0 E1 E1 E0";
        QTest::newRow("warning and error independent")
            << "en w+a e+a w-a e-a" << "00 10 11 01 00" << "E0 W0 W1 E1 W0 E0";
    }

    // Plays the operations one by one. After each, the dispatcher entries and the handler's own
    // getters must agree with the expected state; the signals are compared once at the end.
    void requesters()
    {
        QFETCH(QString, operations);
        QFETCH(QString, states);
        QFETCH(QString, emitted);
        CTestRoot oRoot;
        THandlerFixture oFixture;
        CDigitalOutputHandler& rHandler = oFixture.m_oHandler;
        QCOMPARE(entries(), QString("00"));

        // Only the addresses matter: two different elements stand for the requesters a and b.
        int aiRequesters[2] = {};
        // Picks the requester by the last letter: "w+a" gives the first element, any other ending
        // the second.
        auto requester = [&](const QString& a_oOp) { return &aiRequesters[a_oOp.endsWith('a') ? 0 : 1]; };
        const QStringList oOps = operations.split(' ');
        const QStringList oStates = states.split(' ');
        // Guards the loop below, which uses the same index in both lists.
        QCOMPARE(oOps.size(), oStates.size());
        for (int i = 0; i < oOps.size(); ++i) {
            const QString& rOp = oOps.at(i);
            if (rOp == "en")
                rHandler.setEnabled(true);
            else if (rOp == "dis")
                rHandler.setEnabled(false);
            else if (rOp == "tw")
                rHandler.toggleWarningOutput();
            else if (rOp == "te")
                rHandler.toggleErrorOutput();
            else if (rOp.startsWith("w+"))
                rHandler.setWarning(requester(rOp));
            else if (rOp.startsWith("w-"))
                rHandler.resetWarning(requester(rOp));
            else if (rOp.startsWith("e+"))
                rHandler.setError(requester(rOp));
            else if (rOp.startsWith("e-"))
                rHandler.resetError(requester(rOp));
            else
                QFAIL(qPrintable("unknown operation " + rOp));
            // The message names the failing step, for example "after w-a: 00", since the row name
            // alone does not tell which operation went wrong.
            QVERIFY2(entries() == oStates.at(i), qPrintable(QString("after %1: %2").arg(rOp, entries())));
            QCOMPARE(rHandler.getWarningOutput(), oStates.at(i).at(0) == '1');
            QCOMPARE(rHandler.getErrorOutput(), oStates.at(i).at(1) == '1');
        }
        QCOMPARE(oFixture.m_oSignals.join(' '), emitted);
    }

    void enabledFlag()
    {
        CTestRoot oRoot;
        THandlerFixture oFixture;
        QVERIFY(!oFixture.m_oHandler.isEnabled());
        oFixture.m_oHandler.setEnabled(true);
        QVERIFY(oFixture.m_oHandler.isEnabled());
    }

    void handlerSwitchesOffWhenDestroyed()
    {
        CTestRoot oRoot;
        // The outputs live outside the inner block, so they are still attached when the entries
        // are read at the end. The "00" there is the work of the handler's destructor, not of
        // theirs.
        CDigitalOutputFunction oWarning(NCore::QLX_WARNING_OUT);
        CDigitalOutputFunction oError(NCore::QLX_ERROR_OUT);
        {
            CDigitalOutputHandler oHandler;
            oHandler.setOutputs(&oWarning, &oError);
            QVERIFY(oHandler.init());
            oHandler.setEnabled(true);
            int iRequester = 0;
            oHandler.setWarning(&iRequester);
            oHandler.setError(&iRequester);
            QCOMPARE(entries(), QString("11"));
        }
        QCOMPARE(entries(), QString("00"));
    }

    // Without objects of its own the handler serves what the hardware variant names: on this board (no EEPROM
    // tool below the root) the dispatcher entries "QLX_WARNING_OUT" and "QLX_ERROR_OUT".
    void hardwareVariantOutputs()
    {
        CTestRoot oRoot;
        {
            CDigitalOutputHandler oHandler;
            QSignalSpy oWarning(&oHandler, &CDigitalOutputHandler::evWarning);
            QVERIFY(oHandler.init());
            QVERIFY(CDispatcher::isAttached(NCore::QLX_WARNING_OUT));
            QVERIFY(CDispatcher::isAttached(NCore::QLX_ERROR_OUT));
            oHandler.setEnabled(true);
            int iRequester = 0;
            oHandler.setWarning(&iRequester);
            QCOMPARE(entries(), QString("10"));
            QVERIFY(oHandler.getWarningOutput());
            oHandler.setError(&iRequester);
            QCOMPARE(entries(), QString("11"));
            oHandler.resetWarning(&iRequester);
            QCOMPARE(entries(), QString("01"));
            // Three warning signals: 0 from enabling, 1 from the request and 0 from the reset. The
            // error request adds none.
            QCOMPARE(oWarning.count(), 3);
        }
        // Its output objects are gone with it: off and detached.
        QCOMPARE(entries(), QString("00"));
        QVERIFY(!CDispatcher::isAttached(NCore::QLX_WARNING_OUT));
        QVERIFY(!CDispatcher::isAttached(NCore::QLX_ERROR_OUT));
    }

    void functionOutput()
    {
        // Listening starts before the output exists, so a write during construction would be
        // counted too.
        QSignalSpy oSpy(CDispatcher::getInstance(), &CDispatcher::changed);
        {
            CDigitalOutputFunction oOutput(NCore::QLX_ERROR_OUT);
            // The constructor only notes the entry; init() is what attaches to it.
            QVERIFY(!CDispatcher::isAttached(NCore::QLX_ERROR_OUT));
            QVERIFY(!oOutput.isActive());
            // init() writes 0 although the state was false already.
            QVERIFY(oOutput.init());
            QCOMPARE(oSpy.count(), 1);
            // The signal carries the entry's id and then its value; the error output is entry 2.
            QCOMPARE(oSpy.at(0).at(0).toInt(), 2);
            QCOMPARE(oSpy.at(0).at(1).toUInt(), 0u);
            oOutput.activate(false);
            // Switching off what is already off writes nothing, so the count stays at 1.
            QCOMPARE(oSpy.count(), 1);
            oOutput.activate(true);
            QCOMPARE(oSpy.count(), 2);
            QVERIFY(oOutput.isActive());
            QCOMPARE(CDispatcher::read(NCore::QLX_ERROR_OUT), 1u);
        }
        QVERIFY(!CDispatcher::isAttached(NCore::QLX_ERROR_OUT));
    }

    void functionOutputOnTakenEntry()
    {
        // Another writer holds the entry at 1, so the new output must neither get hold of it nor
        // change it.
        QObject oOther;
        QVERIFY(CDispatcher::getInstance()->attach_writer(&oOther, NCore::QLX_WARNING_OUT));
        QVERIFY(CDispatcher::getInstance()->write(&oOther, NCore::QLX_WARNING_OUT, 1));
        {
            CDigitalOutputFunction oOutput(NCore::QLX_WARNING_OUT);
            // Each expected message has to be announced before the call and must then appear, or
            // the test fails. All three come from one init(): the attach fails, the dispatcher
            // refuses the write that follows, and the output reports this.
            QTest::ignoreMessage(QtCriticalMsg, message("Not attached"));
            QTest::ignoreMessage(QtWarningMsg, message("Not Attached"));
            QTest::ignoreMessage(QtCriticalMsg, message("Write error"));
            QVERIFY(!oOutput.init());
            QVERIFY(!oOutput.isActive());
        }
        // Neither the failed attach nor the destruction took the entry from its writer.
        QVERIFY(CDispatcher::getInstance()->write(&oOther, NCore::QLX_WARNING_OUT, 1));
        QCOMPARE(CDispatcher::read(NCore::QLX_WARNING_OUT), 1u);
    }

    // Indexes count from 0 and the pin names from 1.
    void outputPin_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::newRow("output 1") << 0 << "/sys/class/gpio/dig_out1/value";
        QTest::newRow("output 2") << 1 << "/sys/class/gpio/dig_out2/value";
    }

    void outputPin()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        CTestRoot oRoot;
        // The pin starts switched on, so the "0" found after construction must have been written
        // by the constructor.
        QVERIFY(oRoot.writeFile(file, "1\n"));
        CDigitalOutputDevice oPin(index);
        // Switched off by construction.
        QCOMPARE(oRoot.readFile(file), QByteArray("0"));
        QVERIFY(!oPin.isActive());
        oPin.activate(true);
        QCOMPARE(oRoot.readFile(file), QByteArray("1"));
        QVERIFY(oPin.isActive());
        // sysfs reads back with a line end.
        QVERIFY(oRoot.writeFile(file, "1\n"));
        QVERIFY(oPin.isActive());
        // The file is changed behind the object's back after activate(true). The answer has to
        // follow the file, not the last command.
        QVERIFY(oRoot.writeFile(file, "0\n"));
        QVERIFY(!oPin.isActive());
        QVERIFY(oPin.init());
        QCOMPARE(oRoot.readFile(file), QByteArray("0"));
    }

    void outputPinWithoutFile()
    {
        CTestRoot oRoot;
        CDigitalOutputDevice oMissing(0);
        // Switching a missing pin on must not create its file, and the state then reads as off.
        oMissing.activate(true);
        QVERIFY(!QFile::exists(oRoot.path("/sys/class/gpio/dig_out1/value")));
        QVERIFY(!oMissing.isActive());
        // Index 2 has no pin and falls back to /dev/null: writing has no effect and reading gives
        // nothing, so the output stays off.
        CDigitalOutputDevice oNull(2);
        QCOMPARE(oNull.fileName(), QString("/dev/null"));
        oNull.activate(true);
        QVERIFY(!oNull.isActive());
    }

    // Only a 1 means on, with or without a line end. Empty content, other numbers and text all
    // mean off.
    void input_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("active");
        QTest::newRow("1") << 0 << QByteArray("1\n") << true;
        QTest::newRow("0") << 0 << QByteArray("0\n") << false;
        QTest::newRow("empty") << 1 << QByteArray() << false;
        QTest::newRow("no line end") << 1 << QByteArray("1") << true;
        QTest::newRow("other number") << 1 << QByteArray("2\n") << false;
        QTest::newRow("garbage") << 0 << QByteArray("x\n") << false;
    }

    void input()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, content);
        QFETCH(bool, active);
        CTestRoot oRoot;
        const QString oFile = QString("/sys/class/gpio/dig_in%1/value").arg(index + 1);
        QVERIFY(oRoot.writeFile(oFile, content));
        CDigitalInput oInput(index);
        QCOMPARE(oInput.read(), active);
        // Read a second time because a read that carried on from the end of the file would find
        // nothing.
        QCOMPARE(oInput.read(), active);
    }

    void inputFollowsTheFile()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile("/sys/class/gpio/dig_in2/value", "0\n"));
        // One object is used for all three contents, so a value kept from an earlier read would
        // show.
        CDigitalInput oInput(1);
        QVERIFY(!oInput.read());
        QVERIFY(oRoot.writeFile("/sys/class/gpio/dig_in2/value", "1\n"));
        QVERIFY(oInput.read());
        QVERIFY(oRoot.writeFile("/sys/class/gpio/dig_in2/value", "0\n"));
        QVERIFY(!oInput.read());

        CDigitalInput oMissing(0);
        QVERIFY(!oMissing.read());
        CDigitalInput oNull(5);
        QVERIFY(!oNull.read());
    }

    // A FIFO or a link to a device in place of a pin's value file: the pin is refused at once, nothing waits on
    // the FIFO and nothing reads the device without end.
    void hostileValueFile_data()
    {
        // Gives four rows, an input and an output with each kind of file. Both names end in 1,
        // which is index 0 for either class.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fileCase");
        for (const char* pcFile : {"dig_in1", "dig_out1"})
            for (const char* pcCase : {"fifo", "link to /dev/zero"})
                QTest::addRow("%s, %s", pcFile, pcCase) << QString(pcFile) << QString(pcCase);
    }

    void hostileValueFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, fileCase);
        CTestRoot oRoot;
        const QString oFile = oRoot.path("/sys/class/gpio/" + file + "/value");
        QVERIFY(NFileCases::place(oFile, fileCase, "1\n"));
        CFifoRelease oRelease(oFile, 2000);
        {
            // The guard covers construction as well as use of the pin, and its block ends before
            // the FIFO is asked for the result.
            const CHangGuard oGuard(QString("pin with %1 as %2").arg(fileCase, file));
            if (file.startsWith("dig_in")) {
                CDigitalInput oInput(0);
                QVERIFY(!oInput.read());
            } else {
                CDigitalOutputDevice oOutput(0);
                oOutput.activate(true);
                QVERIFY(!oOutput.isActive());
            }
        }
        // A true result means that something was waiting on the FIFO and had to be let go.
        QVERIFY2(!oRelease.release(), "waited on the FIFO");
    }

    // Requesters from several threads at once, with the output test and enable switching alongside: the lists
    // stay exact, and once the dust settles each output is on exactly when a requester remains.
    void concurrentRequesters()
    {
        CTestRoot oRoot;
        THandlerFixture oFixture;
        CDigitalOutputHandler& rHandler = oFixture.m_oHandler;
        rHandler.setEnabled(true);
        std::atomic<int> iWarningSignals{0};
        // The direct connection runs the lambda in whichever thread sends the signal, so the
        // counter has to be atomic.
        QObject::connect(&rHandler, &CDigitalOutputHandler::evWarning, &rHandler, [&](bool) { ++iWarningSignals; },
                         Qt::DirectConnection);

        constexpr int c_iThreads = 6;
        constexpr int c_iRequestersPerThread = 8;
        // Sized once and never resized, because the threads hand out addresses of its elements as
        // requesters.
        std::vector<int> oKeys(c_iThreads * c_iRequestersPerThread);
        const auto oDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        std::vector<std::thread> oThreads;
        for (int t = 0; t < c_iThreads; ++t) {
            oThreads.emplace_back([&, t] {
                // A seed of its own gives each thread a different but repeatable series of
                // operations; only their interleaving changes between runs.
                unsigned uSeed = 12345u + t;
                // Each thread keeps to its own eight keys, thread 1 for example to oKeys[8] to
                // oKeys[15]. So what remains of a key depends on its own thread alone.
                int* piKeys = &oKeys[t * c_iRequestersPerThread];
                while (std::chrono::steady_clock::now() < oDeadline) {
                    uSeed = uSeed * 1103515245u + 12345u;
                    // Key and operation are taken from different bits of the number, so that every
                    // operation can meet every key.
                    int* piKey = &piKeys[(uSeed >> 8) % c_iRequestersPerThread];
                    switch ((uSeed >> 16) % 4) {
                    case 0:
                        rHandler.setWarning(piKey);
                        break;
                    case 1:
                        rHandler.resetWarning(piKey);
                        break;
                    case 2:
                        rHandler.setError(piKey);
                        break;
                    default:
                        rHandler.resetError(piKey);
                        break;
                    }
                }
                // Leave threads 0 and 1 with one warning each, the others with nothing.
                for (int k = 0; k < c_iRequestersPerThread; ++k) {
                    // The random part may have left any of the keys set; resetting one that is not
                    // set does no harm.
                    rHandler.resetWarning(&piKeys[k]);
                    rHandler.resetError(&piKeys[k]);
                }
                if (t < 2)
                    rHandler.setWarning(&piKeys[0]);
            });
        }
        std::thread oTester([&] {
            // Each pass ends by enabling, which applies the lists again, so neither a toggled
            // output nor the disabled state outlasts the loop.
            while (std::chrono::steady_clock::now() < oDeadline) {
                rHandler.toggleErrorOutput();
                rHandler.setEnabled(false);
                rHandler.setEnabled(true);
                (void)rHandler.getWarningOutput();
            }
        });
        for (auto& rThread : oThreads)
            rThread.join();
        oTester.join();

        QVERIFY(iWarningSignals.load() > 0);
        // Threads 0 and 1 left one warning each and nobody left an error.
        QCOMPARE(entries(), QString("10"));
        // Exactly two warning requesters remain: the second reset switches off, a repeat changes nothing.
        rHandler.resetWarning(&oKeys[0]);
        QCOMPARE(entries(), QString("10"));
        // This is the first key of thread 1 and the last requester, so only now does the output go
        // off.
        rHandler.resetWarning(&oKeys[c_iRequestersPerThread]);
        QCOMPARE(entries(), QString("00"));
        // Enabling applies the lists once more and would bring back any requester that had wrongly
        // stayed in them.
        rHandler.setEnabled(true);
        QCOMPARE(entries(), QString("00"));
    }
};

QTEST_MAIN(TstDigitalIO)
#include "tst_digitalio.moc"
