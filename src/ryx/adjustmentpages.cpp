/*
 * Builds the series of adjustment pages for an ignition controller: the factory derives the list
 * of pages from the controller's feature word and creates one page at a time as the user moves
 * through it. The timing, energy, operating hours and reset position pages share one pattern: a
 * plain form holds the widgets, and each exchange is handed to CDeviceRequests as two lambdas, one
 * that talks to the controller and one that takes its answer into the page. A value that is not
 * known shows as g_oNO_VALUE and cannot be stepped until a read has succeeded. The pages call
 * forgetDeviceValues() and readDeviceValues() to drop and fetch what they show, and every reset of
 * a pending count has to go together with cancelling the requests it counts.
 */
#include "adjustmentpages.h"

#include "ryxpagesupport.h"
#include "ryxreads.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/devicerequests.h"
#include "common/keypad/icons.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/messagebox.h"
#include "communication/CANopen/stack/copdefs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initAdjustmentIcons()
{
    // Registers the icon resource by hand. Qt needs this when a resource file is linked in from a
    // static library, as nothing else would refer to its initializer there.
    Q_INIT_RESOURCE(adjusticons);
}

namespace NRYX {

using namespace NCommunication::NCANopen;

namespace {

// Bits of the controller's feature word. The first two add a page to the series, the third decides
// whether the energy page shows its second box.
constexpr TUint g_u32VOLTAGE_PAGE = 0x10;
constexpr TUint g_u32INDI_TIMING_PAGE = 0x20;
constexpr TUint g_u32SCHEDULE_B = 0x01;

// The object name makes the widget reachable for findChild() and for style sheet selectors, so
// renaming one can break code that never mentions the variable. The parent owns the new widget;
// this holds for the other widget helpers too.
QLabel* newLabel(QWidget* a_poParent, const char* a_pcName, const QString& a_oText)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    return poLabel;
}

QPushButton* newButton(QWidget* a_poParent, const char* a_pcName, const QString& a_oText, int a_iMinHeight)
{
    auto* poButton = new QPushButton(a_oText, a_poParent);
    poButton->setObjectName(QString::fromLatin1(a_pcName));
    poButton->setMinimumHeight(a_iMinHeight);
    // A gloved fingertip needs 48 pixels, more than the form's minimum.
    poButton->setStyleSheet(QStringLiteral("QPushButton { min-height: 42px; }"));
    // Style sheet sizes take precedence over setMinimumHeight(), so the height passed in matters
    // only where the style sheet does not set one.
    return poButton;
}

QLCDNumber* newLcd(QWidget* a_poParent, const char* a_pcName, int a_iDigits, int a_iHeight)
{
    QLCDNumber* poLcd = newDisplay(a_poParent, a_iDigits);
    poLcd->setObjectName(QString::fromLatin1(a_pcName));
    // A height of 0 leaves the display free to grow with its layout; the reset page uses this and
    // sets its own limits.
    if (a_iHeight > 0)
        poLcd->setFixedHeight(a_iHeight);
    return poLcd;
}

// The row is created without a parent and belongs to nobody until addLayout() hands it to an outer
// layout. A caller that returns before doing so leaks it.
QHBoxLayout* newRow(const char* a_pcName)
{
    auto* poRow = new QHBoxLayout();
    poRow->setObjectName(QString::fromLatin1(a_pcName));
    return poRow;
}

// A label, a display and its unit, stretched 2 : 2 : 1.
void addValueRow(QHBoxLayout* a_poRow, QWidget* a_poLabel, QWidget* a_poDisplay, QWidget* a_poUnit)
{
    a_poRow->addWidget(a_poLabel, 2);
    a_poRow->addWidget(a_poDisplay, 2);
    a_poRow->addWidget(a_poUnit, 1);
}

void setButtonIcon(QPushButton* a_poButton, const QString& a_oFile, QSize a_oSize)
{
    a_poButton->setIcon(QIcon(a_oFile));
    a_poButton->setIconSize(a_oSize);
}

} // namespace

// ---- Factory.

CAdjustmentFactory::CAdjustmentFactory(QWidget* a_poParent) : NCommon::IAbstractSubpageFactory(a_poParent, 0, 0)
{
    initAdjustmentIcons();
    // Without a handler the feature word counts as 0, which leaves the five pages that need no
    // feature bit. The list is worked out here once, so a controller that connects later with
    // other features does not change a series already open.
    const QPointer<IRyxCommunicationHandler> poHandler = momentaryRyxHandler("CAdjustmentFactory");
    m_oPageKinds = pageKindsFor(poHandler ? poHandler->getFeatureFlags() : 0);
}

// Maps the feature word to the order of pages. Only the low byte counts. A word of 0 gives
// self-test, angles, hours, energy and reset; 0x30 puts voltage before reset and timing after it,
// seven pages in all; 0x20 gives six. The order of the appends is the order the user sees.
QVector<TUint8> CAdjustmentFactory::pageKindsFor(TUint a_u32FeatureWord)
{
    const TUint u32Features = a_u32FeatureWord & 0xFF;
    QVector<TUint8> oKinds{eSELFTEST, eANGLES, eHOURS, eENERGY};
    if (u32Features & g_u32VOLTAGE_PAGE)
        oKinds.append(eVOLTAGE);
    oKinds.append(eRESET);
    if (u32Features & g_u32INDI_TIMING_PAGE)
        oKinds.append(eINDI_TIMING);
    return oKinds;
}

// Moves the index on and wraps at the end before a page is built: with five pages index 3 goes to
// 4, and 4 goes to 0. The wrap tests the size of the list and not a constant, as the list differs
// from controller to controller.
NCommon::CAbstractSubpage* CAdjustmentFactory::getNextPage()
{
    m_iIndex = m_iIndex + 1 >= m_oPageKinds.size() ? 0 : m_iIndex + 1;
    return createPage();
}

NCommon::CAbstractSubpage* CAdjustmentFactory::getPreviousPage()
{
    // Steps back and wraps from the first page to the last: with five pages 1 goes to 0, and 0
    // goes to 4. An index below 0 also ends on the last page.
    m_iIndex = m_iIndex <= 0 ? m_oPageKinds.size() - 1 : m_iIndex - 1;
    return createPage();
}

// Builds the page for the current index without moving it, so that both paging methods can share
// it. Each call creates a new page under m_poParent, and with it a new set of reads; nothing is
// kept from an earlier visit.
NCommon::CAbstractSubpage* CAdjustmentFactory::createPage()
{
    NCommon::CAbstractSubpage* poPage = nullptr;
    // QVector::value() returns the given default for an index outside the list, so a bad index or
    // an empty list ends in the self-test page instead of an invalid access. The default branch
    // does the same for a kind without a case of its own.
    switch (m_oPageKinds.value(m_iIndex, eSELFTEST)) {
    case eANGLES:
        poPage = new CWidgetAdjustmentAngles(m_poParent);
        break;
    case eHOURS:
        poPage = new CWidgetAdjustmentOperatingHours(m_poParent);
        break;
    case eENERGY:
        poPage = new CWidgetAdjustmentEnergy(m_poParent);
        break;
    case eVOLTAGE:
        poPage = new CWidgetAdjustmentVoltage(m_poParent);
        break;
    case eRESET:
        poPage = new CWidgetAdjustmentReset(m_poParent);
        break;
    case eINDI_TIMING:
        poPage = new CWidgetAdjustmentIndiTiming(m_poParent);
        break;
    default:
        poPage = new CWidgetAdjustmentSelftest(m_poParent);
        break;
    }
    // Paging through the series counts as activity.
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    return poPage;
}

