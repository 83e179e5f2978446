/*
 * Builds two views of the firing angles, a table with one number per output and a bar chart around
 * the global timing point, and the dialog that switches the table between absolute and relative
 * angles. Both views read the output layout, create a row or bar per output, fill them from the
 * last live values and then follow the handler's signals. Angles arrive as one vector per bank and
 * are reordered through that bank's output map. A device loss deletes the widgets and cuts the
 * signals; the return builds them again from a fresh layout.
 */
#include "firinganglepages.h"

#include "ryxpagesupport.h"

#include "chart/barwinlostchart.h"
#include "chart/chartstyle.h"
#include "chart/histogram.h"
#include "chart/nightmode.h"
#include "common/keypad/dialoghook.h"

#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace NRYX {

using namespace NCommunication::NCANopen;

CFiringAngleFactory::CFiringAngleFactory(QWidget* a_poParent) : NCommon::IAbstractSubpageFactory(a_poParent, 2, 0) {}

// Index 1 gives the chart. Any other index is set back to 0 and gives the table, so an index out
// of range still yields a page.
NCommon::CAbstractSubpage* CFiringAngleFactory::createPage()
{
    if (m_iIndex == 1)
        return new CAnglesBarChart(m_poParent);
    m_iIndex = 0;
    return new CWidgetFiringAnglePage(m_poParent);
}

// ---- Table page.

CWidgetFiringAnglePage::CWidgetFiringAnglePage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, true, 1)
{
    setHeadline(tr("Firing Angle"));
    m_poScrollArea = new QScrollArea(this);
    m_poScrollArea->setFrameShape(QFrame::NoFrame);
    m_poScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poScrollArea->setWidgetResizable(true);
    addPageWidget(m_poScrollArea);
    m_poRyxHandler = momentaryRyxHandler("CWidgetFiringAnglePage");
    buildOutputs();
    // Connected here and not in buildOutputs, which runs again after a device loss and would add a
    // second connection. The sender is the page itself, so the disconnect in forgetDeviceValues
    // leaves this one in place.
    connect(this, &NCommon::CBasePage::evHeadlineClicked, this, &CWidgetFiringAnglePage::popupAbsoluteRelative);
}

// Creates the rows for the present layout. It appends to the lists, so these must be empty on
// entry: they are in the constructor and after forgetDeviceValues.
void CWidgetFiringAnglePage::buildOutputs()
{
    m_poContent = new QGroupBox(m_poScrollArea);
    m_poContent->setWhatsThis(
        tr("The firing angles are displayed in °CRANKSHAFT for each output of the ignition controller.", "WhatsThis"));
    m_poScrollArea->setWidget(m_poContent);
    // Rows built for a controller that came back go into a scroll area already on show.
    m_poContent->show();
    m_poGrid = new QGridLayout(m_poContent);
    const int aiStretch[6] = {1, 3, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        m_poGrid->setColumnStretch(i, aiStretch[i]);
    // Reset first, so that no layout of an earlier controller stays in force when there is no
    // handler to ask.
    m_oConfiguration = TOutputConfiguration();
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);

    const QString oName = m_oConfiguration.m_u8Valid && m_oConfiguration.m_u8NamedOutputs ? tr("Cyl.") : tr("Output");
    // Side 0 takes grid columns 0 to 2 and side 1 columns 3 to 5. The angle header spans two
    // columns, the number and its unit.
    for (int iSide = 0; iSide < 2; ++iSide) {
        QLabel* poName = new QLabel(oName, m_poContent);
        QLabel* poAngle = new QLabel(tr("Firing Angle [°CRANK]"), m_poContent);
        for (QLabel* poLabel : {poName, poAngle})
            poLabel->setStyleSheet(QStringLiteral("font: bold;"));
        poAngle->setAlignment(Qt::AlignCenter);
        m_apHeaders[2 * iSide] = poName;
        m_apHeaders[2 * iSide + 1] = poAngle;
        m_poGrid->addWidget(poName, 0, 3 * iSide, Qt::AlignHCenter);
        m_poGrid->addWidget(poAngle, 0, 3 * iSide + 1, 1, 2, Qt::AlignHCenter);
    }
    // Outputs are counted through both banks here, but each lands in the lists of its own bank.
    // Position k in a bank's list is therefore the k-th output of that bank, which is how
    // evaluateBank addresses it.
    for (int i = 0; i < m_oConfiguration.m_u8OutputCount; ++i) {
        auto* poName = new QLabel(m_poRyxHandler ? m_poRyxHandler->getOutputLabel(i) : QString(), m_poContent);
        QLCDNumber* poLcd = newDisplay(m_poContent, 6);
        poLcd->setFixedHeight(30);
        auto* poUnit = new QLabel(tr("BTDC"), m_poContent);
        m_apNames.append(poName);
        const bool bA = bankOfOutput(i, m_oConfiguration) == 0;
        (bA ? m_apUnitsA : m_apUnitsB).append(poUnit);
        (bA ? m_apLcdsA : m_apLcdsB).append(poLcd);
        // Two outputs share a row below the header: output 4 goes to row 3 from column 0, output 5
        // to row 3 from column 3.
        const int iRow = i / 2 + 1;
        const int iColumn = i % 2 == 0 ? 0 : 3;
        m_poGrid->addWidget(poName, iRow, iColumn, Qt::AlignHCenter);
        m_poGrid->addWidget(poLcd, iRow, iColumn + 1, Qt::AlignVCenter);
        m_poGrid->addWidget(poUnit, iRow, iColumn + 2, Qt::AlignHCenter);
    }
    // The spacer takes up the spare height, so the rows stay together at the top. Its row lies
    // past the last output for even and odd counts: with 5 outputs the last row is 3 and the
    // spacer is in 4, with 6 outputs they are 3 and 5.
    m_poGrid->addItem(new QSpacerItem(m_apHeaders[0]->sizeHint().width(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::MinimumExpanding),
                      m_oConfiguration.m_u8OutputCount / 2 + 2, 0);
    if (m_poRyxHandler) {
        // Fills the table without waiting for the next signal. The configuration and the lists
        // must be complete by now, because evaluateBank reads both.
        const TLiveValues oLive = m_poRyxHandler->getLiveValues();
        evaluateAnglesOfBankA(oLive.m_oBankA.m_af32FiringAngles);
        evaluateAnglesOfBankB(oLive.m_oBankB.m_af32FiringAngles);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesA, this,
                &CWidgetFiringAnglePage::evaluateAnglesOfBankA);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesB, this,
                &CWidgetFiringAnglePage::evaluateAnglesOfBankB);
    }
}

