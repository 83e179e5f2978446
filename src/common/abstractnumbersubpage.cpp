/*
 * Shows a grid of numbers on a page, lets the user select some by touch and steps the selected
 * ones with four buttons. A touched display reaches toggleChannel through the signal mapper, and
 * the buttons end in stepSelectedValues, which computes a target from the displayed number, writes
 * it and reads it back. Reads and writes go through the request object when valueReading or
 * valueWriting supplies a function, otherwise straight through getValue and setValue. The lists of
 * displays, valid flags and busy flags run in parallel and share one index, so they must grow and
 * shrink together. The page is filled by addValue and createButtons, and clearValues empties it
 * for another filling.
 */
#include "abstractnumbersubpage.h"

#include "clickablelcd.h"
#include "icons.h"
#include "messagebox.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/keypad/steprepeat.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalMapper>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace NCommon {

// Has no selector, so it applies directly to the display it is set on; the filled field behind it
// has a style of its own.
const QString CAbstractNumberSubpage::m_oSELECTED_STYLE = QStringLiteral("border: 3px solid rgba( 127, 127,  255, 255 )");

namespace {
// A selected value is also marked by a filled field behind its label and display, so a glance shows which
// values a step changes.
const QString g_oSELECTED_FIELD = QStringLiteral("#valueField { background-color: rgba(127, 127, 255, 255); "
                                                 "border-radius: 6px; }\n"
                                                 "#valueField QLabel { color: rgb(0, 0, 0); font-weight: bold; }");
// A display is touched to select it: at least a gloved fingertip high.
constexpr int g_iTOUCH_HEIGHT = 48;
// Must match the #valueField selectors above, and setHighlight also compares against it before it
// colours a parent widget.
const char* const g_pcVALUE_FIELD = "valueField";

// The check may ask for a PIN, so it can take a while; callers make it before they change the
// selection or a value.
bool accessGranted()
{
    return NAccess::CAccessLevel::getInstance()->checkAccessLevel(CAbstractNumberSubpage::m_iREQUIRED_LEVEL);
}
} // namespace

// Members are initialised in the order the class declares them, so m_poValueArea has to be
// declared ahead of m_poAreaLayout, which is built on it. Grid and button row start without a
// parent and are adopted by addLayout. The stretch between them keeps the buttons at the bottom.
CAbstractNumberSubpage::CAbstractNumberSubpage(QWidget* a_poParent, int a_iDigits, int a_iDecimals, double a_dStep,
                                               double a_dFastStep)
    : CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE)
    , m_poLCDMapper(new QSignalMapper(this))
    , m_poValueArea(new QGroupBox(this))
    , m_poAreaLayout(new QVBoxLayout(m_poValueArea))
    , m_poValueGrid(new QGridLayout())
    , m_poButtonRow(new QHBoxLayout())
    , m_dStep(a_dStep)
    , m_dFastStep(a_dFastStep)
    , m_iDigits(a_iDigits)
    , m_iDecimals(a_iDecimals)
    , m_poRequests(new CDeviceRequests(this))
{
    m_poValueArea->setObjectName(QStringLiteral("poValueArea"));
    m_poValueGrid->setSpacing(1);
    m_poAreaLayout->addLayout(m_poValueGrid);
    m_poAreaLayout->addStretch();
    m_poAreaLayout->addLayout(m_poButtonRow);
    addPageWidget(m_poValueArea);
}

CAbstractNumberSubpage::~CAbstractNumberSubpage()
{
    // No answer reaches a page on its way out, and none is waited for.
    delete m_poRequests;
    m_poRequests = nullptr;
    // The displays belong to the value area deleted below; emptying the list first leaves no
    // pointers to destroyed widgets in it.
    m_oDisplays.clear();
    m_oValid.clear();
    m_oSelection.clear();
    delete m_poLCDMapper;
    m_poLCDMapper = nullptr;
    delete m_poValueArea;
    m_poValueArea = nullptr;
}

