/*
 * Checks how a device identity is packed, compared, described and found in the catalogue of known
 * devices. An identity is a 32-bit id (vendor, product, variant) plus a 32-bit revision, and both
 * together form the key that selects the texts and flags. Resolving turns an HE identity into its
 * base model by changing the revision, while lookup by id alone leads to a general entry for that
 * id. The expected values depend on the catalogue's contents and row order, so a change there has
 * to be carried over here.
 */
#include "common/base/deviceid.h"

#include <QtTest>

using NDeviceID::CDeviceID;

namespace {
// Packs the three fields in the layout of CDeviceID: id(1, 5, 1) is 0x01000501. Nothing is masked,
// so a product above 0xFFFF or a variant above 0xFF would spill into the field above it.
constexpr TUint id(TUint a_uVendor, TUint a_uProduct, TUint a_uVariant)
{
    return a_uVendor << 24 | a_uProduct << 8 | a_uVariant;
}
} // namespace

class TstDeviceId : public QObject
{
    Q_OBJECT

private slots:
    void idFieldsAndKey()
    {
        const CDeviceID oId(0xAB123456u, 0x89ABCDEFu);
        QCOMPARE(oId.getVendor(), TUint8(0xAB));
        QCOMPARE(oId.getProduct(), TUint16(0x1234));
        QCOMPARE(oId.getVariant(), TUint8(0x56));
        QCOMPARE(oId.getId(), 0xAB123456u);
        // The id forms the upper 32 bits of the key and the revision the lower 32.
        QCOMPARE(oId.getKey(), Q_UINT64_C(0xAB12345689ABCDEF));
        QCOMPARE(CDeviceID(0xAB, 0x1234, 0x56, 0x89ABCDEFu), oId);

        // A default identity has key 0; setting the id afterwards must be reflected in the text,
        // with 0x01000501 read as 1.5.1.
        CDeviceID oOther;
        QCOMPARE(oOther.getKey(), quint64(0));
        oOther.setId(0x01000501u);
        QCOMPARE(oOther.getText(CDeviceID::eText_Id), QString("1.5.1"));

        // Identities that differ only in revision are different.
        QVERIFY(CDeviceID(1, 5, 1, 0xC801) != CDeviceID(1, 5, 1, 0xC802));
        QVERIFY(CDeviceID(1, 5, 1, 0xC801) == CDeviceID::m_oRYX4_216);
    }

    void texts_data()
    {
        QTest::addColumn<TUint>("deviceId");
        QTest::addColumn<TUint>("revision");
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<QStringList>("texts"); // selectors 0 to 6

        // Resolving takes revision 0x2C801 to 0xC801, so the model texts and the bracketed
        // revision both change. The next row has the same identity unresolved.
        QTest::newRow("HE resolves to its base model")
            << id(1, 5, 1) << 0x2C801u << true
            << QStringList{"RYX4", "RYX4 Series", "RYX4x2.16", "RYX4x2.16 (16 outputs)", "1.5.1", "1.5.1 [0000c801]", ""};
        QTest::newRow("HE unresolved keeps its own texts")
            << id(1, 5, 1) << 0x2C801u << false
            << QStringList{"RYX4", "RYX4 Series", "RYX4x2.16 HE", "RYX4x2.16 HE (16 outputs)", "1.5.1",
                           "1.5.1 [0002c801]", ""};
        QTest::newRow("later row replaces texts of the same key")
            << id(1, 9, 1) << 0xCC01u << false
            << QStringList{"RYX5+", "RYX5 Series", "RYX5+x2.24", "RYX5+x2.24 (24 outputs)", "1.9.1", "1.9.1 [0000cc01]", ""};
        // Without a catalogue row the descriptive texts fall back to "unknown", while the numeric
        // ones are still built from the fields. Product 300 also shows that more than 8 bits are
        // kept.
        QTest::newRow("unknown identity")
            << id(7, 300, 9) << 0xABu << true
            << QStringList{"unknown", "unknown", "unknown", "unknown", "7.300.9", "7.300.9 [000000ab]", ""};
        QTest::newRow("full revision width")
            << id(2, 2, 1) << 0xFFFFFFFFu << false
            << QStringList{"Gradomir3 Undetermined", "Gradomir3 Series", "Gradomir3 UNDETERMINED",
                           "Gradomir3 UNDETERMINED", "2.2.1", "2.2.1 [ffffffff]", ""};
        // Revision 0 is a real catalogue entry for 1.1.1 and must not be taken as a missing
        // revision.
        QTest::newRow("pre-series")
            << id(1, 1, 1) << 0u << true
            << QStringList{"RYX850", "RYX850 Series", "RYX852.24 Pre-Series", "RYX852.24 serial number 8... (24 outputs)",
                           "1.1.1", "1.1.1 [00000000]", ""};
    }

