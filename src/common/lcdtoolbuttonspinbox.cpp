/*
 * Combines a seven-segment display with a title and, in one of its two forms, with buttons that
 * step the value. The QLCDNumber is the only store of the number: the step slots read it, change
 * it by one and write it back. Clicks and the timed steps of a held button arrive at the same
 * slots. evValueChanged follows setValue() and successful steps, while the display() overloads
 * change the display silently.
 */
#include "lcdtoolbuttonspinbox.h"

#include "icons.h"
#include "spinboxparts.h"

#include "common/keypad/steprepeat.h"

#include <QBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <limits>

namespace NCommon {

namespace {
constexpr int g_iBUTTON_PICTURE = 48;
constexpr int g_iTITLE_MIN_WIDTH = 100;
constexpr int g_iDISPLAY_MIN_HEIGHT = 28;
} // namespace

CLcdToolbuttonSpinbox::CLcdToolbuttonSpinbox(int a_iFlags, int a_iValue, QWidget* a_poParent, int a_iDigits,
                                             const QString& a_oTitle)
    : QWidget(a_poParent)
    , m_poLcd(new QLCDNumber(this))
    , m_poButtonLayout(new QHBoxLayout())
    , m_oTitle(a_oTitle)
    , m_poUpButton(new QToolButton(this))
    , m_poDownButton(new QToolButton(this))
{
    m_poButtonLayout->addWidget(m_poDownButton);
    m_poButtonLayout->addWidget(m_poUpButton);

    // Emits evValueChanged while the object is still being built, so no outside receiver can be
    // connected yet.
    setValue(a_iValue);

    m_poLcd->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_poLcd->setDigitCount(a_iDigits);
    m_poLcd->setSegmentStyle(QLCDNumber::Flat);

    const QSize oPicture(g_iBUTTON_PICTURE, g_iBUTTON_PICTURE);
    for (QToolButton* poButton : {m_poUpButton, m_poDownButton}) {
        poButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        poButton->setIconSize(oPicture);
    }
    m_poUpButton->setIcon(QIcon(loadPicture(m_oICON_FILE_UP, oPicture)));
    m_poDownButton->setIcon(QIcon(loadPicture(m_oICON_FILE_DOWN, oPicture)));

    // The flags hold three separate parts: bits 4 to 7 place the title, any of bits 0 to 3 puts
    // the title and the buttons side by side, and bit 8 bars negative values. 0x121 thus gives
    // title position 0x20, a horizontal layout and no negatives.
    buildTitleLayout(a_iFlags & 0xF0);
    if (a_iFlags & 0x0F)
        m_poOuterLayout = new QHBoxLayout(this);
    else
        m_poOuterLayout = new QVBoxLayout(this);
    m_poOuterLayout->setContentsMargins(0, 0, 0, 0);
    m_poOuterLayout->addLayout(m_poTitleLayout, 1);
    m_poOuterLayout->addLayout(m_poButtonLayout, 1);

    m_bNoNegative = (a_iFlags & m_iNO_NEGATIVE) != 0;

    // A tap shorter than the repeat interval steps once, through clicked(). A held button steps at
    // each timeout and once more when its release over the button counts as a click: 450 ms give
    // steps at 200 and 400 ms and one at the release. The repeat object belongs to the button and
    // goes with it.
    connect(m_poUpButton, &QToolButton::clicked, this, &CLcdToolbuttonSpinbox::onButtonUpClicked);
    connect(new CStepRepeat(m_poUpButton, m_iREPEAT_MS), &CStepRepeat::evStep, this,
            &CLcdToolbuttonSpinbox::onButtonUpClicked);
    connect(m_poDownButton, &QToolButton::clicked, this, &CLcdToolbuttonSpinbox::onButtonDownClicked);
    connect(new CStepRepeat(m_poDownButton, m_iREPEAT_MS), &CStepRepeat::evStep, this,
            &CLcdToolbuttonSpinbox::onButtonDownClicked);
}

// The display form creates no buttons, so upButton() and downButton() return null here.
CLcdToolbuttonSpinbox::CLcdToolbuttonSpinbox(QWidget* a_poParent, int a_iDigits, const QString& a_oTitle)
    : QWidget(a_poParent)
    , m_poLcd(new QLCDNumber(this))
    , m_oTitle(a_oTitle)
{
    setValue(0);
    m_poLcd->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    m_poLcd->setDigitCount(a_iDigits);
    m_poLcd->setSegmentStyle(QLCDNumber::Flat);
    m_poLcd->setMinimumHeight(g_iDISPLAY_MIN_HEIGHT);
    buildTitleLayout(0x20);
    // The title row may come without a label, so each direct use of the label is guarded.
    if (m_poTitleLabel)
        m_poTitleLabel->setMinimumWidth(g_iTITLE_MIN_WIDTH);
    m_poOuterLayout = new QHBoxLayout(this);
    m_poOuterLayout->setContentsMargins(0, 0, 0, 0);
    m_poOuterLayout->addLayout(m_poTitleLayout, 1);
}

CLcdToolbuttonSpinbox::~CLcdToolbuttonSpinbox() = default;

void CLcdToolbuttonSpinbox::buildTitleLayout(int a_iTitlePosition)
{
    m_poTitleLayout = new QHBoxLayout();
    m_poTitleLabel = NSpinboxParts::fillTitleRow(m_poTitleLayout, m_poLcd, a_iTitlePosition, m_oTitle, this);
}

void CLcdToolbuttonSpinbox::setValue(int a_iValue)
{
    m_poLcd->display(a_iValue);
    emit evValueChanged();
}

void CLcdToolbuttonSpinbox::display(const QString& a_oText)
{
    m_poLcd->display(a_oText);
}

void CLcdToolbuttonSpinbox::display(double a_dValue)
{
    m_poLcd->display(a_dValue);
}

double CLcdToolbuttonSpinbox::value() const
{
    return m_poLcd->value();
}

int CLcdToolbuttonSpinbox::intValue() const
{
    // QLCDNumber rounds to the nearest integer and gives 0 while a text that is no number is
    // shown.
    return m_poLcd->intValue();
}

void CLcdToolbuttonSpinbox::setTitle(const QString& a_oTitle)
{
    if (a_oTitle == m_oTitle)
        return;
    m_oTitle = a_oTitle;
    if (m_poTitleLabel)
        m_poTitleLabel->setText(m_oTitle);
}

void CLcdToolbuttonSpinbox::setStretch(int a_iIndex, int a_iStretch)
{
    NSpinboxParts::setRowStretch(m_poTitleLayout, a_iIndex, a_iStretch);
}

void CLcdToolbuttonSpinbox::setFont(const QFont& a_roFont)
{
    NSpinboxParts::setRowFont(m_poTitleLabel, m_poLcd, a_roFont);
}

// Steps from the rounded value, so a display showing 2.6 goes to 4.
void CLcdToolbuttonSpinbox::onButtonUpClicked()
{
    // Held at the end of the integer range instead of wrapping over.
    const int iValue = intValue();
    if (iValue == std::numeric_limits<int>::max())
        return;
    m_poLcd->display(iValue + 1);
    emit evValueChanged();
}

void CLcdToolbuttonSpinbox::onButtonDownClicked()
{
    const int iValue = intValue();
    // Checked first, so that the subtraction below cannot overflow.
    if (iValue == std::numeric_limits<int>::min())
        return;
    // Bars only the step down: 0 stays 0. A negative number given to the constructor or to
    // setValue() is taken as it is; it cannot be stepped lower, but it can be stepped up.
    if (m_bNoNegative && iValue - 1 < 0)
        return;
    m_poLcd->display(iValue - 1);
    emit evValueChanged();
}

void CLcdToolbuttonSpinbox::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    // The base class would ignore the release and let it travel on to the parent; accepted here,
    // it ends as clicked(), wherever the finger was lifted.
    a_poEvent->accept();
    emit clicked();
}

} // namespace NCommon
