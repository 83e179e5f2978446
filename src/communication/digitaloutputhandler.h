#pragma once

#include <QList>
#include <QObject>

#include <map>
#include <memory>
#include <mutex>

namespace NCommunication {
namespace NDigitalIO {

class CDigitalOutputVirtual;
class CDigitalOutputDevice;
class CDigitalOutputFunction;

// The panel's warning and error outputs. Many parts of the system request a warning or an error at the same
// time; each output stays on while the outputs are enabled and at least one requester asks for it.
// Called from the GUI thread and from worker threads (CANopen, counters, NOx): one mutex serialises every
// operation, and evWarning/evError are emitted in the caller's thread after it is released. The outputs
// themselves are switched under the mutex, so they always follow the lists; the signals of two racing calls
// from different threads may reach a queued receiver in either order.
class CDigitalOutputHandler : public QObject
{
    Q_OBJECT

public:
    explicit CDigitalOutputHandler(QObject* a_poParent = nullptr);
    ~CDigitalOutputHandler() override;

    static CDigitalOutputHandler* getInstance();

    // Initialises the error output, then the warning output; false when one of them failed.
    bool init();

    void setEnabled(bool a_bEnable);
    bool isEnabled() const;

    bool getWarningOutput();
    bool getErrorOutput();
    // Output test: flips the output regardless of the enabled flag and the requesters, until the next change.
    void toggleWarningOutput();
    void toggleErrorOutput();

    // A requester is any object pointer, used only as a key; setting twice or resetting unset changes nothing.
    void setWarning(const void* a_poRequester);
    void resetWarning(const void* a_poRequester);
    void setError(const void* a_poRequester);
    void resetError(const void* a_poRequester);

    // The hardware variant names, on every use, which pin or dispatcher entry serves as warning and error
    // output; the handler owns the objects behind them. A handler given its own objects (tests, the demo) uses
    // those instead (they must outlive it); two nulls restore the hardware variant.
    void setOutputs(CDigitalOutputVirtual* a_poWarning, CDigitalOutputVirtual* a_poError);

signals:
    void evWarning(bool a_bOn);
    void evError(bool a_bOn);

private:
    enum EOutput
    {
        eWarning,
        eError
    };
    // All of these need m_oMutex held.
    CDigitalOutputVirtual* output(EOutput a_eOutput);
    CDigitalOutputVirtual* variantOutput(EOutput a_eOutput);
    static bool isOn(CDigitalOutputVirtual* a_poOutput);
    static void switchTo(CDigitalOutputVirtual* a_poOutput, bool a_bOn);
    void set(EOutput a_eOutput, const void* a_poRequester);
    void reset(EOutput a_eOutput, const void* a_poRequester);
    void toggle(EOutput a_eOutput);
    void emitState(EOutput a_eOutput, bool a_bOn);

    bool m_bEnabled = false;
    QList<const void*> m_oWarningRequesters;
    QList<const void*> m_oErrorRequesters;

    mutable std::mutex m_oMutex;
    bool m_bOwnOutputs = false;
    CDigitalOutputVirtual* m_poWarningOutput = nullptr;
    CDigitalOutputVirtual* m_poErrorOutput = nullptr;
    // The objects the variant's outputs name, built on first use; the last two served are switched off at exit.
    std::map<int, std::unique_ptr<CDigitalOutputDevice>> m_oPins;
    std::map<int, std::unique_ptr<CDigitalOutputFunction>> m_oFunctions;
    CDigitalOutputVirtual* m_poLastWarning = nullptr;
    CDigitalOutputVirtual* m_poLastError = nullptr;
};

} // namespace NDigitalIO
} // namespace NCommunication

// Published before main; the same object as CDigitalOutputHandler::getInstance().
extern NCommunication::NDigitalIO::CDigitalOutputHandler* singlton_DIO;
