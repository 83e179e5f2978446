/*
 * Builds a grid of language buttons from the translation files on disk and stores the user's
 * choice. The constructor must run findLanguage before it lays out the grid, since the list gives
 * the column count, button texts and flags. A click passes through the signal mapper to
 * setLanguage, which saves the number, tells the user and accepts; Cancel closes the dialog
 * without saving.
 */
#include "selectlanguagedialog.h"

#include "language.h"
#include "viewerdialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <cmath>

CSelectLanguageDialog::CSelectLanguageDialog(QWidget* parent)
    : QDialog(parent)
    , m_poMapper(new QSignalMapper(this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Select Language"));
    connect(m_poMapper, &QSignalMapper::mappedInt, this, &CSelectLanguageDialog::setLanguage);

    findLanguage();

    QVBoxLayout* poLayout = new QVBoxLayout(this);
    QGridLayout* poGrid = new QGridLayout;
    poLayout->addLayout(poGrid);
    const int iColumns = columnsFor(m_oLanguages.size());
    for (int i = 0; i < m_oLanguages.size(); ++i) {
        const int iLanguage = m_oLanguages.at(i).first;
        // A picture that cannot be loaded gives a null pixmap, so the button then shows its text
        // alone.
        const QPixmap oFlag(m_oLanguages.at(i).second);
        const QString oText = iLanguage == QLocale::English
                                  ? QStringLiteral("English")
                                  : QLocale(QLocale::Language(iLanguage), QLocale::AnyCountry).nativeLanguageName();
        QPushButton* poButton = new QPushButton(QIcon(oFlag), oText, this);
        poButton->setObjectName(QStringLiteral("language_%1").arg(iLanguage));
        poButton->setIconSize(oFlag.size());
        m_poMapper->setMapping(poButton, iLanguage);
        connect(poButton, &QPushButton::clicked, m_poMapper, qOverload<>(&QSignalMapper::map));
        // Fills row by row: with five entries in three columns, entry 3 goes to row 1, column 0.
        poGrid->addWidget(poButton, i / iColumns, i % iColumns);
    }
    QHBoxLayout* poRow = new QHBoxLayout;
    poRow->addStretch();
    QPushButton* poCancel = new QPushButton(tr("Cancel"), this);
    poCancel->setObjectName(QStringLiteral("cancel"));
    poCancel->setMinimumHeight(40);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);
    poRow->addWidget(poCancel);
    poLayout->addLayout(poRow);
}

int CSelectLanguageDialog::columnsFor(int a_iEntries)
{
    // Up to three entries stay in a single row; this also keeps zero entries away from the square
    // root of a negative number.
    if (a_iEntries <= 3) {
        return 5;
    }
    // The smallest column count whose square holds all entries: 4 gives 2, 5 gives 3, 9 gives 3
    // and 10 gives 4.
    return int(std::floor(std::sqrt(double(a_iEntries - 1)))) + 1;
}

void CSelectLanguageDialog::findLanguage()
{
    const QString oFolder = NViewer::languageFolder();
    qInfo() << "findLanguage" << oFolder;
    m_oLanguages.clear();
    // English needs no translation file, so it comes first and the list is never empty.
    m_oLanguages.append(qMakePair(int(QLocale::English), QStringLiteral(":united_kingdom.png")));
    const QFileInfoList oFiles = QDir(oFolder).entryInfoList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& oFile : oFiles) {
        const QString oBase = oFile.completeBaseName();
        const QStringList oParts = oBase.split(QLatin1Char('_'));
        if (oParts.first() != QLatin1String("Sorvalist")) {
            continue;
        }
        const QLocale::Language eLanguage = QLocale(oParts.last()).language();
        // English is already listed, so a translation file for it would add a second button.
        if (eLanguage == QLocale::English) {
            continue;
        }
        m_oLanguages.append(
            qMakePair(int(eLanguage), oFile.path() + QDir::separator() + oBase + QStringLiteral(".png")));
    }
    qInfo() << "findLanguage" << m_oLanguages.size();
}

void CSelectLanguageDialog::setLanguage(int a_eLanguage)
{
    QSettings().setValue(QStringLiteral("Language"), a_eLanguage);
    NViewer::viewerDialogs().message(
        QMessageBox::Information, this, tr("Information"),
        tr("The selected language will be used when the program is started the next time."));
    accept();
}
