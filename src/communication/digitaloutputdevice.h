#pragma once

#include "digitaloutputvirtual.h"

#include <QFile>

#include <memory>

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
    QString fileName() const { return m_poFile->fileName(); }

private:
    int m_iIndex;
    std::unique_ptr<QFile> m_poFile;
};

// Reads a GPIO value file's line ("1\n" is active); an unreadable or empty file is inactive.
bool readGpioValue(QFile& a_rFile);

} // namespace NDigitalIO
} // namespace NCommunication
