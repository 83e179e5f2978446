// Device message catalogs: text compilation, the XML loader's rules and the two shipped catalogs.
#include "ryx/data/messagecatalog.h"
#include "ryx/data/unit.h"
#include "ryx/data/units.h"
#include "filecases.h"
#include "filemodes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace NRYX::NMessageCatalog;

namespace {
typedef QList<quint64> TIds;

// The position in the result matches the placeholder number: "11,10" means that %1 is id 11 and %2
// is id 10.
QString ids(const QList<TMessageParameter>& a_oParameters)
{
    QStringList oIds;
    for (const TMessageParameter& roParameter : a_oParameters)
        oIds << QString::number(roParameter.m_u64Id);
    return oIds.join(QLatin1Char(','));
}

// Leaves the root element open; users append their categories and the closing tag. Unit X has an
// id that CUnits has no unit for, and the enum gives value 1 two texts. Later tests rely on both.
const char* const g_pcHEAD = "<messages><units><unit name=\"V\" unit_id=\"0x20\"/><unit name=\"X\" unit_id=\"0x50\"/>"
                             "</units><enums><enum name=\"E\" default_text=\"d\"><element value=\"1\" text=\"one\"/>"
                             "<element value=\"1\" text=\"uno\"/></enum></enums>";
} // namespace

// Follows a catalog from source text to lookup. The tag rules are tested on compileText()
// directly; the other tests load XML, written into the temporary directory or taken from the
// shipped resources, and then look at categories, messages and parameters. Where a load should
// fail, the catalog is filled first, since a failed load has to leave it empty and not keep the
// old content. The default QLocale matters while load() runs, as it decides the language of the
// texts.
class TestRyxMessageCatalog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_oDir;

    // The static counter gives each file a new name, so no test reads what another wrote. The file
    // is closed when oFile goes out of scope, so the data is written before the caller loads it.
    QString write(const QByteArray& a_oXml)
    {
        static int s_iFile = 0;
        const QString oName = m_oDir.filePath(QStringLiteral("c%1.xml").arg(++s_iFile));
        QFile oFile(oName);
        oFile.open(QIODevice::WriteOnly);
        oFile.write(a_oXml);
        return oName;
    }

    // A catalog with the common head and one message of category 1 code 1 with the given parameter attributes.
    const TMessageParameter* parameter(CMessageCatalog& a_roCatalog, const QByteArray& a_oAttributes)
    {
        // The tag #10 in the text yields the parameter, and the element with parameter_id 10 sets
        // its attributes. The head comes first so that the units and enums named there are already
        // declared.
        const QByteArray oXml = QByteArray(g_pcHEAD) +
                                "<category category_id=\"1\" name=\"Error\"><message code=\"1\" text=\"v #10\">"
                                "<parameter parameter_id=\"10\" " + a_oAttributes +
                                "/></message></category></messages>";
        if (!a_roCatalog.load(write(oXml)))
            return nullptr;
        const TMessage* poMessage = a_roCatalog.getMessage(1, 1);
        // Points into a_roCatalog, so it holds only until that catalog is loaded again or
        // destroyed. Null stands for a message that is absent or does not have exactly one
        // parameter.
        return poMessage && poMessage->m_oParameters.size() == 1 ? &poMessage->m_oParameters.first() : nullptr;
    }

