#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

class QDomElement;
class QTranslator;

namespace NRYX {
namespace NUnits {
class CUnit;
class CUnits;
}

namespace NMessageCatalog {

// A named value table of a catalog.
class CEnumeration
{
public:
    explicit CEnumeration(const QString& a_oDefaultText = QString()) : m_oDefaultText(a_oDefaultText) {}
    virtual ~CEnumeration() = default;

    // The value's text, or the default text when the value is not in the table.
    QString getText(quint64 a_u64Value) const { return m_oValues.value(a_u64Value, m_oDefaultText); }
    QString getDefaultText() const { return m_oDefaultText; }
    bool contains(quint64 a_u64Value) const { return m_oValues.contains(a_u64Value); }
    // The first text of a value wins.
    void insert(quint64 a_u64Value, const QString& a_oText);

private:
    QString m_oDefaultText;
    QHash<quint64, QString> m_oValues;
};

// How one placeholder of a message text is formatted.
struct TMessageParameter
{
    quint64 m_u64Id = 0;
    int m_iFieldWidth = 0;
    QChar m_oFillChar = QLatin1Char(' ');
    bool m_bGroupSeparator = false;
    int m_iIntBase = 10;
    bool m_bIndicateBase = true;
    char m_cFpFormat = 'g';
    int m_iPrecision = 6;
    bool m_bScaled = false;
    double m_dScale = 1.0;
    double m_dOffset = 0.0;
    const NUnits::CUnit* m_poUnit = nullptr;
    bool m_bRelative = false;
    bool m_bConvertUnit = true;
    const CEnumeration* m_poEnumeration = nullptr;
};

// One message: the compiled text with placeholders %1, %2, ... and one parameter per placeholder.
struct TMessage
{
    quint64 m_u64Code = 0;
    QString m_oText;
    QList<TMessageParameter> m_oParameters;
};

class CMessageCategory
{
public:
    CMessageCategory(quint64 a_u64Id, const QString& a_oName) : m_u64Id(a_u64Id), m_oName(a_oName) {}
    CMessageCategory(const CMessageCategory&) = delete;
    CMessageCategory& operator=(const CMessageCategory&) = delete;
    virtual ~CMessageCategory();

    quint64 getId() const { return m_u64Id; }
    QString getName() const { return m_oName; }
    int getMessageCount() const { return m_oMessages.size(); }
    const TMessage* getMessage(quint64 a_u64Code) const { return m_oMessages.value(a_u64Code, nullptr); }
    bool hasMessage(quint64 a_u64Code) const { return m_oMessages.contains(a_u64Code); }
    // Stores a copy; false without storing when the code is already present.
    bool addMessage(const TMessage& a_oMessage);

private:
    quint64 m_u64Id;
    QString m_oName;
    QHash<quint64, TMessage*> m_oMessages;
};

// A device message catalog loaded from its XML: categories of messages, enumerations and unit references.
class CMessageCatalog
{
public:
    struct TUnitReference
    {
        const NUnits::CUnit* m_poUnit = nullptr;
        bool m_bRelative = false;
    };

    CMessageCatalog();
    CMessageCatalog(const CMessageCatalog&) = delete;
    CMessageCatalog& operator=(const CMessageCatalog&) = delete;
    virtual ~CMessageCatalog();

    // Replaces the content with the file's; a failed load leaves the catalog empty. A catalog made on the GUI thread
    // may be loaded on another one (a page loads its catalog beside the GUI thread) and handed back.
    bool load(const QString& a_oFileName);
    void clear();
    void swap(CMessageCatalog& a_roOther);

    QString getCategoryName(quint64 a_u64CategoryId) const;
    const TMessage* getMessage(quint64 a_u64CategoryId, quint64 a_u64Code) const;
    const CMessageCategory* getCategory(quint64 a_u64CategoryId) const { return m_oCategories.value(a_u64CategoryId); }
    QList<quint64> getCategoryIds() const { return m_oCategories.keys(); }

    // Turns the tags #<id>, #0x<id> and ## into placeholders and creates one default parameter per id.
    static QString compileText(const QString& a_oSource, QList<TMessageParameter>& a_roParameters);

private:
    bool loadFile(const QString& a_oFileName);
    // The text in the panel's language while a file is loaded.
    QString translated(const QString& a_oText) const;
    bool loadMessagesElement(const QDomElement& a_oElement);
    bool loadUnitsElement(const QDomElement& a_oElement);
    bool loadUnitElement(const QDomElement& a_oElement);
    bool loadEnumsElement(const QDomElement& a_oElement);
    bool loadEnumElement(const QDomElement& a_oElement);
    bool loadEnumValueElement(const QDomElement& a_oElement, CEnumeration& a_roEnumeration);
    bool loadCategoryElement(const QDomElement& a_oElement);
    bool loadMessageElement(const QDomElement& a_oElement, CMessageCategory& a_roCategory);
    bool loadParameterElement(const QDomElement& a_oElement, QList<TMessageParameter>& a_roParameters);

    QHash<quint64, CMessageCategory*> m_oCategories;
    QHash<QString, TUnitReference> m_oUnitReferences;
    QHash<QString, CEnumeration*> m_oEnumerations;
    const QTranslator* m_poTranslation = nullptr;
    // The unit registry, taken where the catalog is made: it is a GUI-thread object, not to be created elsewhere.
    const NUnits::CUnits* m_poUnits;
};

} // namespace NMessageCatalog
} // namespace NRYX
