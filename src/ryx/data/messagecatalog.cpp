/*
 * Reads an XML message catalog into lookup tables and serves category names, message texts and
 * their formatting rules by id. load() empties the tables, attaches a translator for the length of
 * the call and lets loadFile() read the bytes, check their nesting and walk the DOM tree, with a
 * method for each kind of element. Message texts are compiled to placeholders, and their
 * parameters hold plain pointers to units and to enumerations that the catalog owns. Those names
 * are resolved while a parameter is read, so units and enums must stand before the categories that
 * use them.
 */
#include "messagecatalog.h"

#include "units.h"

#include "platform/storedfile.h"

#include <QDebug>
#include <QDomDocument>
#include <QLoggingCategory>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>
#include <QXmlStreamReader>

// The shipped catalogs live in this static library; the linker keeps them only when they are referenced.
static void initCatalogResources()
{
    // Q_INIT_RESOURCE declares a global function and so must be used outside any namespace; moved
    // into NRYX, this helper would no longer link.
    Q_INIT_RESOURCE(message_catalogs);
    Q_INIT_RESOURCE(message_catalog_translations);
}

namespace NRYX {
namespace NMessageCatalog {

// Off unless asked for ("quillorin.catalog.debug=true"): says which thread parsed a catalog.
Q_LOGGING_CATEGORY(lcCatalog, "quillorin.catalog", QtInfoMsg)

namespace {
// Numbers in the catalog are C-style: "0x" hexadecimal, a leading 0 octal, else decimal.
quint64 readUInt64(const QString& a_oText)
{
    // Base 0 lets the prefix choose the base: "0x1F" gives 31, "010" gives 8 and "10" gives 10.
    // Text that does not parse, such as an empty attribute, becomes 0, which the caller cannot
    // tell from a real 0.
    bool bOk = false;
    const quint64 u64Value = a_oText.toULongLong(&bOk, 0);
    return bOk ? u64Value : 0;
}

// Takes the same prefixes as readUInt64 but reports failure and then leaves the output as it was,
// so a default set by the caller survives a missing or malformed attribute.
bool readInt(const QString& a_oText, int& a_riValue)
{
    bool bOk = false;
    const int iValue = a_oText.toInt(&bOk, 0);
    if (bOk)
        a_riValue = iValue;
    return bOk;
}

// The message-log item reads at most two digits after '%' when it fills in the values, so
// placeholder numbers must stay within 1 to 99.
constexpr int g_iMAX_PLACEHOLDERS = 99;

// Qt's DOM parser and its node destructor recurse once per nesting level, so a deeply nested file would
// overflow the stack. A catalog needs four levels; the stream reader checks without recursion.
constexpr int g_iMAX_NESTING = 32;

// Accepts well-formed XML whose elements nest no deeper than g_iMAX_NESTING, with the root as
// level 1.
bool isShallowXml(const QByteArray& a_oContent)
{
    QXmlStreamReader oReader(a_oContent);
    int iDepth = 0;
    while (!oReader.atEnd()) {
        const QXmlStreamReader::TokenType eToken = oReader.readNext();
        // && skips the increment for other tokens, so the depth rises on start elements alone. The
        // 33rd open level ends the scan at once.
        if (eToken == QXmlStreamReader::StartElement && ++iDepth > g_iMAX_NESTING)
            return false;
        if (eToken == QXmlStreamReader::EndElement)
            --iDepth;
    }
    // Malformed, truncated or empty content also ends the loop, but with an error set, and is
    // refused here.
    return !oReader.hasError();
}

// A catalog is a few dozen KiB; more is no catalog.
constexpr qint64 g_iMAX_CATALOG_BYTES = 1024 * 1024;

// The shipped catalogs are resources built into the program; any other name is a stored file.
bool readCatalog(const QString& a_oFileName, QByteArray& a_roContent)
{
    const NPlatform::CStoredFile::EResult eRead =
        NPlatform::CStoredFile::readBuiltInOrStored(a_oFileName, a_roContent, g_iMAX_CATALOG_BYTES);
    // A missing file is reported by the return value alone; other failures are also logged with
    // their reason.
    if (eRead != NPlatform::CStoredFile::Ok && eRead != NPlatform::CStoredFile::Missing)
        qWarning() << "NRYX::NMessageCatalog::CMessageCatalog::load" << a_oFileName
                   << NPlatform::CStoredFile::describe(eRead, g_iMAX_CATALOG_BYTES);
    return eRead == NPlatform::CStoredFile::Ok;
}
} // namespace

void CEnumeration::insert(quint64 a_u64Value, const QString& a_oText)
{
    if (!m_oValues.contains(a_u64Value))
        m_oValues.insert(a_u64Value, a_oText);
}

CMessageCategory::~CMessageCategory() { qDeleteAll(m_oMessages); }

// The table holds pointers to heap copies, so a message keeps its address while the table grows.
// Pointers from getMessage() stay good until the category is destroyed.
bool CMessageCategory::addMessage(const TMessage& a_oMessage)
{
    if (m_oMessages.contains(a_oMessage.m_u64Code))
        return false;
    m_oMessages.insert(a_oMessage.m_u64Code, new TMessage(a_oMessage));
    return true;
}

// Registering the resources here makes the built-in catalogs available before load() can be called
// on any catalog.
CMessageCatalog::CMessageCatalog() : m_poUnits(NUnits::CUnits::instance()) { initCatalogResources(); }

CMessageCatalog::~CMessageCatalog() { clear(); }

// Deletes the owned categories and enumerations. Pointers from getMessage() and getCategory()
// dangle afterwards, as does the enumeration pointer in a copied parameter, so users must let go
// of them first. The units are not owned here and are left alone.
void CMessageCatalog::clear()
{
    qDeleteAll(m_oCategories);
    m_oCategories.clear();
    qDeleteAll(m_oEnumerations);
    m_oEnumerations.clear();
    m_oUnitReferences.clear();
}

// Exchanges the tables without copying entries. They must move together: parameters inside the
// categories point into the enumeration table, and if the two were parted, clear() on one catalog
// would delete what the other still uses. Pointers handed out before the swap now belong to the
// other catalog.
void CMessageCatalog::swap(CMessageCatalog& a_roOther)
{
    m_oCategories.swap(a_roOther.m_oCategories);
    m_oUnitReferences.swap(a_roOther.m_oUnitReferences);
    m_oEnumerations.swap(a_roOther.m_oEnumerations);
}

bool CMessageCatalog::load(const QString& a_oFileName)
{
    // Emptying first matters beyond the failure case: the duplicate checks below would otherwise
    // meet entries of the previous file.
    clear();
    // The catalogs are written in English. "message_catalogs_<language>.qm" beside them gives their texts in the
    // panel's language, which sets the default locale; a text it does not hold stays English.
    QTranslator oTranslation;
    // Without a matching translation file the pointer stays null and translated() returns its
    // input; the load itself does not fail for it.
    if (oTranslation.load(QLocale(), QStringLiteral("message_catalogs"), QStringLiteral("_"),
                          QStringLiteral(":/message_catalogs")))
        m_poTranslation = &oTranslation;
    const bool bLoaded = loadFile(a_oFileName);
    // The translator is a local object, so the pointer must be reset before this method returns.
    // Nothing needs it later, because the translated texts are stored as strings during the parse.
    m_poTranslation = nullptr;
    qCDebug(lcCatalog) << "parsed" << a_oFileName << "on" << QThread::currentThread();
    return bLoaded;
}

QString CMessageCatalog::translated(const QString& a_oText) const
{
    if (!m_poTranslation)
        return a_oText;
    // The first argument is the translation context and must match the one in the .qm file, or no
    // text is found. An empty result is taken as "no entry" and the source text is kept.
    const QString oTranslation =
        m_poTranslation->translate("NRYX::NMessageCatalog::CMessageCatalog", a_oText.toUtf8().constData());
    return oTranslation.isEmpty() ? a_oText : oTranslation;
}

bool CMessageCatalog::loadFile(const QString& a_oFileName)
{
    QByteArray oContent;
    // No clear() is needed on this path: load() has emptied the tables and nothing has been added
    // yet.
    if (!readCatalog(a_oFileName, oContent))
        return false;
    QDomDocument oDocument;
    // The order counts: || runs the nesting check first, so the recursive DOM parser is not
    // started on content that failed it.
    if (!isShallowXml(oContent) || !oDocument.setContent(oContent)) {
        clear();
        return false;
    }
    const QDomElement oRoot = oDocument.documentElement();
    // A failure part of the way through may leave entries from earlier elements, so the tables are
    // emptied again.
    if (oRoot.tagName() != QLatin1String("messages") || !loadMessagesElement(oRoot)) {
        clear();
        return false;
    }
    return true;
}

// An unknown id gives a null string, which CMessageLogItem::getCategoryText() tests for to show
// its fallback text.
QString CMessageCatalog::getCategoryName(quint64 a_u64CategoryId) const
{
    const CMessageCategory* poCategory = m_oCategories.value(a_u64CategoryId, nullptr);
    return poCategory ? poCategory->getName() : QString();
}

const TMessage* CMessageCatalog::getMessage(quint64 a_u64CategoryId, quint64 a_u64Code) const
{
    const CMessageCategory* poCategory = m_oCategories.value(a_u64CategoryId, nullptr);
    return poCategory ? poCategory->getMessage(a_u64Code) : nullptr;
}

// Handles the children in document order and stops at the first failure, upon which loadFile()
// discards everything. Unknown elements are logged and passed over, so they do not fail the load.
bool CMessageCatalog::loadMessagesElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("messages"))
        return false;
    bool bResult = true;
    for (QDomElement oChild = a_oElement.firstChildElement(); bResult && !oChild.isNull();
         oChild = oChild.nextSiblingElement()) {
        const QString oTag = oChild.tagName();
        if (oTag == QLatin1String("category"))
            bResult = loadCategoryElement(oChild);
        else if (oTag == QLatin1String("units"))
            bResult = loadUnitsElement(oChild);
        else if (oTag == QLatin1String("enums"))
            bResult = loadEnumsElement(oChild);
        else
            qDebug() << "bool NRYX::NMessageCatalog::CMessageCatalog::loadMessagesElement(const QDomElement&)"
                     << "unknown element" << oTag << "encountered";
    }
    return bResult;
}