// ---- Timing adjustment.

CWidgetAdjustmentAngles::CAdjustmentsAngles::CAdjustmentsAngles(QWidget* a_poParent) : QWidget(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout"));
    poLayout->setSpacing(0);
    poLayout->setContentsMargins(0, 0, 0, 0);
    boxCorrection = new QGroupBox(this);
    boxCorrection->setObjectName(QStringLiteral("boxCorrection"));
    boxCorrection->setWhatsThis(tr("Set timing correction. The upper display shows the correction "
                                   "value in °crankshaft. The lower display shows the global timing "
                                   "point."));
    poLayout->addWidget(boxCorrection);
    poLayout->addStretch();
    auto* poBox = new QVBoxLayout(boxCorrection);
    poBox->setObjectName(QStringLiteral("verticalLayout_5"));

    QHBoxLayout* poRow = newRow("horizontalLayout_3");
    lblCorrection = newLabel(boxCorrection, "lblCorrection", tr("Correction [°CRANK]"));
    lcdTimingCorrection = newLcd(boxCorrection, "lcdTimingCorrection", 5, 30);
    lblCorrectionAlignment = newLabel(boxCorrection, "lblCorrectionAlignment", tr("RET"));
    addValueRow(poRow, lblCorrection, lcdTimingCorrection, lblCorrectionAlignment);
    poBox->addLayout(poRow);

    poRow = newRow("horizontalLayout_2");
    lblGlobalTiming = newLabel(boxCorrection, "lblGlobalTiming", tr("Global Timing Point [°CRANK]"));
    lcdGlobalTiming = newLcd(boxCorrection, "lcdGlobalTiming", 5, 30);
    lblGlobalAlignment = newLabel(boxCorrection, "lblGlobalAlignment", tr("BTDC"));
    addValueRow(poRow, lblGlobalTiming, lcdGlobalTiming, lblGlobalAlignment);
    poBox->addLayout(poRow);

    poRow = newRow("horizontalLayout_4");
    // The captions have to agree with the step sizes the page's slots pass to step(); nothing
    // links the two but the connections in the page's constructor.
    btnTimingFRev = newButton(boxCorrection, "btnTimingFRev", QStringLiteral("-0.5"), 30);
    btnTimingRev = newButton(boxCorrection, "btnTimingRev", QStringLiteral("-0.1"), 30);
    btnTimingFwd = newButton(boxCorrection, "btnTimingFwd", QStringLiteral("+0.1"), 30);
    btnTimingFFwd = newButton(boxCorrection, "btnTimingFFwd", QStringLiteral("+0.5"), 30);
    for (QPushButton* poButton : {btnTimingFRev, btnTimingRev, btnTimingFwd, btnTimingFFwd})
        poRow->addWidget(poButton);
    poBox->addLayout(poRow);
}

CWidgetAdjustmentAngles::CWidgetAdjustmentAngles(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE), m_poForm(new CAdjustmentsAngles(this)),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    addPageWidget(m_poForm);
    setHeadline(tr("Timing Adjustment"));
    m_poRyxHandler = momentaryRyxHandler("CWidgetAdjustmentAngles");
    // Nothing is known until the first answer arrives, so the display starts without a value. The
    // steps depend on m_bConfirmed and not on the display, so they stay blocked as well.
    showCorrection(std::numeric_limits<TFloat32>::quiet_NaN());
    readCorrection();
    if (m_poRyxHandler)
        connect(m_poRyxHandler.data(), &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, this,
                &CWidgetAdjustmentAngles::onUpdateGlobalTiming);
    connect(m_poForm->btnTimingFFwd, &QPushButton::clicked, this, &CWidgetAdjustmentAngles::onTimingFFwd);
    connect(m_poForm->btnTimingFwd, &QPushButton::clicked, this, &CWidgetAdjustmentAngles::onTimingFwd);
    connect(m_poForm->btnTimingFRev, &QPushButton::clicked, this, &CWidgetAdjustmentAngles::onTimingFRev);
    connect(m_poForm->btnTimingRev, &QPushButton::clicked, this, &CWidgetAdjustmentAngles::onTimingRev);
    // A second connection on the same buttons keeps the login alive on every tap, even when step()
    // returns early without sending anything.
    for (QPushButton* poButton :
         {m_poForm->btnTimingFFwd, m_poForm->btnTimingFwd, m_poForm->btnTimingFRev, m_poForm->btnTimingRev})
        connect(poButton, &QPushButton::clicked, this, &CWidgetAdjustmentAngles::resetGlobalTimer);
    if (m_poRyxHandler) {
        // The signal reports only updates to come. The live values already held fill the display
        // at once, provided that process data has arrived; otherwise a default number would pass
        // for a real timing point.
        const TLiveValues oValues = m_poRyxHandler->getLiveValues();
        if (hasProcessData(oValues))
            onUpdateGlobalTiming(oValues.m_f32GlobalTimingPoint);
    }
}

CWidgetAdjustmentAngles::~CWidgetAdjustmentAngles()
{
    // Deleting a child widget takes it out of its parent's list, so the QWidget destructor does
    // not delete it a second time. The request object stays a child of the page and goes with it.
    delete m_poForm;
    m_poForm = nullptr;
}

// The last correction stays in m_f32Correction, but with m_bConfirmed cleared neither the display
// nor step() uses it. The global timing display is not touched, as it is fed by the handler's
// signal and not by the requests cancelled here.
void CWidgetAdjustmentAngles::forgetDeviceValues()
{
    m_poRequests->cancel();
    // The count may only be set to 0 because the requests behind it are cancelled just before. An
    // answer that still reached answered() would take it below 0, and the tests for 0 would no
    // longer mean that nothing is on its way.
    m_iPending = 0;
    m_bConfirmed = false;
    m_bUnanswered = false;
    showCorrection(std::numeric_limits<TFloat32>::quiet_NaN());
}

void CWidgetAdjustmentAngles::readDeviceValues()
{
    // A request still on its way ends in answered() and refreshes the page there, so no second
    // read is started on top of it.
    if (m_iPending == 0)
        readCorrection();
}

void CWidgetAdjustmentAngles::readCorrection()
{
    if (!m_poRyxHandler) {
        showCorrection(std::numeric_limits<TFloat32>::quiet_NaN());
        return;
    }
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // Counted before the request is handed over and taken back in answered(), once for each
    // request. A path that skipped either half would leave the page waiting for good or showing
    // values too early.
    ++m_iPending;
    m_poRequests->request<TAnswer>(
        poHandler,
        [poHandler] {
            TAnswer oAnswer;
            oAnswer.m_bRead = poHandler->readGlobalTimingAdjustment(oAnswer.m_f32Read);
            return oAnswer;
        },
        [this](const TAnswer& a_roAnswer) { answered(a_roAnswer); });
}

