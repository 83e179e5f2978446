#pragma once

#include "ryxcommonhandler.h"

#include <vector>

struct tVarParam;

namespace NCommunication {
namespace NCANopen {

// What the two-bank and the 100-series generations share: the raw process image the stack fills, the
// dispatch of a received PDO to its callbacks (derived once from the generation's panel-side PDO table),
// the scaling into the bank vectors, the bring-up steps and the schedule limits. A generation gives its PDO
// tables, which raw sub-entry feeds which bank element, its variable table and its output layout.
class CRyxGenerationHandler : public CRyxCommonHandler
{
    Q_OBJECT

public:
    // Bank masks of the array callbacks.
    enum EBanks { eBank_A = 1, eBank_B = 2 };

    ~CRyxGenerationHandler() override;

    bool onEmergency(const tEmcyMsg&) override { return true; }
    int setLocalPdoVariables() override;
    // The panel's receive PDOs; returns the next free local PDO number (the argument plus the row count).
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    TUint16 setupPdoMapping(TUint16 a_u16NextIndex) { return setLocalPdoMapping(a_u16NextIndex); }
    bool setRemoteSdoClient() override;
    bool readConfiguration() override;

    bool readMinimalTiming(TFloat32& a_rf32Timing) override;
    bool readMaximalTiming(TFloat32& a_rf32Timing) override;
    TLiveValues getLiveValues() override;
    // Two banks as the handler was started with them, no angles; a one-bank generation has its own.
    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;

    unsigned int pdoRows() const { return m_uPdoRows; }
    const tPdoParam* localPdoTab() const { return m_pLocalPdoTab; }
    const tPdoParam* remotePdoTab() const { return m_pRemotePdoTab; }

    // Process-data callbacks, run in the CANopen thread; each takes the handler and returns 0.
    static int callbackSpeed(void* a_pHandler);
    static int callbackActiveSchedule(void* a_pHandler);
    static int callbackDeviceStatus(void* a_pHandler);
    static int callbackStatusFlags(void* a_pHandler);
    static int callbackGlobalTimingPoint(void* a_pHandler);
    static int callbackBaseTiming(void* a_pHandler);
    static int callbackSpeedCurveTiming(void* a_pHandler);
    static int callbackAnalogVoltageTiming(void* a_pHandler);
    static int callbackAnalogCurrentTiming(void* a_pHandler);
    static int callbackPotentiometerTiming(void* a_pHandler);
    static int callbackTimingCorrection(void* a_pHandler);
    static int callbackMinimalTiming(void* a_pHandler);
    static int callbackMaximalTiming(void* a_pHandler);
    static int callbackAverageTiming(void* a_pHandler);
    // The array callbacks convert the banks of the mask, bank A first, each ending with its bank's signal.
    static int callbackOutputFlags(void* a_pHandler, int a_iBanks);
    static int callbackSparkDurations(void* a_pHandler, int a_iBanks);
    static int callbackEnergyOutputs(void* a_pHandler, int a_iBanks);
    static int callbackFiringAngles(void* a_pHandler, int a_iBanks);
    static int callbackSecondaryVoltages(void* a_pHandler, int a_iBanks);

protected:
    static constexpr int m_iMAX_ARRAY = 24;

    // What the stack writes from received PDOs, as the panel's dictionary declares the fields.
    struct TRawImage
    {
        TUint16 m_u16Speed;
        TUint8 m_u8ActiveSchedule;
        quint64 m_u64DeviceStatus;
        quint64 m_u64StatusFlags;
        qint16 m_ai16Timing[10]; // global, base, speed curve, analog voltage, analog current, potentiometer,
                                 // correction, minimal, maximal, average
        TUint8 m_au8OutputStatus[m_iMAX_ARRAY];
        TUint8 m_au8SparkDuration[m_iMAX_ARRAY];
        TUint8 m_au8SparkEnergy[m_iMAX_ARRAY];
        qint16 m_ai16FiringAngle[m_iMAX_ARRAY];
        TUint8 m_au8Voltage[m_iMAX_ARRAY];
        TUint m_au32StatusWord[2]; // 100-series only
    };

