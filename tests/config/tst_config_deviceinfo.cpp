/*
 * Checks the device type table behind CDeviceInfo and the lookups built on it, by type number, by
 * name and by class. One data-driven test takes the 22 rows one by one; the others cover names and
 * numbers outside the table, equality and the option string. Expected values are literals kept
 * apart from the table, so a changed row shows up as a failure here. A warning has to be announced
 * with QTest::ignoreMessage() before the call that logs it, and one that never comes fails the
 * test.
 */
#include "common/base/deviceinfo.h"

#include <QRegularExpression>
#include <QtTest>

using namespace NConfig;

class TstConfigDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    // The array index is the type number, so the rows must stay in type order: RYX5-SE sits at
    // index 10 and reaches the test as type 10.
    void tableRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("nodeId");
        QTest::addColumn<int>("deviceClass");
        QTest::addColumn<int>("bus");
        QTest::addColumn<bool>("selectable");
        const struct { const char* name; int node, cls, bus; bool sel; } aRows[] = {
            {"???", 0, 0, 0, false},       {"HMI", 0, 0, 0, false},       {"HourCounter", 0, 1, 1, false},
            {"Generic", 15, 2, 2, true},   {"RYX3", 30, 3, 2, true},      {"RYX3+", 30, 3, 2, true},
            {"RYX4", 30, 3, 2, true},      {"RYX4+", 30, 3, 2, false},    {"RYX5", 30, 3, 2, true},
            {"RYX5+", 30, 3, 2, false},    {"RYX5-SE", 30, 3, 2, false},  {"RYX6", 30, 3, 2, true},
            {"RYX6+", 30, 3, 2, false},    {"RYX100", 30, 3, 2, true},    {"Brisol16", 40, 4, 2, true},
            {"Brisol2/20", 40, 4, 2, true}, {"Varnotek20", 80, 5, 2, true}, {"NOx", 0, 6, 1, true},
            {"CiA401", 20, 7, 2, true},    {"ZTarn", 10, 7, 2, true},     {"CiA404", 20, 7, 2, true},
            {"KDX", 40, 4, 2, false},
        };
        // The loop below runs to a literal 22, so a shorter array would be read past its end.
        QCOMPARE(int(sizeof(aRows) / sizeof(aRows[0])), 22);
        for (int i = 0; i < 22; ++i)
            QTest::addRow("%d %s", i, aRows[i].name)
                << i << QString::fromLatin1(aRows[i].name) << aRows[i].node << aRows[i].cls << aRows[i].bus
                << aRows[i].sel;
    }

    void tableRows()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, nodeId);
        QFETCH(int, deviceClass);
        QFETCH(int, bus);
        QFETCH(bool, selectable);

        QCOMPARE(int(CDeviceInfo::m_DefaultList.size()), 22);
        const TDeviceTypeRow& roRow = CDeviceInfo::m_DefaultList.at(type);
        QCOMPARE(QString(roRow.m_oName), name);
        QCOMPARE(roRow.m_iType, type);

        // Logging and options get values first, so the checks below prove that setType() clears
        // them while it loads bus and node id from the row.
        CDeviceInfo oDevice;
        oDevice.m_bLogging = true;
        oDevice.m_oOptions = QStringLiteral("TripInversion;");
        oDevice.setType(type);
        QCOMPARE(int(oDevice.m_eType), type);
        QCOMPARE(oDevice.m_eBus, bus);
        QCOMPARE(int(oDevice.m_u16NodeId), nodeId);
        QVERIFY(!oDevice.m_bLogging);
        QVERIFY(oDevice.m_oOptions.isEmpty());
        QCOMPARE(oDevice.getClass(), deviceClass);
        QCOMPARE(oDevice.getDeviceClass(), deviceClass);
        QCOMPARE(CDeviceInfo::getClassOfType(type), deviceClass);
        QCOMPARE(oDevice.getDeviceType(), type);
        QCOMPARE(oDevice.getDefaultNodeId(), nodeId);
        QCOMPARE(oDevice.getTypeName(), name);
        // Bus 2 alone counts as CANopen: NOx on bus 1 and HMI on bus 0 do not.
        QCOMPARE(oDevice.isCANopenDevice(), bus == 2);
        QCOMPARE(CDeviceInfo::isSelectable(type), selectable);
        QCOMPARE(oDevice.getClassName(), CDeviceInfo::getClassNameOf(deviceClass));
        // Only the generic type shows its (translatable) class name instead of the table name.
        QCOMPARE(oDevice.getName(), type == 3 ? CDeviceInfo::getClassNameOf(2) : name);
        // Holds for type 3 too, because the untranslated name of class 2 is "Generic", the same as
        // its table name. With a translator loaded this line could fail.
        QCOMPARE(oDevice.getName(), name);

        if (type != 0) { // "???" is an obsolete name and names the panel itself
            CDeviceInfo oByName;
            oByName.setTypeByName(name);
            QCOMPARE(int(oByName.m_eType), type);
            QCOMPARE(int(oByName.m_u16NodeId), nodeId);
        }
    }

    void typeByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("warning");
        QTest::newRow("??? is obsolete") << "???" << 1 << "getType obsolete \"???\"";
        QTest::newRow("Tavonix any case") << "tAVONIX" << 1 << "getType obsolete \"tAVONIX\"";
        QTest::newRow("Veldantik") << "Veldantik" << 1 << "getType obsolete \"Veldantik\"";
        // Table names are matched by exact case, unlike the obsolete names above: "ryx3" gives 0,
        // where "RYX3" gives 4.
        QTest::newRow("case-sensitive table") << "ryx3" << 0 << "getType Not found \"ryx3\"";
        QTest::newRow("empty") << "" << 0 << "getType Not found \"\"";
        QTest::newRow("exact") << "RYX5-SE" << 10 << "";
        QTest::newRow("slash") << "Brisol2/20" << 15 << "";
    }

    void typeByName()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, warning);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QCOMPARE(CDeviceInfo::getType(name), type);
    }

    void outOfTableFallbacks()
    {
        // 22 is the first number past the table. The constructor keeps it as it is, and the
        // lookups then fall back one by one, to node id 1, class 0 or "unknown".
        CDeviceInfo oDevice(static_cast<eDeviceType>(22));
        QCOMPARE(oDevice.getDefaultNodeId(), 1);
        QTest::ignoreMessage(QtWarningMsg, "CDeviceInfo::getClass 22");
        QCOMPARE(oDevice.getClass(), 0);
        QCOMPARE(oDevice.getDeviceType(), 0);
        QCOMPARE(oDevice.getTypeName(), QStringLiteral("???"));
        QTest::ignoreMessage(QtWarningMsg, "CDeviceInfo::getDeviceName ??? 22");
        QCOMPARE(oDevice.getName(), QStringLiteral("unknown"));
        QVERIFY(!oDevice.isCANopenDevice());
        QCOMPARE(CDeviceInfo::getClassOfType(22), 0);
        QVERIFY(!CDeviceInfo::isSelectable(22));
        QVERIFY(!CDeviceInfo::isSelectable(-1));
        QTest::ignoreMessage(QtWarningMsg, "CDeviceInfo::getDeviceName ??? -1");
        QCOMPARE(CDeviceInfo::getDeviceName(-1), QStringLiteral("unknown"));

        CDeviceInfo oSet(eDeviceType_RYX3);
        // Type 4 loads bus 2 and node id 30 first, so the zeros below come from the fallback to
        // row 0 and are not left over.
        oSet.setType(4);
        oSet.m_bLogging = true;
        oSet.setType(22);
        QCOMPARE(int(oSet.m_eType), 0);
        QCOMPARE(oSet.m_eBus, 0);
        QCOMPARE(int(oSet.m_u16NodeId), 0);
        QVERIFY(!oSet.m_bLogging);
    }

    void classNames()
    {
        // 0 and 8 lie just outside the valid classes 1 to 7.
        QCOMPARE(CDeviceInfo::getClassNameOf(0), QStringLiteral("unknown"));
        QCOMPARE(CDeviceInfo::getClassNameOf(8), QStringLiteral("unknown"));
        QCOMPARE(CDeviceInfo::getClassNameOf(1), QStringLiteral("Houre Counter"));
        QCOMPARE(CDeviceInfo::getClassNameOf(4), QStringLiteral("Detonation Controller"));
        QCOMPARE(CDeviceInfo::getClassNameOf(7), QStringLiteral("Profile"));
    }

    void equalityIgnoresBusLoggingOptions()
    {
        CDeviceInfo oA(eDeviceType_RYX3);
        oA.setType(eDeviceType_RYX3);
        CDeviceInfo oB = oA;
        oB.m_bLogging = true;
        oB.m_oOptions = QStringLiteral("TripInversion;");
        oB.m_eBus = 0;
        QVERIFY(oA == oB);
        oB.m_u16NodeId = 31;
        QVERIFY(oA != oB);
        oB.m_u16NodeId = 30;
        oB.m_eType = eDeviceType_RYX4;
        QVERIFY(oA != oB);
    }

    void optionTokensMatchWhole()
    {
        CDeviceInfo oDevice(eDeviceType_Brisol16);
        // "NoErrorOutputs" contains "ErrorOutput", so a plain substring search would report an
        // option that is not set.
        oDevice.m_oOptions = QStringLiteral("NoErrorOutputs;TripInversion;");
        QVERIFY(!oDevice.hasOption(QStringLiteral("ErrorOutput")));
        QVERIFY(oDevice.hasOption(QStringLiteral("TripInversion;")));
        QVERIFY(oDevice.hasOption(QStringLiteral("TripInversion")));
        oDevice.addOption(QStringLiteral("ErrorOutput;"));
        // The second call adds nothing, since a token counts as present with or without its
        // semicolon.
        oDevice.addOption(QStringLiteral("ErrorOutput"));
        QCOMPARE(oDevice.m_oOptions, QStringLiteral("NoErrorOutputs;TripInversion;ErrorOutput;"));
        oDevice.removeOption(QStringLiteral("ErrorOutput"));
        QCOMPARE(oDevice.m_oOptions, QStringLiteral("NoErrorOutputs;TripInversion;"));
        // "Trip" is only the start of a token, so nothing may be cut out.
        oDevice.removeOption(QStringLiteral("Trip"));
        QCOMPARE(oDevice.m_oOptions, QStringLiteral("NoErrorOutputs;TripInversion;"));
    }
};

// The moc output for a class declared in a .cpp file has to be included after that class.
QTEST_GUILESS_MAIN(TstConfigDeviceInfo)
#include "tst_config_deviceinfo.moc"
