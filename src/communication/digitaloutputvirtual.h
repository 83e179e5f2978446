#pragma once

namespace NCommunication {
namespace NDigitalIO {

// A switchable output: a pin of the panel or a dispatcher entry that I/O modules follow.
class CDigitalOutputVirtual
{
public:
    virtual bool init() = 0;
    virtual bool isActive() = 0;
    virtual void activate(bool a_bOn) = 0;
    virtual ~CDigitalOutputVirtual() = default;
};

} // namespace NDigitalIO
} // namespace NCommunication
