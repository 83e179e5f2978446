#pragma once

#include "digitaloutputvirtual.h"

#include "platform/storedfile.h"

#include <QByteArray>
#include <QString>

namespace NCommunication {
namespace NDigitalIO {

// An output pin of the panel, driven through its GPIO value file. The file is opened per access, not kept open.
class CDigitalOutputDevice : public CDigitalOutputVirtual
{
public:
    // Index 0 and 1 are the panel's two outputs; any other index writes to the null device.
    explicit CDigitalOutputDevice(int a_iIndex);
    ~CDigitalOutputDevice() override;

    bool init() override;
    bool isActive() override;
    void activate(bool a_bOn) override;

    int index() const { return m_iIndex; }
    QString fileName() const { return m_oFile; }

private:
    int m_iIndex;
    QString m_oFile;
    // What the last switch found wrong, so a pin that stays unusable is reported once.
    NPlatform::CStoredFile::EResult m_eLastFailure = NPlatform::CStoredFile::Ok;
};

// A GPIO value file's line ("1\n" is active); an empty or unreadable one is inactive.
bool isGpioActive(const QByteArray& a_oValue);

} // namespace NDigitalIO
} // namespace NCommunication
