#pragma once

#include "communication/noxmonitor.h"

#include <QObject>

namespace NNOX {

// The NOx monitor singleton. Current minimum: one-time Init, Activate and the engine query; no engines run yet.
class CNOxTask : public QObject, public NCommunication::INOxMonitor
{
    Q_OBJECT

public:
    static constexpr int m_iENGINE_COUNT = 2;

    static CNOxTask* getInstance();

    // Prepares the monitor once per process; later calls return true at once.
    bool Init();
    // The internal NOx device was added: the first call initialises the monitor.
    bool Activate() override;
    // True when the engine exists and its operating mode is not Off.
    bool isEngineActive(int a_iEngine) const;

    bool isSdCardMounted() const { return m_bSdCardMounted; }

public slots:
    void onSdCardMount(bool a_bMounted);

private:
    CNOxTask();

    bool m_bInitialised = false;
    bool m_bSdCardMounted = false;
    // The card went away; the logbooks note it once it is back.
    bool m_bSdCardMissing = false;
};

} // namespace NNOX

extern NNOX::CNOxTask* singlton_NOx;
