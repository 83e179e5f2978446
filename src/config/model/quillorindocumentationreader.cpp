#include "quillorindocumentationreader.h"

#include "deviceinfo.h"
#include "platform/paths.h"

#include <QFile>
#include <QXmlStreamReader>

namespace NConfig {

CQuillorinDocumentationReader::CQuillorinDocumentationReader(const QString& a_oPath)
    : m_poFile(std::make_unique<QFile>(NPlatform::path(a_oPath)))
{
    if (!m_poFile->exists() || !m_poFile->open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QXmlStreamReader oXml(m_poFile.get());
    while (!oXml.atEnd() && oXml.readNext() != QXmlStreamReader::StartElement) {
    }
    m_bValid = oXml.tokenType() == QXmlStreamReader::StartElement && oXml.name() == QLatin1String("ControlUnits");
    m_poFile->close();
}

CQuillorinDocumentationReader::~CQuillorinDocumentationReader() = default;

QString CQuillorinDocumentationReader::getPath(const QString& a_oDeviceTypeName) const
{
    QString oResult = a_oDeviceTypeName;
    if (!m_bValid || !m_poFile->open(QIODevice::ReadOnly | QIODevice::Text))
        return oResult;

    QXmlStreamReader oXml(m_poFile.get());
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
        if (eToken != QXmlStreamReader::StartElement)
            continue;
        if (oXml.name() == QLatin1String("Documentation")) {
            oResult = oXml.attributes().value(QLatin1String("Path")).toString();
            break;
        }
        // Some other first child: the search goes on from this element.
        bTokenPending = true;
    }
    m_poFile->close();
    return oResult;
}

QString CQuillorinDocumentationReader::getPathOfType(int a_iDeviceType) const
{
    return getPath(CDeviceInfo::getDeviceName(a_iDeviceType));
}

} // namespace NConfig
