/*
 * Draws one recorded day of an engine as a group of curves. Paging and the choice of a group both
 * end in redraw(), which works out the path of the day file, has ReadAndSetData() fill the curves
 * and then replots. For each record taken, addPoints() adds one value per curve of the current
 * group. Values and curves are matched by position alone, so the curve lists and the cases in
 * addPoints() must keep the same order.
 */
#include "noxhistory.h"

#include "noxdayfile.h"
#include "noxtask.h"

#include "access/level/globaltimer.h"
#include "chart/chartstyle.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "common/selectdialog.h"
#include "common/toolbutton.h"
#include "platform/paths.h"

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <QDebug>
#include <QTime>

#include <limits>

namespace NNOX {

namespace {

NChart::CCurveInfo curve(const QString& a_oTitle, const QColor& a_oColor, bool a_bVisible = true)
{
    return NChart::CCurveInfo{a_oTitle, a_oColor, a_bVisible, 3, false};
}

// The points of one record for each curve of the group.
void addPoints(int a_iGroup, double a_f64X, const TDayRecord& a_oRecord, QVector<QVector<QPointF>>& a_roPoints)
{
    QVector<double> oValues;
    const uint16_t u16Flags = a_oRecord.m_u16Flags;
    // Gives each flag its own lane: eModeCondition, with base 3, is drawn at 3.7 when set and at 3
    // when clear. The step of 0.7 stays below the lane distance of 1, so neighbouring signals
    // never touch.
    const auto band = [u16Flags](uint16_t a_u16Bit, double a_f64Base) {
        return (u16Flags & a_u16Bit) ? a_f64Base + 0.7 : a_f64Base;
    };
    switch (a_iGroup) {
    case 1:
        // Without a counted second there is no average (and no infinity to spoil the value scale).
        oValues << double(a_oRecord.m_fNOx) << double(a_oRecord.m_fMg)
                << (a_oRecord.m_oAverage.m_u32Count == 0
                        ? std::numeric_limits<double>::quiet_NaN()
                        : double(a_oRecord.m_oAverage.m_u32Sum) / double(a_oRecord.m_oAverage.m_u32Count));
        break;
    case 2:
        oValues << double(a_oRecord.m_fT1) << double(a_oRecord.m_fT2);
        break;
    case 3:
        oValues << double(a_oRecord.m_fCurrent1) << double(a_oRecord.m_fCurrent2);
        break;
    case 4:
        oValues << band(TDayRecord::eStandardOperation, 4) << band(TDayRecord::eModeCondition, 3)
                << band(TDayRecord::eWorkTempUsed, 2) << band(TDayRecord::eAverageCalculation, 1)
                << band(TDayRecord::eDewPoint, 0);
        break;
    default:
        break;
    }
    // The shorter list sets the end. A NaN is appended like any other value, so the curves of a
    // group keep equal numbers of points.
    for (int i = 0; i < a_roPoints.size() && i < oValues.size(); ++i)
        a_roPoints[i].append(QPointF(a_f64X, oValues.at(i)));
}

} // namespace

const QList<NChart::CCurveInfo> CNOxHistory::m_CurveInfo_1{
    curve(QStringLiteral("NOx [ppm]"), Qt::blue, false), curve(QStringLiteral("NOx [mg/Nm³]"), Qt::red),
    curve(QStringLiteral("NOx av [mg/Nm³]"), Qt::green)};
const QList<NChart::CCurveInfo> CNOxHistory::m_CurveInfo_2{curve(QStringLiteral("T1 [°C]"), Qt::blue),
                                                           curve(QStringLiteral("T2 [°C]"), Qt::red)};
const QList<NChart::CCurveInfo> CNOxHistory::m_CurveInfo_3{curve(QStringLiteral("In3 [mA]"), Qt::blue),
                                                           curve(QStringLiteral("In4 [mA]"), Qt::red)};
// Belongs to group 4 despite its number. The top lane comes first, as addPoints() hands out the
// bases from 4 down to 0.
const QList<NChart::CCurveInfo> CNOxHistory::m_CurveInfo_5{
    curve(QStringLiteral("Normal"), QColor(QStringLiteral("#00cc00"))),
    curve(QStringLiteral("Load"), QColor(QStringLiteral("#ff6600"))), curve(QStringLiteral("Temp."), Qt::yellow),
    curve(QStringLiteral("NOx av"), Qt::blue), curve(QStringLiteral("Dew Point"), Qt::magenta)};

// Counts the seconds on from midnight, so 50400 gives 14:00. QTime wraps after a day, so the right
// end of the axis, 86400, reads 0:00.
QwtText CTimeScaleDraw::label(double a_f64Value) const
{
    return QTime(0, 0, 0, 0).addSecs(int(a_f64Value)).toString(QStringLiteral("h:mm"));
}

CNOxHistory::CNOxHistory(int a_iEngine, QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_iEngine(a_iEngine), m_oChart(this)
{
    setHeadline(tr("NOₓ History"));
    setWhatsThis(tr("<p>Shows the historic NOₓ data.</p><p>To select a group of values, click on the drawing area. "
                    "To change individual values, click on the legend.</p>",
                    "WhatsThis"));

    NCommon::CToolButton* poPrevious =
        new NCommon::CToolButton(this, NCommon::m_oICON_FILE_BACKWARD, QString(), 48, 48, false);
    poPrevious->setWhatsThis(tr("Show previous page.", "WhatsThis"));
    connect(poPrevious, &NCommon::CToolButton::clicked, this, &CNOxHistory::onPrevious);
    addHeaderWidget(poPrevious);
    NCommon::CToolButton* poNext =
        new NCommon::CToolButton(this, NCommon::m_oICON_FILE_FORWARD, QString(), 48, 48, false);
    poNext->setWhatsThis(tr("Show next page.", "WhatsThis"));
    connect(poNext, &NCommon::CToolButton::clicked, this, &CNOxHistory::onNext);
    addHeaderWidget(poNext);

    connect(&m_oChart, &NChart::CLineChart_2::evClicked, this, &CNOxHistory::onClicked);

    m_oChart.setAxisScaleDraw(QwtPlot::xBottom, new CTimeScaleDraw);
    // Fixed to the whole day however little the file holds, with a major tick every 14400 s, that
    // is 4 hours.
    m_oChart.setAxisScale(QwtPlot::xBottom, 0, 86400, 14400);
    m_oChart.setAxisTitle(QwtPlot::xBottom, tr("Time [h:m]"));

    QwtLegend* poLegend = new QwtLegend;
    // Only checkable items make the legend emit checked(), on which onLegendChecked() depends.
    poLegend->setDefaultItemMode(QwtLegendData::Checkable);
    m_oChart.insertLegend(poLegend, QwtPlot::RightLegend);
    QwtPlotGrid* poGrid = new QwtPlotGrid;
    poGrid->attach(&m_oChart);
    // Black on the day's white canvas; grey at night, where black would vanish on the dark one.
    NChart::followNightMode(&m_oChart, [poGrid](bool a_bNight) {
        poGrid->setMajorPen(QPen(a_bNight ? QColor(Qt::gray) : QColor(Qt::black)));
    });
    addPageWidget(&m_oChart);
    connect(poLegend, &QwtLegend::checked, this, &CNOxHistory::onLegendChecked);

    // m_iGroup still is 0 here, so group 1 counts as a change and the first curves get created;
    // redraw(0) would leave the chart without any.
    redraw(1);
}

CNOxHistory::~CNOxHistory() = default;

const QList<NChart::CCurveInfo>& CNOxHistory::curvesOf(int a_iGroup)
{
    switch (a_iGroup) {
    case 2:
        return m_CurveInfo_2;
    case 3:
        return m_CurveInfo_3;
    case 4:
        return m_CurveInfo_5;
    default:
        return m_CurveInfo_1;
    }
}

// Stops at the oldest day. The timer is reset before the check, so a press at the end of the range
// still counts as use of the panel.
void CNOxHistory::onPrevious()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    if (m_iDayOffset <= m_iOLDEST_DAY)
        return;
    --m_iDayOffset;
    redraw(0);
}

void CNOxHistory::onNext()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    // Offset 0 is today; there is no later day to show.
    if (m_iDayOffset >= 0)
        return;
    ++m_iDayOffset;
    redraw(0);
}