// Takes the answers of plain reads and of steps alike. A successful read replaces the correction
// and confirms it. A refused write has no flag set and changes nothing, so the display falls back
// to the last confirmed value. A write that was taken or went unanswered, with no value read back,
// withdraws the confirmation, and the next tap then only reads.
void CWidgetAdjustmentAngles::answered(const TAnswer& a_roAnswer)
{
    --m_iPending;
    if (a_roAnswer.m_bRead) {
        m_f32Correction = a_roAnswer.m_f32Read;
        m_bConfirmed = true;
    } else if (a_roAnswer.m_bWritten || a_roAnswer.m_bUnanswered) {
        // Written or not, the controller's value is unknown now: no step until a read succeeds.
        m_bConfirmed = false;
    }
    // Collected over all answers of a burst of taps, so that several lost answers lead to one
    // message after the last of them.
    m_bUnanswered = m_bUnanswered || a_roAnswer.m_bUnanswered;
    // While further steps are on their way an answer is already out of date. Showing it would make
    // the display run behind the taps, and setting m_f32Base to it would lose the steps not
    // answered yet.
    if (m_iPending > 0)
        return;
    // The steps still to come start from what the controller confirmed last.
    m_f32Base = m_f32Correction;
    showCorrection(m_bConfirmed ? m_f32Correction : std::numeric_limits<TFloat32>::quiet_NaN());
    if (m_bUnanswered) {
        // Cleared before the message opens, so that an answer handled while the box is on screen
        // does not report the same loss again.
        m_bUnanswered = false;
        CMessageBox::warning(noAnswerText());
    }
}

void CWidgetAdjustmentAngles::showCorrection(TFloat32 a_f32Correction)
{
    // An unknown value has no direction.
    if (std::isnan(a_f32Correction)) {
        showText(m_poForm->lcdTimingCorrection, g_oNO_VALUE);
        m_poForm->lblCorrectionAlignment->clear();
        return;
    }
    // The sign carries the direction and moves into the label, while the display shows the
    // magnitude only. A correction of -1.5 reads as 1.5 ADV, 1.5 as 1.5 RET, and 0 counts as RET.
    const bool bAdvance = a_f32Correction < 0.0f;
    showText(m_poForm->lcdTimingCorrection, angleMagnitude(a_f32Correction));
    m_poForm->lblCorrectionAlignment->setText(bAdvance ? tr("ADV") : tr("RET"));
}

void CWidgetAdjustmentAngles::onUpdateGlobalTiming(TFloat32 a_f32GlobalTiming)
{
    showText(m_poForm->lcdGlobalTiming, angleMagnitude(a_f32GlobalTiming));
    // Negative angles lie before top dead centre here: -20 shows as 20 BTDC. Zero and positive
    // angles show as ATDC.
    m_poForm->lblGlobalAlignment->setText(a_f32GlobalTiming < 0.0f ? tr("BTDC") : tr("ATDC"));
}

// Works out an absolute target and sends it, as the controller takes a value here and not a step.
// From a confirmed 1.0 two quick taps of +0.5 give 1.5 and then 2.0, since the second starts from
// m_f32Base and not from the stale 1.0. The first answer only lowers the count; the second one
// shows 2.0.
void CWidgetAdjustmentAngles::step(double a_dStep, bool a_bSinglePrecision)
{
    if (!m_poRyxHandler)
        return;
    // Without a confirmed value there is nothing to step from: read again first.
    if (!m_bConfirmed) {
        if (m_iPending == 0)
            readCorrection();
        return;
    }
    // Steps taken before the controller answered the last one build on it.
    const TFloat32 f32Base = m_iPending > 0 ? m_f32Base : m_f32Correction;
    // A step of 0.5 is exact in binary, so single precision loses nothing in the step itself. 0.1
    // is not exact: it is added in double precision and the sum rounded once, which keeps the
    // error of the float form of 0.1 out of the result.
    const TFloat32 f32Target = a_bSinglePrecision
                                   ? f32Base + static_cast<TFloat32>(a_dStep)
                                   : static_cast<TFloat32>(static_cast<double>(f32Base) + a_dStep);
    // Set when the step is sent and not when it is answered, so that the next tap builds on this
    // target. answered() puts the confirmed value back once nothing is pending.
    m_f32Base = f32Target;
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    ++m_iPending;
    m_poRequests->request<TAnswer>(
        poHandler,
        [poHandler, f32Target] {
            TAnswer oAnswer;
            // The first flag of the pair says that the write was taken, the second that no answer
            // came. With both false the controller refused it.
            const QPair<bool, bool> oWritten = writeOutcome(poHandler->writeGlobalTimingAdjustment(f32Target));
            oAnswer.m_bWritten = oWritten.first;
            // A refused write leaves the last confirmed value as the base of the next step; one without an
            // answer may have been taken: the value is read again.
            oAnswer.m_bUnanswered = oWritten.second;
            // Reading back in the same request puts the value the controller really holds on the
            // display, which need not be the target sent.
            if (oAnswer.m_bWritten || oAnswer.m_bUnanswered)
                oAnswer.m_bRead = poHandler->readGlobalTimingAdjustment(oAnswer.m_f32Read);
            return oAnswer;
        },
        [this](const TAnswer& a_roAnswer) { answered(a_roAnswer); });
}

void CWidgetAdjustmentAngles::onTimingFFwd()
{
    step(0.5, true);
}

void CWidgetAdjustmentAngles::onTimingFwd()
{
    step(0.1, false);
}

void CWidgetAdjustmentAngles::onTimingFRev()
{
    step(-0.5, true);
}

void CWidgetAdjustmentAngles::onTimingRev()
{
    step(-0.1, false);
}

void CWidgetAdjustmentAngles::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// ---- Energy.

namespace {

// Object dictionary index and subindex of one energy setting, used to read it straight from the
// controller.
struct TEnergyQuantity
{
    TUint16 m_u16Index;
    TUint8 m_u8Sub;
};

// A duration, A intensity, B duration, B intensity.
constexpr TEnergyQuantity g_aoENERGY[4] = {{0x2230, 19}, {0x2230, 20}, {0x2240, 19}, {0x2240, 20}};

} // namespace

