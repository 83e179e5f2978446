/*
 * Keeps a fixed table of named values through which writers and readers exchange process signals
 * by entry id. A writer first claims an entry with one of the attach calls; write then accepts
 * values from that object alone, stores them and emits changed. Reads go straight to the static
 * table without a lock and return the override value while one is set, otherwise the stored one.
 * The digital, analog and scaled writers only convert their argument and end in write, as the
 * typed readers all start from read. Detaching frees an entry for another writer but leaves its
 * last value readable.
 */
#include "dispatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaType>

#include <cmath>

namespace NCore {

// Constant-initialised: the table is complete before any static initialiser can look at it.
CDispatcher::TDisEntry CDispatcher::m_disp_table[CDispatcher::c_iEntries] = {
    {DIS_TYPE_NONE, "nil", QT_TRANSLATE_NOOP("CDispatcher", "---"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "QLX_WARNING_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Warning Out"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "QLX_ERROR_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Error Out"), nullptr, 0, 0, false},
    {DIS_TYPE_ANALOG_IN, "NOX1_LOAD_IN", QT_TRANSLATE_NOOP("CDispatcher", "Load Input M1"), nullptr, 0, 0, false},
    {DIS_TYPE_ANALOG_IN, "NOX2_LOAD_IN", QT_TRANSLATE_NOOP("CDispatcher", "Load Input M2"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_IN, "NOX1_ENABLE_IN", QT_TRANSLATE_NOOP("CDispatcher", "Norm Operation Enable M1"), nullptr, 0,
     0, false},
    {DIS_TYPE_DIGITAL_IN, "NOX2_ENABLE_IN", QT_TRANSLATE_NOOP("CDispatcher", "Norm Operation Enable M2"), nullptr, 0,
     0, false},
    {DIS_TYPE_ANALOG_OUT, "NOX1_ACTUAL_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Actual NOx M1"), nullptr, 0, 0, false},
    {DIS_TYPE_ANALOG_OUT, "NOX2_ACTUAL_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Actual NOx M2"), nullptr, 0, 0, false},
    {DIS_TYPE_ANALOG_OUT, "NOX1_AVERAGE_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Average NOx M1"), nullptr, 0, 0, false},
    {DIS_TYPE_ANALOG_OUT, "NOX2_AVERAGE_OUT", QT_TRANSLATE_NOOP("CDispatcher", "Average NOx M2"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "NOX1_OPERATING", QT_TRANSLATE_NOOP("CDispatcher", "Operating M1"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "NOX2_OPERATING", QT_TRANSLATE_NOOP("CDispatcher", "Operating M2"), nullptr, 0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "NOX1_TREND_FAIL", QT_TRANSLATE_NOOP("CDispatcher", "NOx Trend Failure M1"), nullptr, 0, 0,
     false},
    {DIS_TYPE_DIGITAL_OUT, "NOX2_TREND_FAIL", QT_TRANSLATE_NOOP("CDispatcher", "NOx Trend Failure M2"), nullptr, 0, 0,
     false},
    {DIS_TYPE_DIGITAL_OUT, "NOX1_TEMP_FAIL", QT_TRANSLATE_NOOP("CDispatcher", "CAT Temperature Failure M1"), nullptr,
     0, 0, false},
    {DIS_TYPE_DIGITAL_OUT, "NOX2_TEMP_FAIL", QT_TRANSLATE_NOOP("CDispatcher", "CAT Temperature Failure M2"), nullptr,
     0, 0, false},
    {DIS_TYPE_HOUR_COUNTER, "NOX1_OPER_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "Norm Operation Hour M1"), nullptr, 0,
     0, false},
    {DIS_TYPE_HOUR_COUNTER, "NOX2_OPER_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "Norm Operation Hour M2"), nullptr, 0,
     0, false},
    {DIS_TYPE_HOUR_COUNTER, "NOX1_FAIL_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "NOx Fail Hour M1"), nullptr, 0, 0,
     false},
    {DIS_TYPE_HOUR_COUNTER, "NOX2_FAIL_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "NOx Fail Hour M2"), nullptr, 0, 0,
     false},
    {DIS_TYPE_HOUR_COUNTER, "NOX1_TEMP_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "Temperature Fail Hour M1"), nullptr,
     0, 0, false},
    {DIS_TYPE_HOUR_COUNTER, "NOX2_TEMP_HOURE", QT_TRANSLATE_NOOP("CDispatcher", "Temperature Fail Hour M2"), nullptr,
     0, 0, false},
    {DIS_TYPE_NONE, "end", QT_TRANSLATE_NOOP("CDispatcher", "???"), nullptr, 0, 0, false},
};

CDispatcher::CDispatcher(QObject* a_poParent)
    : QObject(a_poParent)
{
    // `changed` crosses threads queued.
    qRegisterMetaType<std::uint32_t>("uint32_t");
}

// The function-local static is built once, at the first call, even when several threads or static
// initialisers ask for it. The table does not depend on it: the static look-ups and reads work
// without an instance.
CDispatcher* CDispatcher::getInstance()
{
    static CDispatcher s_oInstance;
    return &s_oInstance;
}

// Compares the exact, case-sensitive identifier, not the translated name. The loop leaves out both
// marker rows, so "nil" and "end" give DIS_NIL like any unknown text.
int CDispatcher::getId(const QString& a_oIdentifier)
{
    for (int i = QLX_WARNING_OUT; i < DIS_END; ++i)
        if (a_oIdentifier == QLatin1String(m_disp_table[i].m_pcIdentifier))
            return i;
    return DIS_NIL;
}

std::uint32_t CDispatcher::getType(int a_iId)
{
    return validId(a_iId) ? m_disp_table[a_iId].m_uType : DIS_TYPE_NONE;
}

// Only an id outside the table gives "***"; the marker ids return their own row's text, "nil" or
// "end".
QString CDispatcher::getIdentifier(int a_iId)
{
    return validId(a_iId) ? QString::fromLatin1(m_disp_table[a_iId].m_pcIdentifier) : QStringLiteral("***");
}

// The table holds the untranslated source text and the translation is looked up at each call. The
// context here must stay the one used in the table's QT_TRANSLATE_NOOP, or the look-up finds
// nothing and returns the source text.
QString CDispatcher::getName(int a_iId)
{
    return validId(a_iId) ? QCoreApplication::translate("CDispatcher", m_disp_table[a_iId].m_pcName) : QString();
}

// A snapshot only: another thread may attach or detach right after it, so whether an entry was won
// is told by the result of the attach call.
bool CDispatcher::isAttached(int a_iId)
{
    return validId(a_iId) && m_disp_table[a_iId].m_poWriter.load() != nullptr;
}

// Without a_bAll, entries that already have a writer are left out, which leaves those still free
// to choose. The list follows table order and is empty when no entry has the type.
QList<TDisInfo> CDispatcher::getEntries(std::uint32_t a_uType, bool a_bAll)
{
    QList<TDisInfo> oList;
    for (int i = QLX_WARNING_OUT; i < DIS_END; ++i) {
        const TDisEntry& rEntry = m_disp_table[i];
        if (rEntry.m_uType != a_uType || (!a_bAll && rEntry.m_poWriter.load() != nullptr))
            continue;
        oList.append(TDisInfo{i, getIdentifier(i), getName(i)});
    }
    return oList;
}

// An entry that has a writer refuses every further attach, also one by the same object, so false
// does not mean that somebody else holds it.
bool CDispatcher::attach_writer(QObject* a_poWriter, int a_iId)
{
    if (!validId(a_iId))
        return false;
    // Compare-and-swap: of two writers racing for one entry exactly one wins.
    QObject* poNone = nullptr;
    return m_disp_table[a_iId].m_poWriter.compare_exchange_strong(poNone, a_poWriter);
}

// Looks up and claims in one pass. a_piId may be null and is written only on success, so after
// false the caller's variable keeps its old value.
bool CDispatcher::attachByIdentifier(QObject* a_poWriter, const QString& a_oIdentifier, int* a_piId)
{
    for (int i = QLX_WARNING_OUT; i < DIS_END; ++i) {
        if (a_oIdentifier != QLatin1String(m_disp_table[i].m_pcIdentifier))
            continue;
        QObject* poNone = nullptr;
        if (m_disp_table[i].m_poWriter.compare_exchange_strong(poNone, a_poWriter)) {
            if (a_piId)
                *a_piId = i;
            return true;
        }
    }
    return false;
}

// DIS_NIL releases every entry the writer holds, without a warning for those it does not hold;
// another id releases just that entry. The swap clears an entry only if a_poWriter is still its
// writer, so a late detach cannot remove a successor.
void CDispatcher::detach_writer(QObject* a_poWriter, int a_iId)
{
    if (a_iId == DIS_NIL) {
        for (int i = QLX_WARNING_OUT; i < DIS_END; ++i) {
            // Set anew for each entry, because a failed exchange overwrites it with the writer it
            // found.
            QObject* poExpected = a_poWriter;
            m_disp_table[i].m_poWriter.compare_exchange_strong(poExpected, nullptr);
        }
        return;
    }
    if (!validId(a_iId))
        return;
    QObject* poExpected = a_poWriter;
    // After the failed exchange poExpected holds the actual writer, which is what the warning
    // prints last.
    if (!m_disp_table[a_iId].m_poWriter.compare_exchange_strong(poExpected, nullptr))
        qWarning() << "detach_writer" << " Wrong Writer" << a_iId << a_poWriter << poExpected;
}

bool CDispatcher::write(QObject* a_poWriter, NCore::EDisEnum a_eId, uint32_t a_uValue)
{
    const int iId = static_cast<int>(a_eId);
    if (!validId(iId)) {
        qWarning() << "bool NCore::CDispatcher::write(QObject*, NCore::EDisEnum, uint32_t)"
                   << "Id to high" << iId << a_poWriter;
        return false;
    }
    TDisEntry& rEntry = m_disp_table[iId];
    if (a_poWriter == nullptr || rEntry.m_poWriter.load(std::memory_order_acquire) != a_poWriter) {
        qWarning() << "bool NCore::CDispatcher::write(QObject*, NCore::EDisEnum, uint32_t)"
                   << "Not Attached" << a_poWriter;
        return false;
    }
    // Stored before the signal, so a receiver that calls read finds this value or a newer one. The
    // signal is emitted for equal values too; there is no check for a change.
    rEntry.m_uValue.store(a_uValue, std::memory_order_release);
    // While overridden, readers keep seeing the override value; the write is stored silently.
    if (rEntry.m_bOverride.load(std::memory_order_acquire))
        return true;
    emit changed(iId, a_uValue);
    return true;
}

bool CDispatcher::writeDigital(QObject* a_poWriter, int a_iId, bool a_bValue)
{
    return write(a_poWriter, static_cast<EDisEnum>(a_iId), a_bValue ? 1u : 0u);
}

// For example, -400 is stored as 4294966896: readScaled sees a number above c_uInvalid and gives
// NaN, while readSigned16 gets -400 back from the low 16 bits. Both -401 and 20001 are stored as
// c_uInvalid.
bool CDispatcher::writeAnalog(QObject* a_poWriter, int a_iId, int16_t a_iValue)
{
    // Slightly negative values (down to -2 %) are kept as two's complement; readScaled shows them invalid.
    const std::uint32_t uValue = (a_iValue >= -400 && a_iValue <= static_cast<int>(c_uFullScale))
                                     ? static_cast<std::uint32_t>(static_cast<std::int32_t>(a_iValue))
                                     : c_uInvalid;
    return write(a_poWriter, static_cast<EDisEnum>(a_iId), uValue);
}

std::uint32_t CDispatcher::scale(double a_dValue, double a_dFull, double a_dZero)
{
    // A value that is not finite is no measurement: readers must see it invalid, not as 0 %.
    if (!std::isfinite(a_dValue))
        return c_uInvalid;
    // With zero 4 and full 20, a value of 12 gives 8 * 20000 / 16 = 10000, which readScaled
    // returns as 0.5. A reversed range works too, since both differences change sign.
    const double dQuotient = (a_dValue - a_dZero) * c_uFullScale / (a_dFull - a_dZero);
    // Equal zero and full with a value on them give 0 / 0. NaN fails both limit comparisons below,
    // so it has to be caught before the conversion; a value above or below such a range becomes
    // infinite and is limited to full scale or 0.
    if (std::isnan(dQuotient))
        return 0;
    // Limit in floating point first; converting an out-of-range double to an integer is undefined.
    if (dQuotient <= 0.0)
        return 0;
    if (dQuotient >= c_uFullScale)
        return c_uFullScale;
    return static_cast<std::uint32_t>(dQuotient);
}

bool CDispatcher::writeScaled(QObject* a_poWriter, int a_iId, double a_dValue, double a_dFull, double a_dZero)
{
    return write(a_poWriter, static_cast<EDisEnum>(a_iId), scale(a_dValue, a_dFull, a_dZero));
}

// An id outside the table reads as 0, the same as a stored 0, so readScaled returns 0.0 for it and
// not NaN.
std::uint32_t CDispatcher::read(int a_iId)
{
    if (!validId(a_iId))
        return 0;
    const TDisEntry& rEntry = m_disp_table[a_iId];
    return rEntry.m_bOverride.load(std::memory_order_acquire) ? rEntry.m_uOverrideValue.load(std::memory_order_acquire)
                                                              : rEntry.m_uValue.load(std::memory_order_acquire);
}

bool CDispatcher::readBool(int a_iId)
{
    return read(a_iId) != 0;
}

int16_t CDispatcher::readSigned16(int a_iId)
{
    return static_cast<int16_t>(static_cast<uint16_t>(read(a_iId) & 0xFFFFu));
}

uint16_t CDispatcher::readUnsigned16(int a_iId)
{
    return static_cast<uint16_t>(read(a_iId) & 0xFFFFu);
}

// Returns a fraction, 1.0 at full scale, or NaN for an invalid value. Raw values between
// c_uFullScale and c_uInvalid, possible through write or setOverride, give more than 1.0: 25000
// reads as 1.25.
double CDispatcher::readScaled(int a_iId)
{
    const std::uint32_t uValue = read(a_iId);
    if (uValue >= c_uInvalid)
        return std::nan("");
    return uValue / double(c_uFullScale);
}

void CDispatcher::setOverride(int a_iId, uint32_t a_uValue)
{
    if (!validId(a_iId))
        return;
    TDisEntry& rEntry = m_disp_table[a_iId];
    // The value goes in before the flag: a reader that sees the flag set then also sees this
    // value, not the one of an earlier override.
    rEntry.m_uOverrideValue.store(a_uValue, std::memory_order_release);
    rEntry.m_bOverride.store(true, std::memory_order_release);
    emit changed(a_iId, a_uValue);
}

void CDispatcher::clearOverride(int a_iId)
{
    if (!validId(a_iId))
        return;
    TDisEntry& rEntry = m_disp_table[a_iId];
    rEntry.m_bOverride.store(false, std::memory_order_release);
    // Writes made during the override were stored without a signal, so receivers learn the current
    // value here.
    emit changed(a_iId, rEntry.m_uValue.load(std::memory_order_acquire));
}

} // namespace NCore

// Calling getInstance here builds the object during static initialisation. A static initialiser in
// another source file may run earlier and still find this pointer null; getInstance itself works
// at that point too.
NCore::CDispatcher* singlton_Dispatcher = NCore::CDispatcher::getInstance();