// Called after the selection has been toggled, cleared or replaced, and after the page has been
// emptied. Does nothing here.
void CAbstractNumberSubpage::SelectionChanged()
{
}

// Values have to be added in index order from 0: the lists are filled by appending, while grid
// place and mapper use a_uIndex, and the two must agree.
void CAbstractNumberSubpage::addValue(unsigned int a_uIndex, const QString& a_oLabel, const QString& a_oWhatsThis,
                                      int a_iColumn)
{
    auto* poFrame = new QFrame(m_poValueArea);
    poFrame->setObjectName(QLatin1String(g_pcVALUE_FIELD));
    // A column below 1 means automatic placing. With two columns, index 5 would land in row 5 / 2
    // = 2, column 5 % 2 = 1. The row comes from the index even when a column is given.
    const int iColumn = a_iColumn < 1 ? static_cast<int>(a_uIndex % m_u8ColumnCount) : a_iColumn;
    m_poValueGrid->addWidget(poFrame, static_cast<int>(a_uIndex / m_u8ColumnCount), iColumn, Qt::AlignHCenter);

    auto* poLayout = new QHBoxLayout(poFrame);
    auto* poLabel = new QLabel(a_oLabel, poFrame);
    poLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    poLabel->setMinimumWidth(30);
    poLayout->addWidget(poLabel);
    auto* poDisplay = new CClickableLCD(poFrame);
    poLayout->addWidget(poDisplay);

    m_oDisplays.append(poDisplay);
    // Not valid until a finite number has been shown, so a step on a fresh value reads it instead
    // of counting from the dashes.
    m_oValid.append(false);
    m_oBusy.append(false);
    poDisplay->setDigitCount(m_iDigits);
    poDisplay->setMinimumSize(100, 40);
    poDisplay->setSegmentStyle(QLCDNumber::Flat);
    poDisplay->setSmallDecimalPoint(true);
    poDisplay->setFrameShape(QFrame::NoFrame);
    // Nothing read yet.
    poDisplay->display(QStringLiteral("---"));
    const QMargins oMargins = poLayout->contentsMargins();
    // The layout's margins are added so that the full touch height is left for the display itself:
    // with margins of 9 above and below, the frame would be at least 48 + 9 + 9 = 66 high.
    poFrame->setMinimumHeight(g_iTOUCH_HEIGHT + oMargins.top() + oMargins.bottom());
    poFrame->setWhatsThis(a_oWhatsThis);

    Q_ASSERT_X(nullptr != m_poLCDMapper, "src/common/abstractnumbersubpage",
               "virtual void NCommon::CAbstractNumberSubpage::addValue(unsigned int, QString, QString, int): "
               "0 != m_poLCDMapper");
    // The assertion is compiled out of release builds, so the pointer is tested again here.
    if (!m_poLCDMapper)
        return;
    m_poLCDMapper->setMapping(poDisplay, static_cast<int>(a_uIndex));
    connect(poDisplay, &CClickableLCD::clicked, m_poLCDMapper, QOverload<>::of(&QSignalMapper::map));
}

// The size policy lets the button grow, but no further than the icon size. A null text pointer
// leaves it with an icon alone.
void CAbstractNumberSubpage::addToolButton(QToolButton* a_poButton, const QString& a_oIconFile, const QString* a_poText)
{
    const QSize oSize(m_iSTEP_BUTTON_SIZE, m_iSTEP_BUTTON_SIZE);
    a_poButton->setMaximumSize(oSize);
    a_poButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    a_poButton->setIcon(QIcon(loadPicture(a_oIconFile, oSize)));
    a_poButton->setIconSize(oSize);
    if (a_poText) {
        a_poButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        a_poButton->setText(*a_poText);
    }
    m_poButtonRow->addWidget(a_poButton);
}