bool CMessageCatalog::loadUnitsElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("units"))
        return false;
    bool bResult = true;
    for (QDomElement oChild = a_oElement.firstChildElement(); bResult && !oChild.isNull();
         oChild = oChild.nextSiblingElement()) {
        if (oChild.tagName() == QLatin1String("unit"))
            bResult = loadUnitElement(oChild);
    }
    return bResult;
}

bool CMessageCatalog::loadUnitElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("unit") || !a_oElement.hasAttribute(QStringLiteral("name")) ||
        !a_oElement.hasAttribute(QStringLiteral("unit_id")))
        return false;
    const QString oName = a_oElement.attribute(QStringLiteral("name"));
    // A name that is already recorded fails the whole load, whereas a repeated enum or message is
    // ignored and a repeated category is continued.
    if (m_oUnitReferences.contains(oName))
        return false;
    int iRelative = 0;
    readInt(a_oElement.attribute(QStringLiteral("relative")), iRelative);
    bool bOk = false;
    const unsigned uUnitId = a_oElement.attribute(QStringLiteral("unit_id")).toUInt(&bOk, 0);
    // An unreadable id is looked up as 0. If the registry returns no unit, the name is not
    // recorded and the load goes on; parameters that refer to it then stay without a unit.
    const NUnits::CUnit* poUnit = m_poUnits->getUnit(bOk ? uUnitId : 0);
    if (poUnit)
        m_oUnitReferences.insert(oName, TUnitReference{poUnit, iRelative != 0});
    return true;
}

