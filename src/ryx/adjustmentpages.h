#pragma once

#include "common/abstractnumbersubpage.h"
#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "common/base/devicerequests.h"
#include "common/base/types.h"
#include "communication/CANopen/ryx/iryxcommunicationhandler.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVector>

#include <functional>

class QLabel;
class QLCDNumber;
class QLineEdit;
class QPushButton;
class QTimer;

namespace NCommon {
class CDeviceRequests;
class CLcdToolbuttonSpinbox;
class CLedWidget;
class CToolButton;
} // namespace NCommon

namespace NRYX {

using NCommunication::NCANopen::IRyxCommunicationHandler;
using NCommunication::NCANopen::TDeviceStatus;

// The adjustment series of an ignition controller: which pages the controller gets, in which order.
class CAdjustmentFactory : public NCommon::IAbstractSubpageFactory
{
public:
    // No fixed underlying type: lupdate loses the namespace of the classes below after a typed enum in a class.
    enum EPageKind
    {
        eSELFTEST = 0,
        eANGLES = 1,
        eHOURS = 2,
        eENERGY = 3,
        eVOLTAGE = 4,
        eRESET = 5,
        eINDI_TIMING = 6
    };

    explicit CAdjustmentFactory(QWidget* a_poParent);

    NCommon::CAbstractSubpage* getNextPage() override;
    NCommon::CAbstractSubpage* getPreviousPage() override;
    NCommon::CAbstractSubpage* createPage() override;

    const QVector<TUint8>& pageKinds() const { return m_oPageKinds; }
    // The pages a controller with this feature word gets, in series order.
    static QVector<TUint8> pageKindsFor(TUint a_u32FeatureWord);

private:
    QVector<TUint8> m_oPageKinds;
};

// Global timing correction. What the display shows is always what the controller last reported.
class CWidgetAdjustmentAngles : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    // The forms keep the translation contexts of the designer forms they replaced.
    class CAdjustmentsAngles : public QWidget
    {
        Q_DECLARE_TR_FUNCTIONS(CAdjustmentsAngles)

    public:
        explicit CAdjustmentsAngles(QWidget* a_poParent);
        QGroupBox* boxCorrection;
        QLabel* lblCorrection;
        QLCDNumber* lcdTimingCorrection;
        QLabel* lblCorrectionAlignment;
        QLabel* lblGlobalTiming;
        QLCDNumber* lcdGlobalTiming;
        QLabel* lblGlobalAlignment;
        QPushButton* btnTimingFRev;
        QPushButton* btnTimingRev;
        QPushButton* btnTimingFwd;
        QPushButton* btnTimingFFwd;
    };

    explicit CWidgetAdjustmentAngles(QWidget* a_poParent);
    ~CWidgetAdjustmentAngles() override;

    CAdjustmentsAngles* form() const { return m_poForm; }

public slots:
    void onUpdateGlobalTiming(TFloat32 a_f32GlobalTiming);
    void onTimingFFwd();
    void onTimingFwd();
    void onTimingFRev();
    void onTimingRev();
    void resetGlobalTimer();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    // The outcome of a transfer of the correction: the write (taken, or unknown for want of an answer) and the
    // read after it.
    struct TAnswer
    {
        bool m_bWritten = false;
        bool m_bUnanswered = false;
        bool m_bRead = false;
        TFloat32 m_f32Read = 0.0f;
    };
    void showCorrection(TFloat32 a_f32Correction);
    // Reads the correction; a failed read shows "---" and blocks stepping until a read succeeds.
    void readCorrection();
    void answered(const TAnswer& a_roAnswer);
    void step(double a_dStep, bool a_bSinglePrecision);

    CAdjustmentsAngles* m_poForm;
    NCommon::CDeviceRequests* m_poRequests;
    // The last value the controller confirmed, and the target of the last step asked.
    TFloat32 m_f32Correction = 0.0f;
    TFloat32 m_f32Base = 0.0f;
    bool m_bConfirmed = false;
    int m_iPending = 0;
    // A write of the answers awaited had no answer: said once they are all in.
    bool m_bUnanswered = false;
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;
};

