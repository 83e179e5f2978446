#include "digitaloutputdevice.h"

#include "platform/attributefile.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFile>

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

bool isGpioActive(const QByteArray& a_oValue)
{
    bool bOk = false;
    const int iValue = a_oValue.toInt(&bOk, 10);
    return bOk && iValue == 1;
}

CDigitalOutputDevice::CDigitalOutputDevice(int a_iIndex)
    : m_iIndex(a_iIndex)
    , m_oFile(outputFile(a_iIndex))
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
    QFile oFile;
    if (NPlatform::CAttributeFile::open(m_oFile, oFile) != NPlatform::CStoredFile::Ok)
        return false;
    return isGpioActive(NPlatform::CAttributeFile::readLine(oFile));
}

void CDigitalOutputDevice::activate(bool a_bOn)
{
    // An unexported pin has no value file; it is not created.
    const NPlatform::CStoredFile::EResult eResult = NPlatform::CAttributeFile::write(m_oFile, a_bOn ? "1" : "0");
    if (eResult != NPlatform::CStoredFile::Ok && eResult != NPlatform::CStoredFile::Missing && m_iIndex >= 0
        && m_iIndex <= 1 && eResult != m_eLastFailure)
        qWarning() << "NCommunication::NDigitalIO::CDigitalOutputDevice" << "output not switched:" << m_oFile
                   << NPlatform::CStoredFile::describe(eResult, NPlatform::CAttributeFile::PAGE);
    m_eLastFailure = eResult;
}

} // namespace NDigitalIO
} // namespace NCommunication
