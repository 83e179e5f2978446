#include "dev401functionfile.h"

#include "common/jsoncrcfile.h"
#include "platform/storedfile.h"

#include <QDebug>

namespace NDevice401 {

int CDev401FunctionFile::load(const QString& a_oPath, QJsonObject& a_roObject, QString& a_roProblem)
{
    NCommon::CJsonCrcFile oFile(a_oPath);
    const int iResult = oFile.load(a_roObject, false);
    a_roProblem = oFile.problem();
    return iResult;
}

bool CDev401FunctionFile::write(const QString& a_oPath, QJsonObject& a_roObject)
{
    NCommon::CJsonCrcFile oFile(a_oPath);
    // A file there that does not load (cut, changed, unreadable, or no file at all) is kept beside it before the
    // new one takes its place: it may hold functions the panel could not read.
    const QString oReal = oFile.fileName(false);
    QJsonObject oOld;
    if (NPlatform::CStoredFile::inspect(oReal) != NPlatform::CStoredFile::Missing
        && oFile.load(oOld, false) != NCommon::CJsonCrcFile::eLoad_Ok) {
        if (NPlatform::CStoredFile::setAside(oReal))
            qWarning() << "CDev401FunctionFile::write" << oReal << "did not load, set aside";
        else
            qWarning() << "CDev401FunctionFile::write" << oReal << "did not load and cannot be set aside";
    }
    return oFile.write(a_roObject, false);
}

CDev401FunctionFile* CDev401FunctionFile::instance()
{
    static CDev401FunctionFile s_oStore;
    return &s_oStore;
}

} // namespace NDevice401
