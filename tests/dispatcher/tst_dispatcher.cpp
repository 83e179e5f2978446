/*
 * Exercises the process-wide table through which values pass from one writer to many readers. An
 * object attaches to an entry as its writer and writes raw, analog, scaled or digital values; the
 * dispatcher stores them, announces them with changed(id, value) and gives them out through static
 * read functions. An override can stand in front of the written value for a while. Each test
 * starts from a cleared table and must attach before it writes, and most spies are created after
 * the preparing writes so that they count just the step under test. The last two tests repeat this
 * across threads.
 */
#include "core/services/dispatcher.h"
#include "testroot.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using NCore::CDispatcher;

namespace {
// Attaching, writing and overriding need the instance; reading and looking up entries are static.
CDispatcher* dispatcher()
{
    return CDispatcher::getInstance();
}

// Escaped, so the text is matched literally, but anywhere in the message and with upper and lower
// case distinguished.
QRegularExpression message(const QString& a_oText)
{
    return QRegularExpression(QRegularExpression::escape(a_oText));
}
} // namespace

class TstDispatcher : public QObject
{
    Q_OBJECT

    // The dispatcher touches no file; the root only keeps anything below it from reaching the system.
    CTestRoot m_oRoot;

private slots:
    // Runs before each test function and each data row.
    void init()
    {
        // The table is process-wide: every test starts from the state after start-up.
        for (auto& rEntry : CDispatcher::m_disp_table) {
            // Writers are mostly local objects of a test. One left here would block the next
            // attach to the entry, so the pointer is cleared along with the values.
            rEntry.m_poWriter = nullptr;
            rEntry.m_uValue = 0;
            rEntry.m_uOverrideValue = 0;
            rEntry.m_bOverride = false;
        }
    }

    void publishedSingleton()
    {
        QVERIFY(singlton_Dispatcher != nullptr);
        QCOMPARE(singlton_Dispatcher, dispatcher());
    }

