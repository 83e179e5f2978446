/*
 * Shares one warning and one error output among several requesters. set() and reset() keep a list
 * of requesters per output; an output goes on with a new request and off when its last requester
 * leaves, as long as the handler is enabled. The output objects are those given to setOutputs(),
 * or else the ones the configured arrangement names, created on first use. One mutex guards the
 * lists, the flags and the outputs, and the signals are emitted after it is released, so a
 * directly connected slot may call back into the handler.
 */
#include "digitaloutputhandler.h"

#include "config/model/arrangementhandler.h"
#include "core/services/dispatcher.h"
#include "digitaloutputdevice.h"
#include "digitaloutputfunction.h"

#include <QDebug>

namespace NCommunication {
namespace NDigitalIO {

CDigitalOutputHandler::CDigitalOutputHandler(QObject* a_poParent)
    : QObject(a_poParent)
{
    // The dispatcher must outlive the process-wide handler: its destructor still writes the function outputs.
    NCore::CDispatcher::getInstance();
}

CDigitalOutputHandler::~CDigitalOutputHandler()
{
    // Only the objects already served; the hardware variant itself may be gone by now.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_bOwnOutputs) {
        switchTo(m_poErrorOutput, false);
        switchTo(m_poWarningOutput, false);
    }
    // These point into m_oPins and m_oFunctions, whose objects are destroyed only after this body
    // has ended.
    switchTo(m_poLastError, false);
    switchTo(m_poLastWarning, false);
}

CDigitalOutputHandler* CDigitalOutputHandler::getInstance()
{
    static CDigitalOutputHandler s_oInstance;
    return &s_oInstance;
}

// The caller holds m_oMutex. The arrangement is asked on every call, so a changed one takes effect
// at the next access.
CDigitalOutputVirtual* CDigitalOutputHandler::variantOutput(EOutput a_eOutput)
{
    const NConfig::CArrangementHandler& rVariant = NConfig::CArrangementHandler::instance();
    const NConfig::CArrangementHandler::TOutput oOutput =
        a_eOutput == eWarning ? rVariant.getWarningOutput() : rVariant.getErrorOutput();
    CDigitalOutputVirtual* poOutput = nullptr;
    if (oOutput.m_eKind == NConfig::CArrangementHandler::eOUTPUT_PIN) {
        std::unique_ptr<CDigitalOutputDevice>& rpoPin = m_oPins[oOutput.m_iNumber];
        // Building a pin object switches its pin off, so it is kept by number: a new one per call
        // would clear the output even on a mere query.
        if (!rpoPin)
            rpoPin = std::make_unique<CDigitalOutputDevice>(oOutput.m_iNumber);
        poOutput = rpoPin.get();
    } else {
        std::unique_ptr<CDigitalOutputFunction>& rpoFunction = m_oFunctions[oOutput.m_iNumber];
        if (!rpoFunction)
            rpoFunction = std::make_unique<CDigitalOutputFunction>(oOutput.m_iNumber);
        poOutput = rpoFunction.get();
    }
    (a_eOutput == eWarning ? m_poLastWarning : m_poLastError) = poOutput;
    return poOutput;
}

CDigitalOutputVirtual* CDigitalOutputHandler::output(EOutput a_eOutput)
{
    if (m_bOwnOutputs)
        return a_eOutput == eWarning ? m_poWarningOutput : m_poErrorOutput;
    return variantOutput(a_eOutput);
}

bool CDigitalOutputHandler::isOn(CDigitalOutputVirtual* a_poOutput)
{
    return a_poOutput && a_poOutput->isActive();
}

void CDigitalOutputHandler::switchTo(CDigitalOutputVirtual* a_poOutput, bool a_bOn)
{
    if (a_poOutput)
        a_poOutput->activate(a_bOn);
}

void CDigitalOutputHandler::emitState(EOutput a_eOutput, bool a_bOn)
{
    if (a_eOutput == eWarning)
        emit evWarning(a_bOn);
    else
        emit evError(a_bOn);
}

void CDigitalOutputHandler::setOutputs(CDigitalOutputVirtual* a_poWarning, CDigitalOutputVirtual* a_poError)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // One object is enough to replace the arrangement's pair; the output left null then reads as
    // off and is skipped when switching. Two nulls bring the arrangement's outputs back. The
    // handler does not delete these objects, so they must outlive their use here.
    m_bOwnOutputs = a_poWarning || a_poError;
    m_poWarningOutput = a_poWarning;
    m_poErrorOutput = a_poError;
}

