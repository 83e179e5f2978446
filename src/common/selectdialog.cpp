/*
 * Builds a modal column of buttons, one per choice with Cancel below, and reports the selection
 * through a signal. A choice click goes first to the signal mapper, which translates the button
 * into its index and emits Signal(), and then to accept(). The result of exec() tells only
 * accepted from rejected, so a caller that needs the index must connect to Signal() beforehand.
 */
#include "selectdialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace NCommon {

CSelectDialog::CSelectDialog(const QString& a_oTitle, const QStringList& a_oChoices, QWidget* a_poParent)
    : QDialog(a_poParent), m_oMapper(nullptr)
{
    initKeyboardIcons();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(keyboardStyleSheet(QStringLiteral("QPushButton { font: 16pt; min-height: 42px; }\n")));
    setWindowTitle(a_oTitle);
    setMinimumWidth(200);

    QVBoxLayout* poLayout = new QVBoxLayout(this);
    for (int iIndex = 0; iIndex < a_oChoices.size(); ++iIndex) {
        QPushButton* poButton = new QPushButton(a_oChoices.at(iIndex), this);
        poButton->setObjectName(QStringLiteral("btnChoice%1").arg(iIndex));
        poButton->setFocusPolicy(Qt::NoFocus);
        poButton->setIconSize(QSize(36, 36));
        poLayout->addWidget(poButton);
        m_oMapper.setMapping(poButton, iIndex);
        // Slots run in the order they were connected, so this line must stay ahead of accept() for
        // the index to be reported while the dialog is still open.
        connect(poButton, &QPushButton::clicked, &m_oMapper, qOverload<>(&QSignalMapper::map));
        connect(poButton, &QPushButton::clicked, this, &QDialog::accept);
    }
    connect(&m_oMapper, &QSignalMapper::mappedInt, this, &CSelectDialog::Signal);

    QPushButton* poCancel = new QPushButton(QIcon(QStringLiteral(":/png/back")), tr("Cancel"), this);
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poCancel->setFocusPolicy(Qt::NoFocus);
    poCancel->setIconSize(QSize(36, 36));
    poLayout->addWidget(poCancel);
    // Cancel also resets the global timer, before it closes the dialog; the choice buttons do not.
    connect(poCancel, &QPushButton::clicked, this, &CSelectDialog::resetTimer);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A reset ends the dialog like Cancel, without emitting Signal().
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &QDialog::reject);
}

CSelectDialog::~CSelectDialog() = default;

int CSelectDialog::exec()
{
    int iResult = QDialog::Rejected;
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

void CSelectDialog::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NCommon
