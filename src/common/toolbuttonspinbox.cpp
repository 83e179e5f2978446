/*
 * Joins a line edit, a down button, an up button and an optional title into one integer entry. The
 * text of the line edit is the only store of the number: setValue() and the two button slots write
 * it, and value() parses it afresh on each call. Clicks and the repeat steps of a held button end
 * in the same slots. evValueChanged follows a write by code as well as a finished edit by hand; it
 * carries no number, so a receiver asks value().
 */
#include "toolbuttonspinbox.h"

#include "icons.h"
#include "spinboxparts.h"

#include "common/keypad/steprepeat.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <limits>

namespace NCommon {

// Limits the form but not the size: "-12" and "0" pass, "007" does not, and a number too long for
// an int passes as well; value() deals with that one.
const QString CToolbuttonSpinbox::m_oVALIDATOR_EXPRESSION = QStringLiteral("-?(0|[1-9]\\d*)");

namespace {
constexpr int g_iBUTTON_PICTURE = 48;
}

CToolbuttonSpinbox::CToolbuttonSpinbox(int a_iFlags, int a_iValue, QWidget* a_poParent, const QString& a_oTitle)
    : QWidget(a_poParent)
    , m_poLineEdit(new QLineEdit(this))
    , m_poButtonLayout(new QHBoxLayout())
    , m_oTitle(a_oTitle)
    , m_poUpButton(new QToolButton(this))
    , m_poDownButton(new QToolButton(this))
{
    m_poButtonLayout->addWidget(m_poDownButton);
    m_poButtonLayout->addWidget(m_poUpButton);

    setValue(a_iValue);

    m_poLineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_poLineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(m_oVALIDATOR_EXPRESSION), m_poLineEdit));
    m_poLineEdit->setFocusPolicy(Qt::ClickFocus);

    m_poUpButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_poDownButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QSize oPicture(g_iBUTTON_PICTURE, g_iBUTTON_PICTURE);
    m_poUpButton->setIcon(QIcon(loadPicture(m_oICON_FILE_UP, oPicture)));
    m_poDownButton->setIcon(QIcon(loadPicture(m_oICON_FILE_DOWN, oPicture)));
    m_poUpButton->setIconSize(m_poUpButton->size());
    m_poDownButton->setIconSize(m_poDownButton->size());

    m_poTitleLayout = new QHBoxLayout();
    m_poTitleLabel = NSpinboxParts::fillTitleRow(m_poTitleLayout, m_poLineEdit, a_iFlags & 0xF0, m_oTitle, this);

    // The low four bits choose the direction here, the high four went to the title row above. 0x41
    // gives title, value and buttons side by side; 0x40 puts the buttons below the title row.
    if (a_iFlags & 0x0F)
        m_poOuterLayout = new QHBoxLayout(this);
    else
        m_poOuterLayout = new QVBoxLayout(this);
    m_poOuterLayout->setContentsMargins(0, 0, 0, 0);
    m_poOuterLayout->addLayout(m_poTitleLayout, 1);
    m_poOuterLayout->addLayout(m_poButtonLayout, 1);

    connect(m_poUpButton, &QToolButton::clicked, this, &CToolbuttonSpinbox::onButtonUp);
    connect(m_poDownButton, &QToolButton::clicked, this, &CToolbuttonSpinbox::onButtonDown);
    connect(new CStepRepeat(m_poUpButton, m_iREPEAT_MS), &CStepRepeat::evStep, this, &CToolbuttonSpinbox::onButtonUp);
    connect(new CStepRepeat(m_poDownButton, m_iREPEAT_MS), &CStepRepeat::evStep, this,
            &CToolbuttonSpinbox::onButtonDown);
    connect(m_poLineEdit, &QLineEdit::editingFinished, this, &CToolbuttonSpinbox::evValueChanged);
}

CToolbuttonSpinbox::~CToolbuttonSpinbox()
{
    // Closing the window on destruction takes the focus from the line edit, which finishes the editing; that
    // must not reach this half-destroyed object.
    disconnect(m_poLineEdit, nullptr, this, nullptr);
}

void CToolbuttonSpinbox::setValue(int a_iValue)
{
    m_poLineEdit->setText(QString::number(a_iValue));
    // QLineEdit::setText() does not raise editingFinished, so the signal has to be sent here. It
    // also goes out when the number is the same as before.
    emit evValueChanged();
}

int CToolbuttonSpinbox::value() const
{
    // Empty text, a lone minus and a number beyond the int range all fail to parse and count as 0.
    // A press on a button then goes on from there, to 1 or -1.
    bool bOk = false;
    const int iValue = m_poLineEdit->text().toInt(&bOk, 10);
    return bOk ? iValue : 0;
}

void CToolbuttonSpinbox::setStretch(int a_iIndex, int a_iStretch)
{
    // Acts inside the title row only; the split between that row and the buttons stays 1 to 1.
    NSpinboxParts::setRowStretch(m_poTitleLayout, a_iIndex, a_iStretch);
}

void CToolbuttonSpinbox::setFont(const QFont& a_roFont)
{
    NSpinboxParts::setRowFont(m_poTitleLabel, m_poLineEdit, a_roFont);
}

void CToolbuttonSpinbox::onButtonUp()
{
    // Held at the ends of the integer range instead of wrapping over.
    const int iValue = value();
    m_poLineEdit->setText(QString::number(iValue < std::numeric_limits<int>::max() ? iValue + 1 : iValue));
    // Sent at the end of the range too, where the text did not change.
    emit evValueChanged();
}

void CToolbuttonSpinbox::onButtonDown()
{
    const int iValue = value();
    m_poLineEdit->setText(QString::number(iValue > std::numeric_limits<int>::min() ? iValue - 1 : iValue));
    emit evValueChanged();
}

} // namespace NCommon
