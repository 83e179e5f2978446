#pragma once

#include "digitaloutputvirtual.h"

#include <QObject>

namespace NCommunication {
namespace NDigitalIO {

// An output that writes a dispatcher entry, which the outputs of attached I/O modules follow.
class CDigitalOutputFunction : public QObject, public CDigitalOutputVirtual
{
    Q_OBJECT

public:
    // a_iDispatcherId: an NCore::EDisEnum. Nothing is attached until init().
    explicit CDigitalOutputFunction(int a_iDispatcherId, QObject* a_poParent = nullptr);
    ~CDigitalOutputFunction() override;

    // Attaches as the entry's writer and writes 0; false when the entry has another writer.
    bool init() override;
    bool isActive() override;
    void activate(bool a_bOn) override;

    int dispatcherId() const { return m_iDispatcherId; }

private:
    int m_iDispatcherId;
    bool m_bState = false;
};

} // namespace NDigitalIO
} // namespace NCommunication
