#pragma once

#include "iryxcommunicationhandler.h"


#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>

class QTimer;

namespace NCommunication {
namespace NLogger {
class CRyxLogger;
}
namespace NCANopen {

// What every ignition controller generation shares: identity check, PDO release, recording switch, the
// output layout with its re-read after a configuration change, identification and message access by SDO.
class CRyxCommonHandler : public IRyxCommunicationHandler
{
    Q_OBJECT

public:
    static constexpr TFloat32 m_f32TIMING_POINT_SCALING = 0.02f;
    static constexpr TFloat32 m_f32VOLTAGES_SCALING_KV = 0.2f;
    static constexpr int m_iENERGY_OUTPUT_SCALING_MILLIJOULE = 2;
    static constexpr int m_iSPARK_DURATION_SCALING_MICROSECONDS = 5;
    static constexpr TUint16 m_u16PRIMARY_OPEN = 0x0001;
    static constexpr TUint16 m_u16PRIMARY_SHORT = 0x0002;
    static constexpr TUint16 m_u16SECONDARY_OPEN = 0x0004;
    static constexpr TUint16 m_u16SECONDARY_SHORT = 0x0008;
    static const char* const m_RyxDeviceName[16];

    explicit CRyxCommonHandler(TUint a_u32ExpectedDeviceId);
    ~CRyxCommonHandler() override;

    // Device operations.
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
    bool isPdoMappingOk() override { return m_bPdoMappingValid; }
    void releasePdos() override;
    void onDeviceAdded() override {}
    void setFahrenheit(bool a_bFahrenheit) override { m_bFahrenheit = a_bFahrenheit; }
    bool isFahrenheit() const { return m_bFahrenheit; }
    bool switchLogging(int a_iMode) override;

    // Cached state, no transfers.
    TDeviceStatus getDeviceStatus() override;
    TStatusFlags getStatusFlags() override;
    TBankOutputFlags getIgnitionOutputFlags() override;

    // Output layout.
    bool readOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    QString getOutputName(int a_iIndex) override;
    QString getOutputLabel(int a_iIndex) override;
    QString getDefaultOutputName(int a_iIndex) override;
    // Bank and position within the bank of the output with the given combined index; bank -1 when the layout is
    // not valid or has no such output.
    virtual TOutputPosition findOutput(TUint8 a_u8Output);
    virtual void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) = 0;
    // Clamps a layout just read to what the generation has.
    virtual void limitOutputConfiguration(TOutputConfiguration& a_roConfiguration) = 0;
    bool isOutputConfigurationCached() const;
    // A copy of the cached layout (or the default while none is read).
    TOutputConfiguration outputLayout() const;
    // The cached layout, without a transfer; false (a_roConfiguration untouched) while none is cached.
    bool cachedOutputConfiguration(TOutputConfiguration& a_roConfiguration) const;

    // Commands and settings (ryxsettings.cpp).
    bool sendCommand21() override;
    bool sendCommand2() override;
    bool readOperatingHours(TOperatingHours& a_roHours) override;
    bool writeSparkPlugHours(TUint16 a_u16Hours) override;
    bool writeEngineHours(TUint a_u32Hours) override;
    bool resetMisfireCounters() override;
    bool readGlobalTimingAdjustment(TFloat32& a_rf32Degrees) override;
    bool writeGlobalTimingAdjustment(TFloat32 a_f32Degrees) override;
    bool readIndividualOffset(int a_iBank, int a_iPosition, double& a_rdDegrees) override;
    bool writeIndividualOffset(int a_iBank, int a_iPosition, double a_dDegrees) override;
    TFloat32 readResetPosition() override;
    int writeResetPosition(TFloat32 a_f32Target) override;
    bool readVoltageCalibration(int a_iBank, int a_iPosition, double& a_rdValue) override;
    bool writeVoltageCalibration(int a_iBank, int a_iPosition, double a_dValue) override;
    bool readSelfTestPeriod(TUint& a_ruPeriod) override;
    bool writeSelfTestPeriod(TUint a_u32Period) override;
    bool runSelfTest(bool a_bStart, TUint8 a_u8Output, TUint a_u32Cycles) override;
    bool selectSelfTestOutput(TUint8 a_u8Output) override;
    bool setSelfTestCycles(TUint a_u32Cycles) override;
    TUint16 readScheduleADuration() override;
    int stepScheduleADuration(bool a_bIncrease, bool a_bFast) override;
    TUint16 readScheduleBDuration() override;
    int stepScheduleBDuration(bool a_bIncrease, bool a_bFast) override;
    TUint16 readScheduleAIntensity() override;
    int stepScheduleAIntensity(bool a_bIncrease, bool a_bFast) override;
    TUint16 readScheduleBIntensity() override;
    int stepScheduleBIntensity(bool a_bIncrease, bool a_bFast) override;