void CWidgetFiringAnglePage::forgetDeviceValues()
{
    // The controller that comes back may have other outputs.
    if (m_poRyxHandler)
        disconnect(m_poRyxHandler, nullptr, this, nullptr);
    // takeWidget gives the ownership of the content back, so the delete removes the group box with
    // its grid, labels and displays. The lists then point to deleted widgets and have to be
    // cleared before anything reads them.
    delete m_poScrollArea->takeWidget();
    m_poContent = nullptr;
    for (QList<QLabel*>* paList : {&m_apNames, &m_apUnitsA, &m_apUnitsB})
        paList->clear();
    m_apLcdsA.clear();
    m_apLcdsB.clear();
}

void CWidgetFiringAnglePage::readDeviceValues()
{
    // A null content marks a page without rows. Rows that still exist are kept, so a repeated call
    // neither doubles them nor connects the signals twice.
    if (m_poContent == nullptr)
        buildOutputs();
}

void CWidgetFiringAnglePage::evaluateAnglesOfBankA(const QVector<TFloat32>& a_raAngles)
{
    evaluateBank(0, a_raAngles);
}

void CWidgetFiringAnglePage::evaluateAnglesOfBankB(const QVector<TFloat32>& a_raAngles)
{
    evaluateBank(1, a_raAngles);
}

// Shows one bank's angles. The map turns the position k in the bank into the index p in the
// received vector: with a map of {2, 0, 1} the bank's first display shows a_raAngles[2]. The
// shortest of the three lists ends the loop, so after a device loss, with the lists empty, nothing
// is touched.
void CWidgetFiringAnglePage::evaluateBank(int a_iBank, const QVector<TFloat32>& a_raAngles)
{
    const QList<QLabel*>& raUnits = a_iBank == 0 ? m_apUnitsA : m_apUnitsB;
    const QList<QLCDNumber*>& raLcds = a_iBank == 0 ? m_apLcdsA : m_apLcdsB;
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    const QVector<TFloat32>& raOffsets = a_iBank == 0 ? m_oConfiguration.m_af32AngleA : m_oConfiguration.m_af32AngleB;
    for (int k = 0; k < raUnits.size() && k < raMap.size() && k < a_raAngles.size(); ++k) {
        const int p = raMap[k];
        // A map entry beyond the received values leaves the display and its unit as they were.
        if (p >= a_raAngles.size())
            continue;
        const TFloat32 a = a_raAngles[p];
        double v = double(a);
        // Absolute means the output's own offset plus the received angle, with 0 for an output
        // that has no offset. A negative sum is raised by 720: offset 10 and angle -25.5 give
        // -15.5, shown as 704.5. The unit is emptied, as before or after TDC has no meaning for
        // such a value.
        if (m_bAbsolute) {
            v = double(k < raOffsets.size() ? raOffsets[k] : 0.0f) + double(a);
            if (v < 0)
                v += 720.0;
            raUnits[k]->setText(QString());
        } else {
            // The sign moves into the unit and the number is shown without it: -12.3 reads 12.3
            // BTDC. Zero counts as ATDC.
            raUnits[k]->setText(a < 0 ? tr("BTDC") : tr("ATDC"));
            v = std::fabs(v);
        }
        showText(raLcds[k], QString::number(v, 'f', 1));
    }
}