    void texts()
    {
        QFETCH(TUint, deviceId);
        QFETCH(TUint, revision);
        QFETCH(bool, resolve);
        QFETCH(QStringList, texts);
        const CDeviceID oId(deviceId, revision, resolve);
        // The position in the list is the selector passed to getText. A failing QCOMPARE returns
        // from the slot, so later selectors of that row go unchecked.
        for (int iSelector = 0; iSelector < texts.size(); ++iSelector)
            QCOMPARE(oId.getText(iSelector), texts.at(iSelector));
        // Selectors outside the range, negative ones included, give an empty string.
        QCOMPARE(oId.getText(99), QString());
        QCOMPARE(oId.getText(-1), QString());
    }

    void resolveOnlyCanonical()
    {
        // resolve() works in place: 0x2A801 becomes 0xA801, which makes the object equal to the
        // base model's constant.
        CDeviceID oHe(1, 5, 1, 0x2A801);
        oHe.resolve();
        QCOMPARE(oHe, CDeviceID::m_oRYX4_108);
        QCOMPARE(oHe.getRevision(), 0xA801u);

        // An identity that is already a base model has to come through unchanged.
        CDeviceID oPlain(1, 5, 1, 0xC601);
        oPlain.resolve();
        QCOMPARE(oPlain, CDeviceID(1, 5, 1, 0xC601));
        // Passing true to the constructor has the same effect as calling resolve() afterwards.
        QCOMPARE(CDeviceID(id(1, 5, 1), 0x2C601, true), CDeviceID::m_oRYX4_212);
    }

    void flags_data()
    {
        QTest::addColumn<TUint>("deviceId");
        QTest::addColumn<TUint>("revision");
        QTest::addColumn<int>("flags");
        QTest::newRow("unknown device row") << 0u << 0u << 2;
        QTest::newRow("known model") << id(1, 5, 1) << 0xC801u << 4;
        // 6 combines the 4 of a known model with the 2 seen on the unknown device row, so
        // getKnownModels lists undetermined entries too.
        QTest::newRow("undetermined") << id(1, 5, 1) << 0xFFu << 6;
        QTest::newRow("brantel") << id(1, 5, 7) << 0xC801u << 0;
        // The id 1.5.1 exists, but not with this revision: flags are found by the whole key, not
        // by the id alone.
        QTest::newRow("not in catalogue") << id(1, 5, 1) << 0x1234u << 1;
    }

    void flags()
    {
        QFETCH(TUint, deviceId);
        QFETCH(TUint, revision);
        QFETCH(int, flags);
        QCOMPARE(CDeviceID(deviceId, revision).getFlags(), flags);
    }

    // The revision plays no part here, so an id shared by several models gives its undetermined
    // entry. Comparing addresses shows that the catalogue object itself is returned, not a copy.
    void lookupById()
    {
        QCOMPARE(CDeviceID::lookupById(id(1, 5, 1)), &CDeviceID::m_oRYX4_UNDETERMINED);
        QCOMPARE(CDeviceID::lookupById(id(1, 5, 7)), &CDeviceID::m_oRYX4_UNDETERMINED_BRANTEL);
        QCOMPARE(CDeviceID::lookupById(id(1, 9, 3)), &CDeviceID::m_oRYX5_UNDETERMINED_KWR);
        QCOMPARE(CDeviceID::lookupById(id(2, 2, 1)), &CDeviceID::m_oQSD003_UNDETERMINED);
        QCOMPARE(CDeviceID::lookupById(0), &CDeviceID::m_oUNKNOWN_DEVICE);
        // An id without an entry gives a null pointer, which callers must check; id 0 does have
        // one. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(CDeviceID::lookupById(id(1, 11, 1)), static_cast<const CDeviceID*>(nullptr));
    }

    void knownModelsInOrder()
    {
        // Comparing the whole list fixes both content and order, so adding, removing or moving a
        // listed catalogue row means updating the names below. HE models appear beside their base
        // models because the list is not resolved.
        const QList<const CDeviceID*>& oModels = CDeviceID::getKnownModels();
        QStringList oNames;
        for (const CDeviceID* poModel : oModels)
            oNames << poModel->getText(CDeviceID::eText_Model);
        // Rows with flag 4 or 6, in registration order; the texts of a shared key are the later row's.
        QCOMPARE(oNames, (QStringList{"RYX852.24 Pre-Series", "RYX852.24", "RYX852.16", "RYX851.12",
                                      "RYX85x.xx UNDETERMINED", "RYX4x2.16", "RYX4x2.12", "RYX4x1.08",
                                      "RYX4x2.16 HE", "RYX4x2.12 HE", "RYX4x1.08 HE", "RYX4+x2.16",
                                      "RYX4xx.xx UNDETERMINED", "RYX5x2.20",
                                      "RYX5xx.xx UNDETERMINED", "RYX3x1.06", "RYX3x1.12", "RYX3+x1.06",
                                      "RYX3+x1.12", "RYX3xx.xx UNDETERMINED", "Gradomir", "Gradomir3",
                                      "Gradomir UNDETERMINED", "Gradomir3 UNDETERMINED"}));
    }
};

QTEST_GUILESS_MAIN(TstDeviceId)
#include "tst_deviceid.moc"
