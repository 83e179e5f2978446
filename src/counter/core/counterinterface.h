#pragma once

#include "countertask.h"

#include <QString>

namespace NCounter {

// What the counter service asks of the settings service, which sits above it; main installs it with
// CCounterInterface::setSettings. Until then the configuration is kept in memory only and events carry node 0.
class ICounterSettings
{
public:
    virtual ~ICounterSettings() = default;
    // Stores the counter block in the settings and writes the settings file.
    virtual void saveCounterConfig(const TCounterSetup& a_roSetup) = 0;
    // The panel's own CANopen node id.
    virtual TUint16 getNodeId() = 0;
};

// The process-wide counter service: the counter task plus what the rest of the panel uses of it.
// The program has one, made by getInstance; tests make their own.
class CCounterInterface : public CCounterTask
{
    Q_OBJECT

public:
    static const char* const m_SourceText[7];

    CCounterInterface() = default;
    ~CCounterInterface() override;

    static CCounterInterface* getInstance();
    // Not owned; nullptr removes it.
    static void setSettings(ICounterSettings* a_poSettings);

    void initCounters(const TCounterSetup& a_roSetup);
    bool getValues(uint a_uIndex, TCounterValues& a_roValues) const;
    bool getConfig(uint a_uIndex, TCounterConfig& a_roConfig) const;
    bool setConfig(uint a_uIndex, const TCounterConfig& a_roConfig);
    void saveConfig();
    void setEnabled(bool a_bEnabled);
    bool isEnabled() const;
    void setHours(int a_iIndex, uint a_uSeconds);
    void setStarts(int a_iIndex, uint a_uStarts);
    void resetCounter(int a_iIndex);

    static QString getSourceText(int a_iSource);

private:
    static TUint16 nodeId();
};

} // namespace NCounter

// The counter service; set by CCounterInterface::getInstance (the shell's start-up calls it before main).
extern NCounter::CCounterInterface* singlton_Counter;
