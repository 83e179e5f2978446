/*
 * Runs a modal keypad that edits text in a line edit and converts it to a number. getInteger() and
 * getDouble() build the pad, preset the entry, run exec() and write the caller's value only on
 * acceptance. Keys other than OK and Cancel lead to evaluateClick(), which changes the entry and
 * then enables OK according to isValid(). Floating-point text is formatted and parsed with the
 * default locale, which also supplies the point key, so these places have to stay in step.
 */
#include "numkeyboard.h"

#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"

#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace NCommon {

namespace {

const char* const g_pcKEY_STYLE = "min-width:70px; min-height: 50px;";

// Truncation toward zero, saturated to the int range (a limit may exceed it).
int truncatedLimit(double a_dLimit)
{
    // Casting NaN or a double outside the int range is undefined behaviour, so those cases are
    // settled before the cast; a limit of 3e9, for example, becomes the largest int.
    if (std::isnan(a_dLimit))
        return 0;
    if (a_dLimit >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (a_dLimit <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(a_dLimit);
}

} // namespace

// Takes the minimum before the maximum, the reverse of getInteger() and getDouble(). Both are
// double, so swapped arguments would compile unnoticed.
CNumKeyboard::CNumKeyboard(int a_iMode, const QString& a_oTitle, int a_iMaxLength, double a_dMinimum,
                           double a_dMaximum)
    : QDialog(nullptr), m_iMode(a_iMode), m_dMaximum(a_dMaximum), m_dMinimum(a_dMinimum)
{
    initKeyboardIcons();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(keyboardStyleSheet(QStringLiteral("QPushButton { font: 20pt; }\n"
                       "QPushButton#btnClear, QPushButton#btnOk, QPushButton#btnCancel { font: 14pt; }\n")));
    setWindowTitle(a_oTitle.isEmpty() ? tr("Enter Number") : a_oTitle);

    m_poGrid = new QGridLayout(this);
    m_poEntry = new QLineEdit(this);
    m_poEntry->setObjectName(QStringLiteral("txtEntry"));
    m_poEntry->setStyleSheet(QStringLiteral("font: bold normal 15pt;"));
    m_poEntry->setMinimumSize(70, 50);
    m_poEntry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_poEntry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    // Zero or less keeps QLineEdit's own default limit; getInteger() relies on this by passing 0.
    if (a_iMaxLength > 0)
        m_poEntry->setMaxLength(a_iMaxLength);
    const QLocale oLocale;
    // Visible only while the entry is empty. Limits are rounded to six significant digits here,
    // but isValid() compares with the full values.
    m_poEntry->setPlaceholderText(oLocale.toString(a_dMinimum, 'g', 6) + QStringLiteral(" \u2026 ")
                                  + oLocale.toString(a_dMaximum, 'g', 6));
    m_poGrid->addWidget(m_poEntry, 0, 0, 1, 4, Qt::AlignHCenter);

    static const char* const s_apcDigitNames[] = {"btnNum0", "btnNum1", "btnNum2", "btnNum3", "btnNum4",
                                                  "btnNum5", "btnNum6", "btnNum7", "btnNum8", "btnNum9"};
    // Places 1 to 3 in the top key row: digit 5 goes to row 1 + 4 / 3 = 2 and column 4 % 3 = 1.
    for (int iDigit = 1; iDigit <= 9; ++iDigit)
        addKey(QString::number(iDigit), s_apcDigitNames[iDigit], 1 + (iDigit - 1) / 3, (iDigit - 1) % 3, false);
    m_poClear = addKey(tr("Clear"), "btnClear", 1, 3, false);
    m_poBackspace = addKey(QString(), "btnBackspace", 2, 3, false);
    m_poBackspace->setIcon(QIcon(QStringLiteral(":/png/backspace")));
    m_poBackspace->setIconSize(QSize(48, 48));
    QPushButton* poMinus = addKey(QStringLiteral("-"), "btnMinus", 3, 3, false);

    m_poOk = addKey(tr("OK"), "btnOk", 4, 0, true);
    addKey(QStringLiteral("0"), s_apcDigitNames[0], 4, 1, false);
    m_poPoint = addKey(QString(oLocale.decimalPoint()), "btnPoint", 4, 2, true);
    QPushButton* poCancel = addKey(tr("Cancel"), "btnCancel", 4, 3, true);

    // Has to follow the last addKey(), since it connects the buttons that exist at this moment. OK
    // and Cancel are left out because their captions would otherwise be typed into the entry.
    for (QPushButton* poKey : findChildren<QPushButton*>()) {
        if (poKey != m_poOk && poKey != poCancel)
            connect(poKey, &QPushButton::clicked, this, &CNumKeyboard::evaluateClick);
    }
    connect(m_poOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A sign is of use only if the range reaches below zero.
    poMinus->setEnabled(a_dMinimum < 0);
    m_poPoint->setEnabled(a_iMode == eMODE_DOUBLE);
}

CNumKeyboard::~CNumKeyboard() = default;

int CNumKeyboard::exec()
{
    // Counts as cancelled unless the hook supplies another result.
    int iResult = QDialog::Rejected;
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

QPushButton* CNumKeyboard::addKey(const QString& a_oText, const char* a_pcName, int a_iRow, int a_iColumn,
                                  bool a_bWide)
{
    QPushButton* poKey = new QPushButton(a_oText, this);
    poKey->setObjectName(QLatin1String(a_pcName));
    // Pressing a key leaves the focus in the entry.
    poKey->setFocusPolicy(Qt::NoFocus);
    poKey->setStyleSheet(QLatin1String(g_pcKEY_STYLE));
    poKey->setSizePolicy(a_bWide ? QSizePolicy::Expanding : QSizePolicy::MinimumExpanding,
                         QSizePolicy::MinimumExpanding);
    m_poGrid->addWidget(poKey, a_iRow, a_iColumn);
    return poKey;
}

int CNumKeyboard::intValue() const
{
    bool bOk = false;
    // Text that is no int, such as an empty entry, a lone minus or 3000000000, yields 0, so a
    // result of 0 does not prove that 0 was entered.
    const int iValue = m_poEntry->text().toInt(&bOk, 10);
    return bOk ? iValue : 0;
}

double CNumKeyboard::doubleValue() const
{
    bool bOk = false;
    // As in intValue(), unreadable text yields 0.0.
    const double dValue = QLocale().toDouble(m_poEntry->text(), &bOk);
    return bOk ? dValue : 0.0;
}

bool CNumKeyboard::isValid() const
{
    bool bOk = false;
    switch (m_iMode) {
    case eMODE_INTEGER: {
        const int iValue = m_poEntry->text().toInt(&bOk, 10);
        // Both limits are inclusive and lose their fraction first, so a maximum of 10.8 admits 10
        // but not 11.
        return bOk && truncatedLimit(m_dMinimum) <= iValue && iValue <= truncatedLimit(m_dMaximum);
    }
    case eMODE_DOUBLE: {
        const double dValue = QLocale().toDouble(m_poEntry->text(), &bOk);
        return bOk && m_dMinimum <= dValue && dValue <= m_dMaximum;
    }
    // An unknown mode accepts every entry.
    default:
        return true;
    }
}

void CNumKeyboard::evaluateClick()
{
    // The slot is public; called directly rather than by a button's signal, it has no sender and
    // does nothing.
    QPushButton* poKey = qobject_cast<QPushButton*>(sender());
    if (!poKey)
        return;

    // Backspace and Clear are recognised by pointer before any caption is used, otherwise Clear
    // would type its first letter. Other keys insert their first character at the cursor,
    // replacing a selection and respecting the maximum length.
    if (poKey == m_poBackspace)
        m_poEntry->backspace();
    else if (poKey == m_poClear)
        m_poEntry->clear();
    else if (!poKey->text().isEmpty())
        m_poEntry->insert(poKey->text().left(1));

    // Checked after each key, so an intermediate entry such as a lone minus disables OK until
    // digits follow.
    m_poOk->setEnabled(isValid());
}

bool CNumKeyboard::getInteger(int* a_piValue, int a_iMaximum, int a_iMinimum, const QString& a_oTitle)
{
    if (!a_piValue)
        return false;
    // An int converts to double exactly, so truncatedLimit() gives back the same limits.
    CNumKeyboard oKeyboard(eMODE_INTEGER, a_oTitle, 0, a_iMinimum, a_iMaximum);
    oKeyboard.m_poEntry->setText(QString::number(*a_piValue));
    if (oKeyboard.exec() != QDialog::Accepted)
        return false;
    *a_piValue = oKeyboard.intValue();
    return true;
}

bool CNumKeyboard::getDouble(double* a_pdValue, const QString& a_oTitle, int a_iMaxLength, double a_dMaximum,
                             double a_dMinimum)
{
    if (!a_pdValue)
        return false;
    CNumKeyboard oKeyboard(eMODE_DOUBLE, a_oTitle, a_iMaxLength, a_dMinimum, a_dMaximum);
    // The entry starts with six significant digits: 0.12345678 appears as 0.123457, and OK returns
    // what is read from the text.
    oKeyboard.m_poEntry->setText(QLocale().toString(*a_pdValue, 'g', 6));
    if (oKeyboard.exec() != QDialog::Accepted)
        return false;
    *a_pdValue = oKeyboard.doubleValue();
    return true;
}

} // namespace NCommon