CWidgetAdjustmentEnergy::CAdjustmentEnergy::CAdjustmentEnergy(QWidget* a_poParent) : QWidget(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout"));
    poLayout->setContentsMargins(0, 0, 0, 0);
    // Rows follow the quantity numbers; columns run fast down, down, up, fast up. The page's icon
    // and slot tables rely on the same columns.
    const char* const apcButtons[4][4] = {
        {"btnScheduleADurationFRev", "btnScheduleADurationRev", "btnScheduleADurationFwd", "btnScheduleADurationFFwd"},
        {"btnScheduleAIntensityFRev", "btnScheduleAIntensityRev", "btnScheduleAIntensityFwd",
         "btnScheduleAIntensityFFwd"},
        {"btnScheduleBDurationFRev", "btnScheduleBDurationRev", "btnScheduleBDurationFwd", "btnScheduleBDurationFFwd"},
        {"btnScheduleBIntensityFRev", "btnScheduleBIntensityRev", "btnScheduleBIntensityFwd",
         "btnScheduleBIntensityFFwd"}};
    for (int iBox = 0; iBox < 2; ++iBox) {
        const bool bA = iBox == 0;
        auto* poBox = new QGroupBox(this);
        poBox->setObjectName(bA ? QStringLiteral("boxScheduleA") : QStringLiteral("boxScheduleB"));
        poBox->setWhatsThis(bA ? tr("Change spark duration and spark intensity of schedule A. The "
                                    "permissible range depends on the parameters of the ignition "
                                    "coils.")
                               : tr("Change spark duration and spark intensity of schedule B. The "
                                    "permissible range depends on the parameters of the ignition "
                                    "coils."));
        poLayout->addWidget(poBox);
        auto* poBoxLayout = new QVBoxLayout(poBox);
        poBoxLayout->setContentsMargins(6, 2, 6, 2);
        poBoxLayout->setSpacing(2);
        QLabel* poTitle =
            newLabel(poBox, bA ? "lblScheduleA" : "lblScheduleB", bA ? tr("Schedule A") : tr("Schedule B"));
        poBoxLayout->addWidget(poTitle);
        // Number of the first row name in the box. Each quantity takes two names, one for its
        // values and one for its buttons: schedule A gets horizontalLayout_7 to _10, schedule B
        // _11 to _14.
        const int iFirstRow = bA ? 7 : 11;
        for (int iKind = 0; iKind < 2; ++iKind) {
            // Box and kind give the quantity number: intensity of schedule B is 1 * 2 + 1 = 3, the
            // last entry of g_aoENERGY.
            const int iQuantity = iBox * 2 + iKind;
            const bool bDuration = iKind == 0;
            QHBoxLayout* poRow = newRow(QStringLiteral("horizontalLayout_%1").arg(iFirstRow + 2 * iKind).toLatin1());
            const QByteArray oBase = QByteArray(bA ? "ScheduleA" : "ScheduleB") + (bDuration ? "Duration" : "Intensity");
            QLabel* poLabel = newLabel(poBox, QByteArray("lbl" + oBase).constData(),
                                       bDuration ? tr("Spark Duration") : tr("Spark Intensity"));
            QLCDNumber* poLcd = newLcd(poBox, QByteArray("lcd" + oBase).constData(), 5, 30);
            const QByteArray oUnitName = bDuration ? QByteArray("lbl" + oBase + "Unit")
                                                   : QByteArray(bA ? "lblScheduleAItensityUnit" : "lblScheduleBItensityUnit");
            QLabel* poUnit =
                newLabel(poBox, oUnitName.constData(), bDuration ? QStringLiteral("µs") : QStringLiteral("mA"));
            addValueRow(poRow, poLabel, poLcd, poUnit);
            poBoxLayout->addLayout(poRow);
            QHBoxLayout* poButtons =
                newRow(QStringLiteral("horizontalLayout_%1").arg(iFirstRow + 2 * iKind + 1).toLatin1());
            for (int iButton = 0; iButton < 4; ++iButton) {
                // Created without a caption, as the page's constructor puts an icon on each
                // button.
                buttons[iQuantity][iButton] = newButton(poBox, apcButtons[iQuantity][iButton], QString(), 0);
                buttons[iQuantity][iButton]->setStyleSheet(QStringLiteral("min-height: 42px;"));
                poButtons->addWidget(buttons[iQuantity][iButton]);
            }
            poBoxLayout->addLayout(poButtons);
            // A reference to the member that belongs to this quantity, so that the assignment
            // below stores the display in the form and not in a local copy.
            QLCDNumber*& rpoLcd = iQuantity == 0   ? lcdScheduleADuration
                                  : iQuantity == 1 ? lcdScheduleAIntensity
                                  : iQuantity == 2 ? lcdScheduleBDuration
                                                   : lcdScheduleBIntensity;
            rpoLcd = poLcd;
        }
        if (bA) {
            poBoxLayout->addStretch();
            boxScheduleA = poBox;
            lblScheduleA = poTitle;
        } else {
            boxScheduleB = poBox;
            lblScheduleB = poTitle;
        }
    }
}

CWidgetAdjustmentEnergy::CWidgetAdjustmentEnergy(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE), m_poForm(nullptr),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Energy Adjustments"));
    m_poForm = new CAdjustmentEnergy(this);
    addPageWidget(m_poForm);
    m_poForm->lblScheduleA->setStyleSheet(QStringLiteral("font: bold;"));
    m_poForm->lblScheduleB->setStyleSheet(QStringLiteral("font: bold;"));
    // In the column order of the form's button table: fast down, down, up, fast up.
    const QString aoIcons[4] = {NCommon::m_oICON_FILE_FAST_BACKWARD, NCommon::m_oICON_FILE_BACKWARD,
                                NCommon::m_oICON_FILE_FORWARD, NCommon::m_oICON_FILE_FAST_FORWARD};
    for (auto& rapoRow : m_poForm->buttons)
        for (int iButton = 0; iButton < 4; ++iButton)
            setButtonIcon(rapoRow[iButton], aoIcons[iButton], QSize(28, 28));

    m_poRyxHandler = momentaryRyxHandler("CWidgetAdjustmentEnergy");
    // Without a handler the features count as 0, and the box of schedule B is hidden further down.
    const TUint u32Features = m_poRyxHandler ? m_poRyxHandler->getFeatureFlags() : 0;
    readDeviceValues();

    using TSlot = void (CWidgetAdjustmentEnergy::*)();
    // Indexed like the form's buttons, by quantity and then by column. A row or column out of
    // place would compile and step the wrong setting.
    const TSlot aSlots[4][4] = {
        {&CWidgetAdjustmentEnergy::onScheduleADurationFRev, &CWidgetAdjustmentEnergy::onScheduleADurationRev,
         &CWidgetAdjustmentEnergy::onScheduleADurationFwd, &CWidgetAdjustmentEnergy::onScheduleADurationFFwd},
        {&CWidgetAdjustmentEnergy::onScheduleAIntensityFRev, &CWidgetAdjustmentEnergy::onScheduleAIntensityRev,
         &CWidgetAdjustmentEnergy::onScheduleAIntensityFwd, &CWidgetAdjustmentEnergy::onScheduleAIntensityFFwd},
        {&CWidgetAdjustmentEnergy::onScheduleBDurationFRev, &CWidgetAdjustmentEnergy::onScheduleBDurationRev,
         &CWidgetAdjustmentEnergy::onScheduleBDurationFwd, &CWidgetAdjustmentEnergy::onScheduleBDurationFFwd},
        {&CWidgetAdjustmentEnergy::onScheduleBIntensityFRev, &CWidgetAdjustmentEnergy::onScheduleBIntensityRev,
         &CWidgetAdjustmentEnergy::onScheduleBIntensityFwd, &CWidgetAdjustmentEnergy::onScheduleBIntensityFFwd}};
    for (int iQuantity = 0; iQuantity < 4; ++iQuantity)
        for (int iButton = 0; iButton < 4; ++iButton) {
            connect(m_poForm->buttons[iQuantity][iButton], &QPushButton::clicked, this, aSlots[iQuantity][iButton]);
            connect(m_poForm->buttons[iQuantity][iButton], &QPushButton::clicked, this,
                    &CWidgetAdjustmentEnergy::resetGlobalTimer);
        }
    // Hiding the box is enough to keep schedule B from being stepped, as its buttons are the only
    // senders connected to those slots. The widgets still exist, so code that loops over all four
    // quantities needs no special case.
    if (!(u32Features & g_u32SCHEDULE_B))
        m_poForm->boxScheduleB->hide();
}

CWidgetAdjustmentEnergy::~CWidgetAdjustmentEnergy()
{
    delete m_poForm;
    m_poForm = nullptr;
}

