#pragma once

#include <QString>

// Entry text that compresses only about by half, so fragments fill after a handful of entries.
inline QString noisyText(int a_iSeed, int a_iLength)
{
    QString oText;
    quint32 u32State = quint32(a_iSeed) * 2654435761u + 1;
    while (oText.size() < a_iLength) {
        u32State = u32State * 1664525u + 1013904223u;
        oText += QString::number(u32State >> 16, 16);
    }
    return oText.left(a_iLength);
}
