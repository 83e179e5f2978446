/*
 * Helpers shared by the ignition controller pages: requests answered through a callback, look-ups
 * that return at once, and formatting for displays, charts and tree views. A page takes its
 * guarded handler from momentaryRyxHandler and passes it to askMisfireHistory or resetMisfires,
 * which both go through askController. For the outputs, knownOutputLayout serves the GUI thread,
 * while readOutputLayout makes a transfer and belongs in the worker. Displays share the
 * placeholder g_oNO_VALUE and one dynamic property, which showText writes and shownText reads.
 */
#include "ryxpagesupport.h"

#include "ryxreads.h"

#include "access/level/accesslevel.h"

#include "communication/CANopen/ryx/ryxcommonhandler.h"
#include "communication/devicemanager.h"

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QLCDNumber>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace NRYX {

void askMisfireHistory(NCommon::CDeviceRequests* a_poRequests, const QPointer<IRyxCommunicationHandler>& a_poHandler,
                       std::function<void(const TRead<NCommunication::NCANopen::TBankOutputFlags>&)> a_oDone)
{
    using TFlags = NCommunication::NCANopen::TBankOutputFlags;
    // The result type is spelled out because a lambda does not let the compiler deduce the
    // std::function parameters of askController.
    askController<TRead<TFlags>>(
        a_poRequests, a_poHandler,
        [](IRyxCommunicationHandler* a_poController) {
            // The flags travel by value from the worker to the GUI thread; after a failed read
            // both lists are still empty.
            TRead<TFlags> oRead;
            oRead.m_bRead =
                NReads::misfireHistory(a_poController, oRead.m_tValue.m_aFlagsA, oRead.m_tValue.m_aFlagsB);
            return oRead;
        },
        std::move(a_oDone));
}

void resetMisfires(NCommon::CDeviceRequests* a_poRequests, const QPointer<IRyxCommunicationHandler>& a_poHandler,
                   quint64 a_u64Decided, std::function<void(const bool&)> a_oDone)
{
    // The level is checked before anything is asked. When it is refused, the function ends here
    // and a_oDone is never called, so a caller must not wait for it.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(1))
        return;
    // A named local rather than a temporary: it has to exist until the request below has been
    // made, so that the request counts as asked at a_u64Decided.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(a_u64Decided);
    askController<bool>(
        a_poRequests, a_poHandler,
        [](IRyxCommunicationHandler* a_poController) { return NReads::resetMisfireCounters(a_poController); },
        std::move(a_oDone));
}

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file and ryxreads.cpp could not use it.
const QString g_oNO_VALUE = QStringLiteral("---");

// Gives (true, false) for a value taken, (false, false) for one refused and (false, true) for no
// answer. The answer state belongs to the last transfer, so another transfer between the write and
// this call would falsify the second flag.
QPair<bool, bool> writeOutcome(bool a_bTaken)
{
    return qMakePair(a_bTaken, !a_bTaken && !IRyxCommunicationHandler::lastTransferAnswered());
}

QString noAnswerText()
{
    return QCoreApplication::translate("NRYX", "The controller did not answer: whether it took the value is unknown.");
}

QPointer<IRyxCommunicationHandler> momentaryRyxHandler(const char* a_pcWho)
{
    // The cast gives null both for no device and for a device of another kind, so one check covers
    // the two cases.
    auto* poHandler =
        qobject_cast<IRyxCommunicationHandler*>(NCommunication::CDeviceManager::getInstance()->getMomentaryDevice());
    if (poHandler == nullptr)
        qWarning() << a_pcWho << "( NCommunication::NCANopen::IRyxCommunicationHandler* )0 != m_poRyxHandler";
    return poHandler;
}

TOutputLayout readOutputLayout(IRyxCommunicationHandler* a_poHandler)
{
    TOutputLayout oLayout;
    oLayout.m_bRead = a_poHandler->readOutputConfiguration(oLayout.m_oConfig);
    // The names follow the count in m_oConfig whether or not the read succeeded, so both lists
    // have exactly that many entries; m_bRead alone tells whether the count came from a successful
    // read.
    for (int i = 0; i < oLayout.m_oConfig.m_u8OutputCount; ++i) {
        oLayout.m_aNames.append(a_poHandler->getOutputName(i));
        oLayout.m_aLabels.append(a_poHandler->getOutputLabel(i));
    }
    return oLayout;
}

bool knownOutputLayout(IRyxCommunicationHandler* a_poHandler, NCommunication::NCANopen::TOutputConfiguration& a_roConfig)
{
    // Only the common handler class offers the cached layout. For a handler of another class, or
    // null, a_roConfig stays as the caller passed it.
    auto* poHandler = qobject_cast<NCommunication::NCANopen::CRyxCommonHandler*>(a_poHandler);
    if (poHandler == nullptr)
        return false;
    // Checked and copied under one lock: a layout dropped meanwhile is never read here, in the GUI thread.
    if (poHandler->cachedOutputConfiguration(a_roConfig))
        return true;
    poHandler->setDefaultOutputConfiguration(a_roConfig);
    return false;
}

// Each half is filled from its own bank first and spills into the other. With 6 outputs on A and 6
// on B, output 10 is in row 5 and goes to A, output 12 in row 6 goes to B. With 8 on A and none on
// B, odd outputs fall back to A as well.
int bankOfOutput(int a_iOutput, const NCommunication::NCANopen::TOutputConfiguration& a_roConfig)
{
    if (a_iOutput % 2 == 0)
        return a_iOutput / 2 < a_roConfig.m_u8OutputsA ? 0 : 1;
    return a_iOutput / 2 < a_roConfig.m_u8OutputsB ? 1 : 0;
}

QLCDNumber* newDisplay(QWidget* a_poParent, int a_iDigits)
{
    auto* poDisplay = new QLCDNumber(a_iDigits, a_poParent);
    poDisplay->setSegmentStyle(QLCDNumber::Flat);
    showText(poDisplay, g_oNO_VALUE);
    return poDisplay;
}

namespace {
const char* const g_pcSHOWN_TEXT = "shownText";
}

void showText(QLCDNumber* a_poDisplay, const QString& a_oText)
{
    a_poDisplay->setProperty(g_pcSHOWN_TEXT, a_oText);
    a_poDisplay->display(a_oText);
}

QString shownText(const QLCDNumber* a_poDisplay)
{
    return a_poDisplay->property(g_pcSHOWN_TEXT).toString();
}

QString angleMagnitude(TFloat32 a_f32Angle)
{
    // The sign is dropped before rounding: -12.34 gives "12.3".
    return QString::number(double(a_f32Angle < 0 ? -a_f32Angle : a_f32Angle), 'f', 1);
}

bool hasProcessData(const NCommunication::NCANopen::TLiveValues& a_roValues)
{
    // Bank A stands for both banks here; a speed or device status other than zero also counts as
    // received data.
    const auto& roA = a_roValues.m_oBankA;
    return !roA.m_af32FiringAngles.isEmpty() || !roA.m_au16SparkDurations.isEmpty() || !roA.m_au16Energies.isEmpty()
           || !roA.m_af32Voltages.isEmpty() || a_roValues.m_u16Speed != 0 || a_roValues.m_tDeviceStatus != 0;
}

void fitCategoryLabels(QwtPlot* a_poPlot, int a_iBars)
{
    constexpr int iSIDE_BY_SIDE = 12;
    if (a_iBars <= iSIDE_BY_SIDE)
        return;
    QFont oFont = a_poPlot->axisFont(QwtPlot::xBottom);
    oFont.setPointSize(8);
    a_poPlot->setAxisFont(QwtPlot::xBottom, oFont);
    // Turned by -50 degrees and aligned to the lower left, each name ends at its own bar instead
    // of running under the next ones.
    a_poPlot->axisScaleDraw(QwtPlot::xBottom)->setLabelRotation(-50.0);
    a_poPlot->axisScaleDraw(QwtPlot::xBottom)->setLabelAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

namespace {
// Measures and paints the cells of a wrapped tree view. sizeHint gives the message column the
// height its text needs at the current column width; paint keeps the other cells readable while
// their row is partly scrolled away.
class CWrappingDelegate : public QStyledItemDelegate
{
public:
    CWrappingDelegate(QTreeView* a_poView, int a_iColumn) : QStyledItemDelegate(a_poView), m_poView(a_poView), m_iColumn(a_iColumn) {}

    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        if (a_roIndex.column() != m_iColumn)
            return QStyledItemDelegate::sizeHint(a_roOption, a_roIndex);
        QStyleOptionViewItem oOption(a_roOption);
        // The style wraps to the width of a valid rectangle only; the height is what is measured.
        oOption.rect = QRect(0, 0, m_poView->columnWidth(m_iColumn), 10000);
        // Some air above and below, so the wrapped messages of neighbouring rows do not read as one.
        return QStyledItemDelegate::sizeHint(oOption, a_roIndex) + QSize(0, 2 * m_iROW_PADDING);
    }

    void paint(QPainter* a_poPainter, const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        // A row the finger scrolled partly out of sight keeps its short cells (time, category) in the part that
        // shows, so whatever shows of a message shows with its time.
        const QRect oShown = a_roOption.rect.intersected(m_poView->viewport()->rect());
        QStyleOptionViewItem oOption(a_roOption);
        // Fills in text, font and alignment from the model; the measuring below and drawControl
        // both depend on them.
        initStyleOption(&oOption, a_roIndex);
        const int iTextHeight = (oOption.text.count(QLatin1Char('\n')) + 1) * oOption.fontMetrics.height();
        const QRect oText = QStyle::alignedRect(oOption.direction, oOption.displayAlignment,
                                                QSize(a_roOption.rect.width(), iTextHeight), a_roOption.rect);
        // Standard painting serves the message column, rows wholly out of sight and cells whose
        // text is fully visible anyway.
        if (a_roIndex.column() == m_iColumn || oShown.isEmpty() || oShown.contains(oText)) {
            QStyledItemDelegate::paint(a_poPainter, a_roOption, a_roIndex);
            return;
        }
        // Moved just into the part that shows. When not all of it fits there, it shows from its first line, laid out
        // whole (a style shortens a text that does not fit its rectangle) and cut at the edge of the part.
        const bool bFits = oShown.height() >= iTextHeight + 2 * m_iROW_PADDING;
        // Text cut off above moves down to the upper edge, text cut off below moves up to the
        // lower edge. In a row 100 high with centred text 20 high, the text starts at 40; once the
        // upper 50 are scrolled away, it is drawn at the top of the remaining 50.
        const bool bFromTheTop = oText.top() < oShown.top() || !bFits;
        oOption.rect = oShown;
        if (!bFits)
            oOption.rect.setHeight(iTextHeight + 2 * m_iROW_PADDING);
        oOption.displayAlignment =
            (oOption.displayAlignment & Qt::AlignHorizontal_Mask) | (bFromTheTop ? Qt::AlignTop : Qt::AlignBottom);
        const QWidget* poWidget = oOption.widget;
        QStyle* poStyle = poWidget ? poWidget->style() : QApplication::style();
        a_poPainter->save();
        a_poPainter->setClipRect(oShown, Qt::IntersectClip);
        poStyle->drawControl(QStyle::CE_ItemViewItem, &oOption, a_poPainter, poWidget);
        a_poPainter->restore();
    }

private:
    static constexpr int m_iROW_PADDING = 5;
    QTreeView* m_poView;
    int m_iColumn;
};
} // namespace

void wrapRowsToColumns(QTreeView* a_poView, int a_iColumn)
{
    a_poView->setWordWrap(true);
    a_poView->setUniformRowHeights(false);
    a_poView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sets the mode of all columns, so it has to come before the stretch of the single column,
    // which it would otherwise overwrite.
    a_poView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    a_poView->header()->setSectionResizeMode(a_iColumn, QHeaderView::Stretch);
    // The view does not take ownership of a delegate; this one is freed because the view is its
    // parent.
    a_poView->setItemDelegate(new CWrappingDelegate(a_poView, a_iColumn));
    // Queued, so that the rows are laid out after the header has finished resizing and not from
    // within it.
    QObject::connect(a_poView->header(), &QHeaderView::sectionResized, a_poView, &QTreeView::doItemsLayout,
                     Qt::QueuedConnection);
    // Scrolling moves the painted rows; the short cells of the rows at the edges are painted anew in their new place.
    QWidget* poViewport = a_poView->viewport();
    QObject::connect(a_poView->verticalScrollBar(), &QScrollBar::valueChanged, poViewport,
                     [poViewport] { poViewport->update(); });
}

} // namespace NRYX
