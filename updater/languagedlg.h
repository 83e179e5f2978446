#pragma once

#include <QDialog>
#include <QList>
#include <QString>

// One offered language: its translation and its flag, both resource paths of the same base name.
struct TLanguage
{
    QString m_Translation;
    QString m_Flag;
};

// One flag button per translation compiled into the resources, and Cancel.
class CLanguageDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLanguageDlg(QWidget* a_Parent = nullptr);

    void FindLanguages();
    const QList<TLanguage>& languages() const { return m_Languages; }
    // Translation resource path of the chosen language; empty until a flag was pressed.
    QString chosen() const { return m_Chosen; }
    // Columns of the flag grid for a_Count languages.
    static int ColumnCount(int a_Count);

public slots:
    void setLanguage(int a_eLanguage);

private:
    QList<TLanguage> m_Languages;
    QString m_Chosen;
};
