#pragma once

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

    bool load();
    bool save();
    bool check(int a_iIndex, const QString& a_oValue);
    bool check(int a_iIndex, uint32_t a_u32Value);
    const QVector<TIdentEntry>& entries() const { return m_oEntries; }

    QString m_OldValue;
    QString m_NewValue;

private:
    QVector<TIdentEntry> m_oEntries;
};

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::CIdentVerification& a_oIdent);
