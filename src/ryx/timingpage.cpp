/*
 * Shows the angles from which the global ignition timing is made up, and the minimum, maximum and
 * average of the individual timings, each as a number with a direction beside it. CWidgetTiming
 * builds the labels and displays; CWidgetTimingPage fills them, first from the handler's live
 * values and then from its update signals. Each update slot goes through showTiming, which splits
 * the sign from the number. The slots of the three analog inputs also call readInput, which asks
 * the controller for the input's own value. Feature flags decide which rows and boxes are visible.
 */
#include "timingpage.h"

#include "ryxpagesupport.h"
#include "ryxreads.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace NRYX {

using namespace NCommunication::NCANopen;

namespace {

// The object name lets a style sheet or findChild reach the label. The label belongs to the given
// parent, so labels not kept in a member are freed with their box.
QLabel* newLabel(QWidget* a_poParent, const char* a_pcName, const QString& a_oText)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    return poLabel;
}

// Every display has the same fixed size whatever its digit count, so the columns stay even; a
// display with more digits draws them narrower.
QLCDNumber* newAngle(QWidget* a_poParent, const char* a_pcName, int a_iDigits = 5)
{
    QLCDNumber* poLcd = newDisplay(a_poParent, a_iDigits);
    poLcd->setObjectName(QString::fromLatin1(a_pcName));
    poLcd->setFixedSize(84, 32);
    poLcd->setFrameShape(QFrame::StyledPanel);
    return poLcd;
}

// One row of a timing grid: label (at least 340 wide), angle, direction and, for the inputs, value and unit.
void addRow(QGridLayout* a_poGrid, int a_iRow, QLabel* a_poLabel, QLCDNumber* a_poLcd, QLabel* a_poDirection,
            QLCDNumber* a_poValue = nullptr, QLabel* a_poUnit = nullptr)
{
    // Both grids use this minimum and the same spacing, so their angle columns stand under each
    // other as long as no label needs more room.
    a_poLabel->setMinimumWidth(340);
    a_poGrid->addWidget(a_poLabel, a_iRow, 0);
    a_poGrid->addWidget(a_poLcd, a_iRow, 1);
    a_poGrid->addWidget(a_poDirection, a_iRow, 2);
    // Rows without an input leave columns 3 and 4 empty, and the other rows still line up.
    if (a_poValue != nullptr)
        a_poGrid->addWidget(a_poValue, a_iRow, 3);
    if (a_poUnit != nullptr)
        a_poGrid->addWidget(a_poUnit, a_iRow, 4);
}

} // namespace

