#include "attributefile.h"

#include "doormark.h"

#include <QFile>

namespace NPlatform {

CStoredFile::EResult CAttributeFile::write(const QString& a_oPath, const QByteArray& a_oValue)
{
    const CDoorMark oDoor("CAttributeFile");
    QFile oFile;
    const CStoredFile::EResult eResult =
        CStoredFile::open(a_oPath, oFile, PAGE, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (eResult != CStoredFile::Ok)
        return eResult;
    // An attribute takes the value whatever size it shows; a plain file (a development root) must lose its old
    // tail. A file system that cannot cut an attribute does not need to.
    oFile.resize(0);
    return oFile.write(a_oValue) == a_oValue.size() ? CStoredFile::Ok : CStoredFile::ReadError;
}

CStoredFile::EResult CAttributeFile::open(const QString& a_oPath, QFile& a_roFile)
{
    const CDoorMark oDoor("CAttributeFile");
    return CStoredFile::open(a_oPath, a_roFile, PAGE, QIODevice::ReadOnly | QIODevice::Unbuffered);
}

QByteArray CAttributeFile::readLine(QFile& a_roFile)
{
    // sysfs delivers the current value only after a seek to the start.
    if (!a_roFile.isOpen() || !a_roFile.seek(0))
        return QByteArray();
    QByteArray oLine = a_roFile.readLine(MAX_LINE + 1);
    while (oLine.endsWith('\n') || oLine.endsWith('\r'))
        oLine.chop(1);
    return oLine;
}

} // namespace NPlatform
