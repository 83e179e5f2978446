#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QWebEngineView;

namespace NHelp {

// Full-screen window with a web view on one page of a manual; local content only, no scripts.
class CHelpBrowser : public QWidget
{
    Q_OBJECT

public:
    // Help folders in search order: USB stick, SD card, product folder (panel paths).
    static const QStringList m_oHELP_FOLDERS;

    CHelpBrowser(const QUrl& a_oUrl, QWidget* a_poParent = nullptr);
    ~CHelpBrowser() override;

    // Opens a new window on the page of a book in the help language, or warns when there is none.
    static void showPage(const QString& a_oBook, const QString& a_oPage);
    // The first existing folder + name, folders outer, names inner; empty when none exists.
    static QString findFile(const QStringList& a_oFolders, const QStringList& a_oNames);
    // The names showPage tries for a book and page in a language.
    static QStringList candidateNames(const QString& a_oLanguage, const QString& a_oBook, const QString& a_oPage);

    QUrl startUrl() const { return m_oStartUrl; }
    QWebEngineView* view() const { return m_poView; }

public slots:
    void on_first();

private:
    QWebEngineView* m_poView;
    QUrl m_oStartUrl;
    QPushButton* m_poButtonStart;
    QPushButton* m_poButtonBack;
    QPushButton* m_poButtonClose;
};

} // namespace NHelp