// The format needs a %1 for the signed step: a step of 0.5 reads "-0.5" on the down button and
// "0.5" on the up button. An empty title leaves out the label and its stretch. A second call
// without clearValues in between would add a second set of buttons.
void CAbstractNumberSubpage::createButtons(const QString& a_oWhatsThisFormat, const QString& a_oTitle)
{
    m_poButtonRow->addStretch();
    if (!a_oTitle.isEmpty()) {
        auto* poTitle = new QLabel(a_oTitle, m_poValueArea);
        poTitle->setObjectName(QStringLiteral("poStepTitle"));
        m_poButtonRow->addWidget(poTitle);
        m_poButtonRow->addStretch();
    }
    m_poFastDown = new QToolButton(m_poValueArea);
    m_poDown = new QToolButton(m_poValueArea);
    m_poUp = new QToolButton(m_poValueArea);
    m_poFastUp = new QToolButton(m_poValueArea);
    m_poFastDown->setObjectName(QStringLiteral("poFastDownButton"));
    m_poDown->setObjectName(QStringLiteral("poDownButton"));
    m_poUp->setObjectName(QStringLiteral("poUpButton"));
    m_poFastUp->setObjectName(QStringLiteral("poFastUpButton"));
    addToolButton(m_poFastDown, m_oICON_FILE_FAST_DOWN, nullptr);
    addToolButton(m_poDown, m_oICON_FILE_DOWN, nullptr);
    addToolButton(m_poUp, m_oICON_FILE_UP, nullptr);
    addToolButton(m_poFastUp, m_oICON_FILE_FAST_UP, nullptr);
    m_poFastDown->setWhatsThis(a_oWhatsThisFormat.arg(-m_dFastStep, 0, 'g', 6));
    m_poDown->setWhatsThis(a_oWhatsThisFormat.arg(-m_dStep, 0, 'g', 6));
    m_poUp->setWhatsThis(a_oWhatsThisFormat.arg(m_dStep, 0, 'g', 6));
    m_poFastUp->setWhatsThis(a_oWhatsThisFormat.arg(m_dFastStep, 0, 'g', 6));

    m_poUpRepeat = new CStepRepeat(m_poUp, m_iREPEAT_MS);
    m_poDownRepeat = new CStepRepeat(m_poDown, m_iREPEAT_MS);
    // Click and repeat signal share one slot, so both change the value by the same amount. The
    // fast buttons have no repeat.
    connect(m_poDown, &QToolButton::clicked, this, &CAbstractNumberSubpage::decreaseNumber);
    connect(m_poDownRepeat, &CStepRepeat::evStep, this, &CAbstractNumberSubpage::decreaseNumber);
    connect(m_poUp, &QToolButton::clicked, this, &CAbstractNumberSubpage::increaseNumber);
    connect(m_poUpRepeat, &CStepRepeat::evStep, this, &CAbstractNumberSubpage::increaseNumber);
    connect(m_poFastDown, &QToolButton::clicked, this, &CAbstractNumberSubpage::fast_decreaseNumber);
    connect(m_poFastUp, &QToolButton::clicked, this, &CAbstractNumberSubpage::fast_increaseNumber);
    // The mapper outlives clearValues, so this connection still exists when the buttons are
    // created again. A duplicate would call toggleChannel twice for one touch, and the selection
    // would end up unchanged.
    connect(m_poLCDMapper, &QSignalMapper::mappedInt, this, &CAbstractNumberSubpage::toggleChannel,
            Qt::UniqueConnection);
}

void CAbstractNumberSubpage::clearValues()
{
    // Comes before the lists are emptied, because the answer callbacks index m_oBusy without
    // checking its size.
    m_poRequests->cancel();
    for (QLayout* poLayout : std::initializer_list<QLayout*>{m_poValueGrid, m_poButtonRow})
        while (QLayoutItem* poItem = poLayout->takeAt(0)) {
            // takeAt hands over the item but does not delete its widget, so both are deleted here.
            // Stretches have no widget, and deleting null does nothing. A frame takes its label
            // and display with it.
            delete poItem->widget();
            delete poItem;
        }
    m_oDisplays.clear();
    m_oValid.clear();
    m_oBusy.clear();
    m_oSelection.clear();
    m_poFastDown = m_poDown = m_poUp = m_poFastUp = nullptr;
    m_poUpRepeat = m_poDownRepeat = nullptr;
    SelectionChanged();
}