void CWidgetAdjustmentEnergy::forgetDeviceValues()
{
    // Cancelled before the counts go to 0 below, so that no late answer lowers a count that has
    // started again or shows an old value as current.
    m_poRequests->cancel();
    m_poForm->lblScheduleA->setText(tr("Schedule A - %1").arg(g_oNO_VALUE));
    m_poForm->lblScheduleB->setText(tr("Schedule B - %1").arg(g_oNO_VALUE));
    for (int iQuantity = 0; iQuantity < 4; ++iQuantity) {
        m_abKnown[iQuantity] = false;
        m_aiPending[iQuantity] = 0;
        showText(quantityDisplay(iQuantity), g_oNO_VALUE);
    }
}

// Starts from a clean state: open requests are dropped and every display is emptied before
// anything is asked for. Without a handler the page simply stays that way, as showQuantity()
// returns early too.
void CWidgetAdjustmentEnergy::readDeviceValues()
{
    forgetDeviceValues();
    if (m_poRyxHandler) {
        IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
        m_poRequests->request<QPair<QString, QString>>(
            poHandler, [poHandler] { return NReads::scheduleNames(poHandler); },
            [this](const QPair<QString, QString>& a_roNames) {
                m_poForm->lblScheduleA->setText(tr("Schedule A - %1").arg(a_roNames.first));
                m_poForm->lblScheduleB->setText(tr("Schedule B - %1").arg(a_roNames.second));
            });
    }
    // Each quantity is a request of its own, so one failed transfer leaves the other three
    // displays usable.
    for (int iQuantity : {0, 2, 1, 3})
        showQuantity(iQuantity, nullptr);
}

QLCDNumber* CWidgetAdjustmentEnergy::quantityDisplay(int a_iQuantity) const
{
    QLCDNumber* const apoLcds[4] = {m_poForm->lcdScheduleADuration, m_poForm->lcdScheduleAIntensity,
                                    m_poForm->lcdScheduleBDuration, m_poForm->lcdScheduleBIntensity};
    return apoLcds[a_iQuantity];
}

// Reads one quantity, with an optional step before the read. Both run in the same request, so the
// number that comes back is the one after the step. An empty a_oStep, passed as nullptr, makes it
// a plain read.
void CWidgetAdjustmentEnergy::showQuantity(int a_iQuantity, std::function<void(IRyxCommunicationHandler*)> a_oStep)
{
    if (!m_poRyxHandler)
        return;
    // The handler's reads give 0 for a failed transfer, which is a valid setting; read here to tell them apart.
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // Copied into the lambda along with the step, so that the part that talks to the controller
    // uses no member of the page.
    const TEnergyQuantity oQuantity = g_aoENERGY[a_iQuantity];
    ++m_aiPending[a_iQuantity];
    m_poRequests->request<QPair<bool, TUint16>>(
        poHandler,
        [poHandler, oQuantity, a_oStep] {
            if (a_oStep)
                a_oStep(poHandler);
            TUint16 u16Value = 0;
            // The object is read as two bytes into a 16-bit value, and a result of 0 means
            // success. The flag travels with the value, as u16Value is 0 after a failure and could
            // not be told from a real 0.
            const bool bRead =
                poHandler->sdoTransfer(kSdoUpload, oQuantity.m_u16Index, oQuantity.m_u8Sub, &u16Value, 2) == 0;
            return qMakePair(bRead, u16Value);
        },
        [this, a_iQuantity](const QPair<bool, TUint16>& a_roRead) {
            --m_aiPending[a_iQuantity];
            // A failed read also withdraws an earlier known value: the step before it may have
            // been taken, so the old number no longer holds.
            m_abKnown[a_iQuantity] = a_roRead.first;
            showText(quantityDisplay(a_iQuantity), a_roRead.first ? QString::number(a_roRead.second) : g_oNO_VALUE);
        });
}

// Sends a relative step, unlike the timing page with its absolute targets. Three quick taps
// therefore give one step: the first raises the pending count, and the others return until the
// answer has arrived. A tap after a failed read sends no step either, only a new read.
void CWidgetAdjustmentEnergy::stepQuantity(int a_iQuantity, bool a_bUp, bool a_bFast)
{
    // The controller steps its own value, which the user has to see first: an answer still awaited takes no step,
    // and a value whose read failed is read again instead.
    if (!m_poRyxHandler || m_aiPending[a_iQuantity] > 0)
        return;
    if (!m_abKnown[a_iQuantity]) {
        showQuantity(a_iQuantity, nullptr);
        return;
    }
    // The display then shows what the controller reports.
    showQuantity(a_iQuantity, [a_iQuantity, a_bUp, a_bFast](IRyxCommunicationHandler* a_poHandler) {
        // The cases are the quantity numbers of g_aoENERGY; the default branch stands for 3,
        // intensity of schedule B.
        switch (a_iQuantity) {
        case 0:
            a_poHandler->stepScheduleADuration(a_bUp, a_bFast);
            break;
        case 1:
            a_poHandler->stepScheduleAIntensity(a_bUp, a_bFast);
            break;
        case 2:
            a_poHandler->stepScheduleBDuration(a_bUp, a_bFast);
            break;
        default:
            a_poHandler->stepScheduleBIntensity(a_bUp, a_bFast);
            break;
        }
    });
}

// The arguments are quantity number, direction and speed: true steps up, and the last flag asks
// for the fast step.
void CWidgetAdjustmentEnergy::onScheduleADurationFFwd() { stepQuantity(0, true, true); }
void CWidgetAdjustmentEnergy::onScheduleADurationFwd() { stepQuantity(0, true, false); }
void CWidgetAdjustmentEnergy::onScheduleADurationFRev() { stepQuantity(0, false, true); }
void CWidgetAdjustmentEnergy::onScheduleADurationRev() { stepQuantity(0, false, false); }
void CWidgetAdjustmentEnergy::onScheduleAIntensityFFwd() { stepQuantity(1, true, true); }
void CWidgetAdjustmentEnergy::onScheduleAIntensityFwd() { stepQuantity(1, true, false); }
void CWidgetAdjustmentEnergy::onScheduleAIntensityFRev() { stepQuantity(1, false, true); }
void CWidgetAdjustmentEnergy::onScheduleAIntensityRev() { stepQuantity(1, false, false); }
void CWidgetAdjustmentEnergy::onScheduleBDurationFFwd() { stepQuantity(2, true, true); }
void CWidgetAdjustmentEnergy::onScheduleBDurationFwd() { stepQuantity(2, true, false); }
void CWidgetAdjustmentEnergy::onScheduleBDurationFRev() { stepQuantity(2, false, true); }
void CWidgetAdjustmentEnergy::onScheduleBDurationRev() { stepQuantity(2, false, false); }
void CWidgetAdjustmentEnergy::onScheduleBIntensityFFwd() { stepQuantity(3, true, true); }
void CWidgetAdjustmentEnergy::onScheduleBIntensityFwd() { stepQuantity(3, true, false); }
void CWidgetAdjustmentEnergy::onScheduleBIntensityFRev() { stepQuantity(3, false, true); }
void CWidgetAdjustmentEnergy::onScheduleBIntensityRev() { stepQuantity(3, false, false); }

void CWidgetAdjustmentEnergy::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// ---- Operating hours.