private slots:
    // A tag is # and a number. Tags become %1, %2 and so on in the order in which new ids first
    // appear, and "ids" lists the ids in that same order.
    void compileText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("compiled");
        QTest::addColumn<QString>("ids");
        QTest::newRow("adjacent tags") << "Power failure detected on output #10#11."
                                       << "Power failure detected on output %1%2." << "10,11";
        // Id 10 comes last in the text and so becomes %5, although it is the smallest.
        QTest::newRow("order of appearance")
            << "Device (firmware #11.#12.#13.#14) started at a supply voltage of #10."
            << "Device (firmware %1.%2.%3.%4) started at a supply voltage of %5." << "11,12,13,14,10";
        // A repeated id reuses its placeholder and is listed once.
        QTest::newRow("repeated tag") << "PU#10: Wrong polarity on PU#10." << "PU%1: Wrong polarity on PU%1." << "10";
        // A doubled # stands for one #, and the digits after it stay plain text.
        QTest::newRow("literal hash") << "##10" << "#10" << "";
        QTest::newRow("hex") << "#0x1A" << "%1" << "26";
        // Numbers follow the C prefixes, so a leading zero means octal and #010 is id 8. In #09
        // the 9 is no octal digit; the tag is still replaced, with id 0.
        QTest::newRow("octal") << "#010" << "%1" << "8";
        QTest::newRow("bad octal reads 0") << "#09" << "%1" << "0";
        // A lone percent sign needs no escape, as QString::arg() leaves it alone when no
        // placeholder number follows.
        QTest::newRow("percent kept") << "100% #10" << "100% %1" << "10";
        QTest::newRow("no tags") << "All alarms reset." << "All alarms reset." << "";
    }

    void compileText()
    {
        QFETCH(QString, source);
        QFETCH(QString, compiled);
        QFETCH(QString, ids);
        QList<TMessageParameter> oParameters;
        oParameters.append(TMessageParameter()); // emptied first
        QCOMPARE(CMessageCatalog::compileText(source, oParameters), compiled);
        // The local made by QFETCH hides the function of the same name, hence the leading ::.
        QCOMPARE(::ids(oParameters), ids);
    }

    // QString::arg() knows the placeholders %1 to %99, so a hundredth id has no number to get.
    void compileTextStopsAt99Ids()
    {
        QString oSource;
        for (int i = 1; i <= 100; ++i)
            oSource += QStringLiteral("#%1 ").arg(i);
        oSource += QStringLiteral("#100 #99");
        QList<TMessageParameter> oParameters;
        const QString oText = CMessageCatalog::compileText(oSource, oParameters);
        QCOMPARE(oParameters.size(), 99);
        // Both #100 tags vanish and leave the three spaces around them. The final #99 already has
        // its number, so it is still replaced after the limit is reached.
        QVERIFY(oText.endsWith(QStringLiteral("%98 %99   %99")));
    }

    void parameterAttributes()
    {
        CMessageCatalog oCatalog;
        // Numbers may be hexadecimal here too, and a field width may be negative.
        const TMessageParameter* poParameter = parameter(
            oCatalog, "field_width=\"-12\" fill_char=\"*\" enable_group_separator=\"1\" int_base=\"0x10\" "
                      "int_indicate_base=\"0\" fp_format=\"E\" fp_precision=\"-1\" scale=\"2.5\" unit=\"V\" "
                      "unit_convert=\"0\" enum=\"E\"");
        QVERIFY(poParameter);
        QCOMPARE(poParameter->m_iFieldWidth, -12);
        QCOMPARE(poParameter->m_oFillChar, QChar('*'));
        QVERIFY(poParameter->m_bGroupSeparator);
        QCOMPARE(poParameter->m_iIntBase, 16);
        QVERIFY(!poParameter->m_bIndicateBase);
        QCOMPARE(poParameter->m_cFpFormat, 'E');
        QCOMPARE(poParameter->m_iPrecision, -1);
        QVERIFY(poParameter->m_bScaled);
        QCOMPARE(poParameter->m_dScale, 2.5);
        QCOMPARE(poParameter->m_dOffset, 0.0);
        // The name V leads to the id 0x20 declared in the catalog, and the id to the shared object
        // in CUnits. Pointers are compared because the parameter refers to that object and holds
        // no copy.
        QCOMPARE(poParameter->m_poUnit, NRYX::NUnits::CUnits::instance()->getUnit(0x20));
        QVERIFY(!poParameter->m_bConvertUnit);
        QVERIFY(poParameter->m_poEnumeration);
        QCOMPARE(poParameter->m_poEnumeration->getText(1), QStringLiteral("one")); // first element wins
        // Value 2 is not declared, so the enum's default_text answers.
        QCOMPARE(poParameter->m_poEnumeration->getText(2), QStringLiteral("d"));
    }

    // A bad attribute costs just itself: the load succeeds and the parameter keeps its default for
    // that field.
    void rejectedAttributesKeepDefaults_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::newRow("two fill characters") << QByteArray("fill_char=\"ab\"");
        // QString converts integers in bases 2 to 36, so these two rows lie one step outside at
        // either end.
        QTest::newRow("base 1") << QByteArray("int_base=\"1\"");
        QTest::newRow("base 37") << QByteArray("int_base=\"37\"");
        QTest::newRow("width 256") << QByteArray("field_width=\"256\"");
        QTest::newRow("format F") << QByteArray("fp_format=\"F\"");
        QTest::newRow("precision 17") << QByteArray("fp_precision=\"17\"");
        QTest::newRow("scale no number") << QByteArray("scale=\"abc\"");
        // Two ways to end up without a unit: mA is not in the head at all, while X is declared
        // there but its id leads to no unit.
        QTest::newRow("unit undeclared") << QByteArray("unit=\"mA\"");
        QTest::newRow("unit id unknown") << QByteArray("unit=\"X\"");
        QTest::newRow("enum undeclared") << QByteArray("enum=\"F\"");
    }

    void rejectedAttributesKeepDefaults()
    {
        QFETCH(QByteArray, attributes);
        CMessageCatalog oCatalog;
        const TMessageParameter* poParameter = parameter(oCatalog, attributes);
        QVERIFY(poParameter);
        // Comparing with a default-built object instead of fixed numbers keeps the test right when
        // a default changes.
        const TMessageParameter oDefault;
        QCOMPARE(poParameter->m_iFieldWidth, oDefault.m_iFieldWidth);
        QCOMPARE(poParameter->m_oFillChar, oDefault.m_oFillChar);
        QCOMPARE(poParameter->m_iIntBase, oDefault.m_iIntBase);
        QCOMPARE(poParameter->m_cFpFormat, oDefault.m_cFpFormat);
        QCOMPARE(poParameter->m_iPrecision, oDefault.m_iPrecision);
        QCOMPARE(poParameter->m_bScaled, false);
        QVERIFY(!poParameter->m_poUnit);
        QVERIFY(!poParameter->m_poEnumeration);
    }

    // Scale or offset alone switches scaling on, and the one left out keeps its neutral value: 1
    // for the scale, 0 for the offset.
    void offsetAloneScales()
    {
        CMessageCatalog oCatalog;
        const TMessageParameter* poParameter = parameter(oCatalog, "offset=\"1\"");
        QVERIFY(poParameter && poParameter->m_bScaled);
        QCOMPARE(poParameter->m_dScale, 1.0);
        QCOMPARE(poParameter->m_dOffset, 1.0);
    }

    // Broken unit, enum or category declarations reject the whole file, while a bad message or an
    // unknown element is skipped by itself. The last column tells a missing category, -1, from an
    // empty one, 0.
    void loaderRules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("messages"); // of category 1, -1 when absent
        QTest::newRow("not xml") << QByteArray("<messages><category") << false << -1;
        QTest::newRow("wrong root") << QByteArray("<catalog/>") << false << -1;
        QTest::newRow("empty messages") << QByteArray("<messages/>") << true << -1;
        // The category ahead of the clash is valid and is dropped all the same: a failing load
        // keeps nothing it has read.
        QTest::newRow("duplicate unit name")
            << QByteArray("<messages><category category_id=\"1\" name=\"A\"><message code=\"1\" text=\"x\"/></category>"
                          "<units><unit name=\"V\" unit_id=\"0x20\"/><unit name=\"V\" unit_id=\"0x30\"/></units>"
                          "</messages>")
            << false << -1;
        QTest::newRow("unit without id")
            << QByteArray("<messages><units><unit name=\"V\"/></units></messages>") << false << -1;
        QTest::newRow("enum without name") << QByteArray("<messages><enums><enum/></enums></messages>") << false << -1;
        QTest::newRow("element without text")
            << QByteArray("<messages><enums><enum name=\"E\"><element value=\"1\"/></enum></enums></messages>") << false
            << -1;
        QTest::newRow("category without name")
            << QByteArray("<messages><category category_id=\"1\"/></messages>") << false << -1;
        // An element without text fails a load, as in the row above, so success here shows that
        // the content of the second enum is not read.
        QTest::newRow("duplicate enum skipped")
            << QByteArray("<messages><enums><enum name=\"E\"/><enum name=\"E\"><element/></enum></enums>"
                          "<category category_id=\"1\" name=\"A\"/></messages>")
            << true << 0;
        // The first message lacks a text, the second a code, and the fourth repeats code 2, so one
        // is left. The parameter without an id does not cost the third message its place.
        QTest::newRow("unknown element and bad messages skipped")
            << QByteArray("<messages><whatever/><category category_id=\"1\" name=\"A\"><message code=\"1\"/>"
                          "<message text=\"t\"/><message code=\"2\" text=\"t\"><parameter/></message>"
                          "<message code=\"2\" text=\"other\"/><note/></category></messages>")
            << true << 1;
        // Ids are compared as numbers: 1 and 0x1 are the same category, which ends up with 1 + 1
        // messages.
        QTest::newRow("second category element merges")
            << QByteArray("<messages><category category_id=\"1\" name=\"A\"><message code=\"1\" text=\"a\"/></category>"
                          "<category category_id=\"0x1\" name=\"B\"><message code=\"2\" text=\"b\"/></category>"
                          "</messages>")
            << true << 2;
        // Deep nesting would overflow the parser's stack; a catalog needs four levels.
        QTest::newRow("nested 20 deep") << "<messages>" + QByteArray("<a>").repeated(20) +
                                               QByteArray("</a>").repeated(20) + "</messages>"
                                        << true << -1;
        QTest::newRow("nested 100000 deep") << "<messages>" + QByteArray("<a>").repeated(100000) +
                                                   QByteArray("</a>").repeated(100000) + "</messages>"
                                            << false << -1;
    }

    void loaderRules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, ok);
        QFETCH(int, messages);
        CMessageCatalog oCatalog;
        QVERIFY(oCatalog.load(QStringLiteral(":/message_catalogs/ryx4.xml"))); // a failed load must empty it
        const QByteArray oTag(QTest::currentDataTag());
        // The element name that the loader is expected to report for this row; empty where the
        // test expects no report.
        const QByteArray oUnknown = oTag.startsWith("unknown element") ? "whatever"
                                    : oTag == "nested 20 deep"          ? "a"
                                                                        : "";
        // Qt Test fails the slot if the announced message does not arrive. The text holds the full
        // signature of loadMessagesElement(), so a change to its name or parameters has to be
        // repeated here.
        if (!oUnknown.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, "bool NRYX::NMessageCatalog::CMessageCatalog::loadMessagesElement("
                                             "const QDomElement&) unknown element \"" + oUnknown + "\" encountered");
        QCOMPARE(oCatalog.load(write(xml)), ok);
        const CMessageCategory* poCategory = oCatalog.getCategory(1);
        QCOMPARE(poCategory ? poCategory->getMessageCount() : -1, messages);
        // Looks beyond category 1: after a failure no id may be left, neither from this file nor
        // from the catalog loaded before it.
        if (!ok)
            QVERIFY(oCatalog.getCategoryIds().isEmpty());
    }

    void categoryKeepsFirstNameAndMessage()
    {
        CMessageCatalog oCatalog;
        QVERIFY(oCatalog.load(write("<messages><category category_id=\"1\" name=\"A\"><message code=\"1\" text=\"a\"/>"
                                    "</category><category category_id=\"1\" name=\"B\"><message code=\"1\" text=\"b\"/>"
                                    "</category></messages>")));
        QCOMPARE(oCatalog.getCategoryName(1), QStringLiteral("A"));
        QCOMPARE(oCatalog.getMessage(1, 1)->m_oText, QStringLiteral("a"));
        // Unknown ids give a null string or a null pointer, so callers have to check a message
        // before they use it.
        QVERIFY(oCatalog.getCategoryName(2).isNull());
        QVERIFY(!oCatalog.getMessage(1, 2));
        QVERIFY(!oCatalog.getMessage(2, 1));
    }

    void missingFileLeavesCatalogEmpty()
    {
        CMessageCatalog oCatalog;
        QVERIFY(oCatalog.load(QStringLiteral(":/message_catalogs/ryx6.xml")));
        QVERIFY(!oCatalog.load(m_oDir.filePath(QStringLiteral("none.xml"))));
        QVERIFY(oCatalog.getCategoryIds().isEmpty());
    }

    // A catalog file replaced by anything else loads nothing, at once: a FIFO does not hold the page, a huge
    // file is not read into memory.
    void fileCasesLoadNothing_data()
    {
        // Qt Test needs the column to exist before addRows() adds rows to it.
        QTest::addColumn<QString>("fileCase");
        NFileCases::addRows();
    }

    void fileCasesLoadNothing()
    {
        QFETCH(QString, fileCase);
        // A process with the right to override file modes can read a file whose mode forbids it. A
        // row that relies on modes would prove nothing there, so it is skipped.
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        const QString oPath = m_oDir.filePath(QStringLiteral("case.xml"));
        // The rows share one path, so a directory left there by an earlier row has to go first.
        QDir(oPath).removeRecursively();
        // Well-formed and loadable on its own, so that a refusal comes from the file case and not
        // from the XML.
        const QByteArray oGood = QByteArray(g_pcHEAD) + "<category category_id=\"1\" name=\"A\"><message code=\"1\" "
                                                        "text=\"a\"/></category><!--" + QByteArray(200, ' ') + "--></messages>";
        QVERIFY(NFileCases::place(oPath, fileCase, oGood));
        CMessageCatalog oCatalog;
        QVERIFY(oCatalog.load(QStringLiteral(":/message_catalogs/ryx4.xml")));
        // Set up before the load, because opening a FIFO for reading can block until a writer
        // comes, and then no later line of this slot would run.
        CFifoRelease oRelease(oPath);
        QVERIFY(!oCatalog.load(oPath));
        QVERIFY2(!oRelease.release(), "the load waited on a FIFO");
        QVERIFY(oCatalog.getCategoryIds().isEmpty());
    }

    // In the panel's language the texts come from the catalogs' translation: a placeholder keeps the formatting of its
    // id wherever the translation puts it, and a text without translation stays English.
    void translatedTextsFallBackToEnglish()
    {
        // A default-built QLocale is the current default, kept here for restoring.
        const QLocale oBefore;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CMessageCatalog oCatalog;
        // The result is stored and not checked on the spot: a failing QVERIFY would return with
        // German still set.
        const bool bLoaded = oCatalog.load(write(
            "<messages><units><unit name=\"V\" unit_id=\"0x20\"/><unit name=\"W\" unit_id=\"0x30\"/></units>"
            "<enums><enum name=\"Access level\" default_text=\"Invalid\"><element value=\"6\" text=\"Operator\"/>"
            "</enum></enums><category category_id=\"2\" name=\"Warning\">"
            "<message code=\"1\" text=\"Power output (#10) exceeded limit (#11) at a supply voltage of #12.\">"
            "<parameter parameter_id=\"10\" unit=\"W\"/><parameter parameter_id=\"11\" unit=\"W\"/>"
            "<parameter parameter_id=\"12\" unit=\"V\" fp_format=\"f\" fp_precision=\"1\"/></message>"
            "<message code=\"2\" text=\"Spark plug worn out (#10).\"/>"
            "<message code=\"3\" text=\"PIN of access control level &quot;#10&quot; changed.\">"
            "<parameter parameter_id=\"10\" enum=\"Access level\"/></message></category></messages>"));
        // The texts are translated during load(), so the checks below see German although the old
        // locale is back.
        QLocale::setDefault(oBefore);
        QVERIFY(bLoaded);
        QCOMPARE(oCatalog.getCategoryName(2), QStringLiteral("Warnung"));
        const TMessage* poPower = oCatalog.getMessage(2, 1);
        // The English text has the ids in the order 10, 11, 12. The translation names the voltage
        // second, so id 12 becomes %2 and id 11 becomes %3.
        QCOMPARE(poPower->m_oText, QStringLiteral("Die Ausgangsleistung (%1) hat bei einer Versorgungsspannung von %2 "
                                                  "die Grenze (%3) überschritten."));
        QCOMPARE(ids(poPower->m_oParameters), QStringLiteral("10,12,11"));
        QCOMPARE(poPower->m_oParameters.at(1).m_poUnit->getSymbol(), QStringLiteral("V"));
        // Position 1 now belongs to id 12, which brings its unit and precision along. Id 11, at
        // position 2, sets no precision and has the default of 6.
        QCOMPARE(poPower->m_oParameters.at(1).m_iPrecision, 1);
        QCOMPARE(poPower->m_oParameters.at(2).m_poUnit->getSymbol(), QStringLiteral("W"));
        QCOMPARE(poPower->m_oParameters.at(2).m_iPrecision, 6);
        // A text without translation is still compiled, so its tag becomes %1 as usual.
        QCOMPARE(oCatalog.getMessage(2, 2)->m_oText, QStringLiteral("Spark plug worn out (%1)."));
        const TMessage* poPin = oCatalog.getMessage(2, 3);
        QCOMPARE(poPin->m_oText, QStringLiteral("PIN der Zugangsstufe \"%1\" geändert."));
        QCOMPARE(poPin->m_oParameters.at(0).m_poEnumeration->getText(6), QStringLiteral("Bediener"));
        // Value 7 is not declared, so this is the translated default_text.
        QCOMPARE(poPin->m_oParameters.at(0).m_poEnumeration->getText(7), QStringLiteral("Ungültig"));
    }

    void shippedCatalogs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("counts"); // Error, Warning, Alarm, Info, Status
        // Paths that start with :/ are Qt resources built into the program, so the test needs no
        // installed catalog files.
        QTest::newRow("ryx4") << ":/message_catalogs/ryx4.xml" << QList<int>{38, 18, 3, 32, 43};
        QTest::newRow("ryx6") << ":/message_catalogs/ryx6.xml" << QList<int>{38, 17, 3, 32, 45};
    }

    void shippedCatalogs()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, counts);
        CMessageCatalog oCatalog;
        QVERIFY(oCatalog.load(file));
        // These lists and "counts" run in parallel: index i gives the id, name and message count
        // of one category.
        const QList<quint64> oIds{1, 2, 3, 4, 15};
        const QStringList oNames{"Error", "Warning", "Alarm", "Info", "Status"};
        QCOMPARE(oCatalog.getCategoryIds().size(), 5);
        for (int i = 0; i < oIds.size(); ++i) {
            QCOMPARE(oCatalog.getCategoryName(oIds.at(i)), oNames.at(i));
            QCOMPARE(oCatalog.getCategory(oIds.at(i))->getMessageCount(), counts.at(i));
        }
        // Category 15 codes are decimal; "degCS_abs" stays undeclared; "mA" was never declared.
        QVERIFY(oCatalog.getMessage(15, 1000));
        // 0x1000 is 4096; this lookup would succeed if the code 1000 had been read as hexadecimal.
        QVERIFY(!oCatalog.getMessage(15, 0x1000));
        QVERIFY(!oCatalog.getMessage(15, 1110)->m_oParameters.first().m_poUnit);
        QVERIFY(!oCatalog.getMessage(15, 1070)->m_oParameters.first().m_poUnit);
        const TMessage* poCritical = oCatalog.getMessage(1, 0x1025);
        QCOMPARE(poCritical->m_oText, QStringLiteral("Critical error %1 (%2)."));
        QCOMPARE(poCritical->m_oParameters.at(0).m_iFieldWidth, 8);
        QCOMPARE(poCritical->m_oParameters.at(1).m_iFieldWidth, 16);
        QCOMPARE(oCatalog.getMessage(3, 0x1001)->m_oText, QStringLiteral("Alarm %1 \"%2\" triggered."));
        const bool bRyx6 = file.contains(QLatin1String("ryx6"));
        // The flag makes the check work both ways: the warning has to be in ryx4 and must be
        // absent from ryx6. The status code after it is the reverse.
        QCOMPARE(bool(oCatalog.getMessage(2, 0x1010)), !bRyx6);
        QCOMPARE(bool(oCatalog.getMessage(15, 1150)), bRyx6);
        // Both catalogs have this code, but its message takes a parameter in ryx6 alone.
        QCOMPARE(oCatalog.getMessage(1, 0x1003)->m_oParameters.size(), bRyx6 ? 1 : 0);
    }
};

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRyxMessageCatalog)
#include "tst_ryxmessagecatalog.moc"
