#include "digitaloutputdevice.h"

#include "platform/paths.h"

namespace NCommunication {
namespace NDigitalIO {

namespace {
QString outputFile(int a_iIndex)
{
    switch (a_iIndex) {
    case 0:
        return NPlatform::path(QStringLiteral("/sys/class/gpio/dig_out1/value"));
    case 1:
        return NPlatform::path(QStringLiteral("/sys/class/gpio/dig_out2/value"));
    default:
        // The null device is no panel file; it stays the real one below a test root too.
        return QStringLiteral("/dev/null");
    }
}
} // namespace

bool readGpioValue(QFile& a_rFile)
{
    QByteArray oLine = a_rFile.readLine();
    // sysfs ends the value with a line end; a plain file written by activate() has none, so only a line end
    // is dropped (dropping the last character blindly would turn "1" into "").
    while (oLine.endsWith('\n') || oLine.endsWith('\r'))
        oLine.chop(1);
    bool bOk = false;
    const int iValue = oLine.toInt(&bOk, 10);
    return bOk && iValue == 1;
}

CDigitalOutputDevice::CDigitalOutputDevice(int a_iIndex)
    : m_iIndex(a_iIndex)
    , m_poFile(std::make_unique<QFile>(outputFile(a_iIndex)))
{
    // Pins start switched off.
    init();
}

CDigitalOutputDevice::~CDigitalOutputDevice() = default;

bool CDigitalOutputDevice::init()
{
    activate(false);
    return true;
}

bool CDigitalOutputDevice::isActive()
{
    if (!m_poFile->open(QIODevice::ReadOnly))
        return false;
    const bool bActive = readGpioValue(*m_poFile);
    m_poFile->close();
    return bActive;
}

void CDigitalOutputDevice::activate(bool a_bOn)
{
    // An unexported pin has no value file; it is not created.
    if (!m_poFile->open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return;
    m_poFile->write(a_bOn ? "1" : "0", 1);
    m_poFile->close();
}

} // namespace NDigitalIO
} // namespace NCommunication
