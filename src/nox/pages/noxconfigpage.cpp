/*
 * Builds the settings form of one engine and edits a private copy of its configuration, m_oConfig.
 * The constructor creates the widgets, takes the copy, fills the lists and boxes from it and then
 * enables what the serial number, mode and sensor layout permit. Each later tap goes through a
 * slot that asks for a value within limits and writes it to both box and copy. The simulation
 * choice is the exception: it stays in its list until the end. The destructor passes the whole
 * copy to the NOx task, so leaving the page is what stores it.
 */
#include "noxconfigpage.h"

#include "access/level/accesslevel.h"
#include "common/keypad/pinkeyboard.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/messagebox.h"
#include "common/numkeyboard.h"
#include "config/systemconfiguration.h"
#include "logbook/storage/logbook.h"
#include "nox/core/noxenginedata.h"
#include "nox/core/noxsettingsfile.h"
#include "nox/noxtask.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace NNOX {

namespace {

// Gives a group its form layout. Since the layout is installed on the group box itself, fieldTitle
// can later find it through a field's parent.
QFormLayout* groupForm(QGroupBox* a_poBox, int a_iSpacing)
{
    auto* poForm = new QFormLayout(a_poBox);
    poForm->setLabelAlignment(Qt::AlignLeft);
    poForm->setVerticalSpacing(a_iSpacing);
    // Two columns of groups and the scroll bar share the page's width.
    poForm->setContentsMargins(4, 4, 4, 4);
    // Fields keep their own width instead of stretching over the column.
    poForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return poForm;
}

// Lists are touched with a finger: full target height, as wide as their longest entry.
QComboBox* touchCombo(QWidget* a_poParent)
{
    auto* poCombo = new QComboBox(a_poParent);
    poCombo->setMinimumHeight(48);
    poCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return poCombo;
}

// The number pad names the value it edits by the field's row label, so a mis-tap is seen before it is typed over.
QString fieldTitle(QWidget* a_poField)
{
    // Walks from the field to its parent's form layout and from there to the row's label. Any
    // missing link, such as a field in a row without a label, gives an empty title instead of a
    // crash.
    auto* poForm = a_poField->parentWidget() ? qobject_cast<QFormLayout*>(a_poField->parentWidget()->layout())
                                             : nullptr;
    auto* poLabel = poForm ? qobject_cast<QLabel*>(poForm->labelForField(a_poField)) : nullptr;
    return poLabel ? poLabel->text() : QString();
}

// The least width of the closed simulation list, which fits beside the longest headline: "Simulation Off" shows in
// full there.
constexpr int g_iSIMULATION_LIST_EM = 8;

// The item whose data equals a_iValue; the first item when none does.
void selectByData(QComboBox* a_poCombo, int a_iValue)
{
    // Searches by the stored value, not by position, as the two differ: the mode list leaves out
    // 2, so mode 3 sits at index 2 and mode 7 at index 6.
    const int iIndex = a_poCombo->findData(a_iValue, Qt::UserRole, Qt::MatchExactly);
    a_poCombo->setCurrentIndex(iIndex >= 0 ? iIndex : 0);
}

} // namespace

