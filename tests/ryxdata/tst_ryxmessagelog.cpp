// Message-log items (texts from the shipped catalogs, parameter formatting) and the ring-buffer model.
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogbuffer.h"
#include "ryx/data/messagelogitem.h"
#include "ryx/data/units.h"

#include <QSignalSpy>
#include <QtTest>

using namespace NRYX::NIdValueList;
using namespace NRYX::NMessageCatalog;
using namespace NRYX::NMessageLog;

// Lets QVariant carry the two types, which the "values" column of text_data() and the "value"
// column of formatParameter_data() need for addColumn() and QFETCH.
Q_DECLARE_METATYPE(NRYX::NIdValueList::CIdValueList)
Q_DECLARE_METATYPE(NRYX::NIdValueList::TIdValue)

namespace {
// Temperature scale handed out by the source that initTestCase() registers: 0 gives Celsius, 1
// Fahrenheit, 2 Kelvin. It is shared by the whole run, so a test that changes it must set it back
// to 0 and call CUnits::instance() again, or later rows would print other units.
int g_iScale = 0;

// Items in the order given: quint64, qint64, float, double or QString values by id.
CIdValueList list(std::initializer_list<TIdValue> a_oItems)
{
    // The order and any duplicates are kept as given; lastOccurrenceWins() depends on that.
    CIdValueList oList;
    for (const TIdValue& roItem : a_oItems)
        oList.append(roItem);
    return oList;
}

// Fixes the value type to quint64. A bare int literal would otherwise have to choose between the
// integer and floating-point forms of TIdValue, and the type decides how a value is formatted.
TIdValue u(quint64 a_u64Id, quint64 a_u64Value) { return TIdValue(a_u64Id, a_u64Value); }

// Calls setValues() even for an empty list. That call is what makes the item valid, as
// missingPartsShowNotAvailable() shows; a default-constructed item is not.
CMessageLogItem item(const CIdValueList& a_oList)
{
    CMessageLogItem oItem;
    oItem.setValues(a_oList);
    return oItem;
}

// Shortest item with a category and a code: id 2 holds the category (1 is "Error" in the ryx4
// catalog), id 3 the message code. Without a catalog its text is "unknown message code n" with n
// in decimal, so the ring tests can tell rows apart by code.
CMessageLogItem coded(quint64 a_u64Code)
{
    return item(list({u(2, 1), u(3, a_u64Code)}));
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Items are built by the helpers above and checked directly or through a
// CMessageLogBuffer. The catalogs, the default locale and the temperature scale are shared by all
// tests.
class TestRyxMessageLog : public QObject
{
    Q_OBJECT

private:
    // Loaded once in initTestCase() and afterwards only passed on by pointer, so the buffers and
    // items of the tests read the same catalog objects.
    CMessageCatalog m_oRyx4;
    CMessageCatalog m_oRyx6;

private slots:
    void initTestCase()
    {
        // The expected texts contain a decimal point, and "1,234,567" a comma as group separator,
        // so the locale must not depend on the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The source is asked again on CUnits::instance(), not when g_iScale changes. A new scale
        // therefore needs a call of instance() to take effect.
        NRYX::NUnits::CUnits::setTemperatureScaleSource([] { return g_iScale; });
        // A failed check in initTestCase() keeps Qt Test from running the test functions, so none
        // of them meets an empty catalog.
        QVERIFY(m_oRyx4.load(QStringLiteral(":/message_catalogs/ryx4.xml")));
        QVERIFY(m_oRyx6.load(QStringLiteral(":/message_catalogs/ryx6.xml")));
    }

    // One complete entry, followed through the model's four columns and then through the item's
    // own getters.
    void overspeedEntryInAllColumns()
    {
        const QDateTime oTime(QDate(2016, 4, 4), QTime(12, 30), Qt::UTC);
        // Id 0 is the operating time in microseconds: 3723004000 is 3723.004 s, that is 1 h 2 min
        // 3 s 4 ms. Id 1 is the time in milliseconds since the epoch. Ids 10, 11 and 13 are
        // parameters; the catalog text places 13 (limit) before 11 (trigger signal), so ids and
        // text order are independent.
        const CMessageLogItem oItem =
            item(list({u(0, 3723004000ull), TIdValue(1, qint64(oTime.toMSecsSinceEpoch())), u(2, 1), u(3, 0x1009),
                       u(10, 1500), u(11, 7), u(13, 1800)}));
        CMessageLogBuffer oBuffer(75, &m_oRyx4, nullptr);
        oBuffer.addMessage(oItem, false);
        auto cell = [&](int a_iColumn, int a_iRole = Qt::DisplayRole) {
            return oBuffer.data(oBuffer.index(0, a_iColumn), a_iRole);
        };
        // The trailing blank belongs to the operating time text.
        QCOMPARE(cell(0).toString(), QStringLiteral("1:02:03.004 "));
        // The column breaks the line between date and time, while getTimeText() below puts a blank
        // there. The hour stays 12, as in the UTC value that went in.
        QCOMPARE(cell(1).toString(), QStringLiteral("2016-04-04\n12:30:00"));
        QCOMPARE(cell(2).toString(), QStringLiteral("Error"));
        QCOMPARE(cell(3).toString(),
                 QStringLiteral("Speed (1500 rpm) exceeded overspeed limit (1800 rpm) at trigger signal 7."));
        QCOMPARE(cell(0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(cell(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(cell(2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(cell(3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // Roles the model does not serve must give an invalid QVariant, not an empty string.
        QVERIFY(!cell(3, Qt::ToolTipRole).isValid());
        QCOMPARE(oItem.getTimeText(), QStringLiteral("2016-04-04 12:30:00"));
        QCOMPARE(oItem.getOperatingTime(), quint64(3723004000ull));
    }

    // Tells apart an item that was never filled, one filled with nothing, and one whose category
    // cannot be resolved.
    void missingPartsShowNotAvailable()
    {
        const CMessageLogItem oEmpty;
        QVERIFY(!oEmpty.isValid());
        QCOMPARE(oEmpty.getOperatingTimeText(), QStringLiteral("not available"));
        // A missing operating time is reported as the largest quint64, so it cannot be mistaken
        // for a reading of 0.
        QCOMPARE(oEmpty.getOperatingTime(), std::numeric_limits<quint64>::max());
        QVERIFY(!oEmpty.getTime().isValid());
        QCOMPARE(oEmpty.getTimeText(), QStringLiteral("not available"));

        // setValues() with an empty list is enough for isValid(), although no part of the message
        // is present.
        const CMessageLogItem oBare = item(CIdValueList());
        QVERIFY(oBare.isValid());
        QCOMPARE(oBare.getOperatingTimeText(), QStringLiteral("not available"));
        // Three ways to lose the category: id 2 is absent, there is no catalog to look it up in,
        // or the catalog has no category 9.
        QCOMPARE(oBare.getCategoryText(&m_oRyx4), QStringLiteral("not available"));
        QCOMPARE(coded(1).getCategoryText(nullptr), QStringLiteral("not available"));
        QCOMPARE(item(list({u(2, 9)})).getCategoryText(&m_oRyx4), QStringLiteral("not available"));

        CMessageLogBuffer oBuffer(2, &m_oRyx4, nullptr);
        oBuffer.addMessage(oBare, false);
        // The time column stays empty here, unlike getTimeText(), which says "not available".
        QCOMPARE(oBuffer.data(oBuffer.index(0, 1), Qt::DisplayRole).toString(), QString());
    }

    // Each row picks the catalog (ryx6 or ryx4), the temperature scale and the item's values, and
    // gives the complete text expected from getText().
    void text_data()
    {
        QTest::addColumn<bool>("ryx6");
        QTest::addColumn<int>("scale");
        QTest::addColumn<CIdValueList>("values");
        QTest::addColumn<QString>("text");
        // 0xFE is 254, a code the catalog lacks. Values that no placeholder uses are appended in
        // parentheses as "id = value"; ids 2 and 3 are left out because they already have a
        // meaning.
        QTest::newRow("unknown code with extras")
            << false << 0 << list({u(2, 1), u(3, 0xFE), u(10, 5)}) << "unknown message code 254 (10 = 5)";
        QTest::newRow("extra float") << false << 0 << list({u(2, 4), u(3, 0x1002), TIdValue(20, 1.5f)})
                                     << "Date and time set. (20 = 1.5)";
        // Several extras are separated by semicolons. 12345 gets no comma, although the locale
        // would group it.
        QTest::newRow("extras without group separators")
            << false << 0 << list({u(2, 4), u(3, 0x1002), u(20, 12345), TIdValue(21, QStringLiteral("x"))})
            << "Date and time set. (20 = 12345; 21 = x)";
        // The text asks for id 10, which the item lacks. The gap is filled with "not available"
        // instead of leaving a placeholder.
        QTest::newRow("missing parameter") << false << 0 << list({u(2, 1), u(3, 0x1012)})
                                           << "Alarm shutdown caused by alarm not available.";
        // Without id 3 the code counts as 0. There is no catalog text then, and the remaining
        // values are strung together without separator: "abc" and 7 give "abc7".
        QTest::newRow("code 0 concatenates")
            << false << 0 << list({TIdValue(10, QStringLiteral("abc")), u(11, 7)}) << "abc7";
        // Ids 0 to 4 are the well-known ones and are not part of the concatenation, so nothing is
        // left to show.
        QTest::newRow("code 0 only well-known ids")
            << false << 0 << list({u(0, 1), TIdValue(1, qint64(2)), u(2, 1), u(3, 0), u(4, 1)}) << "";
        // The catalog asks for eight hex digits filled with zeros: 100 is 0x64 and becomes
        // 0x00000064.
        QTest::newRow("hex padded")
            << false << 0 << list({u(2, 1), u(3, 0x1020), u(10, 100), u(11, 0), u(12, 0xABCDEF)})
            << "Operational error caused by pickup signals. PU1 = 0x00000064, PU2 = 0x00000000, PU3 = 0x00ABCDEF.";
        // The firmware version comes from ids 11 to 14 and precedes the supply voltage from id 10.
        // 24.04 is rounded to one decimal, 24.0.
        QTest::newRow("placeholders in order of appearance")
            << false << 0
            << list({u(2, 4), u(3, 0x1001), TIdValue(10, 24.04f), u(11, 2), u(12, 1), u(13, 0), u(14, 15)})
            << "Device (firmware 2.1.0.15) started at a supply voltage of 24.0 V.";
        QTest::newRow("Celsius") << false << 0
                                 << list({u(2, 1), u(3, 0x1017), TIdValue(10, 85.0), TIdValue(11, 80.0)})
                                 << QString::fromUtf8("Temperature of device (85.0 °C) exceeded permanent limit "
                                                      "(80.0 °C).");
        // Same values as in the Celsius row, converted on output: 85 * 1.8 + 32 = 185 and 80 * 1.8
        // + 32 = 176.
        QTest::newRow("Fahrenheit") << false << 1
                                    << list({u(2, 1), u(3, 0x1017), TIdValue(10, 85.0), TIdValue(11, 80.0)})
                                    << QString::fromUtf8("Temperature of device (185.0 °F) exceeded permanent limit "
                                                         "(176.0 °F).");
        // 0 °C is 273.15 K. The nearest double lies slightly below 273.15, so one decimal gives
        // 273.1 and not 273.2; the same holds for 274.15.
        QTest::newRow("Kelvin") << false << 2 << list({u(2, 15), u(3, 0x3E8), TIdValue(10, 0.0), TIdValue(11, 1.0)})
                                << "Temperature of device (273.1 K) exceeded limit (274.1 K).";
        QTest::newRow("enumeration") << false << 0 << list({u(2, 4), u(3, 0x2012), u(10, 6)})
                                     << "PIN of access control level \"Operator\" changed.";
        // 7 has no entry of its own in the enumeration, so its default text "Invalid" is used.
        QTest::newRow("enumeration default") << false << 0 << list({u(2, 4), u(3, 0x2012), u(10, 7)})
                                             << "PIN of access control level \"Invalid\" changed.";
        // The value is printed without a unit when the catalog declares none that is known. The
        // two thresholds are absent from the item and are reported one by one.
        QTest::newRow("undeclared unit") << false << 0 << list({u(2, 15), u(3, 1070), TIdValue(10, 12.5f)})
                                         << "Analog current input failure (current: 12.5, failure threshold: not "
                                            "available, failure reset threshold: not available).";
        // The catalog adds an offset before printing: the stored 0 is shown as pickup set 1.
        QTest::newRow("offset") << true << 0 << list({u(2, 1), u(3, 0x1003), u(10, 0)})
                                << "Cycle signal was missing, so that more trigger were counted than available per "
                                   "cycle (pickup set 1).";
        // Inserted text must not be scanned for placeholders again. Replacing one parameter after
        // the other would turn the "%2" from id 10 into X and give "Alarm X "X" triggered."
        QTest::newRow("parameter holding a placeholder")
            << false << 0
            << list({u(2, 3), u(3, 0x1001), TIdValue(10, QStringLiteral("%2")), TIdValue(11, QStringLiteral("X"))})
            << "Alarm %2 \"X\" triggered.";
        QTest::newRow("extra holding a placeholder")
            << false << 0 << list({u(2, 1), u(3, 0xFE), TIdValue(10, QStringLiteral("%1"))})
            << "unknown message code 254 (10 = %1)";
    }

    // Runs one row of text_data().
    void text()
    {
        QFETCH(bool, ryx6);
        QFETCH(int, scale);
        QFETCH(CIdValueList, values);
        QFETCH(QString, text);
        g_iScale = scale;
        // instance() is called for its side effect: it rereads the scale and changes the preferred
        // temperature unit before the text is built.
        NRYX::NUnits::CUnits::instance();
        const QString oText = item(values).getText(ryx6 ? &m_oRyx6 : &m_oRyx4);
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and would pass the changed scale on to the next row.
        g_iScale = 0;
        NRYX::NUnits::CUnits::instance();
        QCOMPARE(oText, text);
    }

    // 4105 is 0x1009 in decimal. The ryx4 catalog knows this code, so only the null catalog causes
    // the fallback.
    void textWithoutCatalog() { QCOMPARE(coded(0x1009).getText(nullptr), QStringLiteral("unknown message code 4105")); }

    // Columns are the value and the five formatting fields that formatParameter() copies into a
    // TMessageParameter. A positive width aligns to the right, a negative one to the left.
    void formatParameter_data()
    {
        QTest::addColumn<TIdValue>("value");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("width");
        QTest::addColumn<QChar>("fill");
        QTest::addColumn<bool>("indicate");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("text");
        const QChar cBlank(' ');
        // 35 is the highest digit in base 36, "Z". Bases without a customary prefix are marked by
        // a suffix with the base in parentheses.
        QTest::newRow("base 36") << u(1, 35) << 36 << 0 << cBlank << true << false << "Z_(36)";
        // The prefix counts towards the width: "0b101" has five characters, so one dot fills up to
        // six. Without the prefix, in the next row, three dots are needed.
        QTest::newRow("base 2 left") << u(1, 5) << 2 << -6 << QChar('.') << true << false << "0b101.";
        QTest::newRow("base 2 plain") << u(1, 5) << 2 << -6 << QChar('.') << false << false << "101...";
        // With zeros as fill the width covers the digits only and the prefix goes in front, so
        // four digits give six characters. With blanks, in the next row, the six characters
        // include the prefix.
        QTest::newRow("base 16 zeros") << u(1, 100) << 16 << 4 << QChar('0') << true << false << "0x0064";
        QTest::newRow("base 16 blanks") << u(1, 100) << 16 << 6 << cBlank << true << false << "  0x64";
        QTest::newRow("base 8") << u(1, 8) << 8 << 0 << cBlank << true << false << "0o10";
        QTest::newRow("groups on") << u(1, 1234567) << 10 << 0 << cBlank << true << true << "1,234,567";
        QTest::newRow("groups off") << u(1, 1234567) << 10 << 0 << cBlank << true << false << "1234567";
        // The sign counts towards the width and stays next to the digit; the fill goes outside it.
        QTest::newRow("decimal right") << TIdValue(1, qint64(-3)) << 10 << 5 << QChar('*') << true << false << "***-3";
        QTest::newRow("decimal left") << TIdValue(1, qint64(-3)) << 10 << -5 << QChar('*') << true << false << "-3***";
        // The width is a minimum. A longer number is printed in full.
        QTest::newRow("never cut") << u(1, 123456) << 10 << 3 << cBlank << true << false << "123456";
        // Base 16 has no effect on a floating-point value; only the width and the fill are
        // applied.
        QTest::newRow("float padded") << TIdValue(1, 1.5f) << 16 << 6 << QChar('_') << true << false << "___1.5";
        QTest::newRow("invalid") << TIdValue() << 10 << 0 << cBlank << true << false << "not available";
        // Strings ignore base and width, and their own blanks are not trimmed.
        QTest::newRow("string as is") << TIdValue(1, QStringLiteral(" s ")) << 16 << 8 << cBlank << true << false
                                      << " s ";
    }

    void formatParameter()
    {
        QFETCH(TIdValue, value);
        QFETCH(int, base);
        QFETCH(int, width);
        QFETCH(QChar, fill);
        QFETCH(bool, indicate);
        QFETCH(bool, groups);
        QFETCH(QString, text);
        // Fields not set here keep their defaults: no enumeration, unit or scaling takes part in
        // these rows.
        TMessageParameter oParameter;
        oParameter.m_iIntBase = base;
        oParameter.m_iFieldWidth = width;
        oParameter.m_oFillChar = fill;
        oParameter.m_bIndicateBase = indicate;
        oParameter.m_bGroupSeparator = groups;
        QCOMPARE(CMessageLogItem::formatParameter(value, oParameter), text);
    }

    // Covers the parts of TMessageParameter that formatParameter_data() leaves at their defaults:
    // enumeration, scaling and unit.
    void enumerationAndScaling()
    {
        CEnumeration oWithDefault(QStringLiteral("dflt"));
        oWithDefault.insert(1, QStringLiteral("one"));
        CEnumeration oWithoutDefault;
        oWithoutDefault.insert(1, QStringLiteral("one"));
        TMessageParameter oParameter;
        oParameter.m_poEnumeration = &oWithDefault;
        // Only integers are looked up. 1.0f does not find the entry for 1 and gets the default
        // text, while the qint64 1 in the next check gives "one".
        QCOMPARE(CMessageLogItem::formatParameter(TIdValue(1, 1.0f), oParameter), QStringLiteral("dflt"));
        QCOMPARE(CMessageLogItem::formatParameter(TIdValue(1, qint64(1)), oParameter), QStringLiteral("one"));
        oParameter.m_poEnumeration = &oWithoutDefault;
        // Without a default text a value that finds no entry is formatted as an ordinary number.
        QCOMPARE(CMessageLogItem::formatParameter(TIdValue(1, 1.5f), oParameter), QStringLiteral("1.5"));

        TMessageParameter oScaled;
        oScaled.m_bScaled = true;
        oScaled.m_dScale = 0.5;
        oScaled.m_dOffset = 1.0;
        // Scaled first, then shifted: 10 * 0.5 + 1.0 = 6. The other order would give 5.5. A whole
        // result has no decimals, although the factors are doubles.
        QCOMPARE(CMessageLogItem::formatParameter(u(1, 10), oScaled), QStringLiteral("6"));

        // Without conversion the unit of the catalog is kept.
        TMessageParameter oCelsius;
        oCelsius.m_poUnit = NRYX::NUnits::CUnits::instance()->getUnit(0x11);
        oCelsius.m_bConvertUnit = false;
        // Fahrenheit becomes the preferred unit. With conversion the result would be in °F (20 °C
        // is 68 °F), so the unchanged 20 proves that m_bConvertUnit is obeyed.
        g_iScale = 1;
        NRYX::NUnits::CUnits::instance();
        const QString oText = CMessageLogItem::formatParameter(u(1, 20), oCelsius);
        g_iScale = 0;
        NRYX::NUnits::CUnits::instance();
        QCOMPARE(oText, QString::fromUtf8("20 °C"));
    }

    void lastOccurrenceWins()
    {
        // Id 2 appears twice: 9 is unknown to the catalog, the later 1 is "Error". The code comes
        // first in the list, so the ids need not be sorted.
        const CMessageLogItem oItem = item(list({u(3, 0x1012), u(2, 9), u(2, 1), u(4, 3), u(10, 4)}));
        QCOMPARE(oItem.getCategoryText(&m_oRyx4), QStringLiteral("Error"));
        QCOMPARE(oItem.getValue4(), quint64(3));
        QCOMPARE(oItem.getText(&m_oRyx4), QStringLiteral("Alarm shutdown caused by alarm 4."));
        CMessageLogItem oAgain = oItem;
        oAgain.setValues(list({u(3, 0x1013)})); // replaces everything
        // Nothing remains of the copied values: a missing id 4 reads as 0, and the category is
        // gone with id 2.
        QCOMPARE(oAgain.getValue4(), quint64(0));
        QCOMPARE(oAgain.getCategoryText(&m_oRyx4), QStringLiteral("not available"));
    }

    // Capacity 3 and four messages: the first three insert a row each, the fourth overwrites the
    // oldest and leaves the row count alone.
    void ringBuffer()
    {
        CMessageLogBuffer oBuffer(3, nullptr, nullptr);
        QSignalSpy oInserted(&oBuffer, &QAbstractItemModel::rowsInserted);
        QSignalSpy oChanged(&oBuffer, &QAbstractItemModel::dataChanged);
        for (quint64 u64Code : {0xA, 0xB, 0xC, 0xD})
            oBuffer.addMessage(coded(u64Code), false);
        QCOMPARE(oBuffer.rowCount(), 3);
        QCOMPARE(oInserted.count(), 3);
        QCOMPARE(oChanged.count(), 1);
        // Argument 1 of dataChanged is the bottom right index. All rows up to the last must be
        // announced, because overwriting the oldest message moves every other one up a row.
        QCOMPARE(oChanged.first().at(1).toModelIndex(), oBuffer.index(2, 3));
        QStringList oRows;
        for (int i = 0; i < 3; ++i)
            oRows << oBuffer.data(oBuffer.index(i, 3)).toString();
        // 0xA was overwritten, which leaves 0xB, 0xC and 0xD, 11 to 13 in decimal, with the oldest
        // on top.
        QCOMPARE(oRows, QStringList({"unknown message code 11", "unknown message code 12", "unknown message code 13"}));
        oBuffer.addMessage(coded(0xE), true); // full: a front item is dropped
        QCOMPARE(oBuffer.data(oBuffer.index(0, 3)).toString(), QStringLiteral("unknown message code 11"));
    }

    // Removes a row while the oldest message is not in the first slot. The rows must then be put
    // back into logical order, or later messages would overwrite the wrong one.
    void removingRowsRestartsTheRing()
    {
        CMessageLogBuffer oBuffer(3, nullptr, nullptr);
        for (quint64 u64Code : {0xA, 0xB, 0xC, 0xD, 0xE})
            oBuffer.addMessage(coded(u64Code), false); // ring position now 2
        QSignalSpy oRemoved(&oBuffer, &QAbstractItemModel::rowsRemoved);
        QVERIFY(oBuffer.removeRows(1, 1));
        QCOMPARE(oBuffer.rowCount(), 2);
        // Before the removal the rows read 12, 13, 14; row 1 was 13.
        QCOMPARE(oBuffer.getMessage(0).getText(nullptr), QStringLiteral("unknown message code 12"));
        QCOMPARE(oBuffer.getMessage(1).getText(nullptr), QStringLiteral("unknown message code 14"));
        // One slot is free again, so 0xF is appended. The next message, 0x10, finds the buffer
        // full and replaces the oldest, 12, which leaves 14, 15, 16.
        oBuffer.addMessage(coded(0xF), false);
        oBuffer.addMessage(coded(0x10), false);
        QCOMPARE(oBuffer.getMessage(0).getText(nullptr), QStringLiteral("unknown message code 14"));
        QCOMPARE(oBuffer.getMessage(2).getText(nullptr), QStringLiteral("unknown message code 16"));
        // Rows 2 and 3 are requested but only row 2 exists. The call is refused as a whole, and
        // the removal count below shows no signal for it.
        QVERIFY(!oBuffer.removeRows(2, 2));
        oBuffer.clear();
        QCOMPARE(oBuffer.rowCount(), 0);
        QCOMPARE(oRemoved.count(), 2);
        QCOMPARE(oRemoved.last().at(2).toInt(), 2); // last row removed
        oBuffer.clear(); // nothing to remove, no notification
        QCOMPARE(oRemoved.count(), 2);
        // Emptied, the buffer accepts messages at the front again; only a full one drops them.
        oBuffer.addMessage(coded(0x11), true);
        QCOMPARE(oBuffer.getMessage(0).getText(nullptr), QStringLiteral("unknown message code 17"));
    }

    // Filling from the front, as for history that is read from newest to oldest: 0xC, 0xB, 0xA end
    // up as rows 10, 11, 12.
    void ringBufferAtFront()
    {
        CMessageLogBuffer oBuffer(3, &m_oRyx4, nullptr);
        QSignalSpy oInserted(&oBuffer, &QAbstractItemModel::rowsInserted);
        for (quint64 u64Code : {0xC, 0xB, 0xA})
            oBuffer.addItem(coded(u64Code), true);
        QCOMPARE(oInserted.last().at(1).toInt(), 0);
        // The buffer is full, so a message for the front, which would be the oldest, is dropped
        // and the rows stay as they are.
        oBuffer.addMessage(coded(0xD), true);
        QCOMPARE(oBuffer.rowCount(), 3);
        QCOMPARE(oBuffer.getMessage(0).getText(nullptr), QStringLiteral("unknown message code 10"));
        QCOMPARE(oBuffer.getMessage(2).getText(nullptr), QStringLiteral("unknown message code 12"));

        // Has to be announced before the call that logs it. The test also fails if the message
        // does not appear.
        QTest::ignoreMessage(QtDebugMsg, "CLogBuffer::getMessage: index out of range");
        QVERIFY(!oBuffer.getMessage(3).isValid());
        QVERIFY(!oBuffer.index(3, 0).isValid());
        QVERIFY(!oBuffer.index(0, 4).isValid());
        // The model is a flat table: a valid index has no children, and asking for the parent of a
        // cell gives an invalid index.
        QVERIFY(!oBuffer.index(0, 0, oBuffer.index(0, 0)).isValid());
        QVERIFY(!oBuffer.parent(oBuffer.index(0, 0)).isValid());
        QCOMPARE(oBuffer.rowCount(oBuffer.index(0, 0)), 0);
        QCOMPARE(oBuffer.columnCount(oBuffer.index(0, 0)), 0);
        QVERIFY(!oBuffer.data(QModelIndex()).isValid());
    }

    // The headers need neither a catalog nor a row. Vertical headers, other roles and columns
    // beyond the fourth give an invalid QVariant.
    void headers()
    {
        CMessageLogBuffer oBuffer(1, nullptr, nullptr);
        QCOMPARE(oBuffer.columnCount(), 4);
        QStringList oHeaders;
        for (int i = 0; i < 4; ++i)
            oHeaders << oBuffer.headerData(i, Qt::Horizontal).toString();
        QCOMPARE(oHeaders, QStringList({"Operating Hours", "Time", "Category", "Message"}));
        QVERIFY(!oBuffer.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!oBuffer.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!oBuffer.headerData(4, Qt::Horizontal).isValid());
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRyxMessageLog)
#include "tst_ryxmessagelog.moc"
