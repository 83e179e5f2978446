#pragma once

#include "common/base/types.h"

#include <QString>
#include <QVector>

namespace NCounter {

// One operating counter's configuration.
struct TCounterConfig
{
    TInt m_eSource = 0;        // 0 none, 1..6 Power-On, Power-Off, In1-On, In1-Off, In2-On, In2-Off
    QString m_oName;
    QString m_oUnit;
    bool m_bShowStarts = false;
    bool m_bAlarm = false;
    TUint m_uLimit = 0;        // seconds
    bool m_bReverse = false;
    TInt m_eOutput = 0;        // 0 none, 1 warning output, 2 error output

    bool operator==(const TCounterConfig& a_roOther) const
    {
        return m_eSource == a_roOther.m_eSource && m_oName == a_roOther.m_oName && m_oUnit == a_roOther.m_oUnit
            && m_bShowStarts == a_roOther.m_bShowStarts && m_bAlarm == a_roOther.m_bAlarm
            && m_uLimit == a_roOther.m_uLimit && m_bReverse == a_roOther.m_bReverse
            && m_eOutput == a_roOther.m_eOutput;
    }
    bool operator!=(const TCounterConfig& a_roOther) const { return !(*this == a_roOther); }
};

// The counter block: hour counter switched on, and one entry per counter.
struct THourCounterConfig
{
    bool m_bEnable = false;
    QVector<TCounterConfig> m_oCounters;

    bool operator==(const THourCounterConfig& a_roOther) const
    {
        return m_bEnable == a_roOther.m_bEnable && m_oCounters == a_roOther.m_oCounters;
    }
    bool operator!=(const THourCounterConfig& a_roOther) const { return !(*this == a_roOther); }
};

// The counters' own name for the same block.
using TCounterSetup = THourCounterConfig;

} // namespace NCounter
