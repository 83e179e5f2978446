/*
 * Lays out the frame shared by the panel's pages: a header with logo, headline and sub-headline,
 * and below it the content that derived pages add with addPageWidget(). While the device is lost,
 * setDeviceLost() puts a sign in place of that content and remembers what it hid, so that the same
 * widgets come back later. A tap on the logo takes a screenshot in the background and then opens
 * the about box.
 */
#include "basepage.h"

#include "aboutdialog.h"
#include "clickablelabel.h"
#include "icons.h"
#include "kineticscrolling.h"
#include "touchstyle.h"

#include "common/keypad/steprepeat.h"
#include "config/model/arrangementhandler.h"
#include "config/systemconfiguration.h"
#include "platform/backgroundcall.h"
#include "platform/commandrunner.h"
#include "platform/paths.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QSpacerItem>
#include <QTemporaryFile>

namespace NCommon {

namespace {
const QString g_oSCREENSHOT_TOOL = QStringLiteral("/usr/local/bin/fbgrab");
const QString g_oSCREENSHOT_FOLDER = QStringLiteral("/media/sda1/temp");
// Has to lie in the folder named above, since that is the one takeScreenshot() checks.
// QTemporaryFile replaces the XXXXXX with characters that make the name unique.
const QString g_oSCREENSHOT_TEMPLATE = QStringLiteral("/media/sda1/temp/screenshot_XXXXXX.png");

CBasePage::TMomentaryDeviceName& momentaryDeviceName()
{
    static CBasePage::TMomentaryDeviceName s_oSource;
    return s_oSource;
}
} // namespace

// The source is asked once per page, in the constructor, so it must be set before the pages that
// need it are built; pages already open keep the name they show.
void CBasePage::setMomentaryDeviceName(const TMomentaryDeviceName& a_roSource)
{
    momentaryDeviceName() = a_roSource;
}

CBasePage::CBasePage(QWidget* a_poParent, bool a_bPopupIcon, int a_iHeadlineMode)
    : QWidget(a_poParent), m_iHeadlineMode(a_iHeadlineMode)
{
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    CTouchStyle::install();
    CKineticScrolling::install();
    setStyleSheet(poConfig->getStyleSheet());
    setFixedSize(m_iPAGE_WIDTH, m_iPAGE_HEIGHT);
    setWindowFlags(Qt::FramelessWindowHint);

    // Only this layout is given the page as parent; the other three become its descendants through
    // addLayout() below.
    m_poMainLayout = new QVBoxLayout(this);
    m_poHeadlineColumn = new QVBoxLayout();
    m_poSubHeadlineLayout = new QHBoxLayout();
    m_poHeaderLayout = new QHBoxLayout();
    m_poLogo = new CClickableLabel(this);
    m_poPopup = new CClickableLabel(this);
    m_poSubHeadline = new CClickableLabel(this);
    m_poHeadline = new CClickableLabel(this);
    m_poLogo->setObjectName(QStringLiteral("poLogo"));
    m_poPopup->setObjectName(QStringLiteral("poPopup"));
    m_poSubHeadline->setObjectName(QStringLiteral("poSubHeadline"));
    m_poHeadline->setObjectName(QStringLiteral("poHeadline"));

    m_poSubHeadlineLayout->addWidget(m_poSubHeadline);
    m_poSubHeadlineLayout->addWidget(m_poPopup);
    m_poSubHeadlineLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_poSubHeadlineLayout->setContentsMargins(0, 0, 0, 0);
    m_poHeadlineColumn->addLayout(m_poSubHeadlineLayout);
    m_poHeadlineColumn->addWidget(m_poHeadline);
    m_poHeadlineColumn->setContentsMargins(0, 0, 0, 0);
    m_poHeaderLayout->addWidget(m_poLogo);
    m_poHeaderLayout->addLayout(m_poHeadlineColumn);
    // The expanding spacer pushes whatever addHeaderWidget() and addHeaderItem() append later to
    // the right edge.
    m_poHeaderLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_poHeaderLayout->setContentsMargins(2, 6, 2, 2);
    m_poMainLayout->addLayout(m_poHeaderLayout);
    m_poMainLayout->setContentsMargins(0, 0, 3, 0);

    m_poLogo->setFixedSize(m_iLOGO_WIDTH, m_iLOGO_HEIGHT);
    m_poHeadline->setStyleSheet(QStringLiteral("font: bold normal 17pt;"));
    m_poSubHeadline->setStyleSheet(QStringLiteral("font: bold normal 15pt;"));
    m_poPopup->setFixedSize(m_iPOPUP_SIZE, m_iPOPUP_SIZE);
    // Needs the logo label, so it comes after the labels are created.
    updateLogo(poConfig->isNightMode());

    // Without the icon the label stays in the row as an empty square of fixed size, and it still
    // reacts to taps.
    if (a_bPopupIcon) {
        const QImage oPopup = keptPicture(m_oLOGO_FILE_POPUP, m_poPopup->size(), Qt::KeepAspectRatioByExpanding);
        if (!oPopup.isNull())
            m_poPopup->setPixmap(QPixmap::fromImage(oPopup));
    }

    switch (a_iHeadlineMode) {
    case eHEADLINE_DEVICE: {
        // The first pair of parentheses fetches the stored function, the second calls it; an unset
        // source gives a null name.
        const QString oName = momentaryDeviceName() ? momentaryDeviceName()() : QString();
        // Only a null name means that no device is known; an empty but non-null one is shown as it
        // is.
        if (!oName.isNull()) {
            m_poSubHeadline->setText(oName);
            setWhatsThis(tr("The currently selected device is a %1.", "WhatsThis").arg(oName));
        } else {
            m_poSubHeadline->setText(QStringLiteral("?"));
            setWhatsThis(QStringLiteral("?"));
        }
        break;
    }
    case eHEADLINE_PRODUCT: {
        const QString& roProduct = NConfig::CArrangementHandler::instance().getProductName();
        m_poSubHeadline->setText(roProduct);
        setWhatsThis(roProduct);
        break;
    }
    // In any other mode the sub-headline stays empty until setSubHeadline() is called.
    default:
        break;
    }

    connect(m_poHeadline, &CClickableLabel::clicked, this, &CBasePage::evHeadlineClicked);
    connect(m_poPopup, &CClickableLabel::clicked, this, &CBasePage::evHeadlineClicked);
    connect(m_poSubHeadline, &CClickableLabel::clicked, this, &CBasePage::evHeadlineClicked);
    connect(m_poLogo, &CClickableLabel::clicked, this, &CBasePage::onAbout);
}

// Inner layouts are deleted before the ones holding them. A layout deletes the layouts nested in
// it, so the reverse order would delete them twice.
CBasePage::~CBasePage()
{
    delete m_poLogo;
    delete m_poHeadline;
    delete m_poSubHeadline;
    delete m_poPopup;
    delete m_poSubHeadlineLayout;
    delete m_poHeadlineColumn;
    delete m_poHeaderLayout;
    delete m_poMainLayout;
}

// The page becomes the widget's parent through the layout and so owns it. The widget's own size
// settings are replaced by the fixed content size.
void CBasePage::addPageWidget(QWidget* a_poWidget)
{
    a_poWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    a_poWidget->setFixedSize(m_iCONTENT_WIDTH, m_iCONTENT_HEIGHT);
    a_poWidget->setContentsMargins(0, 0, 0, 0);
    m_poMainLayout->addWidget(a_poWidget);
    // Content added during a loss would otherwise appear beside the sign; in the list it is shown
    // once the device returns.
    if (m_bDeviceLost) {
        a_poWidget->hide();
        m_apHidden.append(a_poWidget);
    }
}

QString CBasePage::lostText()
{
    return tr("Connection lost");
}

QString CBasePage::decisionsClosedText()
{
    return tr("The connection to the device was lost. What was open on the screen was closed; nothing was sent to "
              "the device.");
}

void CBasePage::setDeviceLost(bool a_bLost)
{
    // Only a change goes further, so a repeated loss does not forget the values again. The return
    // path relies on the loss before it having created the sign.
    if (a_bLost == m_bDeviceLost)
        return;
    m_bDeviceLost = a_bLost;
    // Created at the first loss and kept hidden between losses. It has the size of the content, so
    // the page's layout keeps its shape.
    if (a_bLost && m_poLostSign == nullptr) {
        m_poLostSign = new QLabel(lostText(), this);
        m_poLostSign->setObjectName(QStringLiteral("lostSign"));
        m_poLostSign->setAlignment(Qt::AlignCenter);
        m_poLostSign->setWordWrap(true);
        m_poLostSign->setStyleSheet(QStringLiteral("font: bold normal 22pt;"));
        m_poLostSign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_poLostSign->setFixedSize(m_iCONTENT_WIDTH, m_iCONTENT_HEIGHT);
        m_poMainLayout->addWidget(m_poLostSign);
    }
    if (a_bLost) {
        // Content the page itself keeps hidden stays so afterwards.
        for (QWidget* poChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // indexOf() finds only direct items of the main layout. The header's labels sit in
            // nested layouts and give -1, so the header stays visible during a loss.
            if (poChild == m_poLostSign || poChild->isHidden() || m_poMainLayout->indexOf(poChild) < 0)
                continue;
            poChild->hide();
            m_apHidden.append(poChild);
        }
        m_poLostSign->show();
        NCommon::CStepRepeat::stopWithin(this);
        forgetDeviceValues();
        return;
    }
    m_poLostSign->hide();
    // The guarded pointers turn null when a widget is deleted during the loss, and such entries
    // are skipped.
    for (const QPointer<QWidget>& rpContent : qAsConst(m_apHidden))
        if (rpContent)
            rpContent->show();
    // Emptied so that the next loss starts afresh; an old entry would later show a widget the page
    // has hidden itself in the meantime.
    m_apHidden.clear();
    readDeviceValues();
}

void CBasePage::addHeaderWidget(QWidget* a_poWidget)
{
    m_poHeaderLayout->addWidget(a_poWidget, 0, Qt::AlignVCenter);
}

void CBasePage::addHeaderItem(QLayoutItem* a_poItem)
{
    m_poHeaderLayout->addItem(a_poItem);
}

void CBasePage::setHeadline(const QString& a_oText)
{
    m_poHeadline->setText(a_oText);
}

void CBasePage::setSubHeadline(const QString& a_oText)
{
    m_poSubHeadline->setText(a_oText);
}

QString CBasePage::headline() const
{
    return m_poHeadline->text();
}

QString CBasePage::subHeadline() const
{
    return m_poSubHeadline->text();
}

QString CBasePage::logoFile(bool a_bNight)
{
    const NConfig::CArrangementHandler& roVariant = NConfig::CArrangementHandler::instance();
    // The demo logo takes precedence over both the day and the night logo.
    if (NConfig::CSystemConfiguration::instance()->isDemoMode())
        return roVariant.getDemoLogo();
    return a_bNight ? roVariant.getNightLogo() : roVariant.getDayLogo();
}

QImage CBasePage::logoPicture(const QString& a_oFile)
{
    return keptPicture(a_oFile, QSize(m_iLOGO_WIDTH, m_iLOGO_HEIGHT), Qt::KeepAspectRatioByExpanding);
}

void CBasePage::updateLogo(bool a_bNight)
{
    if (!m_poLogo)
        return;
    const QImage oLogo = logoPicture(logoFile(a_bNight));
    // Clearing removes the earlier logo, which would otherwise stay after a change between day and
    // night.
    if (oLogo.isNull())
        m_poLogo->clear();
    else
        m_poLogo->setPixmap(QPixmap::fromImage(oLogo));
}

// Runs beside the GUI thread, so it must touch no widget or page member; it works on paths and
// local values alone.
bool CBasePage::takeScreenshot()
{
    if (!QFileInfo::exists(NPlatform::path(g_oSCREENSHOT_TOOL)))
        return false;
    // A stick could point the folder elsewhere; the picture only goes into a real folder on the stick.
    const QFileInfo oFolder(NPlatform::path(g_oSCREENSHOT_FOLDER));
    // isDir() follows links, so a link to a folder would pass it; the link has to be tested
    // separately.
    if (oFolder.isSymLink() || !oFolder.isDir())
        return false;

    QString oFileName;
    {
        // Serves only to obtain an unused name. The file is removed at the end of this block, so a
        // file found there afterwards is not this empty one.
        QTemporaryFile oTemporary(NPlatform::path(g_oSCREENSHOT_TEMPLATE));
        if (!oTemporary.open())
            return false;
        oFileName = oTemporary.fileName();
    }

    const QStringList oArguments{QStringLiteral("-a"), QStringLiteral("-z"), QStringLiteral("0"), oFileName};
    const NPlatform::TCommandResult oResult =
        NPlatform::CCommandRunner::run(g_oSCREENSHOT_TOOL, oArguments, m_iSCREENSHOT_TIMEOUT_MS);
    qInfo().noquote() << "CBasePage::onAbout: " + g_oSCREENSHOT_TOOL + QLatin1Char(' ') + oArguments.join(QLatin1Char(' '))
                             + QStringLiteral("  ret=") + QString::number(oResult.m_iExitCode);
    const QFileInfo oPicture(oFileName);
    // An exit without error is not enough: the picture must also exist and hold data before the
    // about box is told of it.
    return oResult.ok() && oPicture.isFile() && oPicture.size() > 0;
}

void CBasePage::onAbout()
{
    // The picture is taken beside the GUI thread, before the box covers the page; taps meanwhile are ignored.
    if (m_bScreenshotRunning)
        return;
    m_bScreenshotRunning = true;
    NPlatform::CBackgroundCall::run(this, &CBasePage::takeScreenshot, [this](bool a_bScreenshot) {
        // Cleared before the box opens, because exec() returns only when the box is closed. It is
        // cleared after a failed screenshot too, or the logo would stop reacting.
        m_bScreenshotRunning = false;
        // The second argument tells the box whether a screenshot was made; the box opens in either
        // case.
        CAboutDialog oAbout(nullptr, a_bScreenshot ? 1 : 0);
        oAbout.exec();
    });
}

} // namespace NCommon
