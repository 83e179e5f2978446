#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// Registers the panel's built-in translations (in q_translations, which a test using this links).
void quillorinInitTranslations();

// One of the panel's built-in translations ("de", "pl") installed for the lifetime of the object.
class CBuiltInTranslation
{
public:
    explicit CBuiltInTranslation(const QString& a_oCode)
    {
        quillorinInitTranslations();
        m_bInstalled = m_oTranslator.load(QStringLiteral(":/lang/translation_%1").arg(a_oCode))
                       && QCoreApplication::installTranslator(&m_oTranslator);
    }
    ~CBuiltInTranslation()
    {
        if (m_bInstalled)
            QCoreApplication::removeTranslator(&m_oTranslator);
    }
    CBuiltInTranslation(const CBuiltInTranslation&) = delete;
    CBuiltInTranslation& operator=(const CBuiltInTranslation&) = delete;

    bool isInstalled() const { return m_bInstalled; }

private:
    QTranslator m_oTranslator;
    bool m_bInstalled = false;
};
