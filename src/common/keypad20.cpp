/*
 * Lets the user build a sequence of sensor numbers by pressing numbered keys. m_oOrder holds the
 * sequence, and the text line and the key states are derived from it. A key press goes through its
 * slot to addNumber(), which appends the number and blanks the key; backspace and clear take
 * numbers out and give their keys back. Changes act on m_oOrder at once, so a rejected dialog does
 * not restore the earlier order.
 */
#include "keypad20.h"

#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"

#include <QCoreApplication>
#include <QPushButton>

namespace NCommon {

CKeypad20::CKeypad20(const QVector<int>& a_roOrder, QWidget* a_poParent)
    : QDialog(a_poParent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), m_oOrder(a_roOrder)
{
    initKeyboardIcons();
    setStyleSheet(keyboardStyleSheet(QStringLiteral(
        "QLineEdit, QPushButton { font: 20pt; }\n"
        "QPushButton#btnClear, QPushButton#btnBkSpc, QPushButton#btnCancel, QPushButton#btnOk "
        "{ font: 18pt; min-width: 92px; min-height: 42px; }\n")));
    // Creates the keys and the text line, so it must run before anything below touches them.
    setupUi(this);
    setWindowTitle(QCoreApplication::translate("CKeypad20", "Set sensor order"));

    txtResult->setText(orderText());
    updateButtons();

    // The position in this table decides which number a key enters: entry 0 belongs to key 1. It
    // must stay in step with the table in key().
    void (CKeypad20::*const apfSlots[m_iKEY_COUNT])() = {
        &CKeypad20::onbtn01, &CKeypad20::onbtn02, &CKeypad20::onbtn03, &CKeypad20::onbtn04, &CKeypad20::onbtn05,
        &CKeypad20::onbtn06, &CKeypad20::onbtn07, &CKeypad20::onbtn08, &CKeypad20::onbtn09, &CKeypad20::onbtn10,
        &CKeypad20::onbtn11, &CKeypad20::onbtn12, &CKeypad20::onbtn13, &CKeypad20::onbtn14, &CKeypad20::onbtn15,
        &CKeypad20::onbtn16, &CKeypad20::onbtn17, &CKeypad20::onbtn18, &CKeypad20::onbtn19, &CKeypad20::onbtn20};
    for (int iNumber = 1; iNumber <= m_iKEY_COUNT; ++iNumber)
        connect(key(iNumber), &QPushButton::clicked, this, apfSlots[iNumber - 1]);
    connect(btnClear, &QPushButton::clicked, this, &CKeypad20::onBtnClear);
    connect(btnBkSpc, &QPushButton::clicked, this, &CKeypad20::onBtnBkSpc);
}

CKeypad20::~CKeypad20() = default;

int CKeypad20::exec()
{
    int iResult = QDialog::Rejected;
    // When the hook answers, its result is returned and no modal loop runs.
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

QPushButton* CKeypad20::key(int a_iNumber) const
{
    QPushButton* const apoKeys[m_iKEY_COUNT] = {btn01, btn02, btn03, btn04, btn05, btn06, btn07,
                                                btn08, btn09, btn10, btn11, btn12, btn13, btn14,
                                                btn15, btn16, btn17, btn18, btn19, btn20};
    // Numbers count from 1 and the table from 0; a number outside 1 to 20 has no key and gives
    // null.
    if (a_iNumber < 1 || a_iNumber > m_iKEY_COUNT)
        return nullptr;
    return apoKeys[a_iNumber - 1];
}

QString CKeypad20::orderText() const
{
    if (m_oOrder.isEmpty())
        return QString();
    // The first number goes in without a dash, the others each with one in front: 3, 1, 12 becomes
    // "3-1-12".
    QString oText = QString::number(m_oOrder.first());
    for (int iIndex = 1; iIndex < m_oOrder.size(); ++iIndex)
        oText += QStringLiteral("-%1").arg(m_oOrder.at(iIndex));
    return oText;
}

void CKeypad20::setButton(int a_iNumber, bool a_bEnabled)
{
    QPushButton* poKey = key(a_iNumber);
    // A number without a key, which a caller's order may contain, stays in the order and in the
    // text but changes no key.
    if (!poKey)
        return;
    poKey->setEnabled(a_bEnabled);
    poKey->setText(a_bEnabled ? QString::number(a_iNumber) : QString());
}

void CKeypad20::updateButtons()
{
    // Only disables keys; giving them back is left to onBtnClear() and onBtnBkSpc().
    for (int iNumber : qAsConst(m_oOrder))
        setButton(iNumber, false);
    btnBkSpc->setEnabled(!m_oOrder.isEmpty());
}

void CKeypad20::addNumber(int a_iNumber)
{
    m_oOrder.append(a_iNumber);
    txtResult->setText(orderText());
    setButton(a_iNumber, false);
    btnBkSpc->setEnabled(true);
}

void CKeypad20::onBtnClear()
{
    m_oOrder.clear();
    txtResult->clear();
    for (int iNumber = 1; iNumber <= m_iKEY_COUNT; ++iNumber)
        setButton(iNumber, true);
}

void CKeypad20::onBtnBkSpc()
{
    // Clear leaves the backspace key enabled, so a press can arrive here with an empty order, on
    // which takeLast() must not be called.
    if (m_oOrder.isEmpty())
        return;
    const int iNumber = m_oOrder.takeLast();
    setButton(iNumber, true);
    txtResult->setText(orderText());
    if (m_oOrder.isEmpty())
        btnBkSpc->setEnabled(false);
}

void CKeypad20::setSensorOrder(const QVector<int>& a_roOrder)
{
    // A caller may pass back the reference from getSensorOrder(); the data is then the same and
    // needs no assignment, but text and keys are still refreshed.
    if (!m_oOrder.isSharedWith(a_roOrder))
        m_oOrder = a_roOrder;
    txtResult->setText(orderText());
    updateButtons();
}

} // namespace NCommon
