#pragma once

#include "common/basepage.h"
#include "common/base/types.h"

#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLCDNumber;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;

namespace NCommon {
class CLedWidget;
}

namespace NCommunication {
namespace NCANopen {
class CProfile401;
}
} // namespace NCommunication

namespace NDevice401 {

// Common frame of the four pages showing a device's process images: a scrolled grid of channels, one row each,
// and on the output pages a box with the test controls.
class CDevice401IoPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static constexpr TUint8 c_u8TEST_OFF = 200;
    TUint8 testChannel() const { return m_u8TestChannel; }
    QButtonGroup* testGroup() const { return m_poTestGroup; }

protected:
    CDevice401IoPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent, const QString& a_oHeadline,
                     bool a_bAnalog, bool a_bOutput);
    // Builds the rows; a_aFunctions: the function of each channel.
    void buildRows(int a_iCount, int a_iKind);
    // Radio "Test Off" and the given control in a box below the grid; true when the test may be changed.
    void addTestBox(QWidget* a_poControl, bool a_bDigital);
    bool testAllowed();
    void leaveTest();
    virtual void switchOff(TUint8 a_u8Channel) = 0;
    // The control of the test channel (m_u8TestChannel) from the output as the module holds it: as a new test of
    // it begins, and when the module's outputs were read again (its return).
    virtual void resetControl() = 0;
    // The control is set from the module's outputs as last read: the moment of that read goes with it.
    void takeReportedOutputs();

    NCommunication::NCANopen::CProfile401* m_poHandler;
    bool m_bAnalog;
    QGridLayout* m_poGrid = nullptr;
    QVBoxLayout* m_poLayout = nullptr;
    QVector<NCommon::CLedWidget*> m_apLeds;
    QVector<QLCDNumber*> m_apLcds;
    QButtonGroup* m_poTestGroup = nullptr;
    QWidget* m_poTestControl = nullptr;
    TUint8 m_u8TestChannel = c_u8TEST_OFF;
    // What the control acts on was read from the module at this moment: a test write is asked at it, so the gate
    // refuses it once the module has been lost since, even before the page has heard of its return.
    quint64 m_u64Reported = 0;

protected slots:
    void onTestClicked(QAbstractButton* a_poButton);
    // Logout or login time-out: no output stays under test with nobody at the panel.
    void onAccessLevelReset();
};

class CDevice401DigitalInputsPage : public CDevice401IoPage
{
    Q_OBJECT
public:
    CDevice401DigitalInputsPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
public slots:
    void updateInputs();

protected:
    void switchOff(TUint8) override {}
    void resetControl() override {}
};

class CDevice401DigitalOutputsPage : public CDevice401IoPage
{
    Q_OBJECT
public:
    CDevice401DigitalOutputsPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
    ~CDevice401DigitalOutputsPage() override;
    QPushButton* toggleButton() const { return m_poToggle; }
public slots:
    void updateOutputs();
    void onToggle(bool a_bChecked);

protected:
    void switchOff(TUint8 a_u8Channel) override;
    void resetControl() override;

private:
    QPushButton* m_poToggle;
};

class CDevice401AnalogInputsPage : public CDevice401IoPage
{
    Q_OBJECT
public:
    CDevice401AnalogInputsPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
public slots:
    void updateInputs();

protected:
    void switchOff(TUint8) override {}
    void resetControl() override {}
};

class CDevice401AnalogOutputsPage : public CDevice401IoPage
{
    Q_OBJECT
public:
    CDevice401AnalogOutputsPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
    ~CDevice401AnalogOutputsPage() override;
    static constexpr int c_iSLIDER_WRITE_MS = 100;
    QSlider* slider() const { return m_poSlider; }
public slots:
    void updateOutputs();
    void onSlider(int a_iValue);

protected:
    void switchOff(TUint8 a_u8Channel) override;
    void resetControl() override;

private:
    void writeSlider();

    QSlider* m_poSlider;
    // A drag writes the latest position at most once per interval: every write is a transfer to the module.
    QTimer* m_poSliderTimer;
    int m_iSliderValue = 0;
};

} // namespace NDevice401
