/*
 * Implements a value that carries its own type: m_eType tells which union member, or the string,
 * holds the content, and m_bValid tells whether there is any. Constructors and setters write the
 * type and the content together. The conversions first check validity, then switch on the type and
 * read only the matching member. An invalid value converts to 0 or an empty string, so callers
 * that must tell it from a real 0 have to ask isValid().
 */
#include "idvalue.h"

#include <cmath>
#include <limits>

namespace NRYX {
namespace NIdValueList {

namespace {
// Truncates toward zero; NaN and values beyond the 64-bit range saturate instead of being undefined.
qint64 truncateSigned(double a_dValue)
{
    // NaN fails both comparisons below and would reach the cast, so it is turned into 0 first.
    if (std::isnan(a_dValue))
        return 0;
    // As a double this literal is rounded up to 2^63, the first value that no longer fits, hence
    // >= and not >.
    if (a_dValue >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (a_dValue <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(a_dValue);
}

// Negative values go through the signed conversion and wrap: -1.5 becomes -1 and then
// 18446744073709551615. This matches what toUInt64() gives for a stored signed -1.
quint64 truncateUnsigned(double a_dValue)
{
    if (std::isnan(a_dValue))
        return 0;
    if (a_dValue < 0.0)
        return static_cast<quint64>(truncateSigned(a_dValue));
    // This literal is rounded to 2^64, so the comparison catches every value too large for the
    // cast.
    if (a_dValue >= 18446744073709551615.0)
        return std::numeric_limits<quint64>::max();
    return static_cast<quint64>(a_dValue);
}
} // namespace

// An empty value with id 0; TIdValue() is what a failed lookup in CIdValueList returns.
TIdValue::TIdValue() : m_u64Id(0), m_bValid(false), m_eType(eSigned), m_i64Signed(0) {}

TIdValue::TIdValue(quint64 a_u64Id, qint64 a_i64Value)
    : m_u64Id(a_u64Id), m_bValid(true), m_eType(eSigned), m_i64Signed(a_i64Value)
{
}

TIdValue::TIdValue(quint64 a_u64Id, quint64 a_u64Value)
    : m_u64Id(a_u64Id), m_bValid(true), m_eType(eUnsigned), m_u64Unsigned(a_u64Value)
{
}

// A float covers only four of the union's eight bytes, so the whole union is zeroed before the
// float is written.
TIdValue::TIdValue(quint64 a_u64Id, float a_fValue)
    : m_u64Id(a_u64Id), m_bValid(true), m_eType(eFloat), m_u64Unsigned(0)
{
    m_fFloat = a_fValue;
}

TIdValue::TIdValue(quint64 a_u64Id, double a_dValue)
    : m_u64Id(a_u64Id), m_bValid(true), m_eType(eDouble), m_dDouble(a_dValue)
{
}

TIdValue::TIdValue(quint64 a_u64Id, const QString& a_oValue)
    : m_u64Id(a_u64Id), m_bValid(true), m_eType(eString), m_u64Unsigned(0), m_oString(a_oValue)
{
}

// Like the other setters, this changes type and content but keeps the id, and makes a cleared
// value valid again. The numeric setters also drop the string so that no old text lingers.
void TIdValue::setUnsigned(quint64 a_u64Value)
{
    m_oString.clear();
    m_eType = eUnsigned;
    m_u64Unsigned = a_u64Value;
    m_bValid = true;
}

void TIdValue::setSigned(qint64 a_i64Value)
{
    m_oString.clear();
    m_eType = eSigned;
    m_i64Signed = a_i64Value;
    m_bValid = true;
}

void TIdValue::setFloat(float a_fValue)
{
    m_oString.clear();
    m_eType = eFloat;
    // Has to come before the float is stored, since both share the same memory.
    m_u64Unsigned = 0;
    m_fFloat = a_fValue;
    m_bValid = true;
}

void TIdValue::setDouble(double a_dValue)
{
    m_oString.clear();
    m_eType = eDouble;
    m_dDouble = a_dValue;
    m_bValid = true;
}

void TIdValue::setString(const QString& a_oValue)
{
    m_eType = eString;
    m_u64Unsigned = 0;
    m_oString = a_oValue;
    m_bValid = true;
}

// The id and the old m_eType survive; getType() hides the latter by reporting eSigned while the
// value is invalid.
void TIdValue::clear()
{
    m_oString.clear();
    m_u64Unsigned = 0;
    m_bValid = false;
}

qint64 TIdValue::toInt64() const
{
    if (!m_bValid)
        return 0;
    switch (m_eType) {
    // Values above the signed maximum keep their bit pattern and come out negative:
    // 18446744073709551615 gives -1.
    case eUnsigned: return static_cast<qint64>(m_u64Unsigned);
    case eSigned: return m_i64Signed;
    case eFloat: return truncateSigned(m_fFloat);
    case eDouble: return truncateSigned(m_dDouble);
    case eString: {
        bool bOk = false;
        // Base 0 takes the base from the prefix: "0x10" gives 16 and "010" gives 8. Text that is
        // not a whole number, such as "1.5", gives 0.
        const qint64 i64Value = m_oString.toLongLong(&bOk, 0);
        return bOk ? i64Value : 0;
    }
    }
    return 0;
}

quint64 TIdValue::toUInt64() const
{
    if (!m_bValid)
        return 0;
    switch (m_eType) {
    case eUnsigned: return m_u64Unsigned;
    case eSigned: return static_cast<quint64>(m_i64Signed);
    case eFloat: return truncateUnsigned(m_fFloat);
    case eDouble: return truncateUnsigned(m_dDouble);
    case eString: {
        bool bOk = false;
        const quint64 u64Value = m_oString.toULongLong(&bOk, 0);
        return bOk ? u64Value : 0;
    }
    }
    return 0;
}

// Integers beyond 2^53 may lose their lowest digits here; use toInt64() or toUInt64() where each
// digit counts.
double TIdValue::toDouble() const
{
    if (!m_bValid)
        return 0.0;
    switch (m_eType) {
    case eUnsigned: return static_cast<double>(m_u64Unsigned);
    case eSigned: return static_cast<double>(m_i64Signed);
    case eFloat: return m_fFloat;
    case eDouble: return m_dDouble;
    case eString: {
        bool bOk = false;
        // The C locale keeps the decimal point fixed, so the result does not change with the
        // user's language settings.
        const double dValue = QLocale::c().toDouble(m_oString, &bOk);
        return bOk ? dValue : 0.0;
    }
    }
    return 0.0;
}

float TIdValue::toFloat() const
{
    if (m_bValid && m_eType == eFloat)
        return m_fFloat;
    const double dValue = toDouble();
    // Narrowing a double beyond the float range is undefined; it becomes infinity as on the hardware.
    if (std::isfinite(dValue) && std::fabs(dValue) > std::numeric_limits<float>::max())
        return dValue > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(dValue);
}

QString TIdValue::toString() const
{
    if (!m_bValid)
        return QString();
    switch (m_eType) {
    case eUnsigned: return QString::number(m_u64Unsigned);
    case eSigned: return QString::number(m_i64Signed);
    case eFloat: return QString::number(static_cast<double>(m_fFloat), 'g', 6);
    case eDouble: return QString::number(m_dDouble, 'g', 6);
    case eString: return m_oString;
    }
    return QString();
}

// Same choice of member as the overload above, but numbers follow the given locale's separators
// and digits. Stored strings are returned untouched.
QString TIdValue::toString(const QLocale& a_oLocale) const
{
    if (!m_bValid)
        return QString();
    switch (m_eType) {
    case eUnsigned: return a_oLocale.toString(static_cast<qulonglong>(m_u64Unsigned));
    case eSigned: return a_oLocale.toString(static_cast<qlonglong>(m_i64Signed));
    case eFloat: return a_oLocale.toString(static_cast<double>(m_fFloat), 'g', 6);
    case eDouble: return a_oLocale.toString(m_dDouble, 'g', 6);
    case eString: return m_oString;
    }
    return QString();
}

} // namespace NIdValueList
} // namespace NRYX