// Spark duration and intensity of both schedules, stepped by the controller itself.
class CWidgetAdjustmentEnergy : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    class CAdjustmentEnergy : public QWidget
    {
        Q_DECLARE_TR_FUNCTIONS(CAdjustmentsEnergy)

    public:
        explicit CAdjustmentEnergy(QWidget* a_poParent);
        QGroupBox* boxScheduleA;
        QGroupBox* boxScheduleB;
        QLabel* lblScheduleA;
        QLabel* lblScheduleB;
        QLCDNumber* lcdScheduleADuration;
        QLCDNumber* lcdScheduleAIntensity;
        QLCDNumber* lcdScheduleBDuration;
        QLCDNumber* lcdScheduleBIntensity;
        // Per quantity (A duration, A intensity, B duration, B intensity): FRev, Rev, Fwd, FFwd.
        QPushButton* buttons[4][4];
    };

    explicit CWidgetAdjustmentEnergy(QWidget* a_poParent);
    ~CWidgetAdjustmentEnergy() override;

    CAdjustmentEnergy* form() const { return m_poForm; }

public slots:
    void onScheduleADurationFFwd();
    void onScheduleADurationFwd();
    void onScheduleADurationFRev();
    void onScheduleADurationRev();
    void onScheduleAIntensityFFwd();
    void onScheduleAIntensityFwd();
    void onScheduleAIntensityFRev();
    void onScheduleAIntensityRev();
    void onScheduleBDurationFFwd();
    void onScheduleBDurationFwd();
    void onScheduleBDurationFRev();
    void onScheduleBDurationRev();
    void onScheduleBIntensityFFwd();
    void onScheduleBIntensityFwd();
    void onScheduleBIntensityFRev();
    void onScheduleBIntensityRev();
    void resetGlobalTimer();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    // a_iQuantity: 0 A duration, 1 A intensity, 2 B duration, 3 B intensity.
    QLCDNumber* quantityDisplay(int a_iQuantity) const;
    void stepQuantity(int a_iQuantity, bool a_bUp, bool a_bFast);
    // Reads the quantity and shows it, after the step given (in the worker).
    void showQuantity(int a_iQuantity, std::function<void(IRyxCommunicationHandler*)> a_oStep);

    CAdjustmentEnergy* m_poForm;
    NCommon::CDeviceRequests* m_poRequests;
    // Per quantity: whether its last read succeeded, and its transfers under way.
    bool m_abKnown[4] = {};
    int m_aiPending[4] = {};
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;
};

// The spark-plug and engine hour counters, written 300 ms after the last change.
class CWidgetAdjustmentOperatingHours : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr int m_iWRITE_DELAY_MS = 300;
    static constexpr int m_iMAX_SPARK_PLUG_HOURS = 65535;

    class CAdjustmentHours : public QWidget
    {
        Q_DECLARE_TR_FUNCTIONS(CAdjustmentHours)

    public:
        explicit CAdjustmentHours(QWidget* a_poParent);
        QGroupBox* boxSparkplugs;
        QGroupBox* boxEngine;
        QLabel* lblSparkplugs;
        QLabel* lblEngine;
        QPushButton* btnSparkPlugHours;
        QPushButton* btnEngineHours;
    };

    explicit CWidgetAdjustmentOperatingHours(QWidget* a_poParent);
    ~CWidgetAdjustmentOperatingHours() override;

    CAdjustmentHours* form() const { return m_poForm; }
    NCommon::CLcdToolbuttonSpinbox* sparkPlugs() const { return m_poSparkPlugs; }
    NCommon::CLcdToolbuttonSpinbox* engine() const { return m_poEngine; }

public slots:
    void onSparkPlugsChanged();
    void onSparkPlugReset();
    void onEngineChanged();
    void onEngineReset();
    void resetGlobalTimer();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void dropPendingWrites();
    void showUnknown();
    // Reads both counters; they show "---" and take no change until the read arrives.
    void readHours();
    void showHours(NCommon::CLcdToolbuttonSpinbox* a_poCounter, int a_iHours);
    void writeHours(bool a_bSparkPlugs);

    CAdjustmentHours* m_poForm;
    NCommon::CDeviceRequests* m_poRequests;
    // The hours the controller last reported or took.
    int m_iSparkPlugHours = 0;
    int m_iEngineHours = 0;
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;
    NCommon::CLcdToolbuttonSpinbox* m_poSparkPlugs;
    NCommon::CLcdToolbuttonSpinbox* m_poEngine;
    QTimer* m_poSparkPlugsTimer;
    QTimer* m_poEngineTimer;
    // The moment of the engine-hours reset on its way, if one is (CDeviceRequests::CAskedAt).
    quint64 m_u64EngineDecided = NCommon::CDeviceRequests::CAskedAt::m_u64NONE;
};