void CNOxHistory::onLegendChecked(const QVariant& var, bool checked)
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    if (QwtPlotItem* poItem = m_oChart.infoToItem(var))
        m_oChart.showItem(poItem, checked);
}

void CNOxHistory::onClicked(QPoint point)
{
    Q_UNUSED(point)
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    // The position of an entry selects the group in onGroup(), so a translation must keep the four
    // entries, their order and the semicolons.
    NCommon::CSelectDialog oDialog(tr("Select Group"), tr("NOₓ;Temperature;Current;Signals").split(QLatin1Char(';')),
                                   this);
    connect(&oDialog, &NCommon::CSelectDialog::Signal, this, &CNOxHistory::onGroup);
    oDialog.exec();
}

// Turns the list index 0 to 3 into group 1 to 4, because redraw() reads 0 as "keep the group".
// Other indexes are ignored.
void CNOxHistory::onGroup(int group)
{
    if (group < 0 || group > 3)
        return;
    redraw(group + 1);
}

// Group 0 keeps the current group. The curves are set anew only when the group really changes, so
// paging through the days just refills them.
void CNOxHistory::redraw(int a_iGroup)
{
    if (a_iGroup != 0 && a_iGroup != m_iGroup) {
        m_iGroup = a_iGroup;
        m_oChart.setCurves(curvesOf(m_iGroup));
    }
    // The day is counted back from the present time at each call, so a page left open past
    // midnight moves on by a day at the next redraw.
    CNoxDateTime oDate(CNoxDateTime::currentSecsSinceEpoch());
    oDate.addDays(m_iDayOffset);
    const QString oFile =
        CDayWrite::getFilePath(NPlatform::path(QStringLiteral("/media/mmcblk1p1")), oDate, uint8_t(m_iEngine));
    ReadAndSetData(oFile, m_iSTEP);
    // The day as the rest of the panel writes it, in every language.
    setSubHeadline(CNOxTask::getInstance()->getEngineConfig(m_iEngine).m_oName + QLatin1Char(' ')
                   + oDate.toQDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    m_oChart.replot();
}

void CNOxHistory::ReadAndSetData(const QString& a_oFile, int a_iStep)
{
    const QList<QwtPlotCurve*> oCurves = m_oChart.getCurves();
    QVector<QVector<QPointF>> oPoints(oCurves.size());
    // A step of 0 would make the modulo below divide by zero.
    if (a_iStep < 1)
        a_iStep = 1;

    CDayRead oReader;
    if (!oReader.open(a_oFile)) {
        qWarning() << "ReadAndSetData" << "Error" << a_oFile;
        // Empties the curves, or the lines of the day shown before would stay under the new date.
        for (QwtPlotCurve* poCurve : oCurves)
            poCurve->setSamples(QVector<QPointF>());
        CMessageBox::notification(tr("Error %1 at file :\n%2")
                                      .arg(NCommon::CProtectedFile::toString(oReader.getLastResult()), a_oFile),
                                  5000);
        return;
    }

    const double f64NaN = std::numeric_limits<double>::quiet_NaN();
    int i = 0;
    // -1 means no point taken yet, so a file that starts late in the day gets no gap point before
    // its first record.
    int iLast = -1;
    for (;;) {
        TDayRecord oRecord;
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID) {
            // An unreadable block still counts as an attempt, which keeps the choice of every
            // a_iStep-th record aligned with the position in the file.
            ++i;
            continue;
        }
        if (eResult != NCommon::CProtectedFile::OK) {
            // INVALID_RECORD_INDEX is the normal end of the file and is not logged. Any other
            // result is logged and also ends the loop, but the points read so far are still drawn.
            if (eResult != NCommon::CProtectedFile::INVALID_RECORD_INDEX)
                qCritical() << "ReadAndSetData" << NCommon::CProtectedFile::toString(eResult);
            break;
        }
        // With step 6 the attempts 0, 6, 12 and so on are candidates. A damaged candidate is
        // dropped and not replaced by its neighbour, so losing attempt 6 leaves 120 s between the
        // points on either side.
        const bool bTaken = oRecord.isCrcValid() && oRecord.isSyncValid() && i % a_iStep == 0;
        ++i;
        if (!bTaken)
            continue;
        const int t = oRecord.m_oTime.getSecondsOfDay();
        if (iLast >= 0 && t - iLast > m_iGAP_S) {
            // 120 s exceeds the limit of 110 s, so points at 0 and 120 get a NaN at 60 in each
            // curve, which breaks the line. Since the distance is above 110, the added point
            // always lies before t.
            for (QVector<QPointF>& roPoints : oPoints)
                roPoints.append(QPointF(iLast + 60, f64NaN));
        }
        addPoints(m_iGroup, t, oRecord, oPoints);
        iLast = t;
    }
    oReader.close();

    // Each curve receives its whole day at once; replotting is left to the caller.
    for (int c = 0; c < oCurves.size(); ++c) {
        if (!oCurves.at(c)) {
            qCritical() << "ReadAndSetData" << "???";
            continue;
        }
        oCurves.at(c)->setSamples(oPoints.at(c));
    }
}

} // namespace NNOX