// The choice is stored first, because evaluateBank reads it. The table is then redrawn from the
// handler's live values, since the displayed numbers have lost their sign or had an offset added.
// Without a handler the choice is kept for the values that come later.
void CWidgetFiringAnglePage::setAnglesAbsolute(bool a_bAbsolute)
{
    m_bAbsolute = a_bAbsolute;
    if (!m_poRyxHandler)
        return;
    const TLiveValues oLive = m_poRyxHandler->getLiveValues();
    evaluateAnglesOfBankA(oLive.m_oBankA.m_af32FiringAngles);
    evaluateAnglesOfBankB(oLive.m_oBankB.m_af32FiringAngles);
}

void CWidgetFiringAnglePage::popupAbsoluteRelative()
{
    // The dialog lives on the stack, so its connection ends with this method. The signal its
    // constructor emits comes before the connect and does not reach the page; the later clicks do,
    // while the dialog is still open.
    CAnglesPopup oPopup(nullptr, m_bAbsolute);
    connect(&oPopup, &CAnglesPopup::evAbsoluteEnabled, this, &CWidgetFiringAnglePage::setAnglesAbsolute);
    int iResult = 0;
    // When the hook returns true, it has taken the place of exec and the dialog is not run here.
    if (!NCommon::CDialogHook::answer(oPopup, &iResult))
        oPopup.exec();
}

// ---- Representation dialog.

CAnglesPopup::CAnglesPopup(QWidget* a_poParent, bool a_bAbsolute) : QDialog(a_poParent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CFiringAnglePopup"));
    resize(410, 233);
    setWindowTitle(tr("Angles Representation"));
    // CustomizeWindowHint turns off the default title bar buttons, so the dialog brings its own
    // Close button below.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* poBox = new QGroupBox(this);
    poBox->setObjectName(QStringLiteral("groupBox"));
    auto* poBoxLayout = new QVBoxLayout(poBox);
    poBoxLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    // The translation context is spelled out, because tr() would look the text up under this
    // class's own name.
    auto* poLabel = new QLabel(QCoreApplication::translate("CFiringAnglePopup", "Firing Angle Representation"), poBox);
    poLabel->setObjectName(QStringLiteral("lblRepresentation"));
    QFont oLabelFont = poLabel->font();
    oLabelFont.setPointSize(22);
    poLabel->setFont(oLabelFont);
    poBoxLayout->addWidget(poLabel);
    QFont oFont = font();
    oFont.setPointSize(20);
    m_poAbsolute = new QRadioButton(QCoreApplication::translate("CFiringAnglePopup", "Absolute"), poBox);
    m_poAbsolute->setObjectName(QStringLiteral("rbtnAbsolute"));
    m_poRelative = new QRadioButton(QCoreApplication::translate("CFiringAnglePopup", "Relative"), poBox);
    m_poRelative->setObjectName(QStringLiteral("rbtnRelative"));
    for (QRadioButton* poButton : {m_poAbsolute, m_poRelative}) {
        poButton->setMinimumHeight(48);
        poButton->setFont(oFont);
        // An auto-exclusive button that is checked refuses setChecked(false), which the two slots
        // depend on. They keep the pair exclusive themselves instead.
        poButton->setAutoExclusive(false);
        poBoxLayout->addWidget(poButton);
    }
    poLayout->addWidget(poBox);
    poLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* poClose = new QPushButton(QCoreApplication::translate("CFiringAnglePopup", "Close"), this);
    poClose->setObjectName(QStringLiteral("btnClose"));
    poClose->setMinimumHeight(48);
    poClose->setFont(oFont);
    poLayout->addWidget(poClose);
    connect(poClose, &QPushButton::clicked, this, &QDialog::close);

    // Brings the buttons and m_bAbsolute in line with the caller's present choice.
    if (a_bAbsolute) {
        onAbsolute();
        m_poAbsolute->setChecked(true);
    } else {
        onRelative();
        m_poRelative->setChecked(true);
    }
    // setChecked does not raise clicked, so the two slots cannot set each other off.
    connect(m_poAbsolute, &QRadioButton::clicked, this, &CAnglesPopup::onAbsolute);
    connect(m_poRelative, &QRadioButton::clicked, this, &CAnglesPopup::onRelative);
}

