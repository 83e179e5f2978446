#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtTest>

// The header of a column list shows its captions in the panel's language (country code 44, 49 or 48), each at the
// column where a_oLayout (the English header the rows are laid out by) has it.
inline void verifyColumnCaptions(const QString& a_oShown, const QString& a_oLayout, const QStringList& a_oCaptions,
                                 int a_iLanguage)
{
    static const QHash<QString, QStringList> s_oWords{
        // English, German, Polish
        {QStringLiteral("Date"), {QStringLiteral("Datum"), QStringLiteral("Data")}},
        {QStringLiteral("Time"), {QStringLiteral("Zeit"), QStringLiteral("Czas")}},
        {QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("ID")}},
        {QStringLiteral("Device"), {QStringLiteral("Gerät"), QStringLiteral("Urządzenie")}},
        {QStringLiteral("Category"), {QStringLiteral("Kategorie"), QStringLiteral("Kategoria")}},
        {QStringLiteral("Message"), {QStringLiteral("Meldung"), QStringLiteral("Komunikat")}}};
    for (const QString& roCaption : a_oCaptions) {
        const QString oWord = a_iLanguage == 49   ? s_oWords.value(roCaption).value(0)
                              : a_iLanguage == 48 ? s_oWords.value(roCaption).value(1)
                                                  : roCaption;
        QVERIFY2(a_oShown.indexOf(oWord) == a_oLayout.indexOf(roCaption),
                 qPrintable(QStringLiteral("\"%1\" for \"%2\" not at column %3 of \"%4\"")
                                .arg(oWord, roCaption)
                                .arg(a_oLayout.indexOf(roCaption))
                                .arg(a_oShown)));
    }
}