bool CMessageCatalog::loadEnumsElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("enums"))
        return false;
    bool bResult = true;
    for (QDomElement oChild = a_oElement.firstChildElement(); bResult && !oChild.isNull();
         oChild = oChild.nextSiblingElement()) {
        if (oChild.tagName() == QLatin1String("enum"))
            bResult = loadEnumElement(oChild);
    }
    return bResult;
}

bool CMessageCatalog::loadEnumElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("enum") || !a_oElement.hasAttribute(QStringLiteral("name")))
        return false;
    const QString oName = a_oElement.attribute(QStringLiteral("name"));
    // The first enumeration of a name is kept; a later one is skipped with all its elements.
    if (m_oEnumerations.contains(oName))
        return true;
    // Without the attribute the default stays null, not merely empty.
    // CMessageLogItem::formatParameter() relies on that difference when it decides whether a value
    // that is no integer gets the default text.
    const QString oDefault = a_oElement.hasAttribute(QStringLiteral("default_text"))
                                 ? translated(a_oElement.attribute(QStringLiteral("default_text")))
                                 : QString();
    auto* poEnumeration = new CEnumeration(oDefault);
    bool bResult = true;
    for (QDomElement oChild = a_oElement.firstChildElement(); bResult && !oChild.isNull();
         oChild = oChild.nextSiblingElement()) {
        if (oChild.tagName() == QLatin1String("element"))
            bResult = loadEnumValueElement(oChild, *poEnumeration);
    }
    // The insertion happens even after a failed element: the table then owns the object, and the
    // clear() that follows the failure deletes it.
    m_oEnumerations.insert(oName, poEnumeration);
    return bResult;
}

