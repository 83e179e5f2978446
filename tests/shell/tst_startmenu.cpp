// The start menu's frames and the event log: a frame is marked by its own device's unacknowledged entries, told
// by the kind and node each entry was made with. The panel's own devices are numbered apart from the bus's
// nodes: the hour counter and NOx engine 1 are both number 1, as a CANopen node can be.
#include "testroot.h"

#include "common/base/deviceinfo.h"
#include "common/base/logfile.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"
#include "core/devicesmenu.h"
#include "core/shellresources.h"

#include <QtTest>

#include <memory>

using NCommon::NLog::CLogFile;
using NConfig::CDeviceInfo;
using NCore::CDevicesMenu;

namespace {
CDeviceInfo device(NConfig::eDeviceType a_eType, TUint16 a_u16Node)
{
    CDeviceInfo oDevice(a_eType);
    oDevice.m_u16NodeId = a_u16Node;
    return oDevice;
}

struct TLogged
{
    NConfig::eDeviceType m_eType;
    TUint16 m_u16Node;
    QString m_oText;
};
} // namespace

Q_DECLARE_METATYPE(TLogged)

class TstStartMenu : public QObject
{
    Q_OBJECT

private:
    CTestRoot m_oRoot;

    // The frames with an unacknowledged entry, by button text.
    static QStringList marked(const CDevicesMenu& a_roMenu)
    {
        QStringList oMarked;
        for (const CDevicesMenu::TEntry* poEntry : a_roMenu.entries()) {
            const bool bYellow = poEntry->m_poButton->styleSheet() == CDevicesMenu::m_oSTYLE_FRAME_YELLOW;
            if (poEntry->m_bMessagePending)
                oMarked.append(poEntry->m_poButton->text());
            // A lost device shows its loss instead; the others show what they hold.
            if (poEntry->m_bConnected && bYellow != poEntry->m_bMessagePending)
                oMarked.append(QStringLiteral("frame of ") + poEntry->m_poButton->text());
        }
        return oMarked;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        QVERIFY(m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin")));
        NCore::initShellResources();
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        for (const CDeviceInfo& roDevice :
             {device(NConfig::eDeviceType_HourCounter, 1), device(NConfig::eDeviceType_NOx, 1),
              device(NConfig::eDeviceType_CiA401, 1), device(NConfig::eDeviceType_Brisol16, 40)})
            QVERIFY(poConfig->keepDevice(roDevice));
    }

    void framesByDevice_data()
    {
        QTest::addColumn<TLogged>("entry");
        QTest::addColumn<QStringList>("frames");
        const QString oCounter = QStringLiteral("HourCounter : 1");
        const QString oNOx = QStringLiteral("NOx : 1");
        const QString o401 = QStringLiteral("CiA401 : 1");
        const QString oKnock = QStringLiteral("Brisol16 : 40");
        QTest::newRow("counter alarm")
            << TLogged{NConfig::eDeviceType_HourCounter, 0, QStringLiteral("Alarm for counter 1 'Service' is activ")}
            << QStringList{oCounter};
        QTest::newRow("counter reset, by the panel's node")
            << TLogged{NConfig::eDeviceType_HourCounter, 66, QStringLiteral("Reset counter 1 'Service'")}
            << QStringList{oCounter};
        QTest::newRow("NOx engine 1")
            << TLogged{NConfig::eDeviceType_NOx, 1, QStringLiteral("Can't find year file. Error=1")}
            << QStringList{oNOx};
        QTest::newRow("NOx monitor, no single engine")
            << TLogged{NConfig::eDeviceType_NOx, NConfig::g_u16NOX_TASK_NODE,
                       QStringLiteral("SD-Card removed. The NOx records wait until it is back.")}
            << QStringList{oNOx};
        QTest::newRow("NOx engine 2, no frame of its own")
            << TLogged{NConfig::eDeviceType_NOx, 2, QStringLiteral("Temperature alarm")} << QStringList{};
        QTest::newRow("CANopen node 1")
            << TLogged{NConfig::eDeviceType_CiA401, 1, QStringLiteral("Connection restored")} << QStringList{o401};
        QTest::newRow("CANopen node 40")
            << TLogged{NConfig::eDeviceType_Brisol16, 40, QStringLiteral("Knocking detected")}
            << QStringList{oKnock};
        QTest::newRow("the panel itself")
            << TLogged{NConfig::eDeviceType_HMI, 1, QStringLiteral("Access level set to Operator.")}
            << QStringList{};
    }

    // Both roads: an entry there when the menu is built, and one that comes while it shows; acknowledged, it goes.
    void framesByDevice()
    {
        QFETCH(TLogged, entry);
        QFETCH(QStringList, frames);
        CLogFile* poLog = CLogFile::instance();

        poLog->resetNewEntries();
        poLog->Log(entry.m_oText, entry.m_eType, entry.m_u16Node);
        {
            CDevicesMenu oMenu(nullptr);
            QCOMPARE(oMenu.entries().size(), 4);
            QCOMPARE(marked(oMenu), frames);
        }

        poLog->resetNewEntries();
        CDevicesMenu oMenu(nullptr);
        QCOMPARE(marked(oMenu), QStringList());
        // Another text: the same one again at once would be folded into a repetition series, which marks nothing.
        poLog->Log(entry.m_oText + QStringLiteral(" again"), entry.m_eType, entry.m_u16Node);
        QCOMPARE(marked(oMenu), frames);
        poLog->resetNewEntries();
        QCOMPARE(marked(oMenu), QStringList());
    }
};

QTEST_MAIN(TstStartMenu)
#include "tst_startmenu.moc"