// Only builds and lays out the widgets. Values, signals and the hiding of rows are the page's
// business, which is why the page reaches into the members directly.
CWidgetTimingPage::CWidgetTiming::CWidgetTiming(QWidget* a_poParent) : QWidget(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    poLayout->setContentsMargins(0, 0, 0, 0);

    groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setWhatsThis(
        tr("Overview of values from which the global ignition timing is calculated.", "WhatsThis"));
    auto* poBox = new QVBoxLayout(groupBox_2);
    poBox->setContentsMargins(6, 2, 6, 2);
    poBox->setSpacing(0);
    QLabel* poHeading = newLabel(groupBox_2, "label_2", tr("Global Timing Calculation"));
    poHeading->setStyleSheet(QStringLiteral("font: bold 14pt;"));
    poBox->addWidget(poHeading);
    // The grid is made without a parent and gets its place through addLayout, before the rows are
    // added to it.
    auto* poGrid = new QGridLayout();
    poGrid->setObjectName(QStringLiteral("gridLayout"));
    poGrid->setVerticalSpacing(2);
    // A long name ends apart from the angle beside it, as does a direction from the value after it.
    poGrid->setHorizontalSpacing(12);
    poBox->addLayout(poGrid);
    // The parent for the widgets that follow; it is switched to the second box further down. A
    // widget made with the wrong one would not go away when its box is hidden.
    QWidget* p = groupBox_2;
    lblBaseTiming = newLabel(p, "lblBaseTiming", tr("Base Timing"));
    lblPot = newLabel(p, "lblPot", tr("Potentiometer Timing"));
    lblCurrent = newLabel(p, "lblCurrent", tr("Analog Current Input Timing"));
    lblVoltage = newLabel(p, "lblVoltage", tr("Analog Voltage Input Timing"));
    lblSpeedCurve = newLabel(p, "lblSpeedCurve", tr("Speed Curve Correction"));
    lblCorrection = newLabel(p, "lblCorrection", tr("Timing Correction"));
    lblGlobalTiming = newLabel(p, "lblGlobalTiming", tr("Global Timing Point"));
    lblGlobalTiming->setStyleSheet(QStringLiteral("font: bold 12pt;"));
    // These texts are what showTiming sets for a value that is not negative: ATDC for an angle
    // that is a position, RET for one that is a correction. They stand until the first value
    // arrives.
    lblDirectionBase = newLabel(p, "lblDirectionBase", tr("ATDC"));
    lblDirectionPot = newLabel(p, "lblDirectionPot", tr("RET"));
    lblDirectionCurrent = newLabel(p, "lblDirectionCurrent", tr("RET"));
    lblDirectionVoltage = newLabel(p, "lblDirectionVoltage", tr("RET"));
    lblDirectionSpeedCurve = newLabel(p, "lblDirectionSpeedCurve", tr("RET"));
    lblDirectionCorrection = newLabel(p, "lblDirectionCorrection", tr("RET"));
    lblDirectionGlobalTiming = newLabel(p, "lblDirectionGlobalTiming", tr("ATDC"));
    lblDirectionGlobalTiming->setStyleSheet(QStringLiteral("font: bold 12pt;"));
    lblUnitPot = newLabel(p, "lblUnitPot", QStringLiteral("%"));
    lblUnitCurrent = newLabel(p, "lblUnitCurrent", QStringLiteral("mA"));
    lblUnitVoltage = newLabel(p, "lblUnitVoltage", QStringLiteral("V"));
    m_poUiLcdBaseTiming = newAngle(p, "m_poUiLcdBaseTiming");
    m_poUiLcdPotentiometerTiming = newAngle(p, "m_poUiLcdPotentiometerTiming");
    m_poUiLcdAnalogCurrentInputTiming = newAngle(p, "m_poUiLcdAnalogCurrentInputTiming");
    m_poUiLcdAnalogVoltageInputTiming = newAngle(p, "m_poUiLcdAnalogVoltageInputTiming");
    m_poUiLcdSpeedCurveCorrection = newAngle(p, "m_poUiLcdSpeedCurveCorrection");
    m_poUiLcdTimingCorrection = newAngle(p, "m_poUiLcdTimingCorrection");
    m_poUiLcdGlobalTimingPoint = newAngle(p, "m_poUiLcdGlobalTimingPoint");
    // The three input values get six digits where the angles have five. They show the input itself
    // in %, mA or V, not an angle.
    m_poUiLcdInRow4Line2PotentiometerValueInPercent =
        newAngle(p, "m_poUiLcdInRow4Line2PotentiometerValueInPercent", 6);
    m_poUiLcdCurrentValue = newAngle(p, "m_poUiLcdCurrentValue", 6);
    m_poUiLcdVoltageValue = newAngle(p, "m_poUiLcdVoltageValue", 6);
    // The rows run from the base timing through the contributions to the result, so the column
    // reads like a sum.
    addRow(poGrid, 0, lblBaseTiming, m_poUiLcdBaseTiming, lblDirectionBase);
    addRow(poGrid, 1, lblPot, m_poUiLcdPotentiometerTiming, lblDirectionPot,
           m_poUiLcdInRow4Line2PotentiometerValueInPercent, lblUnitPot);
    addRow(poGrid, 2, lblCurrent, m_poUiLcdAnalogCurrentInputTiming, lblDirectionCurrent, m_poUiLcdCurrentValue,
           lblUnitCurrent);
    addRow(poGrid, 3, lblVoltage, m_poUiLcdAnalogVoltageInputTiming, lblDirectionVoltage, m_poUiLcdVoltageValue,
           lblUnitVoltage);
    addRow(poGrid, 4, lblSpeedCurve, m_poUiLcdSpeedCurveCorrection, lblDirectionSpeedCurve);
    addRow(poGrid, 5, lblCorrection, m_poUiLcdTimingCorrection, lblDirectionCorrection);
    // Row 6 holds nothing but this spacer. It sets the global timing point at least 4 pixels apart
    // from its contributions and takes up spare height.
    poGrid->addItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    addRow(poGrid, 7, lblGlobalTiming, m_poUiLcdGlobalTimingPoint, lblDirectionGlobalTiming);
    // Column 5 is empty and takes all the spare width, which keeps the other columns together at
    // the left.
    poGrid->setColumnStretch(5, 1);
    poLayout->addWidget(groupBox_2);

    // The page hides this box as a whole when the controller lacks the feature, so everything
    // about individual timing must be a child of it.
    grpBoxInduvidulTiming = new QGroupBox(this);
    grpBoxInduvidulTiming->setObjectName(QStringLiteral("grpBoxInduvidulTiming"));
    grpBoxInduvidulTiming->setWhatsThis(
        tr("Overview of the adjustment of the cylinder-specific ignition timing.", "WhatsThis"));
    auto* poBox2 = new QVBoxLayout(grpBoxInduvidulTiming);
    poBox2->setContentsMargins(6, 2, 6, 2);
    poBox2->setSpacing(0);
    QLabel* poHeading2 = newLabel(grpBoxInduvidulTiming, "label", tr("Individual Timing"));
    poHeading2->setStyleSheet(QStringLiteral("font: bold 14pt;"));
    poBox2->addWidget(poHeading2);
    auto* poGrid2 = new QGridLayout();
    poGrid2->setObjectName(QStringLiteral("gridLayout_2"));
    poGrid2->setVerticalSpacing(2);
    poGrid2->setHorizontalSpacing(12);
    poBox2->addLayout(poGrid2);
    p = grpBoxInduvidulTiming;
    lblDirectionMin = newLabel(p, "lblDirectionMin", tr("ATDC"));
    lblDirectionMax = newLabel(p, "lblDirectionMax", tr("ATDC"));
    lblDirectionAvg = newLabel(p, "lblDirectionAvg", tr("ATDC"));
    m_poUiLcdMinimum = newAngle(p, "m_poUiLcdMinimum");
    m_poUiLcdMaximum = newAngle(p, "m_poUiLcdMaximum");
    m_poUiLcdAverage = newAngle(p, "m_poUiLcdAverage");
    // The row captions are not kept in members because nothing changes them later; the box owns
    // them.
    addRow(poGrid2, 0, newLabel(p, "lblUpperLimit", tr("Minimum")), m_poUiLcdMinimum, lblDirectionMin);
    addRow(poGrid2, 1, newLabel(p, "lblBottomLine", tr("Maximum")), m_poUiLcdMaximum, lblDirectionMax);
    addRow(poGrid2, 2, newLabel(p, "lblDefault", tr("Average")), m_poUiLcdAverage, lblDirectionAvg);
    poGrid2->setColumnStretch(5, 1);
    poLayout->addWidget(grpBoxInduvidulTiming);
    // Keeps the boxes at the top when the page is taller than they are, also when the second one
    // is hidden.
    poLayout->addStretch(1);
}

