#pragma once

#include "abstractsubpage.h"

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QSignalMapper;
class QToolButton;
class QVBoxLayout;

namespace NCommon {

class CClickableLCD;
class CDeviceRequests;
class CStepRepeat;

// A subpage of selectable numeric device settings: touching a value's display selects it (framed), four buttons
// step every selected value down, up, fast down and fast up; the single steps repeat every 200 ms while held.
// Each change is written at once and the display then shows what the device reports. Selecting and stepping need
// the Service level. Derived pages read and write the values and add them.
class CAbstractNumberSubpage : public CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr int m_iREPEAT_MS = 200;
    static constexpr int m_iSTEP_BUTTON_SIZE = 70;
    static constexpr int m_iREQUIRED_LEVEL = 2;
    static const QString m_oSELECTED_STYLE;

    CAbstractNumberSubpage(QWidget* a_poParent, int a_iDigits, int a_iDecimals, double a_dStep, double a_dFastStep);
    ~CAbstractNumberSubpage() override;

    // Reads the current value of the value with this index from the device.
    virtual double getValue(int a_iIndex) = 0;
    // Writes a new value for that index to the device.
    virtual void setValue(int a_iIndex, double a_dValue) = 0;
    // A page whose values are device transfers gives them as work for the worker of the device requests instead:
    // functions that hold what they need, never the page (it may go while they run). The read gives NaN when it
    // fails, the write false. Empty (the default): getValue and setValue in the GUI thread.
    virtual std::function<double()> valueReading(int a_iIndex);
    virtual std::function<bool()> valueWriting(int a_iIndex, double a_dValue);
    // The device the transfers talk to.
    virtual const void* transferDevice() const { return nullptr; }
    CDeviceRequests* requests() const { return m_poRequests; }
    // Called after every change of the selection.
    virtual void SelectionChanged();
    // Creates the step buttons; call once after the values were added.
    virtual void createButtons(const QString& a_oWhatsThisFormat, const QString& a_oTitle);
    // Adds a value; indices 0, 1, 2, ... in call order. A column below 1 means index modulo column count.
    virtual void addValue(unsigned int a_uIndex, const QString& a_oLabel, const QString& a_oWhatsThis, int a_iColumn);

    void addToolButton(QToolButton* a_poButton, const QString& a_oIconFile, const QString* a_poText);
    void updateValues();
    QList<int> getSelection() const { return m_oSelection; }
    void setSelection(const QList<int>& a_roList);
    double getDisplayedValue(unsigned int a_uIndex) const;
    void setDisplayedText(unsigned int a_uIndex, const QString& a_oText);
    void setHighlight(int a_iIndex, bool a_bOn);

    CClickableLCD* display(int a_iIndex) const;
    int displayCount() const { return m_oDisplays.size(); }
    QGridLayout* valueGrid() const { return m_poValueGrid; }
    QToolButton* fastDownButton() const { return m_poFastDown; }
    QToolButton* downButton() const { return m_poDown; }
    QToolButton* upButton() const { return m_poUp; }
    QToolButton* fastUpButton() const { return m_poFastUp; }

public slots:
    void increaseNumber();
    void decreaseNumber();
    void fast_increaseNumber();
    void fast_decreaseNumber();
    void toggleChannel(int a_iChan);
    void selectClear();

protected:
    void stepSelectedValues(double a_dAmount);
    // Removes the values and the step buttons, so that they can be built anew for another layout.
    void clearValues();
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    // Reads the value back from the device and shows it; a failed read (not finite) shows "---".
    void showDeviceValue(int a_iIndex);

    void showValue(int a_iIndex, double a_dValue);

    QList<int> m_oSelection;
    QVector<CClickableLCD*> m_oDisplays;
    QVector<bool> m_oValid;
    // A value with a transfer under way is not stepped again before its answer.
    QVector<bool> m_oBusy;

protected:
    QSignalMapper* m_poLCDMapper;
    QGroupBox* m_poValueArea;
    QVBoxLayout* m_poAreaLayout;
    QGridLayout* m_poValueGrid;
    QHBoxLayout* m_poButtonRow;
    unsigned char m_u8ColumnCount = 4;
    double m_dStep;
    double m_dFastStep;
    int m_iDigits;
    int m_iDecimals;

private:
    CDeviceRequests* m_poRequests;
    QToolButton* m_poFastDown = nullptr;
    QToolButton* m_poDown = nullptr;
    QToolButton* m_poUp = nullptr;
    QToolButton* m_poFastUp = nullptr;
    CStepRepeat* m_poUpRepeat = nullptr;
    CStepRepeat* m_poDownRepeat = nullptr;
};

} // namespace NCommon