bool CDigitalOutputHandler::init()
{
    bool bOk = true;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        CDigitalOutputVirtual* poError = output(eError);
        CDigitalOutputVirtual* poWarning = output(eWarning);
        if (!poError || !poWarning)
            qWarning() << "bool NCommunication::NDigitalIO::CDigitalOutputHandler::init()"
                       << "no warning/error output objects";
        if (poError)
            bOk = poError->init() && bOk;
        // The init() call stands left of &&, so the warning output is initialised even when the
        // error output has failed.
        if (poWarning)
            bOk = poWarning->init() && bOk;
        bOk = bOk && poError && poWarning;
    }
    return bOk;
}

void CDigitalOutputHandler::setEnabled(bool a_bEnable)
{
    bool bError = false;
    bool bWarning = false;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bEnabled = a_bEnable;
        // Requests made while disabled are in the lists already. With one warning requester and no
        // error requester, enabling gives warning on and error off; disabling switches both off
        // but keeps the lists.
        if (a_bEnable) {
            bError = !m_oErrorRequesters.isEmpty();
            bWarning = !m_oWarningRequesters.isEmpty();
        }
        switchTo(output(eError), bError);
        switchTo(output(eWarning), bWarning);
    }
    emit evError(bError);
    emit evWarning(bWarning);
}

bool CDigitalOutputHandler::isEnabled() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_bEnabled;
}

bool CDigitalOutputHandler::getWarningOutput()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return isOn(output(eWarning));
}

bool CDigitalOutputHandler::getErrorOutput()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return isOn(output(eError));
}

void CDigitalOutputHandler::toggle(EOutput a_eOutput)
{
    bool bOn = false;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        CDigitalOutputVirtual* poOutput = output(a_eOutput);
        // Flips the state the output reports, regardless of requesters and the enabled flag. The
        // lists stay as they are, so a later set() or last reset() overrides the toggle.
        bOn = !isOn(poOutput);
        switchTo(poOutput, bOn);
    }
    emitState(a_eOutput, bOn);
}

void CDigitalOutputHandler::toggleWarningOutput()
{
    toggle(eWarning);
}

void CDigitalOutputHandler::toggleErrorOutput()
{
    toggle(eError);
}

void CDigitalOutputHandler::set(EOutput a_eOutput, const void* a_poRequester)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        QList<const void*>& rList = a_eOutput == eWarning ? m_oWarningRequesters : m_oErrorRequesters;
        // A requester is listed once however often it asks, so a single reset() releases it.
        if (rList.contains(a_poRequester))
            return;
        // Listed before the enabled check, so that setEnabled(true) can switch the output on
        // later.
        rList.append(a_poRequester);
        if (!m_bEnabled)
            return;
        switchTo(output(a_eOutput), true);
    }
    emitState(a_eOutput, true);
}

void CDigitalOutputHandler::reset(EOutput a_eOutput, const void* a_poRequester)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        QList<const void*>& rList = a_eOutput == eWarning ? m_oWarningRequesters : m_oErrorRequesters;
        // A reset without an earlier set ends here; otherwise, with an empty list, it would switch
        // off an output that was toggled on.
        if (!rList.removeOne(a_poRequester))
            return;
        // With requesters A and B, the reset of A leaves one entry and the output on; the reset of
        // B empties the list and switches it off.
        if (!rList.isEmpty() || !m_bEnabled)
            return;
        switchTo(output(a_eOutput), false);
    }
    emitState(a_eOutput, false);
}

void CDigitalOutputHandler::setWarning(const void* a_poRequester)
{
    set(eWarning, a_poRequester);
}

void CDigitalOutputHandler::resetWarning(const void* a_poRequester)
{
    reset(eWarning, a_poRequester);
}

void CDigitalOutputHandler::setError(const void* a_poRequester)
{
    set(eError, a_poRequester);
}

void CDigitalOutputHandler::resetError(const void* a_poRequester)
{
    reset(eError, a_poRequester);
}

} // namespace NDigitalIO
} // namespace NCommunication

// Builds the handler during static initialisation; an earlier getInstance() call from elsewhere
// yields the same object.
NCommunication::NDigitalIO::CDigitalOutputHandler* singlton_DIO =
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
