#pragma once

#include <QDialog>
#include <QLocale>
#include <QPair>
#include <QVector>

class QSignalMapper;

// Offers the translations found in the folder "language" beside the program; the choice applies at the next start.
class CSelectLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSelectLanguageDialog(QWidget* parent);

    void findLanguage();
    // (QLocale::Language number, flag picture path) in button order.
    const QVector<QPair<int, QString>>& languages() const { return m_oLanguages; }
    // Grid columns for a number of entries.
    static int columnsFor(int a_iEntries);

public slots:
    void setLanguage(int a_eLanguage);

private:
    QVector<QPair<int, QString>> m_oLanguages;
    QSignalMapper* m_poMapper;
};