// The order matters: the content must exist before the first slot is called, and m_poRequests,
// made in the initialiser list, before a slot reads an input.
CWidgetTimingPage::CWidgetTimingPage(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    m_poContent = new CWidgetTiming(this);
    addPageWidget(m_poContent);
    setHeadline(tr("Timing"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/widget_timing_page");
    // Without a handler the flags are 0, so the page still opens, with the optional rows and the
    // individual box hidden and no values filled in.
    const TUint uFeatures = m_poRyxHandler ? m_poRyxHandler->getFeatureFlags() : 0;
    CWidgetTiming* c = m_poContent;
    if (m_poRyxHandler) {
        const TLiveValues oLive = m_poRyxHandler->getLiveValues();
        // Before the first process data the record holds only zeros: the displays keep "---".
        if (hasProcessData(oLive)) {
            // The first values go through the same slots as later updates, so number and direction
            // are formed in one place. The three analog input slots also start their input reads
            // here, without waiting for a signal.
            onUpdateAnalogCurrentInputTiming(oLive.m_f32AnalogCurrentTiming);
            onUpdateAnalogVoltageInputTiming(oLive.m_f32AnalogVoltageTiming);
            onUpdateBaseTiming(oLive.m_f32BaseTiming);
            onUpdateGlobalTimingPoint(oLive.m_f32GlobalTimingPoint);
            onUpdateIndividualAverageTiming(oLive.m_f32AverageTiming);
            onUpdateIndividualMaximumTiming(oLive.m_f32MaximalTiming);
            onUpdateIndividualMinimumTiming(oLive.m_f32MinimalTiming);
            onUpdatePotentiometerTiming(oLive.m_f32PotentiometerTiming);
            onUpdateSpeedCurveCorrection(oLive.m_f32SpeedCurveTiming);
            onUpdateTimingCorrection(oLive.m_f32TimingCorrection);
        }
        // These seven connections are made whatever the feature flags say. The flags below change
        // what is visible, so a hidden potentiometer or voltage row still receives its updates.
        IRyxCommunicationHandler* h = m_poRyxHandler;
        connect(h, &IRyxCommunicationHandler::evUpdateBaseTiming, this, &CWidgetTimingPage::onUpdateBaseTiming);
        connect(h, &IRyxCommunicationHandler::evUpdatePotentiometerTiming, this,
                &CWidgetTimingPage::onUpdatePotentiometerTiming);
        connect(h, &IRyxCommunicationHandler::evUpdateAnalogCurrentTiming, this,
                &CWidgetTimingPage::onUpdateAnalogCurrentInputTiming);
        connect(h, &IRyxCommunicationHandler::evUpdateAnalogVoltageTiming, this,
                &CWidgetTimingPage::onUpdateAnalogVoltageInputTiming);
        connect(h, &IRyxCommunicationHandler::evUpdateSpeedCurveTiming, this,
                &CWidgetTimingPage::onUpdateSpeedCurveCorrection);
        connect(h, &IRyxCommunicationHandler::evUpdateTimingCorrection, this,
                &CWidgetTimingPage::onUpdateTimingCorrection);
        connect(h, &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, this,
                &CWidgetTimingPage::onUpdateGlobalTimingPoint);
    }
    // Bit 0x40 keeps the potentiometer row and bit 0x80 the voltage row; the current row has no
    // flag. With flags 0x60 the potentiometer row and the individual box stay, and the voltage row
    // goes. Every widget of a row has to be listed, as a grid row cannot be hidden by itself.
    if ((uFeatures & 0x40) == 0) {
        for (QWidget* poWidget : std::initializer_list<QWidget*>{c->lblPot, c->m_poUiLcdPotentiometerTiming,
                                                                  c->lblDirectionPot,
                                                                  c->m_poUiLcdInRow4Line2PotentiometerValueInPercent,
                                                                  c->lblUnitPot})
            poWidget->hide();
    }
    if ((uFeatures & 0x80) == 0) {
        for (QWidget* poWidget : std::initializer_list<QWidget*>{c->lblVoltage, c->m_poUiLcdAnalogVoltageInputTiming,
                                                                  c->lblDirectionVoltage, c->m_poUiLcdVoltageValue,
                                                                  c->lblUnitVoltage})
            poWidget->hide();
    }
    // The individual timings are connected only if their box is shown. The flag already implies a
    // handler, since the flags are 0 without one; the second test keeps the connects from
    // depending on that.
    if ((uFeatures & 0x20) != 0 && m_poRyxHandler) {
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateMinimalTiming, this,
                &CWidgetTimingPage::onUpdateIndividualMinimumTiming);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateMaximalTiming, this,
                &CWidgetTimingPage::onUpdateIndividualMaximumTiming);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateAverageTiming, this,
                &CWidgetTimingPage::onUpdateIndividualAverageTiming);
    } else {
        c->grpBoxInduvidulTiming->hide();
    }
}

