/*
 * Declares the value type that passes from the record decoder into the value list and on to
 * readers. A value holds an id, a validity flag and one content of the type named by its tag;
 * readers may ask for any representation and get a converted copy.
 */
#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace NRYX {
namespace NIdValueList {

// Item types; the code equals the wire type of the key.
enum EValueType {
    // These numbers are compared with the low three bits of a key while decoding, so they must not
    // be renumbered.
    eUnsigned = 0,
    eSigned = 1,
    eFloat = 3,
    eDouble = 4,
    eString = 5,
};

// One typed item of an id/value record.
class TIdValue
{
public:
    TIdValue();
    // The argument's type selects the tag, so a plain int is ambiguous between the numeric
    // overloads; cast it to the wanted type.
    TIdValue(quint64 a_u64Id, qint64 a_i64Value);
    TIdValue(quint64 a_u64Id, quint64 a_u64Value);
    TIdValue(quint64 a_u64Id, float a_fValue);
    TIdValue(quint64 a_u64Id, double a_dValue);
    TIdValue(quint64 a_u64Id, const QString& a_oValue);

    bool isValid() const { return m_bValid; }
    quint64 getId() const { return m_u64Id; }
    void setId(quint64 a_u64Id) { m_u64Id = a_u64Id; }
    // An empty value also reports eSigned, so check isValid() before relying on this.
    EValueType getType() const { return m_bValid ? m_eType : eSigned; }

    bool isUnsigned() const { return m_bValid && m_eType == eUnsigned; }
    bool isSigned() const { return m_bValid && m_eType == eSigned; }
    bool isFloatingPoint() const { return m_bValid && (m_eType == eFloat || m_eType == eDouble); }
    bool isString() const { return m_bValid && m_eType == eString; }
    bool isNumeric() const { return m_bValid && m_eType != eString; }

    void setUnsigned(quint64 a_u64Value);
    void setSigned(qint64 a_i64Value);
    void setFloat(float a_fValue);
    void setDouble(double a_dValue);
    void setString(const QString& a_oValue);
    void clear();

    qint64 toInt64() const;
    quint64 toUInt64() const;
    float toFloat() const;
    double toDouble() const;
    QString toString() const;
    QString toString(const QLocale& a_oLocale) const;
    // Uses the application's default locale at the time of the call.
    QString toLocaleString() const { return toString(QLocale()); }

private:
    quint64 m_u64Id;
    bool m_bValid;
    EValueType m_eType;
    // Only the member that matches m_eType may be read; for a string or a cleared value the union
    // just holds 0.
    union {
        quint64 m_u64Unsigned;
        qint64 m_i64Signed;
        float m_fFloat;
        double m_dDouble;
    };
    // Kept outside the union because QString has its own constructor and destructor.
    QString m_oString;
};

} // namespace NIdValueList
} // namespace NRYX
