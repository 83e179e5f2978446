/*
 * Maps the updater's settings to keys of an ini file, with CInitFile doing the reading, storing
 * and writing.
 */
#include "parameter.h"

#include "paths.h"

namespace {
const QString g_Language = QStringLiteral("Language");
const QString g_ReRun = QStringLiteral("ReRun");
} // namespace

CParameter::CParameter(const QString& a_ShareDir)
    : CInitFile(NPlatform::path(a_ShareDir + QStringLiteral("installer.ini")))
{
    Load();
}

CParameter::~CParameter()
{
    if (m_Modified)
        Save();
}

QString CParameter::getLanguage() const
{
    // Without a stored value the language falls back to a Qt resource path.
    return getString(g_Language, QStringLiteral(":/lang/en"));
}

void CParameter::setLanguage(const QString& a_Language)
{
    setString(g_Language, a_Language);
}

bool CParameter::getReRun() const
{
    return getBool(g_ReRun, false);
}

void CParameter::setReRun()
{
    setBool(g_ReRun, true);
}
