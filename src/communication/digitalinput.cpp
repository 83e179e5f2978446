/*
 * Polls a panel input pin: the constructor turns the index into a GPIO value file and opens it
 * once, and read() takes the current line from that open file and counts the pin as active only
 * when the line is the number 1.
 */
#include "digitalinput.h"

#include "digitaloutputdevice.h"
#include "platform/attributefile.h"
#include "platform/paths.h"

#include <QDebug>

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
        return QString();
    }
}
} // namespace

CDigitalInput::CDigitalInput(int a_iIndex)
    : m_iIndex(a_iIndex)
    , m_poFile(std::make_unique<QFile>())
{
    const QString oPath = inputFile(a_iIndex);
    // An index other than 0 or 1 has an empty path, so the file object exists but is not opened.
    if (oPath.isEmpty())
        return;
    // Kept open: the counters poll the pin.
    const NPlatform::CStoredFile::EResult eResult = NPlatform::CAttributeFile::open(oPath, *m_poFile);
    // A missing file passes without a warning, and the object is still built.
    if (eResult != NPlatform::CStoredFile::Ok && eResult != NPlatform::CStoredFile::Missing)
        qWarning() << "NCommunication::NDigitalIO::CDigitalInput"
                   << "input not read:" << NPlatform::CPaths::unmap(oPath)
                   << NPlatform::CStoredFile::describe(eResult, NPlatform::CAttributeFile::PAGE);
}

CDigitalInput::~CDigitalInput()
{
    m_poFile->close();
}

bool CDigitalInput::read()
{
    return isGpioActive(NPlatform::CAttributeFile::readLine(*m_poFile));
}

} // namespace NDigitalIO
} // namespace NCommunication