CWidgetAdjustmentOperatingHours::CAdjustmentHours::CAdjustmentHours(QWidget* a_poParent) : QWidget(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    poLayout->setSpacing(0);
    poLayout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* poRow = newRow("layout_hour_display");
    poLayout->addLayout(poRow);
    poLayout->addStretch();
    boxSparkplugs = new QGroupBox(this);
    boxSparkplugs->setObjectName(QStringLiteral("boxSparkplugs"));
    boxEngine = new QGroupBox(this);
    boxEngine->setObjectName(QStringLiteral("boxEngine"));
    poRow->addWidget(boxSparkplugs);
    poRow->addWidget(boxEngine);
    auto* poSpark = new QVBoxLayout(boxSparkplugs);
    poSpark->setObjectName(QStringLiteral("verticalLayout_2"));
    lblSparkplugs = newLabel(boxSparkplugs, "lblSparkplugs", tr("Spark Plugs"));
    poSpark->addWidget(lblSparkplugs);
    // Label, spacing and button take the positions 0, 1 and 2 of this layout, and the page inserts
    // its counter at 2. A widget added before the button here would shift the counter.
    poSpark->addSpacing(15);
    btnSparkPlugHours = newButton(boxSparkplugs, "btnSparkPlugHours", tr("Reset"), 48);
    poSpark->addWidget(btnSparkPlugHours);
    auto* poEngine = new QVBoxLayout(boxEngine);
    poEngine->setObjectName(QStringLiteral("verticalLayout_3"));
    lblEngine = newLabel(boxEngine, "lblEngine", tr("Engine"));
    poEngine->addWidget(lblEngine);
    poEngine->addSpacing(15);
    btnEngineHours = newButton(boxEngine, "btnEngineHours", tr("Reset"), 48);
    poEngine->addWidget(btnEngineHours);
}

CWidgetAdjustmentOperatingHours::CWidgetAdjustmentOperatingHours(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE)
    , m_poForm(nullptr)
    , m_poRequests(new NCommon::CDeviceRequests(this))
    , m_poSparkPlugs(nullptr)
    , m_poEngine(nullptr)
    , m_poSparkPlugsTimer(new QTimer(this))
    , m_poEngineTimer(new QTimer(this))
{
    setHeadline(tr("Operating Hours"));
    m_poForm = new CAdjustmentHours(this);
    addPageWidget(m_poForm);
    // The unit follows the digits (title position 0x20).
    m_poSparkPlugs = new NCommon::CLcdToolbuttonSpinbox(0x121, 0, this, 6, tr("h"));
    m_poEngine = new NCommon::CLcdToolbuttonSpinbox(0x121, 0, this, 6, tr("h"));
    m_poSparkPlugs->setObjectName(QStringLiteral("m_poSparkPlugs"));
    m_poEngine->setObjectName(QStringLiteral("m_poEngine"));
    // Position 2 lies between the spacing and the Reset button, which moves down to 3. Inserting
    // into the layout also makes the group box the counter's parent, which matters in the
    // destructor.
    static_cast<QBoxLayout*>(m_poForm->boxSparkplugs->layout())->insertWidget(2, m_poSparkPlugs);
    static_cast<QBoxLayout*>(m_poForm->boxEngine->layout())->insertWidget(2, m_poEngine);
    m_poForm->lblSparkplugs->setStyleSheet(QStringLiteral("font: bold;"));
    m_poForm->lblEngine->setStyleSheet(QStringLiteral("font: bold;"));
    m_poRyxHandler = momentaryRyxHandler("CWidgetAdjustmentOperatingHours");
    // Called before the signals are connected, but after the timers and counters exist, because
    // showUnknown() stops the former and disables the latter.
    readHours();
    // Each change of a counter starts its timer again, so a series of taps is written once, with
    // the last number, after m_iWRITE_DELAY_MS of rest. Each counter has its own timer, so
    // changing one does not hold up the other.
    m_poSparkPlugsTimer->setInterval(m_iWRITE_DELAY_MS);
    m_poSparkPlugsTimer->setSingleShot(true);
    m_poEngineTimer->setInterval(m_iWRITE_DELAY_MS);
    m_poEngineTimer->setSingleShot(true);

    connect(m_poForm->btnSparkPlugHours, &QPushButton::clicked, this,
            &CWidgetAdjustmentOperatingHours::onSparkPlugReset);
    connect(m_poForm->btnEngineHours, &QPushButton::clicked, this, &CWidgetAdjustmentOperatingHours::onEngineReset);
    // The spark-plug counter is 16 bits wide on the controller: the entry stops at its top.
    connect(m_poSparkPlugs, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this, [this] {
        if (m_poSparkPlugs->intValue() > m_iMAX_SPARK_PLUG_HOURS)
            m_poSparkPlugs->setValue(m_iMAX_SPARK_PLUG_HOURS);
    });
    connect(m_poSparkPlugs, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, m_poSparkPlugsTimer,
            QOverload<>::of(&QTimer::start));
    connect(m_poEngine, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, m_poEngineTimer,
            QOverload<>::of(&QTimer::start));
    connect(m_poSparkPlugsTimer, &QTimer::timeout, this, &CWidgetAdjustmentOperatingHours::onSparkPlugsChanged);
    connect(m_poEngineTimer, &QTimer::timeout, this, &CWidgetAdjustmentOperatingHours::onEngineChanged);
    connect(m_poForm->btnSparkPlugHours, &QPushButton::clicked, this,
            &CWidgetAdjustmentOperatingHours::resetGlobalTimer);
    connect(m_poForm->btnEngineHours, &QPushButton::clicked, this, &CWidgetAdjustmentOperatingHours::resetGlobalTimer);
    connect(m_poSparkPlugs, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CWidgetAdjustmentOperatingHours::resetGlobalTimer);
    connect(m_poEngine, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
            &CWidgetAdjustmentOperatingHours::resetGlobalTimer);
    // A change still waiting when the login times out is not written: the series closes right after.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &CWidgetAdjustmentOperatingHours::dropPendingWrites);
}

CWidgetAdjustmentOperatingHours::~CWidgetAdjustmentOperatingHours()
{
    // The counters have to go before the form. The layouts made them children of its group boxes,
    // so deleting the form first would delete them too and leave both pointers dangling for the
    // deletes here.
    delete m_poSparkPlugs;
    m_poSparkPlugs = nullptr;
    delete m_poEngine;
    m_poEngine = nullptr;
    delete m_poForm;
    m_poForm = nullptr;
}

void CWidgetAdjustmentOperatingHours::showUnknown()
{
    // Counters that were not read are no value: stepping or resetting them would overwrite the controller's hours
    // with a number it does not hold. They stay so until a read arrives; a change not written yet is dropped.
    dropPendingWrites();
    for (NCommon::CLcdToolbuttonSpinbox* poCounter : {m_poSparkPlugs, m_poEngine}) {
        poCounter->display(g_oNO_VALUE);
        poCounter->setEnabled(false);
    }
    m_poForm->btnSparkPlugHours->setEnabled(false);
    m_poForm->btnEngineHours->setEnabled(false);
}

