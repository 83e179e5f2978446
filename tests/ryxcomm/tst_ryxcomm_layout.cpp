// The output layout's names, combined indexes and look-up on a given layout, without a bus.
#include "communication/CANopen/ryx/ryxcommonhandler.h"

#include <QtTest>

#include <cstring>

using namespace NCommunication::NCANopen;

namespace {

// The common handler with a layout put in by the test; never attached to a bus.
class CLayoutHandler : public CRyxCommonHandler
{
public:
    // The argument reaches the base constructor unchanged. The tests below read the handler's
    // names and positions straight from the layout.
    CLayoutHandler() : CRyxCommonHandler(7) {}
    // Returns a reference to the handler's own member, so edits take effect at once with no apply
    // step. It must not outlive the handler.
    TOutputConfiguration& layout() { return m_oOutputConfig; }

    QString getTypeName() const override { return QStringLiteral("Test"); }
    bool onEmergency(const tEmcyMsg&) override { return true; }
    int setLocalPdoVariables() override { return 0; }
    TUint16 setLocalPdoMapping(TUint16 a_u16Next) override { return a_u16Next; }
    bool setRemoteSdoClient() override { return true; }
    bool readConfiguration() override { return true; }
    bool readMinimalTiming(TFloat32&) override { return false; }
    bool readMaximalTiming(TFloat32&) override { return false; }
    TLiveValues getLiveValues() override { return TLiveValues(); }
    // Gives back the layout the test put in, so the handler has no second layout of its own to
    // offer here.
    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override
    {
        a_roConfiguration = m_oOutputConfig;
    }
    void limitOutputConfiguration(TOutputConfiguration&) override {}
};

// The zeroed name leaves zeros behind a short text: "B1" fills two characters. Text is cut at five
// characters, so "ABCDE" fits whole and gets no terminator from here.
TOutputName name(const char* a_pcText)
{
    TOutputName oName{};
    std::memcpy(oName.data(), a_pcText, qMin<size_t>(std::strlen(a_pcText), 5));
    return oName;
}

// Two banks: 8 outputs in A, 4 in B; each table entry is the output's position within its bank. Bank B lists its
// positions out of order, so an entry's place and its value tell apart.
void twoBanks(TOutputConfiguration& a_roLayout)
{
    a_roLayout.m_u8Valid = 1;
    a_roLayout.m_u8BankMode = 2;
    a_roLayout.m_u8OutputsA = 8;
    a_roLayout.m_u8OutputsB = 4;
    a_roLayout.m_au8OutputA = {0, 1, 2, 3, 4, 5, 6, 7};
    a_roLayout.m_au8OutputB = {1, 0, 3, 2};
    // One entry per output, so a test can set single entries by index. 0xFFFF lies past the end of
    // any name table used here, which leaves the output with its default name.
    a_roLayout.m_au16NameIndexA = QVector<TUint16>(8, 0xFFFF);
    a_roLayout.m_au16NameIndexB = QVector<TUint16>(4, 0xFFFF);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Every test
// builds its own handler, so no layout carries over.
class CTestRyxCommLayout : public QObject
{
    Q_OBJECT

private slots:
    void defaultNamesFollowTheCombinedIndex_data();
    void defaultNamesFollowTheCombinedIndex();
    void namesComeFromTheNameTable();
    void findOutputFollowsTheCombinedIndex_data();
    void findOutputFollowsTheCombinedIndex();
    void signalsCrossThreadsAsCopies();
};

void CTestRyxCommLayout::defaultNamesFollowTheCombinedIndex_data()
{
    QTest::addColumn<int>("bankMode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // Even indexes take A's entries and odd ones B's, and the number shown is the entry's value
    // plus one. Index 5 is B's entry 2, which holds 3, hence B4.
    const char* const apcAlternating[] = {"A1", "B2", "A2", "B1", "A3", "B4", "A4", "B3"};
    for (int k = 0; k < 8; ++k)
        QTest::addRow("two banks %d", k) << 2 << k << apcAlternating[k];
    // B's four entries are used up at index 7, so A goes on alone: index 8 is A's entry 8 - 4 = 4,
    // shown as A5.
    QTest::newRow("two banks, A after B ran out") << 2 << 8 << "A5";
    QTest::newRow("two banks, last of A") << 2 << 11 << "A8";
    QTest::newRow("two banks, past the end") << 3 << 12 << "Index 12";
    QTest::newRow("one bank") << 1 << 3 << "A4";
    QTest::newRow("one bank, past its table") << 1 << 8 << "Index 8";
}

void CTestRyxCommLayout::defaultNamesFollowTheCombinedIndex()
{
    QFETCH(int, bankMode);
    QFETCH(int, index);
    QFETCH(QString, name);
    CLayoutHandler oHandler;
    twoBanks(oHandler.layout());
    // Must follow twoBanks(), which sets the bank mode to 2 itself.
    oHandler.layout().m_u8BankMode = TUint8(bankMode);
    QCOMPARE(oHandler.getDefaultOutputName(index), name);
    // With no name assigned, the look-up has to fall back to the default name.
    QCOMPARE(oHandler.getOutputName(index), name);
}

void CTestRyxCommLayout::namesComeFromTheNameTable()
{
    CLayoutHandler oHandler;
    TOutputConfiguration& roLayout = oHandler.layout();
    twoBanks(roLayout);
    roLayout.m_u8NamedOutputs = 1;
    // Twelve empty names: index 5 is inside the table but empty, while 40 is outside it. Both
    // cases must end in the default name.
    roLayout.m_aoNames = QVector<TOutputName>(12, TOutputName{});
    roLayout.m_aoNames[0] = name("ABCDE");
    roLayout.m_aoNames[1] = name("B1");
    roLayout.m_au16NameIndexA[0] = 0;  // index 0
    roLayout.m_au16NameIndexB[0] = 1;  // index 1
    roLayout.m_au16NameIndexA[1] = 5;  // index 2: an empty name
    roLayout.m_au16NameIndexB[1] = 40; // index 3: no such name
    QCOMPARE(oHandler.getOutputName(0), QString("ABCDE"));
    QCOMPARE(oHandler.getOutputName(1), QString("B1"));
    QCOMPARE(oHandler.getOutputName(2), QString("A2"));
    // The default this time, from B's entry 1 with value 0. At index 1 the same text comes from
    // the table, where the default would be B2.
    QCOMPARE(oHandler.getOutputName(3), QString("B1"));
    QCOMPARE(oHandler.getOutputLabel(1), QString("<i>B1</i>"));
    QCOMPARE(oHandler.getOutputName(12), QString("Index 12"));
}

void CTestRyxCommLayout::findOutputFollowsTheCombinedIndex_data()
{
    // The self test passes the combined index; the controller wants the bank and the position within the bank.
    QTest::addColumn<int>("bankMode");
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("position");
    QTest::newRow("first of A") << 2 << 1 << 0 << 0 << 0;
    QTest::newRow("first of B") << 2 << 1 << 1 << 1 << 1;
    QTest::newRow("second of B") << 2 << 1 << 3 << 1 << 0;
    // Index 7 is B's entry 3, and the result is the value stored there, 2, not the entry's place.
    QTest::newRow("last of B") << 2 << 1 << 7 << 1 << 2;
    QTest::newRow("A after B ran out") << 2 << 1 << 8 << 0 << 4;
    QTest::newRow("last of A, past B's size") << 2 << 1 << 11 << 0 << 7;
    QTest::newRow("past the last output") << 3 << 1 << 12 << -1 << 0;
    QTest::newRow("all outputs is no single output") << 2 << 1 << 255 << -1 << 0;
    // With one bank the index goes straight into A's table. With two banks, 5 would be B's entry
    // 2.
    QTest::newRow("one bank") << 1 << 1 << 5 << 0 << 5;
    QTest::newRow("one bank, past its table") << 1 << 1 << 8 << -1 << 0;
    // Output 1 is found in the valid layout above, so only the valid mark makes the difference.
    QTest::newRow("layout not valid") << 2 << 0 << 1 << -1 << 0;
}

void CTestRyxCommLayout::findOutputFollowsTheCombinedIndex()
{
    QFETCH(int, bankMode);
    QFETCH(int, valid);
    QFETCH(int, output);
    QFETCH(int, bank);
    QFETCH(int, position);
    CLayoutHandler oHandler;
    twoBanks(oHandler.layout());
    oHandler.layout().m_u8BankMode = TUint8(bankMode);
    oHandler.layout().m_u8Valid = TUint8(valid);
    const TOutputPosition oFound = oHandler.findOutput(TUint8(output));
    QCOMPARE(oFound.m_iBank, bank);
    QCOMPARE(oFound.m_iPosition, position);
}

void CTestRyxCommLayout::signalsCrossThreadsAsCopies()
{
    // The status words and vectors are registered, so a queued connection delivers them.
    CLayoutHandler oHandler;
    QObject oReceiver;
    QVector<TOutputFlags> aGot;
    TStatusFlags tGot = 0;
    // Both objects live in the same thread, so the queued type is given explicitly. A direct call
    // would need no registered types.
    connect(&oHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, &oReceiver,
            [&aGot](QVector<TOutputFlags> a) { aGot = a; }, Qt::QueuedConnection);
    connect(&oHandler, &IRyxCommunicationHandler::evUpdateStatusFlags, &oReceiver,
            [&tGot](TStatusFlags a) { tGot = a; }, Qt::QueuedConnection);
    QVector<TOutputFlags> aSent{1, 2, 4};
    emit oHandler.evUpdateIgnitionOutputsA(aSent);
    emit oHandler.evUpdateStatusFlags(0x0C);
    // Changed after the emit but before delivery: the receiver must still see 1, not 8.
    aSent[0] = 8;
    // Waiting runs the event loop that delivers the calls. They arrive in the order sent, so once
    // the flags are there the vector is too, and the next line need not wait.
    QTRY_COMPARE(tGot, TStatusFlags(0x0C));
    QCOMPARE(aGot, (QVector<TOutputFlags>{1, 2, 4}));
    // The look-up goes by the exact spelling, so these strings must match the names used at
    // registration.
    QVERIFY(QMetaType::type("TDeviceStatus") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<TOutputFlags>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("ESchedule") != QMetaType::UnknownType);
}

// Sets up an application object without a GUI, which the queued delivery needs for its event loop.
QTEST_GUILESS_MAIN(CTestRyxCommLayout)
#include "tst_ryxcomm_layout.moc"