void CAnglesPopup::onAbsolute()
{
    m_poRelative->setChecked(false);
    // Without auto-exclusion a click on the checked button unchecks it. Checking it again here
    // makes sure that one of the two stays chosen.
    m_poAbsolute->setChecked(true);
    m_bAbsolute = true;
    emit evAbsoluteEnabled(true);
}

void CAnglesPopup::onRelative()
{
    m_poAbsolute->setChecked(false);
    m_poRelative->setChecked(true);
    m_bAbsolute = false;
    emit evAbsoluteEnabled(false);
}

// ---- Drift bar chart.

CAnglesBarChart::CAnglesBarChart(QWidget* a_poParent) : NCommon::CAbstractSubpage(a_poParent, false, false, 1)
{
    setHeadline(tr("Firing Angles Drift"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/angles_bar_chart");
    buildChart();
}

// Builds the chart around the present m_f32GlobalTimingPoint, which is 0 for a new page and after
// a device loss, and then applies the live values. The chart, the marker and the bar lists must
// exist before the update methods are called.
void CAnglesBarChart::buildChart()
{
    m_oConfiguration = TOutputConfiguration();
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);
    const int iCount = m_oConfiguration.m_u8OutputCount;
    // Until a value arrives a bar stands at the baseline, that is, it has no height.
    m_af64Values.fill(double(m_f32GlobalTimingPoint), iCount);
    // fill with a count also resizes, so no bar of an earlier layout remains. The flags tell a bar
    // with a real angle from one that merely stands at the baseline.
    m_abReceived.fill(false, iCount);

    m_poChart = new NChart::CBarWinLostChart(this, unsigned(iCount), QString());
    m_poChart->setAxisTitle(QwtPlot::yLeft, tr("Relative Angle [°CRANK]"));
    m_poChart->setBaseline(double(m_f32GlobalTimingPoint));
    setAxisFor(m_f32GlobalTimingPoint);
    m_poChart->setWhatsThis(tr("Live firing angles data as received from the device. The variance of invidual "
                               "cylinders from the global timing point is shown.",
                               "WhatsThis"));
    m_poMarker = new QwtPlotMarker();
    m_poMarker->setLineStyle(QwtPlotMarker::HLine);
    m_poMarker->setYValue(double(m_f32GlobalTimingPoint));
    // Once attached, the marker belongs to the chart and is deleted with it.
    m_poMarker->attach(m_poChart);
    // The global timing line in the chart's text colour, so that it shows on the dark canvas at night as well,
    // also after a change of the mode.
    QwtPlotMarker* poMarker = m_poMarker;
    NChart::followNightMode(m_poChart, [poMarker](bool a_bNight) {
        poMarker->setLinePen(a_bNight ? QColor(Qt::white) : QColor(Qt::black), 1);
    });

    auto* poLabels = new QMap<double, QString>();
    // Label keys lie half a unit past the bar index, at 2.5 for bar 2. The bank lists hold chart
    // indices: if bank A has outputs 0 and 2, m_aiBarsA is {0, 2} and position 1 of that bank
    // moves bar 2.
    for (int i = 0; i < iCount; ++i) {
        // Rich text does not reach the axis: the plain name.
        poLabels->insert(i + 0.5, m_poRyxHandler ? m_poRyxHandler->getOutputName(i) : QString());
        (bankOfOutput(i, m_oConfiguration) == 0 ? m_aiBarsA : m_aiBarsB).append(i);
    }
    m_poChart->setAxisScaleDraw(QwtPlot::xBottom, new NChart::CHistogram::CCategoryScaleDraw(poLabels));
    fitCategoryLabels(m_poChart, iCount);
    addPageWidget(m_poChart);
    m_poChart->setValues(unsigned(iCount), m_af64Values.constData());

    if (!m_poRyxHandler)
        return;
    const TLiveValues oLive = m_poRyxHandler->getLiveValues();
    // The timing point is taken over only if hasProcessData accepts the live values; otherwise the
    // baseline stays where it is.
    if (hasProcessData(oLive))
        updateGlobalTimingPoint(oLive.m_f32GlobalTimingPoint);
    updateBankA(oLive.m_oBankA.m_af32FiringAngles);
    updateBankB(oLive.m_oBankB.m_af32FiringAngles);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesA, this, &CAnglesBarChart::updateBankA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesB, this, &CAnglesBarChart::updateBankB);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, this,
            &CAnglesBarChart::updateGlobalTimingPoint);
}