void CWidgetAdjustmentOperatingHours::readHours()
{
    // Empties and locks the counters before asking, so the user cannot change a number that the
    // answer is about to replace. It also drops a change that waits for its timer.
    showUnknown();
    if (!m_poRyxHandler)
        return;
    // After a failed read the next visit of the page reads again.
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    m_poRequests->request<QPair<bool, TOperatingHours>>(
        poHandler,
        [poHandler] {
            TOperatingHours oHours;
            const bool bRead = poHandler->readOperatingHours(oHours);
            return qMakePair(bRead, oHours);
        },
        [this](const QPair<bool, TOperatingHours>& a_roRead) {
            // The counters stay disabled and without a value, as showUnknown() left them.
            if (!a_roRead.first)
                return;
            m_iSparkPlugHours = a_roRead.second.m_u16SparkPlugHours;
            // The counter has six digits, so larger engine hours are shown as 999999. The
            // comparison is done unsigned, before the cast, so a large count cannot turn negative.
            m_iEngineHours = static_cast<int>(qMin<TUint>(a_roRead.second.m_u32EngineHours, 999999));
            // The numbers are set before the counters are enabled, so a user can never step from
            // the placeholder.
            showHours(m_poSparkPlugs, m_iSparkPlugHours);
            showHours(m_poEngine, m_iEngineHours);
            for (NCommon::CLcdToolbuttonSpinbox* poCounter : {m_poSparkPlugs, m_poEngine})
                poCounter->setEnabled(true);
            m_poForm->btnSparkPlugHours->setEnabled(true);
            m_poForm->btnEngineHours->setEnabled(true);
        });
}

void CWidgetAdjustmentOperatingHours::forgetDeviceValues()
{
    m_poRequests->cancel();
    showUnknown();
}

void CWidgetAdjustmentOperatingHours::readDeviceValues()
{
    readHours();
}

// Forgets the moment of a confirmed engine reset together with its timer. Left behind, it would be
// attached to the next engine change, which has nothing to do with that confirmation.
void CWidgetAdjustmentOperatingHours::dropPendingWrites()
{
    m_poSparkPlugsTimer->stop();
    m_poEngineTimer->stop();
    m_u64EngineDecided = NCommon::CDeviceRequests::CAskedAt::m_u64NONE;
}

void CWidgetAdjustmentOperatingHours::showHours(NCommon::CLcdToolbuttonSpinbox* a_poCounter, int a_iHours)
{
    // Shown, not changed by the user: nothing to write.
    const QSignalBlocker oBlocker(a_poCounter);
    a_poCounter->setValue(a_iHours);
}

// Sends the number on the counter when its timer has run out. The number is copied into the
// request, so a change made while the answer is awaited cannot alter what is confirmed later.
void CWidgetAdjustmentOperatingHours::writeHours(bool a_bSparkPlugs)
{
    if (!m_poRyxHandler)
        return;
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // The bounds hold the casts below: spark plug hours have to fit into 16 bits, and a negative
    // number would become a huge unsigned one.
    const int iHours = a_bSparkPlugs ? qBound(0, m_poSparkPlugs->intValue(), m_iMAX_SPARK_PLUG_HOURS)
                                     : qMax(0, m_poEngine->intValue());
    // A reset the user confirmed goes out as late as the step timer lets it, in the session it was confirmed in.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(
        a_bSparkPlugs ? NCommon::CDeviceRequests::CAskedAt::m_u64NONE : m_u64EngineDecided);
    // The moment belongs to this one write. It has been copied into oAskedAt above, so clearing it
    // keeps it away from the next ordinary change.
    if (!a_bSparkPlugs)
        m_u64EngineDecided = NCommon::CDeviceRequests::CAskedAt::m_u64NONE;
    m_poRequests->request<QPair<bool, bool>>(
        poHandler,
        [poHandler, a_bSparkPlugs, iHours] {
            return writeOutcome(a_bSparkPlugs ? poHandler->writeSparkPlugHours(static_cast<TUint16>(iHours))
                                              : poHandler->writeEngineHours(static_cast<TUint>(iHours)));
        },
        [this, a_bSparkPlugs, iHours](const QPair<bool, bool>& a_roWritten) {
            // Points to the number the controller confirmed last. It moves to the new hours only
            // after a write that was taken, so a refusal can bring the old ones back: with 500
            // confirmed and 510 refused, the counter returns to 500.
            int& riConfirmed = a_bSparkPlugs ? m_iSparkPlugHours : m_iEngineHours;
            if (a_roWritten.first) {
                riConfirmed = iHours;
                return;
            }
            // Taken or not, the controller's hours are unknown: they are read again.
            if (a_roWritten.second) {
                // Comes before the message, so the counters are already locked while the box is on
                // screen and nobody steps from a doubtful number.
                readHours();
                CMessageBox::warning(noAnswerText());
                return;
            }
            // The controller keeps its hours: so does the page, and the next step starts from them. A change
            // made since stays on its way.
            QTimer* poPending = a_bSparkPlugs ? m_poSparkPlugsTimer : m_poEngineTimer;
            if (!poPending->isActive())
                showHours(a_bSparkPlugs ? m_poSparkPlugs : m_poEngine, riConfirmed);
            CMessageBox::warning(tr("The value could not be set due to a connection error."));
        });
}

void CWidgetAdjustmentOperatingHours::onSparkPlugsChanged()
{
    writeHours(true);
}

// Writes nothing itself: the change to 0 starts the timer as a tap would, and
// onSparkPlugsChanged() sends it. If the counter shows 0 already there is no change and so no
// write.
void CWidgetAdjustmentOperatingHours::onSparkPlugReset()
{
    if (m_poSparkPlugs->isEnabled())
        m_poSparkPlugs->setValue(0);
}

void CWidgetAdjustmentOperatingHours::onEngineChanged()
{
    writeHours(false);
}

// Asks first, then takes the same way as a step: setValue() starts the timer, and its timeout
// writes the 0 through writeHours().
void CWidgetAdjustmentOperatingHours::onEngineReset()
{
    if (!m_poEngine->isEnabled())
        return;
    // The engine's hours are its service record: a tap alone must not clear them.
    const QPointer<CWidgetAdjustmentOperatingHours> poAlive(this);
    // Taken before the question opens, so that the answer counts for the session in which the user
    // pressed the button, even if another has begun since.
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    const bool bYes = CMessageBox::question(tr("Reset the engine hours to 0?"), QString(), QString());
    if (!poAlive || !bYes)
        return;
    // The smaller count wins: if a confirmed reset is still waiting for its timer, a second one
    // does not move it into a later session.
    m_u64EngineDecided = std::min(m_u64EngineDecided, u64Decided);
    m_poEngine->setValue(0);
    // Hours at 0 already: nothing goes out, and the moment holds for no later change.
    if (!m_poEngineTimer->isActive())
        m_u64EngineDecided = NCommon::CDeviceRequests::CAskedAt::m_u64NONE;
}

void CWidgetAdjustmentOperatingHours::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// ---- Reset position.

