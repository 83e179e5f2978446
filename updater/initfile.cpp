/*
 * Keeps settings as strings in a sorted map: Load fills it, the setters change it and mark it
 * modified, and Save writes it back whole. Comment lines do not enter the map, so a Save drops
 * them from the file.
 */
#include "initfile.h"

#include "durablefile.h"
#include "keyvaluereader.h"

#include <QDebug>

CInitFile::CInitFile(const QString& a_FileName) : m_FileName(a_FileName)
{
}

void CInitFile::Load()
{
    m_Values = CKeyValueReader::ReadFile(m_FileName, CKeyValueReader::StripQuotes);
    m_Modified = false;
}

bool CInitFile::Save()
{
    QByteArray oData;
    for (auto it = m_Values.constBegin(); it != m_Values.constEnd(); ++it)
        oData += (it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8();
    // The closing empty line has no '=', so the reader skips it.
    oData += '\n';
    m_Modified = false;
    if (NPlatform::CDurableFile::write(m_FileName, oData))
        return true;
    qWarning().noquote() << "CInitFile::Save() failed:" << m_FileName;
    return false;
}

QString CInitFile::getString(const QString& a_Key, const QString& a_DefaultValue) const
{
    return m_Values.value(a_Key, a_DefaultValue);
}

void CInitFile::setString(const QString& a_Key, const QString& a_Value)
{
    m_Values.insert(a_Key, a_Value);
    m_Modified = true;
}

bool CInitFile::getBool(const QString& a_Key, const bool& a_DefaultValue) const
{
    const auto it = m_Values.constFind(a_Key);
    // The default stands in only for a missing key; a stored "1" or "TRUE" gives false.
    if (it == m_Values.constEnd())
        return a_DefaultValue;
    return it.value() == QLatin1String("true");
}

void CInitFile::setBool(const QString& a_Key, bool a_Value)
{
    setString(a_Key, a_Value ? QStringLiteral("true") : QStringLiteral("false"));
}