// The reset position; every step needs the Master level.
class CWidgetAdjustmentReset : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    class CAdjustmentReset : public QGroupBox
    {
        Q_DECLARE_TR_FUNCTIONS(CWidgetAdjustmentReset)

    public:
        explicit CAdjustmentReset(QWidget* a_poParent);
        QLabel* lblReset;
        QLCDNumber* lcdResetValue;
        QLabel* lblResetDirection;
        QPushButton* btnFRev;
        QPushButton* btnRev;
        QPushButton* btnFwd;
        QPushButton* btnFFwd;
    };

    explicit CWidgetAdjustmentReset(QWidget* a_poParent);
    ~CWidgetAdjustmentReset() override;

    CAdjustmentReset* form() const { return m_poForm; }

public slots:
    void onResetFFwd();
    void onResetFwd();
    void onResetFRev();
    void onResetRev();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void showPosition();
    // Reads the position, after writing the target when a_bStep.
    void readPosition(bool a_bStep, TFloat32 a_f32Target);
    void step(double a_dStep, bool a_bSinglePrecision);

    // The position the controller reported last (NaN: unknown), and the target of the last step asked.
    TFloat32 m_f32Position;
    TFloat32 m_f32Base = 0.0f;
    int m_iPending = 0;
    CAdjustmentReset* m_poForm;
    NCommon::CDeviceRequests* m_poRequests;
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;
};

// The output self test: cycle time, cycles, output, start and stop after a safety question.
class CWidgetAdjustmentSelftest : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr TUint16 m_u16ALL = 255;
    static constexpr TUint m_u32DEFAULT_CYCLE_TIME = 500000;
    static constexpr int m_iREPEAT_MS = 100;

    class CAdjustmentSelftest : public QWidget
    {
        Q_DECLARE_TR_FUNCTIONS(CAdjustmentsSelftest)

    public:
        explicit CAdjustmentSelftest(QWidget* a_poParent);
        QGroupBox* boxSelftest;
        QGroupBox* boxStartStop;
        QGroupBox* boxControl;
        QLabel* lblDuration;
        QLCDNumber* lcdSelftest;
        QLabel* lblSelftestUnit;
        QPushButton* btnSelftestFRev;
        QPushButton* btnSelftestRev;
        QPushButton* btnSelftestFwd;
        QPushButton* btnSelftestFFwd;
        QLabel* lblCycles;
        QLineEdit* textCycles;
        QPushButton* btnCyclesRev;
        QPushButton* btnCyclesFwd;
        QPushButton* btnCyclesUnlimited;
        QLabel* lblCylinder;
        QLineEdit* lineEditCylinder;
        QPushButton* btnCylinderRev;
        QPushButton* btnCylinderFwd;
        QPushButton* btnCylinderAll;
        QLabel* lblState;
        QLabel* lblStatusSelfTest;
        QLabel* lblControl;
        QLayout* hLayoutState;
        QLayout* hLayoutStartStop;
    };

    explicit CWidgetAdjustmentSelftest(QWidget* a_poParent);
    ~CWidgetAdjustmentSelftest() override;

    CAdjustmentSelftest* form() const { return m_poForm; }
    NCommon::CToolButton* startButton() const { return m_poStart; }
    NCommon::CToolButton* stopButton() const { return m_poStop; }
    NCommon::CLedWidget* stateLed() const { return m_poStateLed; }
    int outputCount() const { return m_u16OutputCount; }
    const QVector<TUint16>& outputOrder() const { return m_oOutputOrder; }

