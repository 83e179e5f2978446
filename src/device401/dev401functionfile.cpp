#include "dev401functionfile.h"

#include "common/jsoncrcfile.h"

namespace NDevice401 {

int CDev401FunctionFile::load(const QString& a_oPath, QJsonObject& a_roObject)
{
    return NCommon::CJsonCrcFile(a_oPath).load(a_roObject, false);
}

bool CDev401FunctionFile::write(const QString& a_oPath, QJsonObject& a_roObject)
{
    return NCommon::CJsonCrcFile(a_oPath).write(a_roObject, false);
}

CDev401FunctionFile* CDev401FunctionFile::instance()
{
    static CDev401FunctionFile s_oStore;
    return &s_oStore;
}

} // namespace NDevice401