    void table_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<uint>("kind");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");
        // The position in this array is the entry's id, so the order counts: "NOX1_LOAD_IN" in the
        // fourth row is id 3. Kind 0 belongs to the markers at both ends.
        const struct
        {
            uint kind;
            const char* identifier;
            const char* name;
        } c_aRows[] = {
            {0, "nil", "---"},
            {2, "QLX_WARNING_OUT", "Warning Out"},
            {2, "QLX_ERROR_OUT", "Error Out"},
            {3, "NOX1_LOAD_IN", "Load Input M1"},
            {3, "NOX2_LOAD_IN", "Load Input M2"},
            {1, "NOX1_ENABLE_IN", "Norm Operation Enable M1"},
            {1, "NOX2_ENABLE_IN", "Norm Operation Enable M2"},
            {4, "NOX1_ACTUAL_OUT", "Actual NOx M1"},
            {4, "NOX2_ACTUAL_OUT", "Actual NOx M2"},
            {4, "NOX1_AVERAGE_OUT", "Average NOx M1"},
            {4, "NOX2_AVERAGE_OUT", "Average NOx M2"},
            {2, "NOX1_OPERATING", "Operating M1"},
            {2, "NOX2_OPERATING", "Operating M2"},
            {2, "NOX1_TREND_FAIL", "NOx Trend Failure M1"},
            {2, "NOX2_TREND_FAIL", "NOx Trend Failure M2"},
            {2, "NOX1_TEMP_FAIL", "CAT Temperature Failure M1"},
            {2, "NOX2_TEMP_FAIL", "CAT Temperature Failure M2"},
            {5, "NOX1_OPER_HOURE", "Norm Operation Hour M1"},
            {5, "NOX2_OPER_HOURE", "Norm Operation Hour M2"},
            {5, "NOX1_FAIL_HOURE", "NOx Fail Hour M1"},
            {5, "NOX2_FAIL_HOURE", "NOx Fail Hour M2"},
            {5, "NOX1_TEMP_HOURE", "Temperature Fail Hour M1"},
            {5, "NOX2_TEMP_HOURE", "Temperature Fail Hour M2"},
            {0, "end", "???"},
        };
        // The bound must match the number of rows above, from id 0 for "nil" to id 23 for "end".
        for (int i = 0; i < 24; ++i)
            QTest::newRow(c_aRows[i].identifier)
                << i << c_aRows[i].kind << QString(c_aRows[i].identifier) << QString(c_aRows[i].name);
    }

    void table()
    {
        QFETCH(int, id);
        QFETCH(uint, kind);
        QFETCH(QString, identifier);
        QFETCH(QString, name);
        QCOMPARE(CDispatcher::getType(id), kind);
        QCOMPARE(CDispatcher::getIdentifier(id), identifier);
        QCOMPARE(CDispatcher::getName(id), name);
        // The markers are never found by identifier.
        QCOMPARE(CDispatcher::getId(identifier), (id == 0 || id == 23) ? 0 : id);
        // The lookup distinguishes upper and lower case: "qlx_warning_out" is not found. Not found
        // is reported as 0, the id of the first marker.
        QCOMPARE(CDispatcher::getId(identifier.toLower()), 0);
        QVERIFY(!CDispatcher::isAttached(id));
        QCOMPARE(CDispatcher::read(id), 0u);
    }

    // 24 is the first id behind the end marker. Every call must answer with a neutral value or a
    // refusal and must not reach beyond the table.
    void outOfRangeIdsAreHarmless()
    {
        QObject oWriter;
        QCOMPARE(CDispatcher::getIdentifier(24), QString("***"));
        QVERIFY(CDispatcher::getName(24).isEmpty());
        QCOMPARE(CDispatcher::getType(24), 0u);
        QVERIFY(!CDispatcher::isAttached(24));
        QCOMPARE(CDispatcher::read(24), 0u);
        QVERIFY(!dispatcher()->attach_writer(&oWriter, 24));
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);
        QTest::ignoreMessage(QtWarningMsg, message("Id to high"));
        QVERIFY(!dispatcher()->write(&oWriter, static_cast<NCore::EDisEnum>(24), 1));
        // These three return nothing, so the signal count below is what shows that they announced
        // no change.
        dispatcher()->setOverride(24, 5);
        dispatcher()->clearOverride(24);
        dispatcher()->detach_writer(&oWriter, 24);
        QCOMPARE(oSpy.count(), 0);
    }

    // Every usable entry takes exactly one writer; only that writer's writes count and each one is announced.
    void oneWriterEach_data()
    {
        // The range 1 to 22 leaves out the markers 0 and 23.
        QTest::addColumn<int>("id");
        for (int i = 1; i <= 22; ++i)
            QTest::newRow(qPrintable(CDispatcher::getIdentifier(i))) << i;
    }

    void oneWriterEach()
    {
        QFETCH(int, id);
        QObject oWriter;
        QObject oOther;
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);

        QVERIFY(dispatcher()->attach_writer(&oWriter, id));
        QVERIFY(CDispatcher::isAttached(id));
        // Attaching is refused on any taken entry, even for the object that already holds it.
        QVERIFY(!dispatcher()->attach_writer(&oWriter, id));
        QVERIFY(!dispatcher()->attach_writer(&oOther, id));

        // One call covers one message, so it is repeated before each write that is to be refused.
        QTest::ignoreMessage(QtWarningMsg, message("Not Attached"));
        QVERIFY(!dispatcher()->write(&oOther, static_cast<NCore::EDisEnum>(id), 7));
        QCOMPARE(oSpy.count(), 0);
        // The refused 7 must not have been stored either.
        QCOMPARE(CDispatcher::read(id), 0u);

        QVERIFY(dispatcher()->write(&oWriter, static_cast<NCore::EDisEnum>(id), 7));
        QVERIFY(dispatcher()->write(&oWriter, static_cast<NCore::EDisEnum>(id), 7));
        QCOMPARE(CDispatcher::read(id), 7u);
        // The same value twice is announced twice.
        QCOMPARE(oSpy.count(), 2);
        QCOMPARE(oSpy.at(1).at(0).toInt(), id);
        QCOMPARE(oSpy.at(1).at(1).toUInt(), 7u);

        // Detaching frees the entry for anyone: the former writer is refused from here on, and the
        // other object can take it.
        dispatcher()->detach_writer(&oWriter, id);
        QVERIFY(!CDispatcher::isAttached(id));
        QTest::ignoreMessage(QtWarningMsg, message("Not Attached"));
        QVERIFY(!dispatcher()->write(&oWriter, static_cast<NCore::EDisEnum>(id), 8));
        QVERIFY(dispatcher()->attach_writer(&oOther, id));
    }

    void writeWithoutWriterIsRefused()
    {
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);
        QTest::ignoreMessage(QtWarningMsg, message("Not Attached"));
        // A free entry holds a null writer, so merely comparing the pointers would let a null
        // writer through. The write has to be refused all the same.
        QVERIFY(!dispatcher()->write(nullptr, NCore::NOX1_LOAD_IN, 5));
        QCOMPARE(CDispatcher::read(NCore::NOX1_LOAD_IN), 0u);
        QCOMPARE(oSpy.count(), 0);
    }

    void attachByIdentifier()
    {
        QObject oWriter;
        QObject oOther;
        // -1 is no valid id, so it shows whether the call has filled in the result.
        int iId = -1;
        QVERIFY(dispatcher()->attachByIdentifier(&oWriter, "NOX2_ACTUAL_OUT", &iId));
        QCOMPARE(iId, 8);
        // Set back so that the three refusals below, for a taken entry, wrong case and a marker,
        // are seen to leave the variable alone.
        iId = -1;
        QVERIFY(!dispatcher()->attachByIdentifier(&oOther, "NOX2_ACTUAL_OUT", &iId));
        QVERIFY(!dispatcher()->attachByIdentifier(&oOther, "nox2_actual_out", &iId));
        QVERIFY(!dispatcher()->attachByIdentifier(&oOther, "nil", &iId));
        QCOMPARE(iId, -1);
    }

    // The first argument selects the kind, the second whether entries that already have a writer
    // are listed too.
    void getEntries()
    {
        QObject oWriter;
        // Reduces the list to its ids, keeping the order, so that order is compared as well.
        auto ids = [](const QList<NCore::TDisInfo>& a_oList) {
            QList<int> oIds;
            for (const NCore::TDisInfo& rInfo : a_oList)
                oIds << rInfo.m_iId;
            return oIds;
        };
        QCOMPARE(ids(CDispatcher::getEntries(1, false)), (QList<int>{5, 6}));
        QVERIFY(dispatcher()->attach_writer(&oWriter, 5));
        // Entry 5 now has a writer and drops out unless taken entries are asked for.
        QCOMPARE(ids(CDispatcher::getEntries(1, false)), (QList<int>{6}));
        QCOMPARE(ids(CDispatcher::getEntries(1, true)), (QList<int>{5, 6}));
        QCOMPARE(ids(CDispatcher::getEntries(5, true)), (QList<int>{17, 18, 19, 20, 21, 22}));
        // Markers are never offered.
        QVERIFY(CDispatcher::getEntries(0, true).isEmpty());
        // Entry 5 is still taken, so the first free entry of this kind is 6. It is copied because
        // the list is a temporary.
        const NCore::TDisInfo oInfo = CDispatcher::getEntries(1, false).first();
        QCOMPARE(oInfo.m_oIdentifier, QString("NOX2_ENABLE_IN"));
        QCOMPARE(oInfo.m_oName, QString("Norm Operation Enable M2"));
    }

    void detach()
    {
        QObject oWriter;
        QObject oOther;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 3));
        QVERIFY(dispatcher()->attach_writer(&oWriter, 9));
        QVERIFY(dispatcher()->attach_writer(&oWriter, 22));
        QVERIFY(dispatcher()->attach_writer(&oOther, 5));

        // Detaching someone else's entry gives a warning and leaves its writer in place.
        QTest::ignoreMessage(QtWarningMsg, message(" Wrong Writer"));
        dispatcher()->detach_writer(&oWriter, 5);
        QVERIFY(CDispatcher::isAttached(5));

        // Id 0 stands for all entries of this writer: 3, 9 and 22 become free, while 5 stays with
        // the other object.
        dispatcher()->detach_writer(&oWriter, 0);
        QVERIFY(!CDispatcher::isAttached(3));
        QVERIFY(!CDispatcher::isAttached(9));
        QVERIFY(!CDispatcher::isAttached(22));
        QVERIFY(CDispatcher::isAttached(5));
    }

    void writeAnalog_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<uint>("stored");
        QTest::addColumn<double>("scaled");
        QTest::addColumn<int>("signed16");
        // NaN in the scaled column means that readScaled() has to return NaN.
        const double dNaN = std::nan("");
        // 20000 is full scale and reads as 1.0, so half of it reads as 0.5.
        QTest::newRow("full scale") << 20000 << 20000u << 1.0 << 20000;
        QTest::newRow("zero") << 0 << 0u << 0.0 << 0;
        QTest::newRow("half") << 10000 << 10000u << 0.5 << 10000;
        // A value too far above full scale is not cut to 20000 but replaced by 30000, which
        // readScaled() reports as NaN.
        QTest::newRow("above full scale") << 20400 << 30000u << dNaN << 30000;
        // -400 is stored with its sign extended to 32 bits, which gives 0xFFFFFE70. It can be read
        // back as a signed number but has no scaled value; one step lower, -401 is replaced by
        // 30000.
        QTest::newRow("lowest kept") << -400 << 0xFFFFFE70u << dNaN << -400;
        QTest::newRow("below lowest") << -401 << 30000u << dNaN << 30000;
        QTest::newRow("int16 max") << 32767 << 30000u << dNaN << 30000;
    }

    void writeAnalog()
    {
        QFETCH(int, value);
        QFETCH(uint, stored);
        QFETCH(double, scaled);
        QFETCH(int, signed16);
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 7));
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);
        // The column is an int, but all rows fit into 16 bits, so the cast changes no value.
        QVERIFY(dispatcher()->writeAnalog(&oWriter, 7, static_cast<int16_t>(value)));
        QCOMPARE(CDispatcher::read(7), stored);
        QCOMPARE(oSpy.count(), 1);
        QCOMPARE(oSpy.at(0).at(1).toUInt(), stored);
        QCOMPARE(CDispatcher::readSigned16(7), static_cast<int16_t>(signed16));
        // Only the low 16 bits are returned: the entry holding -400 reads as 0xFE70, which is
        // 65136.
        QCOMPARE(CDispatcher::readUnsigned16(7), static_cast<uint16_t>(stored & 0xFFFF));
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(scaled))
            QVERIFY(std::isnan(CDispatcher::readScaled(7)));
        else
            QCOMPARE(CDispatcher::readScaled(7), scaled);
    }

    void writeScaled_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("full");
        QTest::addColumn<double>("zero");
        QTest::addColumn<uint>("stored");
        const double dInf = std::numeric_limits<double>::infinity();
        const double dNaN = std::numeric_limits<double>::quiet_NaN();
        // The share of the range is taken times 20000: (12 - 4) / (20 - 4) is 0.5 and gives 10000.
        // Results outside the range are held at 0 or 20000.
        QTest::newRow("mid") << 12.0 << 20.0 << 4.0 << 10000u;
        QTest::newRow("below zero") << 3.0 << 20.0 << 4.0 << 0u;
        QTest::newRow("above full") << 25.0 << 20.0 << 4.0 << 20000u;
        // 0.0009 / 16 * 20000 is 1.125, and the fraction is dropped.
        QTest::newRow("truncated") << 4.0009 << 20.0 << 4.0 << 1u;
        // Zero may lie above full: (12 - 20) / (0 - 20) is 0.4 and gives 8000.
        QTest::newRow("inverted range") << 12.0 << 0.0 << 20.0 << 8000u;
        // A value that is not finite is no measurement: invalid, not 0 %.
        QTest::newRow("nan value") << dNaN << 20.0 << 4.0 << 30000u;
        // An infinite input is invalid, whereas an infinite quotient from an empty range, as
        // further down, is held at the limit. So the input itself has to be checked, not just the
        // result.
        QTest::newRow("+inf value") << dInf << 20.0 << 4.0 << 30000u;
        QTest::newRow("-inf value") << -dInf << 20.0 << 4.0 << 30000u;
        // Degenerate range: 0/0 is 0, x/0 saturates by its sign.
        QTest::newRow("empty range at zero") << 4.0 << 4.0 << 4.0 << 0u;
        QTest::newRow("empty range above") << 5.0 << 4.0 << 4.0 << 20000u;
        QTest::newRow("empty range below") << 3.0 << 4.0 << 4.0 << 0u;
        // The product is far beyond any integer type, so it must be limited before the conversion;
        // converting such a double is undefined.
        QTest::newRow("huge") << 1e300 << 1.0 << 0.0 << 20000u;
        QTest::newRow("huge negative") << -1e300 << 1.0 << 0.0 << 0u;
    }

    void writeScaled()
    {
        QFETCH(double, value);
        QFETCH(double, full);
        QFETCH(double, zero);
        QFETCH(uint, stored);
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 9));
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);
        // The full-scale value is passed before the zero value.
        QVERIFY(dispatcher()->writeScaled(&oWriter, 9, value, full, zero));
        QCOMPARE(CDispatcher::read(9), stored);
        QCOMPARE(oSpy.count(), 1);
        QCOMPARE(oSpy.at(0).at(1).toUInt(), stored);
    }

    // True and false are stored as 1 and 0, so a digital entry can be read as a number too.
    void writeDigital()
    {
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 11));
        QVERIFY(dispatcher()->writeDigital(&oWriter, 11, true));
        QCOMPARE(CDispatcher::read(11), 1u);
        QVERIFY(CDispatcher::readBool(11));
        QVERIFY(dispatcher()->writeDigital(&oWriter, 11, false));
        QCOMPARE(CDispatcher::read(11), 0u);
        QVERIFY(!CDispatcher::readBool(11));
    }

    void hourCounterKeepsFullValue()
    {
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 17));
        // Hour counters use all 32 bits. A 16-bit read keeps the lower half, here 0x5678.
        QVERIFY(dispatcher()->write(&oWriter, NCore::NOX1_OPER_HOURE, 0x12345678u));
        QCOMPARE(CDispatcher::read(17), 0x12345678u);
        QCOMPARE(CDispatcher::readUnsigned16(17), uint16_t(0x5678));
    }

    void override()
    {
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 3));
        QVERIFY(dispatcher()->write(&oWriter, NCore::NOX1_LOAD_IN, 4000));
        // Created after the first write, so the counts below begin with the override.
        QSignalSpy oSpy(dispatcher(), &CDispatcher::changed);

        // Setting an override is itself announced, with the override value. All read functions see
        // it: 10000 of 20000 reads as 0.5.
        dispatcher()->setOverride(3, 10000);
        QCOMPARE(oSpy.count(), 1);
        QCOMPARE(oSpy.at(0).at(1).toUInt(), 10000u);
        QCOMPARE(CDispatcher::read(3), 10000u);
        QCOMPARE(CDispatcher::readScaled(3), 0.5);

        // Writes are kept but not announced while overridden.
        QVERIFY(dispatcher()->write(&oWriter, NCore::NOX1_LOAD_IN, 6000));
        QCOMPARE(oSpy.count(), 1);
        QCOMPARE(CDispatcher::read(3), 10000u);

        // Ending the override announces the latest written value. That is the 6000 written
        // meanwhile, not the 4000 from before.
        dispatcher()->clearOverride(3);
        QCOMPARE(oSpy.count(), 2);
        QCOMPARE(oSpy.at(1).at(0).toInt(), 3);
        QCOMPARE(oSpy.at(1).at(1).toUInt(), 6000u);
        QCOMPARE(CDispatcher::read(3), 6000u);
    }

    // Receivers in another thread get every write, queued, in order, with the value of that write.
    void queuedReceiversSeeEveryWrite()
    {
        QObject oWriter;
        QVERIFY(dispatcher()->attach_writer(&oWriter, 10));
        QList<uint> oValues;
        QObject oReceiver;
        // Queued, so the lambda runs in the test's own thread once events are processed, and the
        // list needs no lock.
        connect(dispatcher(), &CDispatcher::changed, &oReceiver,
                [&](int a_iId, uint32_t a_uValue) {
                    if (a_iId == 10)
                        oValues << a_uValue;
                },
                Qt::QueuedConnection);
        std::thread oThread([&] {
            for (uint32_t u = 0; u < 100; ++u)
                dispatcher()->write(&oWriter, NCore::NOX2_AVERAGE_OUT, u);
        });
        oThread.join();
        // Waits by processing events; without that none of the queued calls would arrive. The
        // value travels with the signal, because reading the entry at this point would give 99
        // each time.
        QTRY_COMPARE(oValues.size(), 100);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(oValues.at(i), uint(i));
    }

    // Writers in several threads at once, readers alongside, racing attaches: no value is lost or torn and
    // exactly one of several racing writers wins an entry.
    void concurrentWritersAndReaders()
    {
        constexpr int c_iThreads = 4;
        constexpr uint32_t c_uWrites = 20000;
        // Four writers with four entries each and no entry shared, so the final value of each
        // entry is known in advance.
        QObject aoWriters[c_iThreads];
        // Thread t writes ids 3 + t and 7 + t (analog), 11 + t (digital) and 17 + t (hour counter).
        for (int t = 0; t < c_iThreads; ++t)
            for (int iId : {3 + t, 7 + t, 11 + t, 17 + t})
                QVERIFY(dispatcher()->attach_writer(&aoWriters[t], iId));

        // One counter for each id from 0 to 23. They are atomic because the direct connection
        // below runs the lambda in the writing threads.
        std::atomic<int> aiCounts[24] = {};
        QObject oReceiver;
        connect(dispatcher(), &CDispatcher::changed, &oReceiver,
                [&](int a_iId, uint32_t) { aiCounts[a_iId].fetch_add(1); }, Qt::DirectConnection);

        std::atomic<bool> bStop{false};
        std::atomic<int> iBadReads{0};
        std::vector<std::thread> oThreads;
        for (int t = 0; t < c_iThreads; ++t) {
            oThreads.emplace_back([&, t] {
                for (uint32_t u = 1; u <= c_uWrites; ++u) {
                    // u ends at 20000, so the value stays within full scale and the reader must
                    // never see an invalid one.
                    dispatcher()->writeAnalog(&aoWriters[t], 3 + t, static_cast<int16_t>(u % 20001));
                    // Gives 0 to 99 out of 100, so this stays in range as well.
                    dispatcher()->writeScaled(&aoWriters[t], 7 + t, u % 100, 100.0, 0.0);
                    dispatcher()->writeDigital(&aoWriters[t], 11 + t, u & 1);
                    dispatcher()->write(&aoWriters[t], static_cast<NCore::EDisEnum>(17 + t), u);
                }
            });
        }
        // Reads without pause while the writers run, and looks for values that nobody has written.
        std::thread oReader([&] {
            while (!bStop.load()) {
                for (int t = 0; t < c_iThreads; ++t) {
                    if (CDispatcher::read(11 + t) > 1)
                        ++iBadReads;
                    const double dScaled = CDispatcher::readScaled(3 + t);
                    // Written as a negation so that NaN, for which both comparisons are false,
                    // counts as a bad read too.
                    if (!(dScaled >= 0.0 && dScaled <= 1.0))
                        ++iBadReads;
                }
            }
        });
        std::atomic<int> iWins{0};
        // Eight objects try to attach to entry 2, which the writers above do not use, while those
        // are busy.
        QObject aoRacers[8];
        std::vector<std::thread> oAttachers;
        for (int r = 0; r < 8; ++r)
            oAttachers.emplace_back([&, r] {
                if (dispatcher()->attach_writer(&aoRacers[r], NCore::QLX_ERROR_OUT))
                    ++iWins;
            });
        for (auto& rThread : oAttachers)
            rThread.join();
        for (auto& rThread : oThreads)
            rThread.join();
        // The reader is stopped only after the writers have finished, so it runs alongside all
        // their writes.
        bStop = true;
        oReader.join();

        // The checks wait until every thread is joined. A failing check leaves the function, and
        // destroying a thread that is still joinable would end the whole program.
        QCOMPARE(iWins.load(), 1);
        QCOMPARE(iBadReads.load(), 0);
        for (int t = 0; t < c_iThreads; ++t) {
            // Each write is announced exactly once, even when the value is the same as before.
            for (int iId : {3 + t, 7 + t, 11 + t, 17 + t})
                QCOMPARE(aiCounts[iId].load(), int(c_uWrites));
            // The last write had u = 20000: the counter and the analog entry hold 20000, and the
            // digital one holds 0 because 20000 is even.
            QCOMPARE(CDispatcher::read(17 + t), c_uWrites);
            QCOMPARE(CDispatcher::read(3 + t), c_uWrites % 20001);
            QCOMPARE(CDispatcher::read(11 + t), 0u);
        }
    }
};

QTEST_MAIN(TstDispatcher)
#include "tst_dispatcher.moc"
