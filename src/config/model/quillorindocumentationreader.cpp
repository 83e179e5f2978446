/*
 * Finds the help book path of a device type in an XML file held in memory. The constructor loads
 * the bytes and checks nothing but the root element; each look-up then parses those bytes again
 * from the start, so look-ups share no parser position and can be repeated in any order.
 */
#include "quillorindocumentationreader.h"

#include "deviceinfo.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QXmlStreamReader>

namespace NConfig {

CQuillorinDocumentationReader::CQuillorinDocumentationReader(const QString& a_oPath)
{
    const QString oRealPath = NPlatform::path(a_oPath);
    const NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::read(oRealPath, m_oData);
    if (eRead != NPlatform::CStoredFile::Ok) {
        if (eRead != NPlatform::CStoredFile::Missing)
            qWarning() << "CQuillorinDocumentationReader" << oRealPath << NPlatform::CStoredFile::describe(eRead);
        return;
    }
    // Stops at the root's start tag, so an XML error further down leaves the object valid; getPath
    // then finds just the entries ahead of that error.
    QXmlStreamReader oXml(m_oData);
    while (!oXml.atEnd() && oXml.readNext() != QXmlStreamReader::StartElement) {
    }
    m_bValid = oXml.tokenType() == QXmlStreamReader::StartElement && oXml.name() == QLatin1String("ControlUnits");
}

CQuillorinDocumentationReader::~CQuillorinDocumentationReader() = default;

QString CQuillorinDocumentationReader::getPath(const QString& a_oDeviceTypeName) const
{
    QString oResult = a_oDeviceTypeName;
    if (!m_bValid)
        return oResult;

    QXmlStreamReader oXml(m_oData);
    bool bTokenPending = false; // the current token still has to be looked at
    while (bTokenPending || !oXml.atEnd()) {
        if (!bTokenPending)
            oXml.readNext();
        bTokenPending = false;
        if (oXml.tokenType() != QXmlStreamReader::StartElement || oXml.name() != QLatin1String("DeviceType")
            || oXml.attributes().value(QLatin1String("Name")) != a_oDeviceTypeName)
            continue;

        // Only a "Documentation" element as the first child counts.
        QXmlStreamReader::TokenType eToken = oXml.readNext();
        while (eToken != QXmlStreamReader::StartElement && eToken != QXmlStreamReader::EndElement
               && !oXml.atEnd())
            eToken = oXml.readNext();
        // An end tag here means an entry without child elements; the search moves on, and a later
        // entry of the same name can still match.
        if (eToken != QXmlStreamReader::StartElement)
            continue;
        if (oXml.name() == QLatin1String("Documentation")) {
            // A "Documentation" without "Path" gives an empty string, not the type name.
            oResult = oXml.attributes().value(QLatin1String("Path")).toString();
            break;
        }
        // Some other first child: the search goes on from this element.
        bTokenPending = true;
    }
    return oResult;
}

QString CQuillorinDocumentationReader::getPathOfType(int a_iDeviceType) const
{
    return getPath(CDeviceInfo::getDeviceName(a_iDeviceType));
}

} // namespace NConfig