CWidgetAdjustmentReset::CAdjustmentReset::CAdjustmentReset(QWidget* a_poParent) : QGroupBox(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout"));
    QHBoxLayout* poRow = newRow("horizontalLayout");
    poRow->addStretch();
    lblReset = newLabel(this, "lblReset", tr("Reset [°CRANK]"));
    lcdResetValue = newLcd(this, "lcdResetValue", 6, 0);
    lcdResetValue->setMaximumHeight(50);
    lcdResetValue->setMinimumWidth(160);
    lcdResetValue->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    lblResetDirection = newLabel(this, "lblResetDirection", tr("RET"));
    poRow->addWidget(lblReset);
    poRow->addWidget(lcdResetValue);
    poRow->addWidget(lblResetDirection);
    poRow->addStretch();
    poLayout->addLayout(poRow);
    poRow = newRow("horizontalLayout_2");
    poRow->addStretch();
    // The captions name the direction, while the slots behind them carry it as a sign: ADV is
    // negative, RET positive. btnFRev with 0.5 ADV therefore ends in step(-0.5, true).
    btnFRev = newButton(this, "btnFRev", tr("0.5 ADV"), 48);
    btnRev = newButton(this, "btnRev", tr("0.1 ADV"), 48);
    btnFwd = newButton(this, "btnFwd", tr("0.1 RET"), 48);
    btnFFwd = newButton(this, "btnFFwd", tr("0.5 RET"), 48);
    for (QPushButton* poButton : {btnFRev, btnRev, btnFwd, btnFFwd})
        poButton->setMinimumWidth(48);
    poRow->addWidget(btnFRev);
    poRow->addWidget(btnRev);
    poRow->addSpacing(40);
    poRow->addWidget(btnFwd);
    poRow->addWidget(btnFFwd);
    poRow->addStretch();
    poLayout->addLayout(poRow);
    poLayout->addStretch();
}

CWidgetAdjustmentReset::CWidgetAdjustmentReset(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE)
    , m_f32Position(std::numeric_limits<TFloat32>::quiet_NaN())
    , m_poForm(new CAdjustmentReset(this))
    , m_poRequests(new NCommon::CDeviceRequests(this))
{
    m_poRyxHandler = momentaryRyxHandler("CWidgetAdjustmentReset");
    addPageWidget(m_poForm);
    setHeadline(tr("Reset Position"));
    // Shows the unknown position set in the initializer list, which would otherwise leave the
    // form's start text RET beside an empty value.
    showPosition();
    readPosition(false, 0.0f);
    const QSize oIcon(28, 28);
    setButtonIcon(m_poForm->btnFRev, NCommon::m_oICON_FILE_FAST_BACKWARD, oIcon);
    setButtonIcon(m_poForm->btnRev, NCommon::m_oICON_FILE_BACKWARD, oIcon);
    setButtonIcon(m_poForm->btnFwd, NCommon::m_oICON_FILE_FORWARD, oIcon);
    setButtonIcon(m_poForm->btnFFwd, NCommon::m_oICON_FILE_FAST_FORWARD, oIcon);
    connect(m_poForm->btnFFwd, &QPushButton::clicked, this, &CWidgetAdjustmentReset::onResetFFwd);
    connect(m_poForm->btnFwd, &QPushButton::clicked, this, &CWidgetAdjustmentReset::onResetFwd);
    connect(m_poForm->btnFRev, &QPushButton::clicked, this, &CWidgetAdjustmentReset::onResetFRev);
    connect(m_poForm->btnRev, &QPushButton::clicked, this, &CWidgetAdjustmentReset::onResetRev);
}

CWidgetAdjustmentReset::~CWidgetAdjustmentReset()
{
    delete m_poForm;
    m_poForm = nullptr;
}

void CWidgetAdjustmentReset::forgetDeviceValues()
{
    m_poRequests->cancel();
    // Valid only after the cancel above: an answer that still came in would take the count below 0
    // and put back a position that has just been forgotten.
    m_iPending = 0;
    m_f32Position = std::numeric_limits<TFloat32>::quiet_NaN();
    showPosition();
}

void CWidgetAdjustmentReset::readDeviceValues()
{
    if (m_iPending == 0)
        readPosition(false, 0.0f);
}

void CWidgetAdjustmentReset::showPosition()
{
    // An unknown position has no direction.
    if (std::isnan(m_f32Position)) {
        showText(m_poForm->lcdResetValue, g_oNO_VALUE);
        m_poForm->lblResetDirection->clear();
        return;
    }
    showText(m_poForm->lcdResetValue, angleMagnitude(m_f32Position));
    // Negative positions are advanced: -3.5 shows as 3.5 ADV, 3.5 as 3.5 RET, and 0 counts as RET.
    m_poForm->lblResetDirection->setText(m_f32Position < 0.0f ? tr("ADV") : tr("RET"));
}

// Serves plain reads and steps. For a step the target is written first and the position read back
// in the same request, so the page shows what the controller reports and not what was asked of it.
// Without a_bStep the target is ignored.
void CWidgetAdjustmentReset::readPosition(bool a_bStep, TFloat32 a_f32Target)
{
    if (!m_poRyxHandler) {
        m_f32Position = std::numeric_limits<TFloat32>::quiet_NaN();
        showPosition();
        return;
    }
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    ++m_iPending;
    m_poRequests->request<TFloat32>(
        poHandler,
        [poHandler, a_bStep, a_f32Target] {
            if (a_bStep)
                poHandler->writeResetPosition(a_f32Target);
            return poHandler->readResetPosition();
        },
        [this](const TFloat32& a_rf32Position) {
            --m_iPending;
            m_f32Position = a_rf32Position;
            // Every answer is shown, but the base for further steps is taken over only from the
            // last one. From 2.0 two quick taps of 0.5 RET send 2.5 and 3.0; the first answer
            // shows 2.5 while the base stays at 3.0, so a third tap sends 3.5 and none is lost.
            if (m_iPending == 0)
                m_f32Base = m_f32Position;
            showPosition();
        });
}

void CWidgetAdjustmentReset::step(double a_dStep, bool a_bSinglePrecision)
{
    // The login may time out while the PIN is asked for: the series closes and takes this page with it.
    const QPointer<CWidgetAdjustmentReset> poAlive(this);
    // A PIN asked first does not move the step out of the session of the position it was pressed on.
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    // The order of the tests matters. Asking for the access level may take the page away, so
    // poAlive has to be tested before m_poRyxHandler, which is a member of the page.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(3) || !poAlive || !m_poRyxHandler)
        return;
    // Lives to the end of the method and so covers each request started below, the plain read as
    // well as the step.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(u64Decided);
    // Without a known position there is no target: read again instead of moving.
    if (std::isnan(m_f32Position)) {
        if (m_iPending == 0)
            readPosition(false, 0.0f);
        return;
    }
    // Steps taken before the controller answered the last one build on it.
    const TFloat32 f32Base = m_iPending > 0 ? m_f32Base : m_f32Position;
    // The same rounding rule as on the timing page: 0.5 is exact as a float, while 0.1 is added in
    // double precision and the sum rounded once.
    const TFloat32 f32Target = a_bSinglePrecision ? f32Base + static_cast<TFloat32>(a_dStep)
                                                  : static_cast<TFloat32>(static_cast<double>(f32Base) + a_dStep);
    // Set before the request, so that a further tap made before the answer builds on this target.
    m_f32Base = f32Target;
    readPosition(true, f32Target);
}

void CWidgetAdjustmentReset::onResetFFwd()
{
    step(0.5, true);
}

void CWidgetAdjustmentReset::onResetFwd()
{
    step(0.1, false);
}

void CWidgetAdjustmentReset::onResetFRev()
{
    step(-0.5, true);
}

void CWidgetAdjustmentReset::onResetRev()
{
    step(-0.1, false);
}

} // namespace NRYX
