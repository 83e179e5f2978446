/*
 * Turns the touches on a list into scrolling, selecting and jumping with a small state machine. A
 * press stores a reference point and starts a clock and the hold timer. Travel of a whole step
 * then makes it a wipe, the first timer step makes it a repeat, and a quick release makes it a tap
 * that waits for a second one. Any other release leads back to eIDLE.
 */
#include "fingerlistwidget.h"

#include "common/keypad/steprepeat.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace NCommon {

namespace {
QPoint eventPoint(const QMouseEvent* a_poEvent)
{
    return QPoint(qRound(a_poEvent->localPos().x()), qRound(a_poEvent->localPos().y()));
}

// Rows of at least a finger's height.
class CFingerRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        const QSize oSize = QStyledItemDelegate::sizeHint(a_roOption, a_roIndex);
        return QSize(oSize.width(), qMax(oSize.height(), CFingerListWidget::m_iROW_HEIGHT));
    }
};
} // namespace

CFingerListWidget::CFingerListWidget(QWidget* a_poParent)
    : QListWidget(a_poParent)
    , m_iLineHeight(1)
    , m_iCharWidth(1)
    , m_poRepeat(new CStepRepeat(this, m_iREPEAT_MS))
{
    setFocusPolicy(Qt::NoFocus);
    // The toolkit's light blue under white text is too faint to read at a distance; a deeper blue keeps the
    // current row legible by day and by night.
    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Highlight, QColor(0, 84, 150));
    oPalette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    setPalette(oPalette);
    setUniformItemSizes(false);
    // Must precede the line height below, which adds spacing(): with a font up to 48 pixels high,
    // one step is 48 + 2 = 50 pixels.
    setSpacing(2);
    setItemDelegate(new CFingerRows(this));
    setWhatsThis(tr("Wipe over the list to scroll.</b>Dopple click in the boundary to jumps to the respective "
                    "end.</b>Click and hold in the boundary will scroll slowly.</b>",
                    "WhatsThis"));
    connect(m_poRepeat, &CStepRepeat::evStep, this, &CFingerListWidget::Repeat);
    // A box that opened under the finger took its release: the hold is over.
    connect(m_poRepeat, &CStepRepeat::evInterrupted, this, [this] { m_iState = eIDLE; });
    const QFontMetrics oMetrics(font());
    // One item per row of finger travel, so the list keeps pace with the finger; the rows are a finger high.
    m_iLineHeight = qMax(oMetrics.height(), m_iROW_HEIGHT) + spacing();
    // At least 1, because applyTravel divides by it.
    m_iCharWidth = qMax(1, oMetrics.averageCharWidth());
}

// Integer division leaves a remainder at the far edge: for an extent of 100 a third is 33, so 0 to
// 32 gives 0, 66 to 98 gives 2 and 99 gives 3, which triggers nothing.
int CFingerListWidget::third(int a_iPosition, int a_iExtent)
{
    const int iThird = a_iExtent / 3;
    if (iThird <= 0)
        return 1;
    return a_iPosition / iThird;
}

// One unit is one item while the list scrolls per item. setSliderPosition clamps to the bar's
// range, so callers need no bounds check.
void CFingerListWidget::scrollVertical(int a_iItems)
{
    QScrollBar* poBar = verticalScrollBar();
    if (!poBar)
        return;
    poBar->setSliderPosition(poBar->sliderPosition() + a_iItems);
}

void CFingerListWidget::scrollHorizontal(int a_iCharacters)
{
    QScrollBar* poBar = horizontalScrollBar();
    if (!poBar)
        return;
    // The two extreme values are commands, not distances; other counts are multiplied by the
    // character width.
    if (a_iCharacters == m_iSCROLL_TO_MINIMUM)
        poBar->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (a_iCharacters == m_iSCROLL_TO_MAXIMUM)
        poBar->triggerAction(QAbstractSlider::SliderToMaximum);
    else
        poBar->setSliderPosition(poBar->sliderPosition() + a_iCharacters * m_iCharWidth);
}