public slots:
    void onSelftestStart();
    void onSelftestStop();
    void onCylinderUp();
    void onCylinderDown();
    void onCylinderAll();
    void onSelftestFFwd();
    void onSelftestFwd();
    void onSelftestFRev();
    void onSelftestRev();
    void onSelftestSetPeriode();
    void onCycleDown();
    void onCycleUp();
    void onCycleUnlimited();
    void onDeviceStatus(TDeviceStatus a_tStatus);
    void resetGlobalTimer();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }
    bool isCycleTimeKnown() const { return m_bCycleTimeKnown; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    struct TLayout
    {
        bool m_bRead = false;
        NCommunication::NCANopen::TOutputConfiguration m_oConfig;
        QVector<QString> m_aNames;
    };
    void showLayout(const TLayout& a_roLayout);
    bool outputsLocked();
    void sendOutput(TUint16 a_u16Position);
    void sendCycles();
    void readCycleTime();
    void writeCycleTime(TUint a_u32CycleTime);
    void showCycleTime();
    // Whether there is a cycle time to build on: the one read, or the default once the user chose it.
    bool cycleTimeChosen();
    // After a refused write of the cycle time: back to the last one the controller confirmed, or to none. After
    // one without an answer: read again.
    void cycleTimeRefused(bool a_bUnanswered);
    // One box at a time: answers that fail while it is open add none.
    void warn(const QString& a_oText);

    CAdjustmentSelftest* m_poForm;
    NCommon::CDeviceRequests* m_poRequests;
    TUint16 m_u16OutputCount = 0;
    TUint16 m_u16Position = m_u16ALL;
    // The cycles asked last, and the last the controller took (-1: unlimited).
    TInt m_iCycles = -1;
    TInt m_iCyclesTaken = -1;
    // The cycle time the next step starts from, and the last one the controller took or reported.
    TUint m_u32CycleTime = m_u32DEFAULT_CYCLE_TIME;
    TUint m_u32Confirmed = m_u32DEFAULT_CYCLE_TIME;
    // Known: read, taken, or the default chosen by the user; confirmed: read from or taken by the controller.
    bool m_bCycleTimeKnown = false;
    bool m_bConfirmed = false;
    bool m_bWarning = false;
    bool m_bBlocked = false;
    QVector<QString> m_aOutputNames;
    // The name of the output chosen, which finds it again in a layout read anew.
    QString m_oChosenName;
    NCommon::CToolButton* m_poStart = nullptr;
    NCommon::CToolButton* m_poStop = nullptr;
    NCommon::CLedWidget* m_poStateLed = nullptr;
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;
    QVector<TUint16> m_oOutputOrder;
};

// One value per output in the grid of a number subpage, bank A and bank B selectable as groups. The voltage
// calibration and the individual timing pages differ only in texts and controller objects.
class CAdjustmentOutputValues : public NCommon::CAbstractNumberSubpage
{
    Q_OBJECT

public:
    struct TTexts
    {
        QString m_oHeadline;
        QString m_oWhatsThis;
        QString m_oValueWhatsThis; // %1: the output's label
        QString m_oStepWhatsThis;  // %1: the step
        QString m_oStepTitle;
        QString m_oGroupWhatsThis; // %1: "A" or "B"
    };

    QVector<QPair<TInt, TInt>> entries() const { return m_oEntries; }
    QList<TUint8> groupA() const { return m_oGroupA; }
    QList<TUint8> groupB() const { return m_oGroupB; }

    // The transfers of one output's value: bank, position; true on success.
    using TReadOutput = bool (*)(IRyxCommunicationHandler*, int, int, double&);
    using TWriteOutput = bool (*)(IRyxCommunicationHandler*, int, int, double);

public slots:
    void selectA();
    void selectB();

protected:
    explicit CAdjustmentOutputValues(QWidget* a_poParent);
    // Asks for the layout; the grid is built when it arrives, and its values are read then. Call from the derived
    // constructor.
    void build(const TTexts& a_roTexts, TReadOutput a_pRead, TWriteOutput a_pWrite);
    // The layout as read, before the grid is built from it (GUI thread).
    virtual void adjustConfiguration(NCommunication::NCANopen::TOutputConfiguration& a_roConfig);

    double getValue(int a_iIndex) override;
    void setValue(int a_iIndex, double a_dValue) override;
    std::function<double()> valueReading(int a_iIndex) override;
    std::function<bool()> valueWriting(int a_iIndex, double a_dValue) override;
    const void* transferDevice() const override { return m_poRyxHandler.data(); }
    void forgetDeviceValues() override;
    void readDeviceValues() override;

    NCommunication::NCANopen::TOutputConfiguration m_oOutputConfig;
    QVector<QPair<TInt, TInt>> m_oEntries;
    QList<TUint8> m_oGroupA;
    QList<TUint8> m_oGroupB;
    QPointer<IRyxCommunicationHandler> m_poRyxHandler;

private:
    void readLayout();
    void buildGrid(const TTexts& a_roTexts);
    void toggleGroup(const QList<TUint8>& a_roGroup);

    TTexts m_oTexts;
    bool m_bGridBuilt = false;

    TReadOutput m_pRead = nullptr;
    TWriteOutput m_pWrite = nullptr;
};

// Calibration of the controller's secondary-voltage estimate, per output.
class CWidgetAdjustmentVoltage : public CAdjustmentOutputValues
{
    Q_OBJECT

public:
    explicit CWidgetAdjustmentVoltage(QWidget* a_poParent);
};

// Cylinder-individual timing offsets, per output.
class CWidgetAdjustmentIndiTiming : public CAdjustmentOutputValues
{
    Q_OBJECT

public:
    explicit CWidgetAdjustmentIndiTiming(QWidget* a_poParent);
};

} // namespace NRYX
