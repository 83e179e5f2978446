/*
 * Builds a grid of checkable keys from a list of texts and returns the index of the checked one.
 * The index serves as the button group's id, which ties setEnum(), checkedEnum() and the caller's
 * value together without a table. The group is exclusive, so checking one key releases the other.
 * getEnum() runs the whole course: preset the value, run the dialog, and store the choice only
 * after OK.
 */
#include "enumkeyboard.h"

#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPushButton>

#include <cmath>

namespace NCommon {

CEnumKeyboard::CEnumKeyboard(const QStringList& a_oEntries, QWidget* a_poParent)
    : QDialog(a_poParent), m_poGroup(new QButtonGroup(this))
{
    initKeyboardIcons();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Selector"));
    setStyleSheet(keyboardStyleSheet(QStringLiteral("QPushButton { font: 16pt; }\n"
                                                   "QPushButton#btnOk, QPushButton#btnCancel { font: 14pt; }\n")));

    m_poGrid = new QGridLayout(this);
    m_iRow = 0;
    m_iColumn = 0;
    // The root is cut to a whole number, which makes the grid at least as high as wide: 10 entries
    // give 3 columns and rows of 3, 3, 3 and 1.
    m_iColumnCount = static_cast<int>(std::sqrt(static_cast<double>(a_oEntries.size())));
    m_poGroup->setExclusive(true);

    for (int iIndex = 0; iIndex < a_oEntries.size(); ++iIndex) {
        QPushButton* poKey = new QPushButton(a_oEntries.at(iIndex), this);
        poKey->setObjectName(QStringLiteral("btnEnum%1").arg(iIndex));
        poKey->setCheckable(true);
        poKey->setFocusPolicy(Qt::NoFocus);
        poKey->setStyleSheet(QStringLiteral("min-width:70px; min-height: 50px;"));
        poKey->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        m_poGrid->addWidget(poKey, m_iRow, m_iColumn);
        m_poGroup->addButton(poKey, iIndex);
        if (++m_iColumn >= m_iColumnCount) {
            m_iColumn = 0;
            ++m_iRow;
        }
    }
    // A last row begun but not filled is stepped over, so OK and Cancel get a row of their own.
    // With 10 entries the loop ends at row 3, column 1, and they go to row 4; with 9 it ends at
    // row 3, column 0, which is already free.
    if (m_iColumn != 0)
        ++m_iRow;

    QPushButton* poOk = new QPushButton(tr("OK"), this);
    poOk->setObjectName(QStringLiteral("btnOk"));
    poOk->setFocusPolicy(Qt::NoFocus);
    poOk->setStyleSheet(QStringLiteral("min-width:70px; min-height: 50px;"));
    poOk->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_poGrid->addWidget(poOk, m_iRow, 0);

    QPushButton* poCancel = new QPushButton(tr("Cancel"), this);
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poCancel->setFocusPolicy(Qt::NoFocus);
    poCancel->setStyleSheet(QStringLiteral("min-width:120px; min-height: 50px;"));
    poCancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    // Spans columns 1 and 2, beside OK in column 0.
    m_poGrid->addWidget(poCancel, m_iRow, 1, 1, 2);

    connect(poOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CEnumKeyboard::~CEnumKeyboard() = default;

int CEnumKeyboard::exec()
{
    int iResult = QDialog::Rejected;
    // An answer from the hook replaces the modal loop, and no window opens.
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

void CEnumKeyboard::setEnum(int id)
{
    // An id without a key, such as -1 or one past the last entry, leaves the checked key as it is.
    if (QAbstractButton* poKey = m_poGroup->button(id))
        poKey->setChecked(true);
}

int CEnumKeyboard::checkedEnum() const
{
    return m_poGroup->checkedId();
}

bool CEnumKeyboard::getEnum(const QStringList& a_oEntries, int* a_piValue)
{
    // The value is both preset and result, so nothing can be done without it.
    if (!a_piValue)
        return false;
    CEnumKeyboard oKeyboard(a_oEntries, nullptr);
    oKeyboard.setEnum(*a_piValue);
    if (oKeyboard.exec() != QDialog::Accepted)
        return false;
    *a_piValue = oKeyboard.checkedEnum();
    return true;
}

} // namespace NCommon