// The range check for the other methods: an index without a display yields null, which they take
// as a sign to do nothing.
CClickableLCD* CAbstractNumberSubpage::display(int a_iIndex) const
{
    return (a_iIndex >= 0 && a_iIndex < m_oDisplays.size()) ? m_oDisplays.at(a_iIndex) : nullptr;
}

// An empty function tells showDeviceValue to call getValue directly instead of sending a request.
std::function<double()> CAbstractNumberSubpage::valueReading(int)
{
    return nullptr;
}

// An empty function tells stepSelectedValues to call setValue directly.
std::function<bool()> CAbstractNumberSubpage::valueWriting(int, double)
{
    return nullptr;
}

// NaN and infinity stand for a failed or missing reading: the display shows dashes and the value
// counts as not valid. The shown text is rounded and later steps start from it: with one decimal,
// 2.34 appears as 2.3, and a step of 0.5 then aims at 2.8.
void CAbstractNumberSubpage::showValue(int a_iIndex, double a_dValue)
{
    CClickableLCD* poDisplay = display(a_iIndex);
    if (!poDisplay)
        return;
    const bool bValid = std::isfinite(a_dValue);
    m_oValid[a_iIndex] = bValid;
    poDisplay->display(bValid ? QString::number(a_dValue, 'f', m_iDecimals) : QStringLiteral("---"));
}

void CAbstractNumberSubpage::showDeviceValue(int a_iIndex)
{
    if (!display(a_iIndex))
        return;
    std::function<double()> oReading = valueReading(a_iIndex);
    if (!oReading) {
        showValue(a_iIndex, getValue(a_iIndex));
        return;
    }
    // While this is set, stepSelectedValues passes the value over, since the number on the display
    // may be out of date. The answer clears it before showing the result, even if that is not
    // finite.
    m_oBusy[a_iIndex] = true;
    m_poRequests->request<double>(transferDevice(), oReading, [this, a_iIndex](const double& a_rdValue) {
        m_oBusy[a_iIndex] = false;
        showValue(a_iIndex, a_rdValue);
    });
}

void CAbstractNumberSubpage::updateValues()
{
    for (int iIndex = 0; iIndex < m_oDisplays.size(); ++iIndex)
        showDeviceValue(iIndex);
}

// Cancelled requests bring no answer to clear their busy flags, so that happens here; a flag left
// set would block further steps. NaN also marks each value as not valid, so the next step reads it
// first.
void CAbstractNumberSubpage::forgetDeviceValues()
{
    m_poRequests->cancel();
    for (int iIndex = 0; iIndex < m_oDisplays.size(); ++iIndex) {
        m_oBusy[iIndex] = false;
        showValue(iIndex, std::numeric_limits<double>::quiet_NaN());
    }
}

void CAbstractNumberSubpage::readDeviceValues()
{
    updateValues();
}

void CAbstractNumberSubpage::stepSelectedValues(double a_dAmount)
{
    // A PIN asked first does not move the step out of the session of the values it was pressed on.
    const quint64 u64Decided = CDeviceRequests::sessionCount();
    if (!accessGranted())
        return;
    if (m_oSelection.isEmpty()) {
        CMessageBox::notification(tr("No value is seleted.\nPlease touch one or more values or push one or more "
                                     "group buttons to select values."),
                                  0);
        return;
    }
    // Hands the count taken before the access check to the requests made in the loop below, so it
    // has to live until the loop is done.
    const CDeviceRequests::CAskedAt oAskedAt(u64Decided);
    for (int iIndex : m_oSelection) {
        // A value still waiting for an answer is skipped, not queued. If 5.0 is shown and 5.5 is
        // being written, another press does not compute 5.5 from the old display a second time.
        if (!display(iIndex) || m_oBusy.at(iIndex))
            continue;
        // A value whose read failed is not stepped from a made-up number: it is read again first.
        if (!m_oValid.at(iIndex)) {
            showDeviceValue(iIndex);
            continue;
        }
        const double dTarget = getDisplayedValue(static_cast<unsigned int>(iIndex)) + a_dAmount;
        std::function<bool()> oWriting = valueWriting(iIndex, dTarget);
        if (!oWriting) {
            setValue(iIndex, dTarget);
            showDeviceValue(iIndex);
            continue;
        }
        // The display then shows what the device reports, whether it took the value or not.
        m_oBusy[iIndex] = true;
        // The answer to the write is ignored on purpose: reading back covers success and refusal
        // alike.
        m_poRequests->request<bool>(transferDevice(), oWriting,
                                    [this, iIndex](const bool&) { showDeviceValue(iIndex); });
    }
}

