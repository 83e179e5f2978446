#include "digitalinput.h"

#include "digitaloutputdevice.h"
#include "platform/paths.h"

namespace NCommunication {
namespace NDigitalIO {

namespace {
QString inputFile(int a_iIndex)
{
    switch (a_iIndex) {
    case 0:
        return NPlatform::path(QStringLiteral("/sys/class/gpio/dig_in1/value"));
    case 1:
        return NPlatform::path(QStringLiteral("/sys/class/gpio/dig_in2/value"));
    default:
        return QStringLiteral("/dev/null");
    }
}
} // namespace

CDigitalInput::CDigitalInput(int a_iIndex)
    : m_iIndex(a_iIndex)
    , m_poFile(std::make_unique<QFile>(inputFile(a_iIndex)))
{
    // Unbuffered: sysfs needs a real seek to the start to deliver the current value.
    m_poFile->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

CDigitalInput::~CDigitalInput()
{
    m_poFile->close();
}

bool CDigitalInput::read()
{
    if (!m_poFile->isOpen())
        return false;
    // The null device cannot seek (and has nothing to read anyway).
    if (!m_poFile->isSequential() && !m_poFile->seek(0))
        return false;
    return readGpioValue(*m_poFile);
}

} // namespace NDigitalIO
} // namespace NCommunication