    // a_pcName names the generation class in diagnostics; the tables have a_uRows rows each.
    CRyxGenerationHandler(TUint a_u32ExpectedDeviceId, const char* a_pcName, const tPdoParam* a_pLocalTab,
                          const tPdoParam* a_pRemoteTab, unsigned int a_uRows);

    // Sizes the bank vectors and the names, sets the default layout and attaches the node: the last step of
    // a generation's constructor, once everything the bring-up calls is in place.
    void start(NConfig::eDeviceType a_eModel, TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, int a_iOutputsA,
               int a_iOutputsB, int a_iNames);

    // The variable table: base+0 subs 1-14, then base+1 to base+5 with subs 1 to a_iArraySubs each.
    virtual void buildVariableTable(std::vector<tVarParam>& a_raTable);
    void addVariable(std::vector<tVarParam>& a_raTable, int a_iObject, TUint8 a_u8Sub, TUint8 a_u8Size,
                     void* a_pData) const;
    // Sub-entries of the per-output arrays in the panel's dictionary: one per output.
    int arraySubs() const { return m_iOutputsA + m_iOutputsB; }
    // Raw array position (sub-entry - 1) of element a_iElement (0-based) of a bank (0 A, 1 B). One bank: in
    // order. Two banks: subs 1-8 bank A outputs 1-8, 9-16 bank B outputs 1-8, then outputs 9-12 of bank A and
    // of bank B in fours.
    int rawPosition(int a_iBank, int a_iElement) const
    {
        if (m_iOutputsB == 0)
            return a_iElement;
        return a_iElement < 8 ? 8 * a_iBank + a_iElement : 16 + 4 * a_iBank + (a_iElement - 8);
    }
    // How many output flags of bank A a reception converts; the others keep theirs.
    virtual int convertedOutputFlags() const { return m_aOutputFlagsA.size(); }
    // A changed status word was stored in the raw image: decode it into device status and status flags.
    virtual void decodeDeviceStatus();
    virtual void decodeStatusFlags();
    // Diagnostics when a transmit PDO of the controller could not be configured; none by default.
    virtual void warnRemotePdo(const tPdoParam&) const {}
    virtual bool warnsOnHeartbeat() const { return false; }

    // Store new device status bits or status flags and emit them (always, or only when they changed); return
    // the previous value.
    TDeviceStatus applyDeviceStatus(TDeviceStatus a_tNew, bool a_bEmitAlways);
    TStatusFlags applyStatusFlags(TStatusFlags a_tNew, bool a_bEmitAlways);
    // A configuration change drops the layout; a rising self test or error is logged.
    void actOnDeviceStatus(TDeviceStatus a_tOld, TDeviceStatus a_tNew);
    void logRisingFlags(TStatusFlags a_tOld, TStatusFlags a_tNew);
    // The generation's default layout (bank B's numbers kept when it has no bank B).
    void applyDefaultLayout(TOutputConfiguration& a_roConfiguration, TUint8 a_u8BankMode, int a_iOutputsA,
                            int a_iOutputsB, TFloat32 a_f32FirstAngle, TFloat32 a_f32AngleStep);
    // Clamps the counts just read and resizes the bank tables to them.
    void clampLayout(TOutputConfiguration& a_roConfiguration, int a_iMaxA, int a_iMaxB, int a_iMaxCount);

    const char* const m_pcName;
    TRawImage m_oRaw;
    int m_iOutputsA = 0;
    int m_iOutputsB = 0;

private:
    // One group of consecutive entries of the same object in a panel receive PDO, as the stack reports it.
    struct TRun
    {
        TUint8 m_u8Object;
        TUint8 m_u8Count;
        TUint8 m_au8Subs[8];
        TUint8 m_u8Banks;
    };
    static void onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex);
    static int emitTiming(void* a_pHandler, int a_iTiming);
    void buildRuns();
    int bankOfSub(int a_iSub) const;
    bool readScheduleTiming(TUint8 a_u8Sub, TFloat32& a_rf32Timing);

    std::vector<TRun> m_aRuns;
    // Run by object (0 to 6) and first sub-entry (0 to 24); -1 none.
    qint16 m_aai16RunOf[7][m_iMAX_ARRAY + 1];
};

} // namespace NCANopen
} // namespace NCommunication