bool CMessageCatalog::loadEnumValueElement(const QDomElement& a_oElement, CEnumeration& a_roEnumeration)
{
    if (!a_oElement.hasAttribute(QStringLiteral("value")) || !a_oElement.hasAttribute(QStringLiteral("text")))
        return false;
    a_roEnumeration.insert(readUInt64(a_oElement.attribute(QStringLiteral("value"))),
                           translated(a_oElement.attribute(QStringLiteral("text"))));
    return true;
}

bool CMessageCatalog::loadCategoryElement(const QDomElement& a_oElement)
{
    if (a_oElement.tagName() != QLatin1String("category") ||
        !a_oElement.hasAttribute(QStringLiteral("category_id")) || !a_oElement.hasAttribute(QStringLiteral("name")))
        return false;
    const quint64 u64Id = readUInt64(a_oElement.attribute(QStringLiteral("category_id")));
    // A category_id seen before continues the existing category: the first name stays and further
    // messages are added to it.
    CMessageCategory* poCategory = m_oCategories.value(u64Id, nullptr);
    if (!poCategory) {
        poCategory = new CMessageCategory(u64Id, translated(a_oElement.attribute(QStringLiteral("name"))));
        m_oCategories.insert(u64Id, poCategory);
    }
    // The result of loadMessageElement() is not used, so a message without code or text is left
    // out while the rest of the category still loads. A bad unit or enum element, by contrast,
    // fails the load.
    for (QDomElement oChild = a_oElement.firstChildElement(); !oChild.isNull(); oChild = oChild.nextSiblingElement()) {
        if (oChild.tagName() == QLatin1String("message"))
            loadMessageElement(oChild, *poCategory);
    }
    return true;
}

