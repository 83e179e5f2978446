#pragma once

#include "noxenginedata.h"

#include <QString>
#include <QVector>

#include <cstdint>

class QDebug;

struct TIdentEntry
{
    QString m_oKey;
    QString m_oName;
    QString m_oValue;
};

namespace NNOX {

// The recorded identities of SD card, NOx sensors and input boxes ("nox_ident.json").
class CIdentVerification
{
public:
    static const QString m_FilePath;  // platform path without extension

    CIdentVerification();

    // False when the file is missing or cannot be used; a damaged one is reported and set aside as ".bad" at
    // the first save, so what the panel writes never hides it.
    bool load();
    // A failed save is reported once and kept pending for retrySave.
    bool save();
    // Saves again when the last save failed (the task asks each minute).
    bool retrySave();
    bool isSavePending() const { return m_bUnsaved; }
    bool check(int a_iIndex, const QString& a_oValue);
    bool check(int a_iIndex, uint32_t a_u32Value);
    const QVector<TIdentEntry>& entries() const { return m_oEntries; }
    // The value an entry holds before the panel first saw its part.
    static QString unknown() { return QStringLiteral("#Init#"); }

    QString m_OldValue;
    QString m_NewValue;

private:
    QVector<TIdentEntry> m_oEntries;
    bool m_bDamaged = false;
    bool m_bUnsaved = false;
    NNoxLog::CTrouble m_oTrouble;
};

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::CIdentVerification& a_oIdent);
