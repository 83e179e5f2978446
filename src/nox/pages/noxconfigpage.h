/*
 * Ties a set of combo boxes and numeric entry boxes to one CNoxEngineConfig held by value. The
 * public slots take the user's entries and choices, and the private enter helpers receive a box,
 * its allowed range and a reference to the target field, so that one routine can serve many
 * settings. The widget accessors give out the live controls, while config() lets a caller read the
 * record without changing it.
 */
#pragma once

#include "common/basepage.h"
#include "nox/core/noxconfig.h"

// Forward declarations are enough because this header only names pointers to these widgets; a
// source that calls into them needs their own headers. CNoxEngineConfig is a member by value, so
// its full definition has to be included.
class QComboBox;
class QHBoxLayout;
class QLabel;

namespace NCommon {
class CLcdToolbuttonSpinbox;
}

namespace NNOX {

// The NOx settings of one engine: standard-operation detection, limits and hour budgets, the NO2 factors, the
// temperature supervision, the NOx output scaling and, for the manufacturer, the simulation. The page edits a
// copy; only what the user changed is handed to the task when the page goes away.
class CNOxConfigPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_PIN_DELAY_MS = 60000;

    CNOxConfigPage(int a_iEngine, QWidget* a_poParent);
    ~CNOxConfigPage() override;

    // The reference points into the page, so it shows later entries too and must not be kept
    // beyond the page's lifetime.
    const CNoxEngineConfig& config() const { return m_oConfig; }
    QComboBox* modeCombo() const { return m_poModeCombo; }
    QLabel* modeLimitLabel() const { return m_poModeLimitLabel; }
    NCommon::CLcdToolbuttonSpinbox* modeLimitBox() const { return m_poModeLimitBox; }
    NCommon::CLcdToolbuttonSpinbox* scaleMinBox() const { return m_poScaleMinBox; }
    NCommon::CLcdToolbuttonSpinbox* scaleMaxBox() const { return m_poScaleMaxBox; }
    NCommon::CLcdToolbuttonSpinbox* kBox() const { return m_poKBox; }
    NCommon::CLcdToolbuttonSpinbox* limitBox() const { return m_poLimitBox; }
    NCommon::CLcdToolbuttonSpinbox* workTempLimitBox() const { return m_poWorkTempLimitBox; }
    QComboBox* workTempModeCombo() const { return m_poWorkTempModeCombo; }
    QComboBox* layoutCombo() const { return m_poLayoutCombo; }
    NCommon::CLcdToolbuttonSpinbox* temp1OverBox() const { return m_poTemp1OverBox; }
    NCommon::CLcdToolbuttonSpinbox* temp2OverBox() const { return m_poTemp2OverBox; }
    NCommon::CLcdToolbuttonSpinbox* deltaMinBox() const { return m_poDeltaMinBox; }
    NCommon::CLcdToolbuttonSpinbox* deltaMaxBox() const { return m_poDeltaMaxBox; }
    NCommon::CLcdToolbuttonSpinbox* noxOutMinBox() const { return m_poNoxOutMinBox; }
    NCommon::CLcdToolbuttonSpinbox* noxOutMaxBox() const { return m_poNoxOutMaxBox; }
    QComboBox* simulationCombo() const { return m_poSimulationCombo; }

public slots:
    // The slots of the four combo boxes receive the chosen index, for which Qt uses -1 when
    // nothing is selected; the slots of the entry boxes take no argument.
    void onModeChanged(int a_iIndex);
    void onModeLimit();
    void onScaleMin();
    void onScaleMax();
    void onConst_K();
    void onConst_KNO2();
    void onLimit();
    void onWarning();
    void onTimeWarn();
    void onTimeLimit();
    void onWorkTemperatureModeChanged(int a_iIndex);
    void onWorkTemperatureLimitSet();
    void onTemperatureLayoutChanged(int a_iIndex);
    void onTemp1_Over();
    void onTemp1_Under();
    void onTemp2_Over();
    void onTemp2_Under();
    void onTempDeltaMin();
    void onTempDeltaMax();
    void onScaleNoxOutMin();
    void onScaleNoxOutMax();
    void onSimulationChanged(int a_iIndex);

private:
    void fillSelections();
    void loadFields();
    void storeFields();
    void updateModeFields(bool a_bSetDefaults);
    void updateTemperatureFields(bool a_bEnabled);
    // Keyboard entries: the widget shows the value and the record takes it when the user confirms.
    // One end of a scale; the minimum must stay below the maximum (a_poOther is the other end).
    bool enterScaleEnd(NCommon::CLcdToolbuttonSpinbox* a_poBox, NCommon::CLcdToolbuttonSpinbox* a_poOther,
                       bool a_bMinimum, double a_dMinimum, double a_dMaximum, float& a_rfField,
                       const QString& a_oError);
    // The limits are double but the field is float, so a stored value can differ slightly from the
    // limit it was entered at: 0.1 is held as about 0.1000000015. Comparing a field with a double
    // limit needs room for that.
    bool enterDouble(NCommon::CLcdToolbuttonSpinbox* a_poBox, const QString& a_oTitle, int a_iDecimals,
                     double a_dMinimum, double a_dMaximum, float& a_rfField);
    // TField is deduced from the record's member, so integer fields of different widths share this
    // function. The limits are int and have to fit the field: a maximum of 300 on an 8-bit
    // unsigned field would let 300 be stored as 44.
    template <typename TField>
    bool enterInteger(NCommon::CLcdToolbuttonSpinbox* a_poBox, int a_iMinimum, int a_iMaximum, TField& a_rField);
    NCommon::CLcdToolbuttonSpinbox* createBox(QWidget* a_poParent, int a_iDigits, const QString& a_oUnit);

    // This member and m_poContent have no default value, unlike the pointers below, so the
    // constructor has to set both before anything reads them.
    int m_iEngine;
    QWidget* m_poContent;
    QHBoxLayout* m_poColumns = nullptr;
    QComboBox* m_poModeCombo = nullptr;
    QLabel* m_poModeLimitLabel = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poModeLimitBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poScaleMinBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poScaleMaxBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poKBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poKno2Box = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poLimitBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poWarningBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTimeLimitBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTimeWarningBox = nullptr;
    QComboBox* m_poWorkTempModeCombo = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poWorkTempLimitBox = nullptr;
    QComboBox* m_poLayoutCombo = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTemp1OverBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTemp1UnderBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTemp2OverBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poTemp2UnderBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poDeltaMinBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poDeltaMaxBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poNoxOutMinBox = nullptr;
    NCommon::CLcdToolbuttonSpinbox* m_poNoxOutMaxBox = nullptr;
    QComboBox* m_poSimulationCombo = nullptr;
    // The record as read, changed only by the user's entries and choices.
    CNoxEngineConfig m_oConfig;
};

} // namespace NNOX