bool CMessageCatalog::loadMessageElement(const QDomElement& a_oElement, CMessageCategory& a_roCategory)
{
    if (a_oElement.tagName() != QLatin1String("message") || !a_oElement.hasAttribute(QStringLiteral("code")) ||
        !a_oElement.hasAttribute(QStringLiteral("text")))
        return false;
    TMessage oMessage;
    oMessage.m_u64Code = readUInt64(a_oElement.attribute(QStringLiteral("code")));
    if (a_roCategory.hasMessage(oMessage.m_u64Code))
        return true;
    const QString oSource = a_oElement.attribute(QStringLiteral("text"));
    // Compiling must come first, as it creates the parameter list. The parameter elements then
    // fill in entries by id and cannot add any.
    oMessage.m_oText = compileText(oSource, oMessage.m_oParameters);
    for (QDomElement oChild = a_oElement.firstChildElement(); !oChild.isNull(); oChild = oChild.nextSiblingElement()) {
        if (oChild.tagName() == QLatin1String("parameter"))
            loadParameterElement(oChild, oMessage.m_oParameters);
    }
    // For example, "#5 of #7" compiles to "%1 of %2" with parameters 5, 7, and a translation "#7:
    // #5" to "%1: %2" with parameters 7, 5. An id found in the translation alone keeps default
    // formatting; one the translation leaves out loses its parameter, and getText() then lists its
    // value among the extras.
    const QString oTranslation = translated(oSource);
    if (oTranslation != oSource) {
        // A translation may put the tags in another order: its placeholders are numbered by its own order, and each
        // takes the formatting of its id from the English text.
        QList<TMessageParameter> aTranslated;
        oMessage.m_oText = compileText(oTranslation, aTranslated);
        for (TMessageParameter& roParameter : aTranslated) {
            for (const TMessageParameter& roEnglish : qAsConst(oMessage.m_oParameters)) {
                if (roEnglish.m_u64Id == roParameter.m_u64Id) {
                    roParameter = roEnglish;
                    break;
                }
            }
        }
        oMessage.m_oParameters = aTranslated;
    }
    a_roCategory.addMessage(oMessage);
    return true;
}

// Copies the text between tags and replaces each tag, numbering ids by first appearance. "Set #5
// ## #0x5" becomes "Set %1 # %1" with a single parameter, since both tags name id 5.
QString CMessageCatalog::compileText(const QString& a_oSource, QList<TMessageParameter>& a_roParameters)
{
    // The hexadecimal form must come before the decimal one, or "#0x1F" would match as "#0" and
    // leave "x1F" in the text.
    static const QRegularExpression s_oTag(QStringLiteral("(#0x[0-9a-fA-F]+|#[0-9]+|##)"));
    a_roParameters.clear();
    QMap<quint64, int> oNumbers;
    QList<quint64> oOrder;
    QString oResult;
    int iCopied = 0;
    QRegularExpressionMatchIterator it = s_oTag.globalMatch(a_oSource);
    while (it.hasNext()) {
        const QRegularExpressionMatch oMatch = it.next();
        oResult += a_oSource.midRef(iCopied, oMatch.capturedStart() - iCopied);
        // Moving past the tag before it is examined means that both continue statements below drop
        // the tag itself from the output.
        iCopied = oMatch.capturedEnd();
        const QString oTag = oMatch.captured();
        if (oTag == QLatin1String("##")) {
            oResult += QLatin1Char('#');
            continue;
        }
        const quint64 u64Id = readUInt64(oTag.mid(1));
        // Placeholder numbers start at 1, so 0 stands for an id not met before.
        int iNumber = oNumbers.value(u64Id, 0);
        if (iNumber == 0) {
            // A new id beyond the limit vanishes from the text and gets no parameter; ids already
            // numbered are still replaced.
            if (oOrder.size() >= g_iMAX_PLACEHOLDERS)
                continue;
            oOrder.append(u64Id);
            iNumber = oOrder.size();
            oNumbers.insert(u64Id, iNumber);
        }
        oResult += QLatin1Char('%') + QString::number(iNumber);
    }
    oResult += a_oSource.midRef(iCopied);
    for (const quint64 u64Id : qAsConst(oOrder)) {
        TMessageParameter oParameter;
        oParameter.m_u64Id = u64Id;
        a_roParameters.append(oParameter);
    }
    return oResult;
}

