#pragma once

#include "communication/CANopen/commoncandevice.h"
#include "varnotek_xml.h"

#include <QPointer>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

namespace NCommunication {
namespace NLogger {
class CVarnotekLogger;
}

namespace NCANopen {

double celsiusToFahrenheit(double a_dCelsius);
double fahrenheitToCelsius(double a_dFahrenheit);

// Temperature unit conversion lives in this unit; the class carries no data.
class CUnitConvert
{
public:
    virtual ~CUnitConvert() = default;
};

// The panel's warning and error outputs as the scanner requests them; the requester is only a key. Installed
// once by the device manager (which owns the outputs); calls come from the CANopen thread.
class IScannerAlarmOutputs
{
public:
    virtual ~IScannerAlarmOutputs() = default;
    virtual void setWarning(const void* a_poRequester) = 0;
    virtual void resetWarning(const void* a_poRequester) = 0;
    virtual void setError(const void* a_poRequester) = 0;
    virtual void resetError(const void* a_poRequester) = 0;
};

// A Tervamic thermocouple scanner: configuration from the node's XML file into the device at every bring-up,
// temperatures from its transmit PDOs, emergency messages to the event log and the alarm outputs, the
// temperature recording.
class CTervamicVarnotek : public CCommonCanDevice, public CVarnotekData
{
    Q_OBJECT

public:
    enum ESensorType { eType_None = 0, eType_J = 1, eType_K = 2, eType_N = 4, eType_R = 5, eType_S = 6,
                       eType_T = 7, eType_B = 8, eType_E = 9 };
    // Results of setThreshold.
    enum EThresholdResult { eThreshold_Ok = 0, eThreshold_BadIndex = 1, eThreshold_BadKind = 2,
                            eThreshold_Spacing = 3, eThreshold_WriteFailed = 4, eThreshold_OutOfRange = 5 };
    // Bring-up writes and threshold writes; the spacing the limits keep, in degrees C.
    static constexpr double m_dLIMIT_SPACING = 10.0;
    static constexpr TUint m_u32PRODUCT_20 = 0x00010106;
    static constexpr TUint m_u32PRODUCT_4 = 0x00010114;
    static constexpr TUint m_u32SAVE_SIGNATURE = 0x65766173;

    static QString m_oConfigurationFile;
    static const QString m_oUnit_Celsius;
    static const QString m_oUnit_Fahrenheit;

    ~CTervamicVarnotek() override;

    static void setAlarmOutputs(IScannerAlarmOutputs* a_poOutputs);
    static QString getConfigurationFileName(int a_iNodeId);

    // Device operations.
    bool onEmergency(const tEmcyMsg& a_roEmcy) override;
    bool setRemoteSdoClient() override;
    bool readConfiguration() override { return true; }
    int spezialStartUp() override { return 5100; }
    bool isPdoMappingOk() override { return m_bPdoMappingOk; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool a_bFahrenheit) override { m_bFahrenheit = a_bFahrenheit; }
    bool switchLogging(int a_iMode) override;

    // Getters for the pages (GUI thread).
    QVector<TFloat32> getTemperatures() const;
    QString getUnitText() const { return m_bFahrenheit ? m_oUnit_Fahrenheit : m_oUnit_Celsius; }
    bool isFahrenheit() const { return m_bFahrenheit; }
    int getSensorType(TUint a_uIndex) const;
    bool isChannelEnabled(TUint a_uIndex) const;
    double getThreshold(int a_iKind, TUint a_uIndex) const;
    QString getChannelTag(TUint a_uIndex) const;
    QString getChannelDescription(int a_iIndex) const;
    QVector<QString> getChannelNames() const;
    QVector<QString> getChannelTags(bool a_bDefaults) const;
    QList<int> getWarningChannels() const;
    QList<int> getErrorChannels() const;
    QString getGroupName(int a_iGroup) const { return CVarnotekData::getGroupName(getGroup(a_iGroup), a_iGroup); }
    bool isLogging() const { return recorder() != nullptr; }
    // The running recording, or null.
    NLogger::CVarnotekLogger* logger() const;

    // Setters (GUI thread). "save" rewrites the file before the device is written.
    bool setSensorType(int a_iType, TUint a_uIndex, bool a_bSave);
    bool setChannelEnabled(TUint a_uIndex, bool a_bEnabled, bool a_bSave);
    int setThreshold(int a_iKind, TUint a_uIndex, bool a_bSave, double a_dValue);
    void setChannelNames(const QVector<QString>& a_roNames, bool a_bSave);
    void setChannelTags(const QVector<QString>& a_roTags, bool a_bSave);
    void setWarningChannels(const QList<int>& a_roChannels, bool a_bSave);
    void setErrorChannels(const QList<int>& a_roChannels, bool a_bSave);

    // The same settings in three parts, so that the pages can write the device beside the GUI thread and change
    // the settings and the file only once the device took the value: a check (GUI thread), the device write (the
    // worker of the device requests; it touches no settings) and the change of the settings (GUI thread).
    struct TThresholdCheck
    {
        int m_iResult = eThreshold_Ok;
        float m_fCelsius = 0.0f;
        qint16 m_i16Raw = 0;
    };
    TThresholdCheck checkThreshold(int a_iKind, TUint a_uIndex, double a_dValue) const;
    // Limits reach the device only once its bring-up has begun; before, the bring-up writes them.
    bool writesLimitsNow() const { return getState() > eStep_Start; }
    virtual int writeThresholdToDevice(int a_iKind, TUint a_uIndex, qint16 a_i16Raw);
    virtual int writeSensorTypeToDevice(TUint a_uIndex, int a_iType);
    virtual int writeChannelEnabledToDevice(TUint a_uIndex, bool a_bEnabled);
    void applyThreshold(int a_iKind, TUint a_uIndex, float a_fCelsius, bool a_bSave);
    void applySensorType(TUint a_uIndex, int a_iType, bool a_bSave);
    void applyChannelEnabled(TUint a_uIndex, bool a_bEnabled, bool a_bSave);

