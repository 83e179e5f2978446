/*
 * Shows a warning with two toggle buttons for testing the binary outputs and a button to close.
 * The constructor builds the window and passes the toggle clicks to onWarning and onError; run()
 * then shows it and blocks until it ends. Each button press restarts the global timer, and an
 * access level reset closes the popup as the Close button does.
 */
#include "testoutputpopup.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keypad/dialoghook.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace NConfig {

CTestOutputPopup::CTestOutputPopup(QWidget* a_poParent) : QDialog(a_poParent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Binary Output Test"));
    setStyleSheet(setupStyleSheet());

    auto* poLayout = new QVBoxLayout(this);
    auto* poTextRow = new QHBoxLayout();
    auto* poPicture = new QLabel(this);
    poPicture->setPixmap(QPixmap(QStringLiteral(":/png/warning")));
    poTextRow->addWidget(poPicture);
    poTextRow->addSpacing(20);
    poTextRow->addWidget(
        new QLabel(tr("This will set the binary outputs!\nAre you sure that nothing is connected unintentional?"), this));
    poLayout->addLayout(poTextRow);
    poLayout->addSpacing(20);

    // The buttons are created without a parent; adding their row to the dialog's layout further
    // down makes them children of the dialog.
    m_poWarning = new QPushButton(tr("toggle Warning"));
    m_poWarning->setObjectName(QStringLiteral("toggleWarning"));
    m_poWarning->setMinimumHeight(30);
    m_poError = new QPushButton(tr("toggle Error"));
    m_poError->setObjectName(QStringLiteral("toggleError"));
    m_poError->setMinimumHeight(40);
    m_poClose = new QPushButton(tr("Close"));
    m_poClose->setObjectName(QStringLiteral("close"));
    auto* poButtons = new QHBoxLayout();
    poButtons->addWidget(m_poWarning);
    poButtons->addWidget(m_poError);
    poButtons->addSpacing(20);
    poButtons->addWidget(m_poClose);
    poLayout->addLayout(poButtons);

    connect(m_poClose, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* poButton : {m_poWarning, m_poError, m_poClose})
        connect(poButton, &QPushButton::clicked, this, [] { NAccess::CGlobalTimer::getInstance()->resetGlobalTimer(); });
    // Without an access level object the popup still works, but then nothing closes it on a level
    // reset.
    if (NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance())
        connect(poLevel, &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
    connect(m_poWarning, &QPushButton::clicked, this, &CTestOutputPopup::onWarning);
    connect(m_poError, &QPushButton::clicked, this, &CTestOutputPopup::onError);
}

CTestOutputPopup::~CTestOutputPopup()
{
    // Deleting a child removes it from its parent's list, so the base class destructor does not
    // delete the buttons a second time.
    delete m_poWarning;
    delete m_poError;
    delete m_poClose;
}

int CTestOutputPopup::run()
{
    // Preset so that a hook which answers without writing a result counts as Rejected. When the
    // hook answers, the window is not shown.
    int iResult = Rejected;
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return exec();
}

} // namespace NConfig
