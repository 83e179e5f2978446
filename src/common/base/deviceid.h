/*
 * Declares a value type for a device's identity: four numbers that are copied and compared as
 * plain values, with no texts in the object. Texts and flags come from containers shared by all
 * instances, which the private constructor fills while the static constants are built. A caller
 * makes an identity from reported numbers, may resolve it to the one it stands for, and then
 * compares it with the constants or asks for its texts.
 */
#pragma once

#include "common/base/types.h"

#include <QHash>
#include <QList>
#include <QString>

namespace NDeviceID {

// The identity a device of the maker reports: device id (family << 24 | product << 8 | variant) and revision.
// A fixed catalogue, filled before main, turns identities into model texts.
class CDeviceID
{
public:
    // Holds bare pointers that it does not own, so copying a row is cheap and nothing has to be
    // freed.
    struct TDeviceIDData
    {
        // Source text for the translation, done anew at each getText; the other three texts are
        // shown untranslated.
        const char* m_pcFamily;
        const char* m_pcSeries;
        const char* m_pcModel;
        const char* m_pcDescription;
        int m_iFlags;
    };

    // Catalogue flags: enter the row into the look-up by device id / into the known models.
    enum { eFlag_ById = 0x2, eFlag_KnownModel = 0x4 };

    // Texts of getText.
    enum ETextSelector {
        eText_Family = 0,
        eText_Series = 1,
        eText_Model = 2,
        eText_Description = 3,
        // This and the next text are made from the object's own numbers, so they still tell
        // devices apart that have no catalogue row.
        eText_Id = 4,
        eText_IdRevision = 5
    };

    // All numbers are zero, so a default object equals m_oUNKNOWN_DEVICE.
    CDeviceID() = default;
    CDeviceID(const CDeviceID& a_roOther) = default;
    CDeviceID(TUint8 a_u8Vendor, TUint16 a_u16Product, TUint8 a_u8Variant, TUint a_uRevision,
              bool a_bResolve = false);
    CDeviceID(TUint a_uDeviceId, TUint a_uRevision, bool a_bResolve = false);
    virtual ~CDeviceID() = default;

    CDeviceID& operator=(const CDeviceID& a_roOther) = default;
    bool operator==(const CDeviceID& a_roOther) const;
    bool operator!=(const CDeviceID& a_roOther) const { return !(*this == a_roOther); }

    void setId(TUint a_uDeviceId);
    TUint getId() const;
    quint64 getKey() const;

    TUint8 getVendor() const { return m_u8Vendor; }
    TUint16 getProduct() const { return m_u16Product; }
    TUint8 getVariant() const { return m_u8Variant; }
    TUint getRevision() const { return m_uRevision; }

    // A selector outside ETextSelector gives an empty string.
    QString getText(int a_iSelector) const;
    int getFlags() const;
    // An identity that stands for another one (same model, other revision) becomes that one.
    void resolve();

    // The result belongs to the catalogue and must not be deleted; check it for null.
    static const CDeviceID* lookupById(TUint a_uDeviceId);
    // In the order in which the rows are defined, undetermined models included where their flags
    // say so.
    static const QList<const CDeviceID*>& getKnownModels();

    // Each constant needs its defining row in the source file, and that row's position there sets
    // the order of registration.
    static const CDeviceID m_oUNKNOWN_DEVICE;
    static const CDeviceID m_oRYX850_224_PRESERIES;
    static const CDeviceID m_oRYX850_224;
    static const CDeviceID m_oRYX850_216;
    static const CDeviceID m_oRYX850_112;
    static const CDeviceID m_oRYX850_UNDETERMINED;
    static const CDeviceID m_oRYX4_216_BRANTEL;
    static const CDeviceID m_oRYX4_212_BRANTEL;
    static const CDeviceID m_oRYX4_108_BRANTEL;
    static const CDeviceID m_oRYX4_UNDETERMINED_BRANTEL;
    static const CDeviceID m_oRYX4_216;
    static const CDeviceID m_oRYX4_212;
    static const CDeviceID m_oRYX4_108;
    static const CDeviceID m_oRYX4_216_HE;
    static const CDeviceID m_oRYX4_212_HE;
    static const CDeviceID m_oRYX4_108_HE;
    static const CDeviceID m_oRYX4PLUS_216;
    static const CDeviceID m_oRYX4_UNDETERMINED;
    static const CDeviceID m_oRYX5_220_KWR;
    static const CDeviceID m_oRYX5_UNDETERMINED_KWR;
    static const CDeviceID m_oRYX5_224;
    static const CDeviceID m_oRYX5PLUS_224;
    static const CDeviceID m_oRYX5_220;
    static const CDeviceID m_oRYX5_UNDETERMINED;
    static const CDeviceID m_oRYX3_106;
    static const CDeviceID m_oRYX3_112;
    static const CDeviceID m_oRYX3PLUS_106;
    static const CDeviceID m_oRYX3PLUS_112;
    static const CDeviceID m_oRYX3_UNDETERMINED;
    static const CDeviceID m_oQSD002_Plenafor;
    static const CDeviceID m_oQSD003_Plenafor;
    static const CDeviceID m_oQSD002_UNDETERMINED;
    static const CDeviceID m_oQSD003_UNDETERMINED;

private:
    // Registers one catalogue row; only the static members above are built this way.
    CDeviceID(TUint8 a_u8Vendor, TUint16 a_u16Product, TUint8 a_u8Variant, TUint a_uRevision,
              const CDeviceID* a_poCanonical, int a_iFlags, const char* a_pcFamily, const char* a_pcSeries,
              const char* a_pcModel, const char* a_pcDescription);

    const TDeviceIDData* record() const;

    static QHash<quint64, TDeviceIDData>& records();
    static QHash<quint64, const CDeviceID*>& canonicals();
    static QHash<TUint, const CDeviceID*>& byDeviceId();
    static QList<const CDeviceID*>& knownModels();

    TUint8 m_u8Vendor = 0;
    TUint16 m_u16Product = 0;
    TUint8 m_u8Variant = 0;
    // Tells apart models with the same id: 1.5.1 is RYX4x2.16 with 0xC801 and RYX4x2.12 with
    // 0xC601.
    TUint m_uRevision = 0;
};

} // namespace NDeviceID
