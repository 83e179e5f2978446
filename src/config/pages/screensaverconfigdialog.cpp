/*
 * Builds an application-modal dialog from the stored screen saver mode and delay, and writes both
 * back only when OK is pressed. Until then edits live in the two entry widgets, so Cancel or an
 * access level reset drops them. The delay is forced into its range as it changes; onAccept makes
 * no range check of its own. The buttons and a change in either entry also restart the global
 * timer.
 */
#include "screensaverconfigdialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/messagebox.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace NConfig {

CScreenSaverConfigDialog::CScreenSaverConfigDialog(QWidget* a_poParent)
    : QDialog(a_poParent)
{
    // The dialog deletes itself once closed, through close() or reject() alike, so a caller must
    // not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(setupStyleSheet());
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Screensaver Settings"));

    CSystemConfiguration* poConfig = CSystemConfiguration::instance();
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setSpacing(15);
    m_poDelay = new NCommon::CLcdToolbuttonSpinbox(0x21, int(poConfig->getScreensaverTimeout()), this, 2,
                                                   tr("Minutes"));
    m_poDelay->setStretch(0, 2);
    m_poDelay->setStretch(1, 1);
    m_poDelay->setMinimumHeight(80);
    poLayout->addWidget(m_poDelay);

    m_poMode = new QComboBox(this);
    m_poMode->setStyleSheet(QStringLiteral("font: 16pt;"));
    m_poMode->setMinimumHeight(50);
    m_poMode->addItem(QIcon(QStringLiteral(":/png/led_red")), tr("Off"), 0);
    m_poMode->addItem(QIcon(QStringLiteral(":/png/ignition")), tr("Power Save"), 1);
    m_poMode->addItem(QIcon(QStringLiteral(":/png/sel")), tr("Slide Show"), 2);
    m_poMode->addItem(QIcon(QStringLiteral(":/png/GameOfLife")), tr("Conway's Game of Life"), 3);
    // findData gives -1 for a stored mode without an entry, for instance 7, which leaves the box
    // with no selection. Selecting before the signals are connected keeps this from restarting the
    // global timer.
    m_poMode->setCurrentIndex(m_poMode->findData(int(poConfig->getScreensaverMode())));
    poLayout->addWidget(m_poMode);

    auto* poRow = new QHBoxLayout;
    poRow->setSpacing(15);
    auto makeButton = [this, poRow](const QString& a_oText, const QString& a_oIcon) {
        auto* poButton = new QPushButton(QIcon(a_oIcon), a_oText, this);
        poButton->setIconSize(QSize(48, 48));
        // Qt calls slots in connection order, so the timer restarts before the button's own action
        // closes the dialog.
        connect(poButton, &QPushButton::clicked, this, &CScreenSaverConfigDialog::resetGlobalTimer);
        poRow->addWidget(poButton);
        return poButton;
    };
    QPushButton* poOk = makeButton(tr("Ok"), QStringLiteral(":/png/ok"));
    QPushButton* poCancel = makeButton(tr("Cancel"), QStringLiteral(":/png/back"));
    QPushButton* poHelp = makeButton(tr("Help"), QStringLiteral(":/png/help"));
    poOk->setObjectName(QStringLiteral("btnOk"));
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poHelp->setObjectName(QStringLiteral("btnHelp"));
    poLayout->addLayout(poRow);

    connect(poOk, &QPushButton::clicked, this, &CScreenSaverConfigDialog::onAccept);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(poHelp, &QPushButton::clicked, this, &CScreenSaverConfigDialog::onHelp);
    connect(m_poDelay, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CScreenSaverConfigDialog::onDelayChange);
    connect(m_poDelay, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CScreenSaverConfigDialog::resetGlobalTimer);
    connect(m_poMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CScreenSaverConfigDialog::resetGlobalTimer);
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
}

CScreenSaverConfigDialog::~CScreenSaverConfigDialog() = default;

void CScreenSaverConfigDialog::onAccept()
{
    // The item's data, not its row, is what gets stored, so rows can be reordered. With no
    // selection the mode becomes 0, Off.
    const int iMode = m_poMode->currentIndex() < 0 ? 0 : m_poMode->currentData().toInt();
    CSystemConfiguration::instance()->setScreensaver(iMode, m_poDelay->intValue());
    // Sent after the settings are written, so a directly connected slot reads the new values. The
    // close() that follows ends the dialog as rejected; this signal, not the result code, tells
    // that OK was pressed.
    emit evScreenUpdated();
    close();
}

void CScreenSaverConfigDialog::onDelayChange()
{
    // An entry of 0 becomes 1 and 120 becomes 99. Should setValue signal again, the value is then
    // in range and neither branch runs.
    const int iDelay = m_poDelay->intValue();
    if (iDelay < m_iMIN_DELAY)
        m_poDelay->setValue(m_iMIN_DELAY);
    else if (iDelay > m_iMAX_DELAY)
        m_poDelay->setValue(m_iMAX_DELAY);
}

void CScreenSaverConfigDialog::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

void CScreenSaverConfigDialog::onHelp()
{
    CMessageBox::information(
        tr("<b>Power Save:</b><br>Will switch off the display.<br><b>Slide Show:</b><br>Use MemoryCard or "
           "USB-Stick.<br>Create directory 'veldantik-slides' in the root.<br>Images: jpg<br>Size: 800x480<br>Name: "
           "1.jpg 2.jpg ... x.jpg."),
        m_iHELP_TIMEOUT_MS);
}

} // namespace NConfig