void CAnglesBarChart::forgetDeviceValues()
{
    // The controller that comes back may have other outputs and another timing point.
    if (m_poRyxHandler)
        disconnect(m_poRyxHandler, nullptr, this, nullptr);
    delete m_poChart; // with its marker
    // The update slots are public and test this pointer, so a call between loss and return does
    // nothing.
    m_poChart = nullptr;
    m_poMarker = nullptr;
    // The next controller's chart starts from 0 again. The values and flags need no reset here, as
    // buildChart refills them.
    m_f32GlobalTimingPoint = 0.0f;
    m_aiBarsA.clear();
    m_aiBarsB.clear();
}

void CAnglesBarChart::readDeviceValues()
{
    if (m_poChart == nullptr)
        buildChart();
}

CAnglesBarChart::~CAnglesBarChart() = default;

// Sets the smallest axis range, in whole degrees. trunc cuts toward zero: a timing point of 0
// gives -5 to 5, 20.7 gives 15 to 26 and -20.7 gives -25 to -15.
void CAnglesBarChart::setAxisFor(TFloat32 a_f32GlobalTimingPoint)
{
    const double g = double(a_f32GlobalTimingPoint);
    // At least this span around the baseline; the chart widens it to hold every bar.
    m_poChart->setValueRange(std::trunc(g - 5.0), std::trunc(g + 5.5));
}

void CAnglesBarChart::updateGlobalTimingPoint(TFloat32 a_f32GlobalTimingPoint)
{
    if (m_poChart == nullptr || a_f32GlobalTimingPoint == m_f32GlobalTimingPoint)
        return;
    // detach does not delete the marker, so the same object goes back on the chart once line,
    // baseline and axis agree on the new point.
    m_poMarker->detach();
    m_f32GlobalTimingPoint = a_f32GlobalTimingPoint;
    m_poMarker->setYValue(double(a_f32GlobalTimingPoint));
    m_poChart->setBaseline(double(a_f32GlobalTimingPoint));
    setAxisFor(a_f32GlobalTimingPoint);
    m_poMarker->attach(m_poChart);
    // Bars that have had no value yet move with the baseline.
    for (int i = 0; i < m_af64Values.size(); ++i) {
        // When the point moves from 0 to 20, a bar without an angle goes to 20 and keeps no
        // height, while a received 18 stays and now reaches 2 below the baseline.
        if (!m_abReceived.value(i))
            m_af64Values[i] = double(a_f32GlobalTimingPoint);
    }
    m_poChart->setValues(unsigned(m_af64Values.size()), m_af64Values.constData());
}

void CAnglesBarChart::updateBankA(const QVector<TFloat32>& a_raAngles)
{
    updateBank(0, a_raAngles);
}

void CAnglesBarChart::updateBankB(const QVector<TFloat32>& a_raAngles)
{
    updateBank(1, a_raAngles);
}

// Two lookups per output: the map tells where its angle is in the received vector, the bar list
// which bar it moves. With a map of {1, 0} and bars {0, 2}, a_raAngles[1] goes to bar 0 and
// a_raAngles[0] to bar 2. Outputs that one of the lists does not cover keep their value.
void CAnglesBarChart::updateBank(int a_iBank, const QVector<TFloat32>& a_raAngles)
{
    if (m_poChart == nullptr)
        return;
    const QVector<int>& raBars = a_iBank == 0 ? m_aiBarsA : m_aiBarsB;
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    for (int k = 0; k < raMap.size() && k < a_raAngles.size() && k < raBars.size(); ++k) {
        const int p = raMap[k];
        const int iBar = raBars[k];
        if (p < a_raAngles.size() && iBar < m_af64Values.size()) {
            m_af64Values[iBar] = double(a_raAngles[p]);
            // From now on the bar no longer follows the baseline in updateGlobalTimingPoint.
            m_abReceived[iBar] = true;
        }
    }
    m_poChart->setValues(unsigned(m_af64Values.size()), m_af64Values.constData());
}

} // namespace NRYX
