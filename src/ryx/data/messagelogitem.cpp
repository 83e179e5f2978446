/*
 * Turns one id/value record into the texts of a log entry. setValues() keeps the whole record and
 * picks out ids 0 to 4 as the entry's own fields; the getters format from these without changing
 * the item. For the message, getText() takes text and parameters from the catalog, has
 * formatParameter() turn each value into text and lets substitute() put the results in place. The
 * catalog is passed in on each call and may be null, which leads to fallback texts.
 */
#include "messagelogitem.h"

#include "formatting.h"
#include "messagecatalog.h"
#include "unit.h"
#include "unitgroup.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <limits>

namespace NRYX {
namespace NMessageLog {

namespace {
const QString g_oFormat_ISO_DateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString notAvailable() { return QCoreApplication::translate("NRYX::NMessageLog::CMessageLogItem", "not available"); }

QLocale localeWithoutGroups()
{
    QLocale oLocale;
    oLocale.setNumberOptions(oLocale.numberOptions() | QLocale::OmitGroupSeparator);
    return oLocale;
}

// The sign of the width picks the side: "42" with width 5 and fill '.' gives "...42", with -5
// "42...". Text longer than the width is not cut.
QString pad(const QString& a_oText, int a_iFieldWidth, QChar a_oFill)
{
    if (a_iFieldWidth > 0)
        return a_oText.rightJustified(a_iFieldWidth, a_oFill);
    if (a_iFieldWidth < 0)
        return a_oText.leftJustified(-a_iFieldWidth, a_oFill);
    return a_oText;
}

// Replaces the placeholders %1..%99 in one pass, the lowest-numbered with the first replacement and so on, so
// that a replacement that itself holds "%2" is never substituted again.
QString substitute(const QString& a_oText, const QStringList& a_oReplacements)
{
    if (a_oReplacements.isEmpty())
        return a_oText;
    // Returns the placeholder's number, or -1 if none starts here. It takes at most two digits:
    // "%105" is placeholder 10 followed by a literal 5, and "%0" is plain text.
    auto placeholderAt = [&](int a_iPos, int& a_riLength) {
        if (a_oText.at(a_iPos) != QLatin1Char('%') || a_iPos + 1 >= a_oText.size() || !a_oText.at(a_iPos + 1).isDigit())
            return -1;
        int iNumber = a_oText.at(a_iPos + 1).digitValue();
        a_riLength = 2;
        if (a_iPos + 2 < a_oText.size() && a_oText.at(a_iPos + 2).isDigit()) {
            iNumber = iNumber * 10 + a_oText.at(a_iPos + 2).digitValue();
            a_riLength = 3;
        }
        return iNumber >= 1 ? iNumber : -1;
    };
    // The first pass collects the distinct numbers, since a replacement is chosen by rank and not
    // by the number itself: with %1 and %3 in the text, %3 takes the second replacement.
    QList<int> oNumbers;
    for (int i = 0; i < a_oText.size(); ++i) {
        int iLength = 0;
        const int iNumber = placeholderAt(i, iLength);
        if (iNumber > 0) {
            if (!oNumbers.contains(iNumber))
                oNumbers.append(iNumber);
            // The loop adds the last step itself, hence the length less one.
            i += iLength - 1;
        }
    }
    std::sort(oNumbers.begin(), oNumbers.end());
    QString oResult;
    for (int i = 0; i < a_oText.size(); ++i) {
        int iLength = 0;
        const int iNumber = placeholderAt(i, iLength);
        const int iSlot = iNumber > 0 ? oNumbers.indexOf(iNumber) : -1;
        // A placeholder with no replacement left is copied as it stands.
        if (iSlot >= 0 && iSlot < a_oReplacements.size()) {
            oResult += a_oReplacements.at(iSlot);
            i += iLength - 1;
        } else {
            oResult += a_oText.at(i);
        }
    }
    return oResult;
}

QString integerInBase(const NIdValueList::TIdValue& a_oValue, int a_iBase)
{
    QString oDigits;
    // The magnitude is formed in unsigned arithmetic, which wraps, because negating the smallest
    // qint64 would overflow. -255 in base 16 gives "-FF".
    if (a_oValue.isSigned() && a_oValue.toInt64() < 0)
        oDigits = QLatin1Char('-') + QString::number(0 - a_oValue.toUInt64(), a_iBase);
    else
        oDigits = QString::number(a_oValue.toUInt64(), a_iBase);
    return a_iBase > 10 ? oDigits.toUpper() : oDigits;
}
} // namespace

// Each field is reset first, so an item can be filled again without keeping values that the new
// record lacks.
void CMessageLogItem::setValues(const NIdValueList::CIdValueList& a_oList)
{
    m_bHasOperatingTime = false;
    m_bHasTime = false;
    m_u64OperatingTime = 0;
    m_i64Time = 0;
    m_u64CategoryId = 0;
    m_u64Code = 0;
    m_u64Value4 = 0;
    // The full record is kept because getText() looks up the message's parameters in it by id.
    m_oParameters = a_oList;
    for (int i = 0; i < a_oList.count(); ++i) {
        const NIdValueList::TIdValue oItem = a_oList.at(i);
        // If one of these ids occurs more than once, the last value wins.
        switch (oItem.getId()) {
        case 0:
            m_u64OperatingTime = oItem.toUInt64();
            m_bHasOperatingTime = true;
            break;
        case 1:
            m_i64Time = oItem.toInt64();
            m_bHasTime = true;
            break;
        case 2: m_u64CategoryId = oItem.toUInt64(); break;
        case 3: m_u64Code = oItem.toUInt64(); break;
        case 4: m_u64Value4 = oItem.toUInt64(); break;
        default: break;
        }
    }
    // Even an empty record makes the item valid; the two flags tell whether the times were
    // present.
    m_bValid = true;
}

QString CMessageLogItem::getOperatingTimeText() const
{
    if (m_bValid && m_bHasOperatingTime)
        return NRYX::formatOperatingTime(m_u64OperatingTime);
    return notAvailable();
}

quint64 CMessageLogItem::getOperatingTime() const
{
    // The largest value marks a missing time, since 0 is a possible operating time.
    return m_bValid && m_bHasOperatingTime ? m_u64OperatingTime : std::numeric_limits<quint64>::max();
}

QDateTime CMessageLogItem::getTime() const
{
    if (!m_bValid || !m_bHasTime)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(m_i64Time, Qt::UTC);
}

QString CMessageLogItem::getTimeText() const
{
    const QDateTime oTime = getTime();
    return oTime.isValid() ? oTime.toString(g_oFormat_ISO_DateTime) : notAvailable();
}

QString CMessageLogItem::getCategoryText(const NMessageCatalog::CMessageCatalog* a_poCatalog) const
{
    const QString oName = a_poCatalog ? a_poCatalog->getCategoryName(m_u64CategoryId) : QString();
    // Null means that there is no catalog or that it does not know the category.
    return oName.isNull() ? notAvailable() : oName;
}

// Code 0 means no message: the remaining values are then strung together without separators. An
// unknown code gives a fallback text with the remaining values in brackets, such as "unknown
// message code 7 (12 = 3; 13 = 4)". A known one gives the catalog text, followed by any values it
// did not use.
QString CMessageLogItem::getText(const NMessageCatalog::CMessageCatalog* a_poCatalog) const
{
    QString oText;
    const NMessageCatalog::TMessage* poMessage = nullptr;
    if (m_u64Code != 0) {
        poMessage = a_poCatalog ? a_poCatalog->getMessage(m_u64CategoryId, m_u64Code) : nullptr;
        oText = poMessage ? poMessage->m_oText
                          : QCoreApplication::translate("NRYX::NMessageLog::CMessageLogItem",
                                                        "unknown message code %1")
                                .arg(m_u64Code);
    }

    // The entry's own fields are marked as used from the start, so they do not turn up among the
    // extras.
    QSet<quint64> oUsed{0, 1, 2, 3, 4};
    if (poMessage) {
        QStringList oReplacements;
        // The replacements must follow the parameter order, as entry 0 belongs to %1. A value
        // missing from the record still takes its place in the list, or all later ones would
        // shift.
        for (const NMessageCatalog::TMessageParameter& roParameter : poMessage->m_oParameters) {
            oUsed.insert(roParameter.m_u64Id);
            oReplacements.append(m_oParameters.contains(roParameter.m_u64Id)
                                     ? formatParameter(m_oParameters.value(roParameter.m_u64Id), roParameter)
                                     : notAvailable());
        }
        oText = substitute(oText, oReplacements);
    }

    const QLocale oLocale = localeWithoutGroups();
    QStringList oExtras;
    for (int i = 0; i < m_oParameters.count(); ++i) {
        const NIdValueList::TIdValue oItem = m_oParameters.at(i);
        if (oUsed.contains(oItem.getId()))
            continue;
        // Passing both texts to one arg() call replaces them in a single pass, so a "%2" inside a
        // value is not replaced in turn.
        if (m_u64Code != 0)
            oExtras.append(QStringLiteral("%1 = %2").arg(QString::number(oItem.getId()), oItem.toString(oLocale)));
        else
            oText += oItem.toString(oLocale);
    }
    if (!oExtras.isEmpty())
        oText += QStringLiteral(" (%1)").arg(oExtras.join(QStringLiteral("; ")));
    return oText;
}

// The first rule that fits decides: enumeration, string, not numeric, floating-point arithmetic,
// decimal integer, integer in another base.
QString CMessageLogItem::formatParameter(const NIdValueList::TIdValue& a_oValue,
                                         const NMessageCatalog::TMessageParameter& a_oParameter)
{
    const bool bInteger = a_oValue.isSigned() || a_oValue.isUnsigned();
    const NMessageCatalog::CEnumeration* poEnumeration = a_oParameter.m_poEnumeration;
    // An integer goes to the enumeration even if it is not in the table, and then gets the default
    // text. Other values get the default if there is one; without it they fall through to the
    // rules below.
    if (poEnumeration && (bInteger || !poEnumeration->getDefaultText().isNull())) {
        if (bInteger && poEnumeration->contains(a_oValue.toUInt64()))
            return poEnumeration->getText(a_oValue.toUInt64());
        return poEnumeration->getDefaultText();
    }
    if (a_oValue.isString())
        return a_oValue.toString();
    if (!a_oValue.isNumeric())
        return notAvailable();

    // A scale or unit sends integers down this path too, where the base settings play no part.
    if (a_oValue.isFloatingPoint() || a_oParameter.m_bScaled || a_oParameter.m_poUnit) {
        double dValue = a_oValue.toDouble();
        // Scaling comes before the unit, because the unit describes the scaled value. A raw 250
        // with scale 0.1 and offset -5 gives -5 + 25 = 20 in the catalog's unit.
        if (a_oParameter.m_bScaled)
            dValue = a_oParameter.m_dOffset + dValue * a_oParameter.m_dScale;
        if (const NUnits::CUnit* poUnit = a_oParameter.m_poUnit) {
            const bool bRelative = a_oParameter.m_bRelative;
            if (a_oParameter.m_bConvertUnit && poUnit->getGroup()) {
                const NUnits::CUnit* poPreferred = poUnit->getGroup()->getPreferredUnit();
                if (poPreferred) {
                    // The conversion goes through the group's base unit. Both steps and format()
                    // must get the same relative flag, or they would treat the value differently.
                    dValue = poPreferred->fromBase(poUnit->toBase(dValue, bRelative), bRelative);
                    poUnit = poPreferred;
                }
            }
            return poUnit->format(dValue, bRelative, a_oParameter.m_iFieldWidth, a_oParameter.m_cFpFormat,
                                  a_oParameter.m_iPrecision, a_oParameter.m_oFillChar);
        }
        const QString oNumber =
            localeWithoutGroups().toString(dValue, a_oParameter.m_cFpFormat, a_oParameter.m_iPrecision);
        return pad(oNumber, a_oParameter.m_iFieldWidth, a_oParameter.m_oFillChar);
    }

    if (a_oParameter.m_iIntBase == 10) {
        QLocale oLocale;
        // Group separators appear only if the catalog asks for them; the rest of the number
        // follows the default locale.
        if (!a_oParameter.m_bGroupSeparator)
            oLocale.setNumberOptions(oLocale.numberOptions() | QLocale::OmitGroupSeparator);
        const QString oNumber = a_oValue.isSigned() ? oLocale.toString(static_cast<qlonglong>(a_oValue.toInt64()))
                                                    : oLocale.toString(static_cast<qulonglong>(a_oValue.toUInt64()));
        return pad(oNumber, a_oParameter.m_iFieldWidth, a_oParameter.m_oFillChar);
    }

    const int iBase = a_oParameter.m_iIntBase;
    const int iWidth = a_oParameter.m_iFieldWidth;
    const bool bZeroFill = a_oParameter.m_oFillChar == QLatin1Char('0');
    QString oText = integerInBase(a_oValue, iBase);
    // Zeros must go in before the prefix so that they land between it and the digits: 255 in base
    // 16 with width 4 gives "00FF" and then "0x00FF". The width covers the digits alone here.
    if (iWidth > 0 && bZeroFill)
        oText = oText.rightJustified(iWidth, QLatin1Char('0'));
    if (a_oParameter.m_bIndicateBase) {
        switch (iBase) {
        case 2: oText.prepend(QLatin1String("0b")); break;
        case 8: oText.prepend(QLatin1String("0o")); break;
        case 16: oText.prepend(QLatin1String("0x")); break;
        // Other bases are named behind the number: 35 in base 12 gives "2B_(12)".
        default: oText += QStringLiteral("_(%1)").arg(iBase); break;
        }
    }
    // Other fill characters go around the finished text, so the width includes the prefix: 255 in
    // base 16 with width 6 and blanks gives two blanks and "0xFF".
    if (iWidth < 0 || !bZeroFill)
        oText = pad(oText, iWidth, a_oParameter.m_oFillChar);
    return oText;
}

} // namespace NMessageLog
} // namespace NRYX