    // Readings (ryxreadings.cpp).
    bool readSpeedRange(TSpeedRange& a_roRange) override;
    bool readAnalogVoltageInput(TFloat32& a_rf32Voltage) override;
    bool readAnalogCurrentInput(TFloat32& a_rf32Current) override;
    bool readPickupInfo(TUint& a_ruInfo) override;
    bool readPickupStatus(TUint& a_ruStatus) override;
    bool readPotentiometerInput(TFloat32& a_rf32Percent) override;
    bool readDiagnosisValues(TDiagnosisValues& a_roValues) override;
    bool readTimingLimits(TFloat32& a_rf32Minimum, TFloat32& a_rf32Maximum) override;
    bool readMisfireFlags(TBankOutputFlags& a_roFlags) override;
    bool readScheduleNameA(QString& a_roName) override;
    bool readScheduleNameB(QString& a_roName) override;

    // Identification, message log and status messages.
    bool readCoilDataVersion(TUint& a_ruVersion) override;
    bool readConfigurationValue3(TUint8* a_pu8Buffer) override;
    bool readCoilDataName(QString& a_roName) override;
    bool readIdentification(TIdentification& a_roIdentification) override;
    bool readMessageLogRange(TUint& a_ruRange) override;
    QByteArray readMessageLogEntry(TUint16 a_u16Index) override;
    QByteArray readStatusMessage(TUint16 a_u16Number) override;
    QVector<TUint> readStatusCodes() override;
    virtual TUint readDeviceId();
    virtual TUint readHardwareConfiguration();

    // The reinitialisation timer, for the bring-up and for tests.
    QTimer* reinitialisationTimer() const { return m_poReinitTimer; }
    // The running recording, or null.
    NLogger::CRyxLogger* logger() const;

    // Test data without a controller; deliberately not a slot.
    void onSimulation();

public slots:
    // The re-read timer's round: while the controller reports an unsettled configuration the layout is dropped and
    // the next round waits; else an uncached layout is read in the bring-up worker, then taken up.
    void reinitializeConfig();

protected:
    // Maps a combined output index to bank (0 A, 1 B) and position; false with bank mode 0 or 1.
    static bool combinedIndex(const TOutputConfiguration& a_roLayout, int a_iIndex, int& a_riBank,
                              int& a_riPosition);
    // Drops the cached layout (any thread); a read under way when it is dropped is not kept.
    void dropLayout();
    // Drops the cached layout and restarts the reinitialisation timer in its own thread.
    void requestReinitialisation();
    void logText(const QString& a_oText) const { logEvent(a_oText); }
    // A recording that is switched on but not running starts once the layout reads and the card takes it.
    void retryRecording() override;
    // A controller that is lost or boots anew may come back with other outputs: its layout is read again.
    void onConnectionChanged(bool a_bConnected) override;

    TStatusFlags m_tStatusFlags = 0;
    TDeviceStatus m_tDeviceStatus = 0;
    bool m_bPdoMappingValid = true;
    bool m_bFahrenheit = false;
    const TUint m_u32ExpectedDeviceId;
    // Written by the reads of the bring-up and the layout, read by the pages' reads.
    std::atomic<TUint> m_u32DeviceIdWord{0};
    std::atomic<TUint> m_u32HardwareConfiguration{0};
    quint64 m_u64PreviousDeviceStatus = 0;
    quint64 m_u64PreviousStatusFlags = 0;

