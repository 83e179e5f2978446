#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "common/base/types.h"
#include "common/choicebox.h"

class QCheckBox;
class QLCDNumber;
class QLineEdit;
class QToolButton;

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

class CScannerWrites;

// Everything the scanner keeps for one channel: tag, name, thermocouple, enable, output routing, groups and
// the three limits. Each change goes through the handler to the record, the file and (where it exists) the
// device; a failed file write or device write is shown.
class CVarnotekChannelPreferences : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    CVarnotekChannelPreferences(QWidget* parent, TUint channel);
    ~CVarnotekChannelPreferences() override;

    TUint channel() const { return m_uNumber; }
    QComboBox* sensorTypeBox() const { return m_poSensorType; }
    QCheckBox* enabledBox() const { return m_poEnabled; }
    QCheckBox* warningBox() const { return m_poWarning; }
    QCheckBox* errorBox() const { return m_poError; }
    QCheckBox* groupBox(int a_iGroup) const { return m_apGroups[a_iGroup]; }
    QLCDNumber* limitDisplay(int a_iKind) const { return m_apLimits[a_iKind]; }
    // a_iButton 0 to 3: fast down, down, up, fast up.
    QToolButton* limitStepButton(int a_iKind, int a_iButton) const { return m_apSteps[a_iKind][a_iButton]; }
    QLineEdit* tagEdit() const { return m_poTag; }
    QLineEdit* nameEdit() const { return m_poName; }

    // The limit-distance message for a temperature scale (0 Celsius, 1 Fahrenheit).
    static QString distanceMessage(int a_iScale);

public slots:
    void transferSensorType(int iIndex);
    void lineTagAccessed();
    void lineNameAccessed();
    void channelEnabledClicked(bool a_bChecked);
    void warningOutputClicked(bool a_bChecked);
    void errorOutputClicked(bool a_bChecked);
    void groupAClicked(bool a_bChecked) { groupClicked(0, a_bChecked); }
    void groupBClicked(bool a_bChecked) { groupClicked(1, a_bChecked); }
    void groupCClicked(bool a_bChecked) { groupClicked(2, a_bChecked); }
    void groupDClicked(bool a_bChecked) { groupClicked(3, a_bChecked); }
    void increaseShutdownHigh() { step(2, 1); }
    void increaseWarningLow() { step(0, 1); }
    void increaseWarningHigh() { step(1, 1); }
    void decreaseShutdownHigh() { step(2, -1); }
    void decreaseWarningLow() { step(0, -1); }
    void decreaseWarningHigh() { step(1, -1); }
    void increaseFastShutdownHigh() { step(2, 20); }
    void increaseFastWarningLow() { step(0, 20); }
    void increaseFastWarningHigh() { step(1, 20); }
    void decreaseFastShutdownHigh() { step(2, -20); }
    void decreaseFastWarningLow() { step(0, -20); }
    void decreaseFastWarningHigh() { step(1, -20); }
    void resetGlobalTimer();

private:
    void groupClicked(int a_iGroup, bool a_bChecked);
    void step(int a_iKind, int a_iStep);
    void showLimit(int a_iKind);
    void reportWrite(bool a_bDeviceOk);
    // Shows the scanner's (confirmed) sensor type and activation without writing them.
    void showSensorType();
    void showEnabled();

    TUint m_uNumber;
    QWidget* m_poForm;
    QLineEdit* m_poTag;
    QLineEdit* m_poName;
    NCommon::CChoiceBox* m_poSensorType;
    QCheckBox* m_poEnabled;
    QCheckBox* m_poWarning;
    QCheckBox* m_poError;
    QCheckBox* m_apGroups[4];
    QLCDNumber* m_apLimits[3];
    QToolButton* m_apSteps[3][4];
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    // The device writes; a control whose write waits for the answer is disabled until it comes.
    CScannerWrites* m_poWrites;
};

// The cyclic series of all channels' setup pages, starting at a given channel.
class CChannelPreferencesFactory : public NCommon::IAbstractSubpageFactory
{
public:
    CChannelPreferencesFactory(QWidget* parent, TInt channel);
    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NVarnotek
