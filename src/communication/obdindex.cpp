/*
 * Hands out and takes back the slot indices of a small pool; a flag beside each index marks it as
 * taken, and index 0 stands for an absent slot that is skipped.
 */
#include "obdindex.h"

#include <QDebug>
#include <QString>

namespace NCommunication {

TUint16 TObdIndex::Reserve()
{
    for (int i = 0; i < 3; ++i) {
        if (m_au16Index[i] != 0 && !m_abReserved[i]) {
            m_abReserved[i] = true;
            return m_au16Index[i];
        }
    }
    qCritical() << "TUint16 NCommunication::TObdIndex::Reserve()" << "No ODB Index";
    return 0;
}

void TObdIndex::Release(TUint16 a_u16Index)
{
    for (int i = 0; i < 3; ++i) {
        if (m_au16Index[i] != 0 && m_au16Index[i] == a_u16Index) {
            m_abReserved[i] = false;
            return;
        }
    }
    qWarning() << "Release" << QString::number(a_u16Index, 16) << "not found!";
}

bool TObdIndex::isFree() const
{
    // Stops at the first 0, so it relies on present slots being packed at the front.
    for (int i = 0; i < 3 && m_au16Index[i] != 0; ++i)
        if (!m_abReserved[i])
            return true;
    return false;
}

} // namespace NCommunication