void CFingerListWidget::mousePressEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
    // The second press of a double tap must keep the point and clock of the first, which the
    // release compares against.
    if (m_iState == eTAPPED)
        return;
    const QPoint oPoint = eventPoint(a_poEvent);
    m_iRefX = oPoint.x();
    m_iRefY = oPoint.y();
    m_poRepeat->start(m_iHOLD_MS);
    m_oPressClock.start();
    m_iState = ePRESSED;
}

// Division truncates towards zero, so travel below one step changes nothing and a trembling finger
// remains a press. With a step of 50, moving up from 300 to 180 scrolls 120 / 50 = 2 items down,
// and when following, 180 becomes the new reference.
void CFingerListWidget::applyTravel(int a_iX, int a_iY, bool a_bFollow)
{
    const int iDy = (m_iRefY - a_iY) / m_iLineHeight;
    if (iDy != 0) {
        if (a_bFollow) {
            m_poRepeat->stop();
            m_iState = eWIPING;
        }
        scrollVertical(iDy);
        if (a_bFollow)
            m_iRefY = a_iY;
    }
    const int iDx = (m_iRefX - a_iX) / m_iCharWidth;
    if (iDx != 0) {
        if (a_bFollow) {
            m_poRepeat->stop();
            m_iState = eWIPING;
        }
        scrollHorizontal(iDx);
        if (a_bFollow)
            m_iRefX = a_iX;
    }
}

void CFingerListWidget::mouseMoveEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
    if (m_iState == eREPEATING || m_iState == eTAPPED)
        return;
    const QPoint oPoint = eventPoint(a_poEvent);
    applyTravel(oPoint.x(), oPoint.y(), true);
}

void CFingerListWidget::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
    const QPoint oPoint = eventPoint(a_poEvent);
    switch (m_iState) {
    case eWIPING:
        // No following here: the state and timer are reset below anyway.
        applyTravel(oPoint.x(), oPoint.y(), false);
        break;
    case ePRESSED:
        // Under 125 ms nothing is selected yet. Returning early keeps eTAPPED for the second tap.
        if (m_oPressClock.elapsed() < m_iSELECT_MS) {
            m_iState = eTAPPED;
            m_poRepeat->stop();
            return;
        }
        // Uses the point of the press, not of the release. Empty space leaves the current row
        // unchanged.
        if (QListWidgetItem* poItem = itemAt(m_iRefX, m_iRefY))
            setCurrentItem(poItem);
        break;
    case eTAPPED:
        // Time counts from the first press. With a reference of 100, positions 75 to 124 match. A
        // miss is dropped and ends the wait.
        if (m_oPressClock.elapsed() <= m_iDOUBLE_TAP_MS && oPoint.x() >= m_iRefX - 25 && oPoint.x() <= m_iRefX + 24
            && oPoint.y() >= m_iRefY - 25 && oPoint.y() <= m_iRefY + 24) {
            mouseDoubleClickEvent(a_poEvent);
        }
        break;
    default:
        break;
    }
    m_iState = eIDLE;
    m_poRepeat->stop();
}

// Both axes are checked, so a corner jumps to two ends at once. Qt may also deliver this event
// itself for the second press; the release after it then finds eIDLE and does nothing.
void CFingerListWidget::mouseDoubleClickEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
    const QPoint oPoint = eventPoint(a_poEvent);
    const int iVertical = third(oPoint.y(), height());
    if (iVertical == 0)
        scrollToTop();
    else if (iVertical == 2)
        scrollToBottom();
    const int iHorizontal = third(oPoint.x(), width());
    if (iHorizontal == 0)
        scrollHorizontal(m_iSCROLL_TO_MINIMUM);
    else if (iHorizontal == 2)
        scrollHorizontal(m_iSCROLL_TO_MAXIMUM);
    m_iState = eIDLE;
}

// Scrolls by the point of the press, since moves are ignored from here on. The state changes even
// in the middle of the list, so releasing after a long hold selects nothing.
void CFingerListWidget::Repeat()
{
    m_iState = eREPEATING;
    const int iVertical = third(m_iRefY, height());
    if (iVertical == 0)
        scrollVertical(-1);
    else if (iVertical == 2)
        scrollVertical(1);
    const int iHorizontal = third(m_iRefX, width());
    if (iHorizontal == 0)
        scrollHorizontal(-1);
    else if (iHorizontal == 2)
        scrollHorizontal(1);
}

} // namespace NCommon