void CAbstractNumberSubpage::increaseNumber()
{
    stepSelectedValues(m_dStep);
}

void CAbstractNumberSubpage::decreaseNumber()
{
    stepSelectedValues(-m_dStep);
}

void CAbstractNumberSubpage::fast_increaseNumber()
{
    stepSelectedValues(m_dFastStep);
}

void CAbstractNumberSubpage::fast_decreaseNumber()
{
    stepSelectedValues(-m_dFastStep);
}

// The index comes from the mapping made in addValue. Selection and highlight change together, and
// SelectionChanged runs after both.
void CAbstractNumberSubpage::toggleChannel(int a_iChan)
{
    if (!accessGranted())
        return;
    if (!m_oSelection.contains(a_iChan)) {
        m_oSelection.append(a_iChan);
        setHighlight(a_iChan, true);
    } else {
        m_oSelection.removeAll(a_iChan);
        setHighlight(a_iChan, false);
    }
    SelectionChanged();
}

void CAbstractNumberSubpage::selectClear()
{
    if (!accessGranted())
        return;
    // The highlights go first, because the list is what tells which displays carry one.
    for (int iIndex : qAsConst(m_oSelection))
        setHighlight(iIndex, false);
    m_oSelection.clear();
    SelectionChanged();
}

// Unknown and repeated indices are dropped: with four displays, {2, 2, 9} becomes {2}. When access
// is granted, SelectionChanged runs twice, first for the emptied selection inside selectClear and
// then for the new one.
void CAbstractNumberSubpage::setSelection(const QList<int>& a_roList)
{
    selectClear();
    // Only indices with a display can be selected; anything else would be stepped without being shown.
    m_oSelection.clear();
    for (int iIndex : a_roList) {
        if (display(iIndex) && !m_oSelection.contains(iIndex))
            m_oSelection.append(iIndex);
    }
    for (int iIndex : qAsConst(m_oSelection))
        setHighlight(iIndex, true);
    SelectionChanged();
}

// Reads the number back from the display, so it has the displayed precision. An index without a
// display gives 0.
double CAbstractNumberSubpage::getDisplayedValue(unsigned int a_uIndex) const
{
    const CClickableLCD* poDisplay = display(static_cast<int>(a_uIndex));
    return poDisplay ? poDisplay->value() : 0.0;
}

// Changes the text alone; the valid flag keeps the state that showValue last gave it.
void CAbstractNumberSubpage::setDisplayedText(unsigned int a_uIndex, const QString& a_oText)
{
    if (CClickableLCD* poDisplay = display(static_cast<int>(a_uIndex)))
        poDisplay->display(a_oText);
}

void CAbstractNumberSubpage::setHighlight(int a_iIndex, bool a_bOn)
{
    CClickableLCD* poDisplay = display(a_iIndex);
    if (!poDisplay)
        return;
    poDisplay->setStyleSheet(a_bOn ? m_oSELECTED_STYLE : QString());
    // The display's parent is the frame made in addValue. The name check keeps the fill off a
    // differently named parent, and an empty style sheet takes the marking away again.
    QWidget* poField = poDisplay->parentWidget();
    if (poField && poField->objectName() == QLatin1String(g_pcVALUE_FIELD))
        poField->setStyleSheet(a_bOn ? g_oSELECTED_FIELD : QString());
}

} // namespace NCommon
