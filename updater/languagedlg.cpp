/*
 * Offers one flag button for each translation found in the resources and keeps the path of the one
 * pressed. The buttons carry indexes into m_Languages through a signal mapper, so the list has to
 * be filled before the grid is built and must keep its order while the dialog is shown. Pressing a
 * flag accepts the dialog; Cancel rejects it and leaves the choice empty.
 */
#include "languagedlg.h"

#include "updaterresources.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <cmath>

CLanguageDlg::CLanguageDlg(QWidget* a_Parent) : QDialog(a_Parent)
{
    InitUpdaterResources();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Select Language", "Title"));

    auto* pMapper = new QSignalMapper(this);
    connect(pMapper, &QSignalMapper::mappedInt, this, &CLanguageDlg::setLanguage);
    FindLanguages();

    auto* pLayout = new QVBoxLayout(this);
    auto* pGrid = new QGridLayout;
    pLayout->addLayout(pGrid);
    const int iColumns = ColumnCount(m_Languages.size());
    for (int i = 0; i < m_Languages.size(); ++i) {
        auto* pButton = new QPushButton(this);
        pButton->setObjectName(QStringLiteral("flag_") + QFileInfo(m_Languages.at(i).m_Translation).fileName());
        pButton->setIcon(QIcon(m_Languages.at(i).m_Flag));
        pButton->setIconSize(QSize(64, 64));
        pGrid->addWidget(pButton, i / iColumns, i % iColumns);
        pMapper->setMapping(pButton, i);
        connect(pButton, &QPushButton::clicked, pMapper, qOverload<>(&QSignalMapper::map));
    }

    auto* pRow = new QHBoxLayout;
    pRow->addStretch();
    auto* pCancel = new QPushButton(QIcon(QStringLiteral(":/png/exit")), tr("Cancel"), this);
    pCancel->setObjectName(QStringLiteral("cancel"));
    pCancel->setIconSize(QSize(48, 48));
    pCancel->setMinimumHeight(40);
    pRow->addWidget(pCancel, 2, Qt::AlignCenter);
    pLayout->addLayout(pRow);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CLanguageDlg::ColumnCount(int a_Count)
{
    if (a_Count <= 3)
        return 3;
    // The smallest square grid that holds all flags: 9 give 2 + 1 = 3 columns, 10 give 3 + 1 = 4.
    // Subtracting 1 keeps a full square from getting a column too many.
    return static_cast<int>(std::sqrt(static_cast<double>(a_Count - 1))) + 1;
}

void CLanguageDlg::FindLanguages()
{
    const QFileInfoList oFiles = QDir(QStringLiteral(":/lang")).entryInfoList(
        {QStringLiteral("*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_Languages.clear();
    // The last suffix is cut off, so "de.qm" is offered as ":/lang/de" and pairs with the flag
    // ":/flags/de".
    for (const QFileInfo& oFile : oFiles)
        m_Languages.append({QStringLiteral(":/lang/") + oFile.completeBaseName(),
                            QStringLiteral(":/flags/") + oFile.completeBaseName()});
}

void CLanguageDlg::setLanguage(int a_eLanguage)
{
    // An index outside the list changes nothing and leaves the dialog open.
    if (a_eLanguage < 0 || a_eLanguage >= m_Languages.size())
        return;
    m_Chosen = m_Languages.at(a_eLanguage).m_Translation;
    accept();
}