// Deletes the content ahead of the page's other children. Qt takes a deleted child off its
// parent's list, so it is not deleted a second time.
CWidgetTimingPage::~CWidgetTimingPage()
{
    delete m_poContent;
}

// The display gets the angle through angleMagnitude, and the sign is told by the label. A value of
// -12.5 reads BTDC as a position and ADV as a correction; 12.5 reads ATDC or RET. Zero counts as
// not negative. The caller must pass the right kind, as the value alone does not tell.
void CWidgetTimingPage::showTiming(QLCDNumber* a_poLcd, QLabel* a_poDirection, TFloat32 a_f32Value, bool a_bCorrection)
{
    showText(a_poLcd, angleMagnitude(a_f32Value));
    if (a_bCorrection)
        a_poDirection->setText(a_f32Value < 0 ? tr("ADV") : tr("RET"));
    else
        a_poDirection->setText(a_f32Value < 0 ? tr("BTDC") : tr("ATDC"));
}

// Also called by the constructor with the first live values, even when the box is hidden and the
// signal is not connected.
void CWidgetTimingPage::onUpdateIndividualMinimumTiming(TFloat32 a_f32Timing)
{
    showTiming(m_poContent->m_poUiLcdMinimum, m_poContent->lblDirectionMin, a_f32Timing, false);
}

void CWidgetTimingPage::onUpdateIndividualMaximumTiming(TFloat32 a_f32Timing)
{
    showTiming(m_poContent->m_poUiLcdMaximum, m_poContent->lblDirectionMax, a_f32Timing, false);
}

void CWidgetTimingPage::onUpdateIndividualAverageTiming(TFloat32 a_f32Timing)
{
    showTiming(m_poContent->m_poUiLcdAverage, m_poContent->lblDirectionAvg, a_f32Timing, false);
}

// The base timing is a position relative to top dead centre, hence false; the contributions added
// to it pass true.
void CWidgetTimingPage::onUpdateBaseTiming(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdBaseTiming, m_poContent->lblDirectionBase, a_f32Value, false);
}