bool CMessageCatalog::loadParameterElement(const QDomElement& a_oElement, QList<TMessageParameter>& a_roParameters)
{
    if (a_oElement.tagName() != QLatin1String("parameter") || !a_oElement.hasAttribute(QStringLiteral("parameter_id")))
        return false;
    const quint64 u64Id = readUInt64(a_oElement.attribute(QStringLiteral("parameter_id")));
    TMessageParameter* poParameter = nullptr;
    // The pointer refers into the list itself, so the list must not grow or shrink while it is in
    // use. A parameter_id that the text does not mention is ignored without an error.
    for (TMessageParameter& roCandidate : a_roParameters) {
        if (roCandidate.m_u64Id == u64Id) {
            poParameter = &roCandidate;
            break;
        }
    }
    if (!poParameter)
        return true;

    auto has = [&](const char* a_pcName) { return a_oElement.hasAttribute(QLatin1String(a_pcName)); };
    auto text = [&](const char* a_pcName) { return a_oElement.attribute(QLatin1String(a_pcName)); };
    // From here each attribute stands alone: one that is missing, malformed or out of range leaves
    // its field as it was, and the element still counts as loaded.
    int iValue = 0;
    // The sign carries the alignment: a positive width pads on the left, a negative one on the
    // right.
    if (has("field_width") && readInt(text("field_width"), iValue) && iValue >= -255 && iValue <= 255)
        poParameter->m_iFieldWidth = iValue;
    if (has("fill_char") && text("fill_char").size() == 1)
        poParameter->m_oFillChar = text("fill_char").at(0);
    if (has("enable_group_separator") && readInt(text("enable_group_separator"), iValue))
        poParameter->m_bGroupSeparator = iValue != 0;
    // 2 to 36 is the range QString::number() accepts as a base.
    if (has("int_base") && readInt(text("int_base"), iValue) && iValue >= 2 && iValue <= 36)
        poParameter->m_iIntBase = iValue;
    if (has("int_indicate_base") && readInt(text("int_indicate_base"), iValue))
        poParameter->m_bIndicateBase = iValue != 0;
    if (has("fp_format")) {
        const QString oFormat = text("fp_format");
        if (oFormat.size() == 1 && QStringLiteral("eEfgG").contains(oFormat.at(0)))
            poParameter->m_cFpFormat = oFormat.at(0).toLatin1();
    }
    if (has("fp_precision") && readInt(text("fp_precision"), iValue) && iValue >= -1 && iValue <= 16)
        poParameter->m_iPrecision = iValue;
    bool bOk = false;
    // The C locale fixes '.' as decimal point whatever the panel's language. Scale or offset alone
    // is enough to set m_bScaled, since the other keeps its neutral default: with offset "-40" and
    // no scale, a raw 100 becomes -40 + 100 * 1 = 60.
    if (has("scale")) {
        const double dScale = QLocale::c().toDouble(text("scale"), &bOk);
        if (bOk) {
            poParameter->m_dScale = dScale;
            poParameter->m_bScaled = true;
        }
    }
    if (has("offset")) {
        const double dOffset = QLocale::c().toDouble(text("offset"), &bOk);
        if (bOk) {
            poParameter->m_dOffset = dOffset;
            poParameter->m_bScaled = true;
        }
    }
    // The unit and its relative flag are copied from the reference, so both stay as they were when
    // the name is unknown.
    if (has("unit")) {
        const auto it = m_oUnitReferences.constFind(text("unit"));
        if (it != m_oUnitReferences.constEnd()) {
            poParameter->m_poUnit = it->m_poUnit;
            poParameter->m_bRelative = it->m_bRelative;
        }
    }
    if (has("unit_convert") && readInt(text("unit_convert"), iValue))
        poParameter->m_bConvertUnit = iValue != 0;
    // This stores a pointer into the catalog's own table, good until clear(). An enumeration that
    // stands later in the file is not found here, and the value is then formatted as a plain one.
    if (has("enum")) {
        const CEnumeration* poEnumeration = m_oEnumerations.value(text("enum"), nullptr);
        if (poEnumeration)
            poParameter->m_poEnumeration = poEnumeration;
    }
    return true;
}

} // namespace NMessageCatalog
} // namespace NRYX
