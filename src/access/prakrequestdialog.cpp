/*
 * Builds a dialog with two rows of key fields and fills both while it is constructed: the upper
 * row from the stored key, the lower from a newly created one. The new key stays in memory until
 * Confirm writes it, so every other way out leaves the stored key as it was. Both buttons also
 * restart the login timer, since using them counts as activity.
 */
#include "prakrequestdialog.h"

#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keypad/dialoghook.h"
#include "config/systemconfiguration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace NAccess {

CPRAKRequestDialog::CPRAKRequestDialog(QWidget* a_poParent)
    : QDialog(a_poParent), m_poAccessControl(new CAccessControl())
{
    // With only the title hint requested, the title bar offers no close button; the dialog is left
    // through its own buttons or an access level reset.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
    setWindowTitle(tr("PIN Reset Request Key (PRRK)"));

    QVBoxLayout* poLayout = new QVBoxLayout(this);
    poLayout->setSpacing(15);
    QGridLayout* poGrid = new QGridLayout();
    poGrid->setSpacing(15);
    poGrid->addWidget(new QLabel(tr("Actual PRRK"), this), 0, 0);
    poGrid->addWidget(new QLabel(tr("New PRRK"), this), 1, 0);
    for (int i = 0; i < m_iKEY_GROUPS; ++i) {
        m_oActualFields.append(createKeyField(false));
        poGrid->addWidget(m_oActualFields.last(), 0, i + 1);
        m_oNewFields.append(createKeyField(true));
        poGrid->addWidget(m_oNewFields.last(), 1, i + 1);
    }
    poLayout->addLayout(poGrid);
    QHBoxLayout* poButtons = new QHBoxLayout();
    m_poConfirm = new QPushButton(tr("Confirm"), this);
    m_poCancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton* poButton : {m_poConfirm, m_poCancel}) {
        poButton->setMinimumHeight(40);
        // The sheet's own minimum holds over the widget's; a gloved finger needs 48 px.
        poButton->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; }"));
        // Otherwise the Enter key could press a button that nobody touched.
        poButton->setAutoDefault(false);
        poButtons->addWidget(poButton);
    }
    poLayout->addLayout(poButtons);

    updateKeys();

    connect(m_poConfirm, &QPushButton::clicked, this, &CPRAKRequestDialog::onClickedEnter);
    // Slots run in the order they were connected, so the key is written and the dialog accepted
    // before the timer restarts.
    connect(m_poConfirm, &QPushButton::clicked, this, &CPRAKRequestDialog::resetTimer);
    connect(m_poCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_poCancel, &QPushButton::clicked, this, &CPRAKRequestDialog::resetTimer);
    connect(CAccessLevel::getInstance(), &CAccessLevel::evAccessLevelReset, this, &QDialog::reject);
}

CPRAKRequestDialog::~CPRAKRequestDialog()
{
    delete m_poAccessControl;
}

int CPRAKRequestDialog::exec()
{
    int iResult = QDialog::Rejected;
    // When the hook supplies an answer, its result is returned and no modal loop starts.
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

QLineEdit* CPRAKRequestDialog::createKeyField(bool a_bNew)
{
    QLineEdit* poField = new QLineEdit(this);
    poField->setReadOnly(true);
    poField->setFocusPolicy(Qt::NoFocus);
    poField->setAlignment(Qt::AlignCenter);
    poField->setMinimumWidth(80);
    if (a_bNew)
        poField->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(169, 228, 149); color: black; font-weight: bold; }"));
    return poField;
}

void CPRAKRequestDialog::showKey(const QString& a_oKey, const QList<QLineEdit*>& a_roFields)
{
    // A key needs at least 5 * 4 = 20 characters; with a shorter one the fields keep their present
    // text. Field i shows four characters from i * 4, so field 2 shows characters 8 to 11, and
    // anything after the twentieth is not shown.
    if (a_oKey.size() < m_iKEY_GROUPS * m_iGROUP_LENGTH)
        return;
    for (int i = 0; i < a_roFields.size(); ++i)
        a_roFields.at(i)->setText(a_oKey.mid(i * m_iGROUP_LENGTH, m_iGROUP_LENGTH));
}

void CPRAKRequestDialog::updateKeys()
{
    showKey(m_poAccessControl->readRequestKey(), m_oActualFields);
    // Kept as a member so that Confirm writes exactly the key on display, not another freshly
    // created one.
    m_oNewKey = m_poAccessControl->createRequestKey();
    showKey(m_oNewKey, m_oNewFields);
}

void CPRAKRequestDialog::onClickedEnter()
{
    m_poAccessControl->writeRequestKey(m_oNewKey);
    accept();
}

void CPRAKRequestDialog::resetTimer()
{
    CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NAccess