// The signal brings just the angle derived from the potentiometer. Its setting in percent has to
// be read separately, and each new angle is the occasion for that. The 0 is this input's place in
// m_abInputAsked; each input needs its own, or one would hold up another's read.
void CWidgetTimingPage::onUpdatePotentiometerTiming(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdPotentiometerTiming, m_poContent->lblDirectionPot, a_f32Value, true);
    readInput(0, &NReads::potentiometerInput, m_poContent->m_poUiLcdInRow4Line2PotentiometerValueInPercent);
}

// Works as for the potentiometer, with place 1 in m_abInputAsked and the value in mA.
void CWidgetTimingPage::onUpdateAnalogCurrentInputTiming(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdAnalogCurrentInputTiming, m_poContent->lblDirectionCurrent, a_f32Value, true);
    readInput(1, &NReads::analogCurrentInput, m_poContent->m_poUiLcdCurrentValue);
}

// Place 2 in m_abInputAsked, with the value in V.
void CWidgetTimingPage::onUpdateAnalogVoltageInputTiming(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdAnalogVoltageInputTiming, m_poContent->lblDirectionVoltage, a_f32Value, true);
    readInput(2, &NReads::analogVoltageInput, m_poContent->m_poUiLcdVoltageValue);
}

// Cancels the open requests and blanks the three input values. The flags must be reset along with
// the cancel: one left set by a request that is never answered would make readInput return early
// from then on. The angle displays are left as they are.
void CWidgetTimingPage::forgetDeviceValues()
{
    m_poRequests->cancel();
    for (bool& rbAsked : m_abInputAsked)
        rbAsked = false;
    for (QLCDNumber* poInput :
         {m_poContent->m_poUiLcdInRow4Line2PotentiometerValueInPercent, m_poContent->m_poUiLcdCurrentValue,
          m_poContent->m_poUiLcdVoltageValue})
        showText(poInput, g_oNO_VALUE);
}

// Reads one analog input and shows it on its display. The reader function is passed in, so the
// three inputs share the same handling of open reads and failures. Updates that arrive during a
// read are dropped; the next one after the answer starts a new read.
void CWidgetTimingPage::readInput(int a_iInput, bool (*a_pRead)(IRyxCommunicationHandler*, TFloat32&),
                                  QLCDNumber* a_poDisplay)
{
    // One read of an input at a time, however often its timing arrives.
    if (m_abInputAsked[a_iInput])
        return;
    // Set before the request is made, so that even an answer given at once would find the flag set
    // and clear it.
    m_abInputAsked[a_iInput] = true;
    askController<TRead<TFloat32>>(
        m_poRequests, m_poRyxHandler,
        [a_pRead](IRyxCommunicationHandler* a_poHandler) {
            // The reader reports success by its return value and the reading by reference. TRead
            // carries both to the answer, so a failed read is not mistaken for a reading of 0.
            TRead<TFloat32> oRead;
            oRead.m_bRead = a_pRead(a_poHandler, oRead.m_tValue);
            return oRead;
        },
        [this, a_iInput, a_poDisplay](const TRead<TFloat32>& a_roRead) {
            // Cleared on failure as well as success, so the next timing update can try again. A
            // good reading is shown with one decimal: 12.34 appears as 12.3.
            m_abInputAsked[a_iInput] = false;
            // A failed read leaves no earlier value on show as if it were the input's present one.
            showText(a_poDisplay, a_roRead.m_bRead ? QString::number(double(a_roRead.m_tValue), 'f', 1) : g_oNO_VALUE);
        });
}

// The speed curve is a contribution to the global timing, so a negative value reads ADV and any
// other RET. There is no input to read for it.
void CWidgetTimingPage::onUpdateSpeedCurveCorrection(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdSpeedCurveCorrection, m_poContent->lblDirectionSpeedCurve, a_f32Value, true);
}

// Shown as a correction like the speed curve, with no further read.
void CWidgetTimingPage::onUpdateTimingCorrection(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdTimingCorrection, m_poContent->lblDirectionCorrection, a_f32Value, true);
}

// The result is again a position, so its direction is BTDC or ATDC. It is shown as the controller
// reports it and is not added up here from the rows above.
void CWidgetTimingPage::onUpdateGlobalTimingPoint(TFloat32 a_f32Value)
{
    showTiming(m_poContent->m_poUiLcdGlobalTimingPoint, m_poContent->lblDirectionGlobalTiming, a_f32Value, false);
}

} // namespace NRYX