    // Live vectors; written by the process-data callbacks, copied by the GUI thread under the mutex.
    mutable std::mutex m_oLiveMutex;
    QVector<TFloat32> m_af32FiringAnglesA, m_af32FiringAnglesB;
    QVector<TUint16> m_au16EnergiesA, m_au16EnergiesB;
    QVector<TUint16> m_au16SparkDurationsA, m_au16SparkDurationsB;
    QVector<TFloat32> m_af32VoltagesA, m_af32VoltagesB;
    QVector<TOutputFlags> m_aOutputFlagsA, m_aOutputFlagsB;
    // The last scalar process values, as getLiveValues hands them out (bank vectors are filled in on copying).
    TLiveValues m_oLive;

    // The layout is read by the bring-up worker, the pages' request worker and the GUI thread, and looked at by
    // all of them and the CANopen thread: it is only touched under this mutex, and readers take copies.
    mutable std::mutex m_oLayoutMutex;
    bool m_bOutputConfigCached = false;
    TOutputConfiguration m_oOutputConfig;
    // Counts the drops of the layout; a read that a drop overtook is not kept.
    quint64 m_u64LayoutEpoch = 0;
    int m_iStatusCodeCount = 7;
    int m_iResetPositionReadCode = 0; // SDO code of the last reset-position read
    QTimer* m_poReinitTimer;
    // The generation's PDO tables, row i of both describing the same PDO.
    const tPdoParam* m_pLocalPdoTab = nullptr;
    const tPdoParam* m_pRemotePdoTab = nullptr;
    unsigned int m_uPdoRows = 0;

    // Command object 0x2000: the given argument subs in order, then the code; the first failure ends it.
    int sendCommand(TUint a_u32Code, std::initializer_list<std::pair<TUint8, TUint>> a_oSubs);
    // Spark duration (16) or intensity (17) of a schedule, one step.
    int stepSparkSetting(TUint a_u32Code, TUint a_u32Schedule, bool a_bIncrease, bool a_bFast);
    TUint16 readSparkSetting(TUint16 a_u16Index, TUint8 a_u8Sub);
    // The bank and position subs of a self test for an output number (255 all); false when it is unknown or the
    // layout cannot be read.
    bool selfTestTarget(TUint8 a_u8Output, TUint& a_ruBank, TUint& a_ruPosition);
    bool readScaledSigned16(TUint16 a_u16Index, TUint8 a_u8Sub, float a_fScale, TFloat32& a_rf32Value);
    bool readScaledUnsigned16(TUint16 a_u16Index, TUint8 a_u8Sub, float a_fScale, TFloat32& a_rf32Value);
    bool readScheduleName(TUint16 a_u16Index, const QString& a_oFallback, QString& a_roName);
    bool readScheduleTimingLimit(ESchedule a_eSchedule, TUint8 a_u8Sub, TFloat32& a_rf32Timing);

private:
    // What follows a read of the layout: read again later while it is not valid, else a new recording.
    void takeUpLayout();
    // One table entry of the layout being read into a_roConfig; the fill positions count the entries of each bank.
    int readEntry(TUint16 a_u16Index, bool a_bNamed, TOutputConfiguration& a_roConfig, int& a_riFillA,
                  int& a_riFillB);
    // The transfers of a layout read into a_roConfig; false when one fails.
    bool readLayout(TOutputConfiguration& a_roConfig, TUint& a_ruDeviceWord, TUint& a_ruHardware);
    bool startLogger(QString* a_poFailure = nullptr);
    void stopLogger(bool a_bKeepLines);

    // A read of the layout runs in the bring-up worker.
    bool m_bLayoutReading = false;
    // Counts the configuration changes the controller reported; a read that a change overtook is not kept.
    quint64 m_u64LayoutChanges = 0;
    // Reads the layout in the bring-up worker, then a_oDone in the GUI thread.
    void readLayoutOffThread(std::function<void()> a_oDone);
    QByteArray readRecord(TUint16 a_u16Index, TUint8 a_u8SelectSub, TUint16 a_u16Select, TUint8 a_u8RecordSub);
};

} // namespace NCANopen
} // namespace NCommunication
