/*
 * Drives a dispatcher entry as an on/off output: init() attaches the object as the entry's writer
 * and brings it to 0, activate() then passes on changes only, and the destructor detaches the
 * writer.
 */
#include "digitaloutputfunction.h"

#include "core/services/dispatcher.h"

#include <QDebug>

namespace NCommunication {
namespace NDigitalIO {

CDigitalOutputFunction::CDigitalOutputFunction(int a_iDispatcherId, QObject* a_poParent)
    : QObject(a_poParent)
    , m_iDispatcherId(a_iDispatcherId)
{
}

CDigitalOutputFunction::~CDigitalOutputFunction()
{
    NCore::CDispatcher::getInstance()->detach_writer(this, NCore::DIS_NIL);
}

bool CDigitalOutputFunction::init()
{
    const bool bAttached = NCore::CDispatcher::getInstance()->attach_writer(this, m_iDispatcherId);
    if (!bAttached)
        qCritical() << "virtual bool NCommunication::NDigitalIO::CDigitalOutputFunction::init()"
                    << "Not attached" << m_iDispatcherId;
    // Forces the write of 0 even though the state starts false.
    m_bState = true;
    // Runs even when attaching failed, so m_bState ends up false either way; the return value
    // tells only of the attaching.
    activate(false);
    return bAttached;
}

bool CDigitalOutputFunction::isActive()
{
    return m_bState;
}

void CDigitalOutputFunction::activate(bool a_bOn)
{
    if (a_bOn == m_bState)
        return;
    // isActive() answers from this field, the state last asked for, not from the dispatcher.
    m_bState = a_bOn;
    if (!NCore::CDispatcher::getInstance()->writeDigital(this, m_iDispatcherId, a_bOn))
        qCritical() << "virtual void NCommunication::NDigitalIO::CDigitalOutputFunction::activate(bool)"
                    << "Write error" << m_iDispatcherId;
}

} // namespace NDigitalIO
} // namespace NCommunication
