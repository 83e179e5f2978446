#include "pictureformat.h"

#include <QFileInfo>

namespace NCommon {

QByteArray pictureFormat(const QString& a_oName)
{
    const QString oSuffix = QFileInfo(a_oName).suffix().toLower();
    if (oSuffix == QLatin1String("png") || oSuffix == QLatin1String("bmp") || oSuffix == QLatin1String("gif"))
        return oSuffix.toLatin1();
    if (oSuffix == QLatin1String("jpg") || oSuffix == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    return QByteArray();
}

QString notAPictureByName()
{
    return QStringLiteral("not a PNG, JPEG, BMP or GIF picture by its name");
}

} // namespace NCommon
