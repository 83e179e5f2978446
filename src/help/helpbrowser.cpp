#include "helpbrowser.h"

#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace NHelp {

const QStringList CHelpBrowser::m_oHELP_FOLDERS = {QStringLiteral("/media/sda1/help/"),
                                                   QStringLiteral("/media/mmcblk1p1/help/"),
                                                   QStringLiteral("/usr/local/share/quillorin/help/")};

QStringList CHelpBrowser::candidateNames(const QString& a_oLanguage, const QString& a_oBook, const QString& a_oPage)
{
    const QChar cSlash = QLatin1Char('/');
    return {a_oLanguage + cSlash + a_oBook + cSlash + a_oPage,
            a_oLanguage + cSlash + a_oBook + QStringLiteral("/index.htm"),
            a_oLanguage + cSlash + a_oBook + QStringLiteral("/index.html"),
            a_oLanguage + QStringLiteral("/index.htm"),
            a_oLanguage + QStringLiteral("/index.html"),
            QStringLiteral("index.htm"),
            QStringLiteral("index.html")};
}

QString CHelpBrowser::findFile(const QStringList& a_oFolders, const QStringList& a_oNames)
{
    for (const QString& roFolder : a_oFolders) {
        for (const QString& roName : a_oNames) {
            const QString oPath = NPlatform::path(roFolder + roName);
            if (QFileInfo(oPath).isFile())
                return oPath;
        }
    }
    return QString();
}

void CHelpBrowser::showPage(const QString& a_oBook, const QString& a_oPage)
{
    const QString oLanguage = NConfig::CSystemConfiguration::instance()->getHelpLanguage();
    const QString oPath = findFile(m_oHELP_FOLDERS, candidateNames(oLanguage, a_oBook, a_oPage));
    if (oPath.isEmpty()) {
        qCritical() << "CHelpBrowser::showPage  empty";
        CMessageBox::warning(tr("Help page '%1/%2'  not found.").arg(a_oBook, a_oPage));
        return;
    }
    auto* poBrowser = new CHelpBrowser(QUrl::fromLocalFile(oPath));
    poBrowser->show();
}

CHelpBrowser::CHelpBrowser(const QUrl& a_oUrl, QWidget* a_poParent)
    : QWidget(a_poParent)
    , m_poView(new QWebEngineView(this))
    , m_oStartUrl(a_oUrl)
    , m_poButtonStart(new QPushButton(tr("Start"), this))
    , m_poButtonBack(new QPushButton(tr("Back"), this))
    , m_poButtonClose(new QPushButton(tr("Close"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An off-the-record profile: the web engine keeps nothing of the manual's browsing on the medium (a stored
    // profile lives in the home folder, outside the panel's files). It outlives the page, which goes with the view.
    m_poView->setPage(new QWebEnginePage(new QWebEngineProfile(this), m_poView));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
    setFixedSize(800, 480);
    if (!m_oStartUrl.isValid())
        qWarning() << "Invalid URL:" << m_oStartUrl << m_oStartUrl.errorString();

    // Manuals come from removable media: they get no scripts, no plugins and no way out to the network.
    QWebEngineSettings* poSettings = m_poView->settings();
    poSettings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    poSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    poSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);

    m_poButtonStart->setObjectName(QStringLiteral("helpStart"));
    m_poButtonBack->setObjectName(QStringLiteral("helpBack"));
    m_poButtonClose->setObjectName(QStringLiteral("helpClose"));
    // The window is worked with a finger like the panel: its buttons are full targets (a sheet of their own, as
    // the panel's sheet gives push buttons a smaller minimum).
    for (QPushButton* poButton : {m_poButtonStart, m_poButtonBack, m_poButtonClose})
        poButton->setStyleSheet(QStringLiteral("QPushButton { min-width: 96px; min-height: 48px; }"));
    auto* poButtons = new QHBoxLayout();
    poButtons->addWidget(m_poButtonStart);
    poButtons->addWidget(m_poButtonBack);
    poButtons->addStretch(1);
    poButtons->addWidget(m_poButtonClose);
    auto* poLayout = new QVBoxLayout(this);
    poLayout->addLayout(poButtons);
    poLayout->addWidget(m_poView);

    connect(m_poButtonStart, &QPushButton::clicked, this, &CHelpBrowser::on_first);
    connect(m_poButtonBack, &QPushButton::clicked, m_poView, &QWebEngineView::back);
    connect(m_poButtonClose, &QPushButton::clicked, this, &QWidget::close);
    on_first();
}

CHelpBrowser::~CHelpBrowser() = default;

void CHelpBrowser::on_first()
{
    m_poView->load(m_oStartUrl);
}

} // namespace NHelp