// The order matters here: widgets first, then the signal connections, then the copy of the
// configuration, then filling with signals blocked, and the enabling of fields last.
CNOxConfigPage::CNOxConfigPage(int a_iEngine, QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_iEngine(a_iEngine), m_poContent(new QWidget(this))
{
    setHeadline(tr("NOₓ Setup"));
    setWhatsThis(tr("Configuration of the NOₓ Monitoring", "WhatsThis"));
    m_poColumns = new QHBoxLayout(m_poContent);
    m_poColumns->setContentsMargins(0, 0, 0, 0);
    // Value fields of a finger's height do not all fit the screen: the rows scroll.
    auto* poScroll = new QScrollArea(this);
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    poScroll->setWidgetResizable(true);
    poScroll->setWidget(m_poContent);
    addPageWidget(poScroll);
    auto* poLeft = new QVBoxLayout();
    auto* poRight = new QVBoxLayout();
    poLeft->setSpacing(4);
    poRight->setSpacing(4);
    m_poColumns->addLayout(poLeft);
    m_poColumns->addLayout(poRight);

    // Label and field get the same help text, so it does not matter which of the two the user asks
    // about.
    auto addRow = [](QFormLayout* a_poForm, QWidget* a_poLabel, QWidget* a_poField, const QString& a_oHelp) {
        a_poLabel->setWhatsThis(a_oHelp);
        a_poField->setWhatsThis(a_oHelp);
        a_poForm->addRow(a_poLabel, a_poField);
    };
    auto label = [](const QString& a_oText, QWidget* a_poParent) { return new QLabel(a_oText, a_poParent); };
    // A list sits below its label, over the form's whole width: its entries are long in some languages, and a list
    // beside its label would need more than a column.
    auto addStackedListRow = [](QFormLayout* a_poForm, QLabel* a_poLabel, QComboBox* a_poCombo,
                                const QString& a_oHelp) {
        a_poLabel->setWhatsThis(a_oHelp);
        a_poCombo->setWhatsThis(a_oHelp);
        a_poForm->addRow(a_poLabel);
        a_poForm->addRow(a_poCombo);
    };

    // Group 1: standard-operation detection.
    auto* poGroup1 = new QGroupBox(m_poContent);
    QFormLayout* poForm1 = groupForm(poGroup1, 7);
    m_poModeCombo = touchCombo(poGroup1);
    addStackedListRow(poForm1, label(tr("Mode"), poGroup1), m_poModeCombo,
                      tr("Select norm operation detection.", "WhatsThis"));
    // Created without a unit, because the unit depends on the mode; updateModeFields sets it.
    m_poScaleMinBox = createBox(poGroup1, 5, QString());
    addRow(poForm1, label(tr("Scaling Min."), poGroup1), m_poScaleMinBox,
           tr("Value of the physical value at 0% input.", "WhatsThis"));
    m_poScaleMaxBox = createBox(poGroup1, 5, QString());
    addRow(poForm1, label(tr("Scaling Max."), poGroup1), m_poScaleMaxBox,
           tr("Value of the physical value at 100% input.", "WhatsThis"));
    m_poModeLimitLabel = label(QStringLiteral("???"), poGroup1);
    m_poModeLimitBox = createBox(poGroup1, 5, QStringLiteral("???"));
    poForm1->addRow(m_poModeLimitLabel, m_poModeLimitBox);
    m_poWorkTempModeCombo = touchCombo(poGroup1);
    addStackedListRow(poForm1, label(tr("Work Temp. Mode"), poGroup1), m_poWorkTempModeCombo,
                      tr("Work Temperature Mode.", "WhatsThis"));
    m_poWorkTempLimitBox = createBox(poGroup1, 3, tr("°C"));
    addRow(poForm1, label(tr("Work Temp. Limit"), poGroup1), m_poWorkTempLimitBox,
           tr("Work Temperature Limit.", "WhatsThis"));
    poLeft->addWidget(poGroup1);

    // Group 2: limits and hour budgets.
    auto* poGroup2 = new QGroupBox(m_poContent);
    QFormLayout* poForm2 = groupForm(poGroup2, 7);
    m_poLimitBox = createBox(poGroup2, 4, tr("mg/Nm³"));
    addRow(poForm2, label(tr("Level Limit"), poGroup2), m_poLimitBox,
           tr("If this NOₓ concentration is exceeded, the fault case is assumed. The value is related to the "
              "standard volume.",
              "WhatsThis"));
    m_poWarningBox = createBox(poGroup2, 4, tr("mg/Nm³"));
    addRow(poForm2, label(tr("Level Warning"), poGroup2), m_poWarningBox,
           tr("This NOₓ concentration is only used for warning purposes. The value is related to the standard "
              "volume.",
              "WhatsThis"));
    m_poTimeLimitBox = createBox(poGroup2, 3, tr("h"));
    addRow(poForm2, label(tr("Time Limit"), poGroup2), m_poTimeLimitBox,
           tr("If this time is exceeded, the error case is assumed.", "WhatsThis"));
    m_poTimeWarningBox = createBox(poGroup2, 3, tr("h"));
    addRow(poForm2, label(tr("Time Warning"), poGroup2), m_poTimeWarningBox,
           tr("If this time is exceeded, a warning is generated.", "WhatsThis"));
    poLeft->addWidget(poGroup2);
    poLeft->addStretch();

    // Group 3: NO2 factors.
    auto* poGroup3 = new QGroupBox(m_poContent);
    QFormLayout* poForm3 = groupForm(poGroup3, 3);
    m_poKBox = createBox(poGroup3, 4, QString());
    QLabel* poKLabel = label(tr("K"), poGroup3);
    poKLabel->setMinimumWidth(130);
    addRow(poForm3, poKLabel, m_poKBox,
           tr("NO₂ to NOₓ ratio of the exhaust gas. See: VDMA 6299 5.6.3.2.", "WhatsThis"));
    m_poKno2Box = createBox(poGroup3, 4, QString());
    addRow(poForm3, label(tr("KNO₂"), poGroup3), m_poKno2Box,
           tr("Sensor specific NO₂ correction factor. See: VDMA 6299 5.6.3.2.", "WhatsThis"));
    poRight->addWidget(poGroup3);

    // Group 4: temperature supervision.
    auto* poGroup4 = new QGroupBox(m_poContent);
    QFormLayout* poForm4 = groupForm(poGroup4, 3);
    m_poLayoutCombo = touchCombo(poGroup4);
    // The stacked list takes rows 0 and 1 of this form, its label and the list itself. The loop
    // that widens the labels below therefore starts at row 2; another stacked list ahead of the
    // boxes would shift that start.
    addStackedListRow(poForm4, label(tr("Layout"), poGroup4), m_poLayoutCombo,
                      tr("Layout of the temperature sensors.", "WhatsThis"));
    m_poTemp1OverBox = createBox(poGroup4, 3, tr("°C"));
    addRow(poForm4, label(tr("Overtemperature 1"), poGroup4), m_poTemp1OverBox,
           tr("Maximum value for temperature 1", "WhatsThis"));
    m_poTemp1UnderBox = createBox(poGroup4, 3, tr("°C"));
    addRow(poForm4, label(tr("Undertemperature 1"), poGroup4), m_poTemp1UnderBox,
           tr("Minimum value for temperature 1", "WhatsThis"));
    m_poTemp2OverBox = createBox(poGroup4, 3, tr("°C"));
    addRow(poForm4, label(tr("Overtemperature 2"), poGroup4), m_poTemp2OverBox,
           tr("Maximum value for temperature 2", "WhatsThis"));
    m_poTemp2UnderBox = createBox(poGroup4, 3, tr("°C"));
    addRow(poForm4, label(tr("Undertemperature 2"), poGroup4), m_poTemp2UnderBox,
           tr("Minimum value for temperature 2", "WhatsThis"));
    m_poDeltaMinBox = createBox(poGroup4, 3, tr("K"));
    addRow(poForm4, label(tr("Min Δ-Temperature"), poGroup4), m_poDeltaMinBox,
           tr("Minimum value for T2-T1", "WhatsThis"));
    m_poDeltaMaxBox = createBox(poGroup4, 3, tr("K"));
    addRow(poForm4, label(tr("Max Δ-Temperature"), poGroup4), m_poDeltaMaxBox,
           tr("Maximum value for T2-T1", "WhatsThis"));
    // The longest temperature labels need their full width beside the digits.
    for (int iRow = 2; iRow < poForm4->rowCount(); ++iRow)
        if (QLayoutItem* poItem = poForm4->itemAt(iRow, QFormLayout::LabelRole))
            poItem->widget()->setMinimumWidth(180);
    poRight->addWidget(poGroup4);

    // Group 5: NOx output scaling.
    auto* poGroup5 = new QGroupBox(m_poContent);
    QFormLayout* poForm5 = groupForm(poGroup5, 3);
    m_poNoxOutMinBox = createBox(poGroup5, 4, tr("mg/Nm³"));
    addRow(poForm5, label(tr("NOx out Min."), poGroup5), m_poNoxOutMinBox,
           tr("Value of the physical value [mg/m³] at 0% output.", "WhatsThis"));
    m_poNoxOutMaxBox = createBox(poGroup5, 4, tr("mg/Nm³"));
    addRow(poForm5, label(tr("NOx out Max."), poGroup5), m_poNoxOutMaxBox,
           tr("Value of the physical value [mg/m³] at 100% output.", "WhatsThis"));
    poRight->addWidget(poGroup5);
    poRight->addStretch();

    // These connections exist before the lists are filled, which is why the signals are blocked
    // further down.
    connect(m_poModeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNOxConfigPage::onModeChanged);
    connect(m_poWorkTempModeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNOxConfigPage::onWorkTemperatureModeChanged);
    connect(m_poLayoutCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNOxConfigPage::onTemperatureLayoutChanged);
    // Pairs each value box with the slot that edits it. A box missing from this table would show
    // its value but not react to a tap.
    const std::initializer_list<std::pair<NCommon::CLcdToolbuttonSpinbox*, void (CNOxConfigPage::*)()>> aoBoxes = {
        {m_poModeLimitBox, &CNOxConfigPage::onModeLimit},
        {m_poScaleMinBox, &CNOxConfigPage::onScaleMin},
        {m_poScaleMaxBox, &CNOxConfigPage::onScaleMax},
        {m_poKBox, &CNOxConfigPage::onConst_K},
        {m_poKno2Box, &CNOxConfigPage::onConst_KNO2},
        {m_poLimitBox, &CNOxConfigPage::onLimit},
        {m_poWarningBox, &CNOxConfigPage::onWarning},
        {m_poTimeLimitBox, &CNOxConfigPage::onTimeLimit},
        {m_poTimeWarningBox, &CNOxConfigPage::onTimeWarn},
        {m_poWorkTempLimitBox, &CNOxConfigPage::onWorkTemperatureLimitSet},
        {m_poTemp1OverBox, &CNOxConfigPage::onTemp1_Over},
        {m_poTemp1UnderBox, &CNOxConfigPage::onTemp1_Under},
        {m_poTemp2OverBox, &CNOxConfigPage::onTemp2_Over},
        {m_poTemp2UnderBox, &CNOxConfigPage::onTemp2_Under},
        {m_poDeltaMinBox, &CNOxConfigPage::onTempDeltaMin},
        {m_poDeltaMaxBox, &CNOxConfigPage::onTempDeltaMax},
        {m_poNoxOutMinBox, &CNOxConfigPage::onScaleNoxOutMin},
        {m_poNoxOutMaxBox, &CNOxConfigPage::onScaleNoxOutMax}};
    for (const auto& roBox : aoBoxes)
        connect(roBox.first, &NCommon::CLcdToolbuttonSpinbox::clicked, this, roBox.second);

    // From here on the page works on this copy. It has to be taken before the next condition,
    // which reads the stored simulation from it.
    m_oConfig = CNOxTask::getInstance()->getEngineConfig(m_iEngine);

    // The simulation list appears above the service level, or for anyone while a simulation is
    // stored, so that a running one can be seen and switched off at a lower level too. Otherwise
    // the pointer stays null, and the other methods test it.
    if (NAccess::CAccessLevel::getInstance()->getAccessLevel() > NAccess::eSERVICE || m_oConfig.m_i16Simulation > 0) {
        m_poSimulationCombo = touchCombo(this);
        // The header leaves the list the width beside the headline, which is long in some languages. The list takes
        // that width and asks for no more than a width in the font's size that fits beside the longest headline, so
        // no layout pass puts it beyond the page, however long its names; the open list shows them whole.
        m_poSimulationCombo->setStyleSheet(QStringLiteral("QComboBox { min-width: %1em }").arg(g_iSIMULATION_LIST_EM));
        m_poSimulationCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_poSimulationCombo->setMinimumContentsLength(1);
        QSizePolicy oPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        oPolicy.setHorizontalStretch(1);
        m_poSimulationCombo->setSizePolicy(oPolicy);
        addHeaderWidget(m_poSimulationCombo);
    }

    // Adding the first item to an empty list moves its index from -1 to 0 and would signal a
    // change. Unblocked, onModeChanged would set the mode in m_oConfig to 0 before loadFields had
    // read the stored one, and would overwrite limit and scaling with defaults in other cases.
    const QSignalBlocker oBlockMode(m_poModeCombo);
    const QSignalBlocker oBlockLayout(m_poLayoutCombo);
    const QSignalBlocker oBlockWorkTemp(m_poWorkTempModeCombo);
    fillSelections();
    loadFields();
    setSubHeadline(m_oConfig.m_oName);
    // Signals are released by hand here; the blockers' own destructors later restore the same
    // unblocked state, so they change nothing more.
    m_poModeCombo->blockSignals(false);
    m_poLayoutCombo->blockSignals(false);
    m_poWorkTempModeCombo->blockSignals(false);
    // False keeps the stored limit and scaling. With true, merely opening the page would replace
    // them with the mode's defaults, and closing it would store those.
    updateModeFields(false);
}

// Leaving the page in any way stores it. The simulation list can still be read here because child
// widgets are deleted later, in the base class destructor.
CNOxConfigPage::~CNOxConfigPage()
{
    storeFields();
}

// Creates a box with room for a_iDigits digits and the unit as its title; updateModeFields may
// change that title later.
NCommon::CLcdToolbuttonSpinbox* CNOxConfigPage::createBox(QWidget* a_poParent, int a_iDigits, const QString& a_oUnit)
{
    auto* poBox = new NCommon::CLcdToolbuttonSpinbox(a_poParent, a_iDigits, a_oUnit);
    // A value field opens the number pad: a finger's height.
    poBox->setMinimumHeight(48);
    // Two columns of rows share the page: the unit takes only the width of its text.
    if (poBox->titleLabel())
        poBox->titleLabel()->setMinimumWidth(0);
    return poBox;
}

// Each item carries the value to be stored as its data. The slots and selectByData use that data,
// so items can be reordered without changing the meaning of stored settings.
void CNOxConfigPage::fillSelections()
{
    // Value 2 is not offered, so index and mode part from there on: index 2 stands for mode 3.
    for (int iMode : {0, 1, 3, 4, 5, 6, 7})
        m_poModeCombo->addItem(CNoxEngineConfig::modeText(iMode), iMode);
    for (int iLayout : {0, 1, 2})
        m_poLayoutCombo->addItem(CNoxEngineConfig::tempLayoutText(iLayout), iLayout);
    m_poWorkTempModeCombo->addItem(tr("Load Only"), 0);
    m_poWorkTempModeCombo->addItem(tr("Load and Temp."), 1);
    if (m_poSimulationCombo) {
        // The position in this list is the stored simulation number: "Best Show" is 1 and "Fix NOx
        // 39  100" is 7. A new name belongs at the end, since one inserted earlier would shift the
        // meaning of numbers already stored.
        const QStringList oNames = {QStringLiteral("Simulation Off"),    QStringLiteral("Best Show"),
                                    QStringLiteral("History ok"),        QStringLiteral("History high NOx-fail"),
                                    QStringLiteral("NOx-Calculation"),   QStringLiteral("NOx-Filter Test"),
                                    QStringLiteral("Fix NOx   0    0"),  QStringLiteral("Fix NOx  39  100"),
                                    QStringLiteral("Fix NOx 194  500"),  QStringLiteral("Fix NOx 348  900"),
                                    QStringLiteral("Fix NOx 387 1000"), QStringLiteral("Fix NOx 425 1100")};
        for (int i = 0; i < oNames.size(); ++i)
            m_poSimulationCombo->addItem(oNames.at(i), i);
        // The closed list is narrower than its longest names; the open one shows them whole.
        m_poSimulationCombo->view()->setMinimumWidth(m_poSimulationCombo->view()->sizeHintForColumn(0));
    }
}

// Copies m_oConfig into the widgets. The caller blocks the three lists' signals meanwhile, as
// their slots would write back into m_oConfig during loading. Meant to run once per page, because
// it also makes the simulation list's connection, and a second run would add a second one.
void CNOxConfigPage::loadFields()
{
    selectByData(m_poModeCombo, m_oConfig.m_i32Mode);
    selectByData(m_poLayoutCombo, m_oConfig.m_i32TempSensorLayout);
    selectByData(m_poWorkTempModeCombo, m_oConfig.m_i32WorkTempMode);
    m_poModeLimitBox->display(double(m_oConfig.m_fModeLimit));
    m_poScaleMinBox->display(double(m_oConfig.m_fScaleMin));
    m_poScaleMaxBox->display(double(m_oConfig.m_fScaleMax));
    m_poKBox->display(double(m_oConfig.m_fK));
    m_poKno2Box->display(double(m_oConfig.m_fKNO2));
    m_poNoxOutMinBox->display(double(m_oConfig.m_fScaleNoxOutMin));
    m_poNoxOutMaxBox->display(double(m_oConfig.m_fScaleNoxOutMax));
    m_poLimitBox->setValue(m_oConfig.m_u16NOxLimit);
    m_poWarningBox->setValue(m_oConfig.m_u16NOxWarning);
    m_poTimeLimitBox->setValue(m_oConfig.m_u16TimeLimit);
    m_poTimeWarningBox->setValue(m_oConfig.m_u16TimeWarning);
    m_poWorkTempLimitBox->setValue(m_oConfig.m_u16WorkTempLimit);
    m_poTemp1OverBox->setValue(m_oConfig.m_u16IntakeOver);
    m_poTemp1UnderBox->setValue(m_oConfig.m_u16IntakeUnder);
    m_poTemp2OverBox->setValue(m_oConfig.m_u16OutletOver);
    m_poTemp2UnderBox->setValue(m_oConfig.m_u16OutletUnder);
    m_poDeltaMinBox->setValue(m_oConfig.m_i16DeltaMin);
    m_poDeltaMaxBox->setValue(m_oConfig.m_i16DeltaMax);
    if (m_poSimulationCombo) {
        selectByData(m_poSimulationCombo, m_oConfig.m_i16Simulation);
        // Connected only now, so loading never asks for the PIN.
        connect(m_poSimulationCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CNOxConfigPage::onSimulationChanged);
    }
}

// Adapts the form to the mode in m_oConfig in two steps: first the label, units and help of the
// limit row, then which fields can be used. With a_bSetDefaults, modes that define defaults also
// overwrite limit and scaling, in m_oConfig and in the boxes.
void CNOxConfigPage::updateModeFields(bool a_bSetDefaults)
{
    const int iMode = m_oConfig.m_i32Mode;
    QString oLabel = QStringLiteral("---");
    QString oLimitUnit = QStringLiteral("---");
    QString oScaleUnit;
    QString oHelp = QStringLiteral("---");
    // A mode without a case of its own keeps the "---" texts and an empty scaling unit.
    switch (iMode) {
    case CNoxEngineConfig::eMode_Temp1:
        oLabel = tr("Min. Temperature");
        oLimitUnit = oScaleUnit = tr("°C");
        oHelp = tr("Set the min. temperature for standard operation.", "WhatsThis");
        break;
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo:
        oLabel = iMode == CNoxEngineConfig::eMode_MapNA ? tr("MAP <") : tr("MAP >");
        oLimitUnit = oScaleUnit = tr("mbar");
        oHelp = iMode == CNoxEngineConfig::eMode_MapNA
                    ? tr("Set the MAP max.m pressure for standard operation.", "WhatsThis")
                    : tr("Set the MAP min. pressure for standard operation.", "WhatsThis");
        // The naturally aspirated case is an upper bound ("MAP <", 800) and the turbo case a lower
        // one ("MAP >", 1400). Both lie within the 0 to 3000 scaling set with them, which
        // onModeLimit then uses as the permitted range.
        if (a_bSetDefaults) {
            m_oConfig.m_fModeLimit = iMode == CNoxEngineConfig::eMode_MapNA ? 800.0f : 1400.0f;
            m_oConfig.m_fScaleMin = 0.0f;
            m_oConfig.m_fScaleMax = 3000.0f;
        }
        break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen:
        oLabel = tr("Load");
        oLimitUnit = oScaleUnit = tr("%");
        oHelp = tr("Set the min. load for normal operation detection.", "WhatsThis");
        // The default of 50 lies inside the 20 to 70 that onModeLimit accepts. The scaling of 0 to
        // 100 is shown but cannot be edited in the load modes.
        if (a_bSetDefaults) {
            m_oConfig.m_fModeLimit = 50.0f;
            m_oConfig.m_fScaleMin = 0.0f;
            m_oConfig.m_fScaleMax = 100.0f;
        }
        break;
    // This mode has no threshold: the limit unit is cleared, the defaults are zero, and the limit
    // box is disabled further down.
    case CNoxEngineConfig::eMode_StartStop:
        oLimitUnit.clear();
        oHelp = tr("---", "WhatsThis");
        if (a_bSetDefaults) {
            m_oConfig.m_fModeLimit = 0.0f;
            m_oConfig.m_fScaleMin = 0.0f;
            m_oConfig.m_fScaleMax = 0.0f;
        }
        break;
    default:
        break;
    }
    m_poModeLimitLabel->setText(oLabel);
    m_poModeLimitBox->setTitle(oLimitUnit);
    m_poScaleMinBox->setTitle(oScaleUnit);
    m_poScaleMaxBox->setTitle(oScaleUnit);
    m_poModeLimitLabel->setWhatsThis(oHelp);
    m_poModeLimitBox->setWhatsThis(oHelp);
    // The boxes have to follow the new defaults at once, because the number pad starts from the
    // box's value and onModeLimit takes its MAP range from the scaling boxes.
    if (a_bSetDefaults) {
        m_poModeLimitBox->display(double(m_oConfig.m_fModeLimit));
        m_poScaleMinBox->display(double(m_oConfig.m_fScaleMin));
        m_poScaleMaxBox->display(double(m_oConfig.m_fScaleMax));
    }

    // The fields that depend on both serial number and mode. The mode list is left out on purpose:
    // it must stay usable when the mode disables everything else, or there would be no way back.
    const QList<QWidget*> aoOthers = {m_poModeLimitBox, m_poScaleMinBox,       m_poScaleMaxBox,    m_poKBox,
                                      m_poKno2Box,      m_poLimitBox,          m_poWarningBox,     m_poTimeLimitBox,
                                      m_poTimeWarningBox, m_poWorkTempModeCombo, m_poWorkTempLimitBox,
                                      m_poNoxOutMinBox, m_poNoxOutMaxBox};
    // Without a serial number even the mode is locked. The number is entered on the carrier page;
    // this page works with the one it copied when it was opened.
    if (m_oConfig.m_oSerialNumber.isEmpty()) {
        m_poModeCombo->setEnabled(false);
        for (QWidget* poWidget : aoOthers)
            poWidget->setEnabled(false);
        updateTemperatureFields(false);
        return;
    }
    m_poModeCombo->setEnabled(true);
    // Modes below eMode_Temp1 leave only the mode list usable. The disabled fields keep their
    // values, and these are still stored with the rest.
    if (iMode < CNoxEngineConfig::eMode_Temp1) {
        for (QWidget* poWidget : aoOthers)
            poWidget->setEnabled(false);
        updateTemperatureFields(false);
        return;
    }
    // Everything is enabled first and then narrowed below; the other way round, this loop would
    // undo the exceptions.
    for (QWidget* poWidget : aoOthers)
        poWidget->setEnabled(true);
    m_poModeLimitBox->setEnabled(iMode != CNoxEngineConfig::eMode_StartStop);
    // Only the MAP modes let the user set the scaling.
    const bool bMap = iMode == CNoxEngineConfig::eMode_MapNA || iMode == CNoxEngineConfig::eMode_MapTurbo;
    m_poScaleMinBox->setEnabled(bMap);
    m_poScaleMaxBox->setEnabled(bMap);
    // The limit counts only when the work temperature mode is not off, the same rule that
    // onWorkTemperatureModeChanged applies after a change.
    m_poWorkTempLimitBox->setEnabled(m_oConfig.m_i32WorkTempMode != CNoxEngineConfig::eWorkTemp_Off);
    updateTemperatureFields(true);
}

// Derives from the sensor layout which temperature limits can be used. The three flags start as
// false, so a disabled page or an unknown layout locks all six boxes.
void CNOxConfigPage::updateTemperatureFields(bool a_bEnabled)
{
    const QList<QWidget*> aoTemp1 = {m_poTemp1OverBox, m_poTemp1UnderBox};
    const QList<QWidget*> aoTemp2 = {m_poTemp2OverBox, m_poTemp2UnderBox};
    const QList<QWidget*> aoDelta = {m_poDeltaMinBox, m_poDeltaMaxBox};
    m_poLayoutCombo->setEnabled(a_bEnabled);
    bool bTemp1 = false;
    bool bTemp2 = false;
    bool bDelta = false;
    if (a_bEnabled) {
        switch (m_oConfig.m_i32TempSensorLayout) {
        // The difference T2-T1 can be limited only when one sensor sits before and one after. Two
        // sensors after keep both pairs of limits but no difference, and a single one keeps only
        // the first pair.
        case CNoxEngineConfig::eLayout_BeforeAfter:
            bTemp1 = bTemp2 = bDelta = true;
            break;
        case CNoxEngineConfig::eLayout_OneAfter:
            bTemp1 = true;
            break;
        case CNoxEngineConfig::eLayout_TwoAfter:
            bTemp1 = bTemp2 = true;
            break;
        default:
            break;
        }
    }
    for (QWidget* poWidget : aoTemp1)
        poWidget->setEnabled(bTemp1);
    for (QWidget* poWidget : aoTemp2)
        poWidget->setEnabled(bTemp2);
    for (QWidget* poWidget : aoDelta)
        poWidget->setEnabled(bDelta);
}

// Choosing a mode replaces limit and scaling where the mode has defaults. Going from MAP NA with a
// typed limit of 900 to MAP Turbo gives 1400, and going back gives 800, not 900.
void CNOxConfigPage::onModeChanged(int a_iIndex)
{
    const QVariant oData = m_poModeCombo->itemData(a_iIndex);
    // An index without an item, such as -1 for no selection, yields an invalid QVariant. It is
    // logged and m_oConfig stays unchanged.
    if (!oData.isValid()) {
        qWarning() << "CNOxConfigPage::onModeChanged()" << a_iIndex;
        return;
    }
    m_oConfig.m_i32Mode = oData.toInt();
    updateModeFields(true);
}

void CNOxConfigPage::onWorkTemperatureModeChanged(int a_iIndex)
{
    const QVariant oData = m_poWorkTempModeCombo->itemData(a_iIndex);
    if (!oData.isValid()) {
        qWarning() << "CNOxConfigPage::onOperTempModedChanged()" << a_iIndex;
        return;
    }
    m_oConfig.m_i32WorkTempMode = oData.toInt();
    // Touching just this box is enough: the list can be operated only while serial number and mode
    // already permit the work temperature fields.
    m_poWorkTempLimitBox->setEnabled(oData.toInt() != 0);
}

void CNOxConfigPage::onTemperatureLayoutChanged(int a_iIndex)
{
    const QVariant oData = m_poLayoutCombo->itemData(a_iIndex);
    if (!oData.isValid()) {
        qWarning() << "CNOxConfigPage::onLayoutChanged()" << a_iIndex;
        return;
    }
    m_oConfig.m_i32TempSensorLayout = oData.toInt();
    // True is right here because the layout list itself is enabled only when the temperature
    // fields are.
    updateTemperatureFields(true);
}

// Asks for a number and writes it to the box and to a_rfField together, so display and copy agree.
// Cancelling returns false and changes neither. An empty title means the row's label is used.
bool CNOxConfigPage::enterDouble(NCommon::CLcdToolbuttonSpinbox* a_poBox, const QString& a_oTitle, int a_iDecimals,
                                 double a_dMinimum, double a_dMaximum, float& a_rfField)
{
    double dValue = a_poBox->value();
    // The number pad takes the maximum before the minimum, the reverse of this method's own
    // parameters.
    if (!NCommon::CNumKeyboard::getDouble(&dValue, a_oTitle.isEmpty() ? fieldTitle(a_poBox) : a_oTitle, a_iDecimals,
                                          a_dMaximum, a_dMinimum))
        return false;
    a_poBox->display(dValue);
    a_rfField = float(dValue);
    return true;
}

// A template because the target fields differ in type, some unsigned 16-bit and some signed. The
// limits passed by the callers must fit the field, since the result is cast to it without a
// further check.
template <typename TField>
bool CNOxConfigPage::enterInteger(NCommon::CLcdToolbuttonSpinbox* a_poBox, int a_iMinimum, int a_iMaximum,
                                  TField& a_rField)
{
    int iValue = a_poBox->intValue();
    // Here too the maximum comes before the minimum, but the title comes last, unlike in
    // getDouble.
    if (!NCommon::CNumKeyboard::getInteger(&iValue, a_iMaximum, a_iMinimum, fieldTitle(a_poBox)))
        return false;
    a_poBox->setValue(iValue);
    a_rField = TField(iValue);
    return true;
}

// The permitted range depends on the mode, so it is chosen at each tap instead of being fixed like
// those of the other boxes.
void CNOxConfigPage::onModeLimit()
{
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    switch (m_oConfig.m_i32Mode) {
    case CNoxEngineConfig::eMode_Temp1:
        dMinimum = 300.0;
        dMaximum = 600.0;
        break;
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo:
        // In the MAP modes the limit must lie within the sensor's scaling as shown now; with the
        // default scaling that is 0 to 3000.
        dMinimum = m_poScaleMinBox->value();
        dMaximum = m_poScaleMaxBox->value();
        break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen:
        dMinimum = 20.0;
        dMaximum = 70.0;
        break;
    // Modes without a limit open no number pad.
    default:
        return;
    }
    // The empty title makes the pad show the row's current label, for example "MAP <", which
    // changes with the mode.
    enterDouble(m_poModeLimitBox, QString(), 0, dMinimum, dMaximum, m_oConfig.m_fModeLimit);
}

// Enters one end of a scaling and keeps minimum strictly below maximum. A violation shows a_oError
// and returns false, leaving box and copy at the old value, so the pair stays ordered.
bool CNOxConfigPage::enterScaleEnd(NCommon::CLcdToolbuttonSpinbox* a_poBox, NCommon::CLcdToolbuttonSpinbox* a_poOther,
                                   bool a_bMinimum, double a_dMinimum, double a_dMaximum, float& a_rfField,
                                   const QString& a_oError)
{
    double dValue = a_poBox->value();
    if (!NCommon::CNumKeyboard::getDouble(&dValue, fieldTitle(a_poBox), 0, a_dMaximum, a_dMinimum))
        return false;
    // Equal ends are refused as well: with a maximum of 1000, a minimum of 1000 fails and 999
    // passes. The check uses the other box's displayed value.
    const bool bOrdered = a_bMinimum ? dValue < a_poOther->value() : dValue > a_poOther->value();
    if (!bOrdered) {
        CMessageBox::error(a_oError);
        return false;
    }
    a_poBox->display(dValue);
    a_rfField = float(dValue);
    return true;
}

// To move both ends upwards, the maximum has to be raised first. From 0 to 1000, a new minimum of
// 1500 is refused until the maximum is above 1500.
void CNOxConfigPage::onScaleMin()
{
    enterScaleEnd(m_poScaleMinBox, m_poScaleMaxBox, true, -950.0, 2000.0, m_oConfig.m_fScaleMin,
                  tr("Scaling Min. must be below Scaling Max."));
}

void CNOxConfigPage::onScaleMax()
{
    enterScaleEnd(m_poScaleMaxBox, m_poScaleMinBox, false, -900.0, 10000.0, m_oConfig.m_fScaleMax,
                  tr("Scaling Min. must be below Scaling Max."));
}

void CNOxConfigPage::onConst_K()
{
    // Four decimals, with a fixed title in place of the row's label, which is just "K".
    enterDouble(m_poKBox, QStringLiteral("Enter K factor"), 4, 0.0, 1.0, m_oConfig.m_fK);
}

void CNOxConfigPage::onConst_KNO2()
{
    // The range of 0.68 to 0.97 is enforced by the number pad; a stored value outside it is still
    // shown until it is edited.
    enterDouble(m_poKno2Box, QStringLiteral("Enter K-NOx factor"), 4, 0.68, 0.97, m_oConfig.m_fKNO2);
}

void CNOxConfigPage::onLimit()
{
    enterInteger(m_poLimitBox, 50, 2000, m_oConfig.m_u16NOxLimit);
}

void CNOxConfigPage::onWarning()
{
    enterInteger(m_poWarningBox, 50, 2000, m_oConfig.m_u16NOxWarning);
}

void CNOxConfigPage::onTimeWarn()
{
    enterInteger(m_poTimeWarningBox, 50, 500, m_oConfig.m_u16TimeWarning);
}

void CNOxConfigPage::onTimeLimit()
{
    enterInteger(m_poTimeLimitBox, 50, 500, m_oConfig.m_u16TimeLimit);
}

void CNOxConfigPage::onWorkTemperatureLimitSet()
{
    enterInteger(m_poWorkTempLimitBox, 250, 750, m_oConfig.m_u16WorkTempLimit);
}

void CNOxConfigPage::onTemp1_Over()
{
    enterInteger(m_poTemp1OverBox, 300, 750, m_oConfig.m_u16IntakeOver);
}

void CNOxConfigPage::onTemp1_Under()
{
    enterInteger(m_poTemp1UnderBox, 200, 500, m_oConfig.m_u16IntakeUnder);
}

void CNOxConfigPage::onTemp2_Over()
{
    enterInteger(m_poTemp2OverBox, 300, 750, m_oConfig.m_u16OutletOver);
}

void CNOxConfigPage::onTemp2_Under()
{
    enterInteger(m_poTemp2UnderBox, 200, 500, m_oConfig.m_u16OutletUnder);
}

void CNOxConfigPage::onTempDeltaMin()
{
    // Negative values are allowed, so the outlet may be limited to as much as 50 K below the first
    // temperature. This is why the field is signed.
    enterInteger(m_poDeltaMinBox, -50, 50, m_oConfig.m_i16DeltaMin);
}

void CNOxConfigPage::onTempDeltaMax()
{
    enterInteger(m_poDeltaMaxBox, -50, 50, m_oConfig.m_i16DeltaMax);
}

// The ranges of the two ends, 0 to 600 and 250 to 2000, overlap between 250 and 600. The range
// alone would permit a minimum of 500 with a maximum of 300, so enterScaleEnd compares them as
// well.
void CNOxConfigPage::onScaleNoxOutMin()
{
    enterScaleEnd(m_poNoxOutMinBox, m_poNoxOutMaxBox, true, 0.0, 600.0, m_oConfig.m_fScaleNoxOutMin,
                  tr("NOx out Min. must be below NOx out Max."));
}

void CNOxConfigPage::onScaleNoxOutMax()
{
    enterScaleEnd(m_poNoxOutMaxBox, m_poNoxOutMinBox, false, 250.0, 2000.0, m_oConfig.m_fScaleNoxOutMax,
                  tr("NOx out Min. must be below NOx out Max."));
}

// Decides whether a newly chosen simulation may stay selected. It writes nothing to m_oConfig: a
// choice that passes both the confirmation and the PIN simply remains in the list, and a refused
// one sets the list back to its first item. storeFields picks up the result.
void CNOxConfigPage::onSimulationChanged(int a_iIndex)
{
    if (NConfig::CSystemConfiguration::instance()->isDemoMode()) {
        CMessageBox::information(tr("Demo mode is activ! No efect!"), 20000);
        // Nothing chosen in demo mode is stored: the list shows the stored simulation again.
        const QSignalBlocker oBlock(m_poSimulationCombo);
        selectByData(m_poSimulationCombo, m_oConfig.m_i16Simulation);
        return;
    }
    // Switching off needs neither confirmation nor PIN. This return also ends the nested call that
    // setCurrentIndex(0) below triggers through the change signal.
    if (a_iIndex <= 0)
        return;
    if (!CMessageBox::confirmation(
            tr("<b>CAUTION!</b><br>You are activating a simulation!<br><b><ul><li>People may get burned by plant "
               "components! </li><li>Components of your system may get destroyed!</li><li>The NOX monitor will "
               "lose its data integrity!</li></ul></b>"),
            tr("Are you sure you want to start the simulation?"))) {
        m_poSimulationCombo->setCurrentIndex(0);
        return;
    }
    int iDelay = 0;
    for (;;) {
        // The loop repeats until the PIN is accepted or the entry is given up; iDelay is handed to
        // the pad for each new attempt.
        const QString oPin = NCommon::CPinKeyboard::getPin(tr("Enter manufacturer PIN."), 5, iDelay);
        // An empty result counts as giving up and switches the list back to off.
        if (oPin.isEmpty()) {
            m_poSimulationCombo->setCurrentIndex(0);
            return;
        }
        bool bOk = false;
        // Text that is not a decimal number, or is too large for uint, leaves bOk false and is
        // treated like a wrong PIN.
        const uint uCode = oPin.toUInt(&bOk, 10);
        if (bOk && CNoxSecrets::isManufacturerCode(uCode))
            return;
        // The delay starts at 0 for the first attempt, becomes 1000 after the first wrong PIN and
        // then doubles, 2000, 4000 and so on, up to m_iMAX_PIN_DELAY_MS.
        iDelay = iDelay < 1000 ? 1000 : qMin(2 * iDelay, m_iMAX_PIN_DELAY_MS);
    }
}

// Only the simulation still has to be collected here, since the other slots have already written
// their values to m_oConfig. Without the list, or in demo mode, the simulation copied at the start
// is kept.
void CNOxConfigPage::storeFields()
{
    if (m_poSimulationCombo && !NConfig::CSystemConfiguration::instance()->isDemoMode()) {
        const int iSimulation = m_poSimulationCombo->currentData().toInt();
        // Compared before it is assigned, so the logbook gets a warning only for a real change,
        // including switching off, and not each time the page is left.
        if (iSimulation != m_oConfig.m_i16Simulation) {
            m_oConfig.m_i16Simulation = int16_t(iSimulation);
            NNoxLog::log(m_iEngine, tr("Simulation set to %1").arg(iSimulation), NLogbook::eWARNING);
        }
    }
    // Hands over the complete configuration, whether or not anything was edited.
    CNOxTask::getInstance()->setEngineConfig(m_iEngine, m_oConfig);
}

} // namespace NNOX