    virtual TGroup getGroup(int a_iGroup) const;
    virtual bool setGroupMembers(int a_iGroup, const QList<int>& a_roMembers);
    virtual void setGroupAverageShown(int a_iGroup, bool a_bShown);
    virtual void setGroupName(int a_iGroup, const QString& a_roName);
    // Makes the device keep its parameters over a power cycle: true when it stored them; false when the
    // device cannot store on command or the transfer failed. The caller asks the user first.
    virtual bool storeConfiguration();

    bool saveConfiguration();
    // Whether the last write of the configuration file succeeded (the setters that save do not return it).
    bool isConfigurationSaved() const { return m_bSaved; }
    int writeChannelConfiguration();
    // The bring-up goes on without the channel set-up; the event log says so.
    void reportChannelSetUp(int a_iResult);
    TUint m_u32SetUpAbort = 0; // abort code of a refused limit in the last channel set-up
    void loadConfiguration(int a_iNode, TUint a_uChannels, TUint a_uGroups);

    // Status reads by SDO.
    TUint16 getErrorReactDelay();
    float getPowerSupplyMeasured();
    TUint8 getADCFilterFrequency();
    TUint8 getStartOperationalMode();
    TUint8 getThermocoupleStatus(int a_iSub);
    TUint16 readSensorType(int a_iSub);
    float getColdJunctionInputFieldValue(int a_iSub);
    float getColdJunctionScalingFactor(int a_iSub);
    float getColdJunctionScalingOffset(int a_iSub);
    float getColdJunctionInputProcessValue(int a_iSub);
    TUint8 getColdJunctionAutoCorrect(int a_iSub);

    // Limit in degrees C as the device takes it: round(c x 10); false outside the signed 16-bit range.
    static bool limitToRaw(double a_dCelsius, qint16& a_ri16Raw);

signals:
    void evTemperatureValuesRefreshed(QVector<TFloat32> a_Channels);

protected:
    CTervamicVarnotek(int a_iChannels, double a_dRawOffset);
    void attachScanner(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, NConfig::eDeviceType a_eType);
    int configureRemotePdos(int a_iEnabled, int a_iTotal);
    void decodeTemperatures();
    static void decodeCallback(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8Sub);
    int defineVariables();
    bool verifyIdentity(TUint a_u32VendorId, TUint a_u32ProductCode, bool a_bReport);
    void storeTemperatures(const QVector<TFloat32>& a_roValues);
    // The group index the model reaches with the group operations, or -1.
    virtual int groupIndex(int a_iGroup) const;
    virtual bool savesGroupMembers() const { return true; }

    std::atomic<bool> m_bPdoMappingOk{false};
    std::atomic<bool> m_bFahrenheit{false};
    QVector<TFloat32> m_oTemperatures;
    std::unique_ptr<TUint16[]> m_pu16RawValues;

    bool m_bSaved = true;
    // How the configuration file was found; a damaged or set-aside file is reported once the node is known. The
    // bring-up writes only the known channels (see TChannel::known).
    bool m_bFileDamaged = false;
    bool m_bFileSetAside = false;
    const int m_iChannels;
    const double m_dRawOffset;
    // Guards the temperatures and the routing lists, which the CANopen thread reads.
    mutable std::mutex m_oMutex;
    // The channel records belong to the GUI thread, which changes them under this mutex; the channel set-up in
    // the bring-up worker takes a copy under it.
    mutable std::mutex m_oChannelMutex;

    int writeU8(TUint16 a_u16Index, TUint8 a_u8Sub, TUint8 a_u8Value);
    int writeU16(TUint16 a_u16Index, TUint8 a_u8Sub, TUint16 a_u16Value);

private:
    template <typename T>
    T readStatus(const char* a_pcName, TUint16 a_u16Index, int a_iSub, T a_tFailure, bool a_bWarn = true);
    // A refusal leaves its reason (folder or file and cause) in a_roFailure.
    bool startLogger(QString& a_roFailure);
    void stopLogger(bool a_bWriteBuffer);

    static IScannerAlarmOutputs* s_poAlarmOutputs;
};

// The 20-channel scanner.
class CAxtc20Varnotek : public CTervamicVarnotek
{
    Q_OBJECT

public:
    static const tPdoParam m_LocalPdoTab[5];
    static const tPdoParam m_RemotePdoTab[8];

    CAxtc20Varnotek(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);

    QString getTypeName() const override { return QStringLiteral("Varnotek20"); }
    int setLocalPdoVariables() override { return defineVariables(); }
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;

public slots:
    void onSimulation();
};

// The 4-channel module; no type name, so nothing can create it.
class CAxtc4Varnotek : public CTervamicVarnotek
{
    Q_OBJECT

public:
    static const tPdoParam m_LocalPdoTab[1];
    static const tPdoParam m_RemotePdoTab[4];

    int setLocalPdoVariables() override { return defineVariables(); }
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
    bool setRemoteSdoClient() override;

protected:
    CAxtc4Varnotek(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);
    int groupIndex(int a_iGroup) const override { return a_iGroup == 0 ? 0 : -1; }
    bool savesGroupMembers() const override { return false; }
};

} // namespace NCANopen
} // namespace NCommunication
