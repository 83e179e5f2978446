#include "textcap.h"

#include <QCoreApplication>

namespace NCommon {

QString capText(const QString& a_oText, int a_iMax)
{
    if (a_oText.size() <= a_iMax)
        return a_oText;
    // The count's width depends on the count: the mark is made for the longest count it can hold.
    const QString oLongest =
        QCoreApplication::translate("NCommon", "… [%1 characters left out]").arg(a_oText.size());
    int iKeep = qMax(0, a_iMax - oLongest.size());
    if (iKeep > 0 && a_oText.at(iKeep - 1).isHighSurrogate())
        --iKeep;
    return a_oText.left(iKeep)
           + QCoreApplication::translate("NCommon", "… [%1 characters left out]").arg(a_oText.size() - iKeep);
}

QString capList(const QStringList& a_oNames, int a_iMax)
{
    if (a_oNames.size() <= a_iMax)
        return a_oNames.join(QStringLiteral(", "));
    return a_oNames.mid(0, a_iMax).join(QStringLiteral(", "))
           + QCoreApplication::translate("NCommon", "… and %1 more").arg(a_oNames.size() - a_iMax);
}

} // namespace NCommon
