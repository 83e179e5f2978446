/*
 * Turns the device id and revision of a device into texts and flags by look-ups in containers that
 * the static rows at the end fill. Each row's constructor enters its data under a key made of id
 * and revision and, depending on its flags, enters the object under the id alone and in the list
 * of known models. An identity built later keeps no link to a row: getText and getFlags look up
 * its key at each call, so they follow setId and resolve at once. Static objects of other source
 * files cannot count on a filled catalogue, since the order of initialisation between files is not
 * fixed.
 */
#include "deviceid.h"

#include <QCoreApplication>

namespace NDeviceID {

// The catalogue containers live until the process ends; they are filled once, before main, by the rows
// below (definition order is registration order) and only read afterwards.
QHash<quint64, CDeviceID::TDeviceIDData>& CDeviceID::records()
{
    // A static inside the function is built on first use, so the container is there for the first
    // row even though that row is itself a static object.
    static QHash<quint64, TDeviceIDData> s_oRecords;
    return s_oRecords;
}

QHash<quint64, const CDeviceID*>& CDeviceID::canonicals()
{
    static QHash<quint64, const CDeviceID*> s_oCanonicals;
    return s_oCanonicals;
}

QHash<TUint, const CDeviceID*>& CDeviceID::byDeviceId()
{
    static QHash<TUint, const CDeviceID*> s_oById;
    return s_oById;
}

QList<const CDeviceID*>& CDeviceID::knownModels()
{
    static QList<const CDeviceID*> s_oKnown;
    return s_oKnown;
}

// With a_bResolve set the object can end up with another revision than the one passed: 1.5.1 with
// 0x2C801 becomes 1.5.1 with 0xC801.
CDeviceID::CDeviceID(TUint8 a_u8Vendor, TUint16 a_u16Product, TUint8 a_u8Variant, TUint a_uRevision, bool a_bResolve)
    : m_u8Vendor(a_u8Vendor)
    , m_u16Product(a_u16Product)
    , m_u8Variant(a_u8Variant)
    , m_uRevision(a_uRevision)
{
    if (a_bResolve)
        resolve();
}

CDeviceID::CDeviceID(TUint a_uDeviceId, TUint a_uRevision, bool a_bResolve)
    : m_uRevision(a_uRevision)
{
    // Must come before resolve, whose key needs all three parts of the id.
    setId(a_uDeviceId);
    if (a_bResolve)
        resolve();
}

// The members must be set before the body runs, because getKey and getId read them. The text
// pointers are stored as they are, so they have to be string literals or live as long.
CDeviceID::CDeviceID(TUint8 a_u8Vendor, TUint16 a_u16Product, TUint8 a_u8Variant, TUint a_uRevision,
                     const CDeviceID* a_poCanonical, int a_iFlags, const char* a_pcFamily, const char* a_pcSeries,
                     const char* a_pcModel, const char* a_pcDescription)
    : m_u8Vendor(a_u8Vendor)
    , m_u16Product(a_u16Product)
    , m_u8Variant(a_u8Variant)
    , m_uRevision(a_uRevision)
{
    // A row with the key of an earlier row replaces its texts and flags.
    records().insert(getKey(), TDeviceIDData{a_pcFamily, a_pcSeries, a_pcModel, a_pcDescription, a_iFlags});
    // Only the address is stored, so the target row need not be constructed yet when this row is
    // registered.
    if (a_poCanonical != nullptr)
        canonicals().insert(getKey(), a_poCanonical);
    // The containers keep this pointer, which is why such objects must be static and never
    // temporary. A later row with the same id would take the place of an earlier one here.
    if (a_iFlags & eFlag_ById)
        byDeviceId().insert(getId(), this);
    if (a_iFlags & eFlag_KnownModel)
        knownModels().append(this);
}

// The revision counts too, so an HE identity with 0x2C801 differs from m_oRYX4_216 until it has
// been resolved.
bool CDeviceID::operator==(const CDeviceID& a_roOther) const
{
    return m_u8Vendor == a_roOther.m_u8Vendor && m_u16Product == a_roOther.m_u16Product
           && m_u8Variant == a_roOther.m_u8Variant && m_uRevision == a_roOther.m_uRevision;
}

// Splits 0x01000507 into 1, 5 and 7 and leaves the revision as it was.
void CDeviceID::setId(TUint a_uDeviceId)
{
    m_u8Vendor = static_cast<TUint8>(a_uDeviceId >> 24);
    m_u16Product = static_cast<TUint16>(a_uDeviceId >> 8);
    m_u8Variant = static_cast<TUint8>(a_uDeviceId);
}

TUint CDeviceID::getId() const
{
    // The parts are widened before the shift; a small type would be promoted to signed int, and a
    // first part of 128 or more would reach its sign bit.
    return static_cast<TUint>(m_u8Vendor) << 24 | static_cast<TUint>(m_u16Product) << 8 | m_u8Variant;
}

quint64 CDeviceID::getKey() const
{
    // Id in the upper half, revision in the lower: 1.5.1 with 0xC801 gives 0x010005010000C801.
    // Without the cast to 64 bits the shift would lose the id.
    return static_cast<quint64>(getId()) << 32 | m_uRevision;
}

// The result points into the hash and stays valid because no row is inserted once start-up is
// over.
const CDeviceID::TDeviceIDData* CDeviceID::record() const
{
    const auto it = records().constFind(getKey());
    if (it != records().constEnd())
        return &it.value();
    // A key without a row borrows the texts of the unknown device. Null is left only for a call
    // made before that row is registered.
    const auto itUnknown = records().constFind(m_oUNKNOWN_DEVICE.getKey());
    return itUnknown != records().constEnd() ? &itUnknown.value() : nullptr;
}

QString CDeviceID::getText(int a_iSelector) const
{
    switch (a_iSelector) {
    case eText_Family:
    case eText_Series:
    case eText_Model:
    case eText_Description: {
        const TDeviceIDData* poData = record();
        if (poData == nullptr)
            return QString();
        switch (a_iSelector) {
        case eText_Family:
            // The context string must be the same as in QLX_FAMILY below, or the translation is
            // not found.
            return QCoreApplication::translate("NDeviceID::CDeviceID", poData->m_pcFamily);
        case eText_Series:
            return QString::fromLatin1(poData->m_pcSeries);
        case eText_Model:
            return QString::fromLatin1(poData->m_pcModel);
        default:
            return QString::fromLatin1(poData->m_pcDescription);
        }
    }
    case eText_Id:
        return QStringLiteral("%1.%2.%3").arg(uint(m_u8Vendor)).arg(uint(m_u16Product)).arg(uint(m_u8Variant));
    // The revision is padded to eight hexadecimal digits, so 1.5.1 with 0xC801 reads "1.5.1
    // [0000c801]".
    case eText_IdRevision:
        return QStringLiteral("%1.%2.%3 [%4]")
            .arg(uint(m_u8Vendor))
            .arg(uint(m_u16Product))
            .arg(uint(m_u8Variant))
            .arg(uint(m_uRevision), 8, 16, QLatin1Char('0'));
    default:
        return QString();
    }
}

int CDeviceID::getFlags() const
{
    const auto it = records().constFind(getKey());
    // A key without a row gives 1, which has neither catalogue flag set; the flags of the unknown
    // device are not used here.
    return it != records().constEnd() ? it.value().m_iFlags : 1;
}

// Replaces all four numbers in one step and does not follow a chain, so a row named as canonical
// should not name another one itself. Without an entry the identity stays unchanged.
void CDeviceID::resolve()
{
    const auto it = canonicals().constFind(getKey());
    if (it != canonicals().constEnd() && it.value() != nullptr)
        *this = *it.value();
}

const CDeviceID* CDeviceID::lookupById(TUint a_uDeviceId)
{
    // Only the unknown device and the UNDETERMINED rows carry eFlag_ById, so a known id gives its
    // undetermined model and never an exact one. An id without such a row, such as 1.11.1, gives
    // null.
    return byDeviceId().value(a_uDeviceId, nullptr);
}

const QList<const CDeviceID*>& CDeviceID::getKnownModels()
{
    return knownModels();
}

// Family texts are translated at use; mark them for the translation tools.
#define QLX_FAMILY(text) QT_TRANSLATE_NOOP("NDeviceID::CDeviceID", text)

// clang-format off
const CDeviceID CDeviceID::m_oUNKNOWN_DEVICE(0, 0, 0, 0, nullptr, 2,
    QLX_FAMILY("unknown"), "unknown", "unknown", "unknown");
// The number after the canonical pointer is the flags: 4 puts the row in the known models, 2 in
// the look-up by id, 6 in both, and 0 leaves it to be found by its exact key.
const CDeviceID CDeviceID::m_oRYX850_224_PRESERIES(1, 1, 1, 0, nullptr, 4,
    QLX_FAMILY("RYX850"), "RYX850 Series", "RYX852.24 Pre-Series", "RYX852.24 serial number 8... (24 outputs)");
const CDeviceID CDeviceID::m_oRYX850_224(1, 1, 1, 0x14C01, nullptr, 4,
    QLX_FAMILY("RYX850"), "RYX850 Series", "RYX852.24", "RYX852.24 serial number 0... (24 outputs)");
const CDeviceID CDeviceID::m_oRYX850_216(1, 1, 1, 0x14801, nullptr, 4,
    QLX_FAMILY("RYX850"), "RYX850 Series", "RYX852.16", "RYX852.16 (16 outputs)");
const CDeviceID CDeviceID::m_oRYX850_112(1, 1, 1, 0x12C01, nullptr, 4,
    QLX_FAMILY("RYX850"), "RYX850 Series", "RYX851.12", "RYX851.12 (12 outputs)");
// Shares its id with the rows above and is the only one of them with eFlag_ById. Keep it to one
// such row per id.
const CDeviceID CDeviceID::m_oRYX850_UNDETERMINED(1, 1, 1, 0xFF, nullptr, 6,
    QLX_FAMILY("RYX850"), "RYX850 Series", "RYX85x.xx UNDETERMINED", "RYX85x.xx UNDETERMINED");
const CDeviceID CDeviceID::m_oRYX4_216_BRANTEL(1, 5, 7, 0xC801, nullptr, 0,
    QLX_FAMILY("RYX4 Brantel"), "RYX4 Brantel", "RYX4x2.16 Brantel", "RYX4x2.16 Brantel (16 outputs)");
const CDeviceID CDeviceID::m_oRYX4_212_BRANTEL(1, 5, 7, 0xC601, nullptr, 0,
    QLX_FAMILY("RYX4 Brantel"), "RYX4 Brantel", "RYX4x2.12 Brantel", "RYX4x2.12 Brantel (12 outputs)");
const CDeviceID CDeviceID::m_oRYX4_108_BRANTEL(1, 5, 7, 0xA801, nullptr, 0,
    QLX_FAMILY("RYX4 Brantel"), "RYX4 Brantel", "RYX4x1.08 Brantel", "RYX4x1.08 Brantel (8 outputs)");
const CDeviceID CDeviceID::m_oRYX4_UNDETERMINED_BRANTEL(1, 5, 7, 0xFF, nullptr, 2,
    QLX_FAMILY("RYX4 Brantel"), "RYX4 Brantel", "RYX4xx.xx Brantel UNDETERMINED", "RYX4xx.xx Brantel UNDETERMINED");
const CDeviceID CDeviceID::m_oRYX4_216(1, 5, 1, 0xC801, nullptr, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x2.16", "RYX4x2.16 (16 outputs)");
const CDeviceID CDeviceID::m_oRYX4_212(1, 5, 1, 0xC601, nullptr, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x2.12", "RYX4x2.12 (12 outputs)");
const CDeviceID CDeviceID::m_oRYX4_108(1, 5, 1, 0xA801, nullptr, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x1.08", "RYX4x1.08 (8 outputs)");
// Names m_oRYX4_216 as canonical: resolve turns this identity into that one, after which getText
// gives "RYX4x2.16" without HE. Unresolved, the row's own texts are used.
const CDeviceID CDeviceID::m_oRYX4_216_HE(1, 5, 1, 0x2C801, &m_oRYX4_216, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x2.16 HE", "RYX4x2.16 HE (16 outputs)");
const CDeviceID CDeviceID::m_oRYX4_212_HE(1, 5, 1, 0x2C601, &m_oRYX4_212, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x2.12 HE", "RYX4x2.12 HE (12 outputs)");
const CDeviceID CDeviceID::m_oRYX4_108_HE(1, 5, 1, 0x2A801, &m_oRYX4_108, 4,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4x1.08 HE", "RYX4x1.08 HE (8 outputs)");
const CDeviceID CDeviceID::m_oRYX4PLUS_216(1, 11, 1, 0xC801, nullptr, 4,
    QLX_FAMILY("RYX4+"), "RYX4 Series", "RYX4+x2.16", "RYX4+x2.16 (16 outputs)");
const CDeviceID CDeviceID::m_oRYX4_UNDETERMINED(1, 5, 1, 0xFF, nullptr, 6,
    QLX_FAMILY("RYX4"), "RYX4 Series", "RYX4xx.xx UNDETERMINED", "RYX4xx.xx UNDETERMINED");
const CDeviceID CDeviceID::m_oRYX5_220_KWR(1, 9, 3, 0xCA01, nullptr, 0,
    QLX_FAMILY("RYX5 KWR"), "RYX5 KWR", "RYX5x2.20 KWR", "RYX5x2.20 KWR (20 outputs)");
const CDeviceID CDeviceID::m_oRYX5_UNDETERMINED_KWR(1, 9, 3, 0xFF, nullptr, 2,
    QLX_FAMILY("RYX5 KWR"), "RYX5 KWR", "RYX5xx.xx KWR UNDETERMINED", "RYX5xx.xx KWR UNDETERMINED");
const CDeviceID CDeviceID::m_oRYX5_224(1, 9, 1, 0xCC01, nullptr, 0,
    QLX_FAMILY("RYX5"), "RYX5 Series", "RYX5x2.24", "RYX5x2.24 (24 outputs)");
// Has the same key as the row before it, so the two objects compare equal and both show the texts
// given here. Swapping the two rows would change those texts.
const CDeviceID CDeviceID::m_oRYX5PLUS_224(1, 9, 1, 0xCC01, nullptr, 0,
    QLX_FAMILY("RYX5+"), "RYX5 Series", "RYX5+x2.24", "RYX5+x2.24 (24 outputs)");
const CDeviceID CDeviceID::m_oRYX5_220(1, 9, 1, 0xCA01, nullptr, 4,
    QLX_FAMILY("RYX5"), "RYX5 Series", "RYX5x2.20", "RYX5x2.20 (20 outputs)");
const CDeviceID CDeviceID::m_oRYX5_UNDETERMINED(1, 9, 1, 0xFF, nullptr, 6,
    QLX_FAMILY("RYX5"), "RYX5 Series", "RYX5xx.xx UNDETERMINED", "RYX5xx.xx UNDETERMINED");
const CDeviceID CDeviceID::m_oRYX3_106(1, 7, 1, 0xA601, nullptr, 4,
    QLX_FAMILY("RYX3"), "RYX3 Series", "RYX3x1.06", "RYX3x1.06 (6 outputs)");
const CDeviceID CDeviceID::m_oRYX3_112(1, 7, 1, 0xAC01, nullptr, 4,
    QLX_FAMILY("RYX3"), "RYX3 Series", "RYX3x1.12", "RYX3x1.12 (12 outputs)");
const CDeviceID CDeviceID::m_oRYX3PLUS_106(1, 10, 1, 0xA601, nullptr, 4,
    QLX_FAMILY("RYX3+"), "RYX3 Series", "RYX3+x1.06", "RYX3+x1.06 (6 outputs)");
const CDeviceID CDeviceID::m_oRYX3PLUS_112(1, 10, 1, 0xAC01, nullptr, 4,
    QLX_FAMILY("RYX3+"), "RYX3 Series", "RYX3+x1.12", "RYX3+x1.12 (12 outputs)");
const CDeviceID CDeviceID::m_oRYX3_UNDETERMINED(1, 7, 1, 0xFF, nullptr, 6,
    QLX_FAMILY("RYX3"), "RYX3 Series", "RYX3xx.xx UNDETERMINED", "RYX3xx.xx UNDETERMINED");
const CDeviceID CDeviceID::m_oQSD002_Plenafor(2, 1, 1, 0x2, nullptr, 4,
    QLX_FAMILY("Gradomir"), "Gradomir Series", "Gradomir", "Gradomir");
const CDeviceID CDeviceID::m_oQSD003_Plenafor(2, 2, 1, 0x2, nullptr, 4,
    QLX_FAMILY("Gradomir3"), "Gradomir3 Series", "Gradomir3", "Gradomir3");
// The undetermined revision is 0xFFFFFFFF here but 0xFF in the RYX rows, so compare with the row
// of the id and not with one fixed number.
const CDeviceID CDeviceID::m_oQSD002_UNDETERMINED(2, 1, 1, 0xFFFFFFFF, nullptr, 6,
    QLX_FAMILY("Gradomir Undetermined"), "Gradomir Series", "Gradomir UNDETERMINED", "Gradomir UNDETERMINED");
const CDeviceID CDeviceID::m_oQSD003_UNDETERMINED(2, 2, 1, 0xFFFFFFFF, nullptr, 6,
    QLX_FAMILY("Gradomir3 Undetermined"), "Gradomir3 Series", "Gradomir3 UNDETERMINED", "Gradomir3 UNDETERMINED");
// clang-format on

} // namespace NDeviceID
