#pragma once

#include <QFile>

#include <memory>

namespace NCommunication {
namespace NDigitalIO {

// An input pin of the panel. Its GPIO value file stays open and is re-read from the start on every read.
class CDigitalInput
{
public:
    // Index 0 and 1 are the panel's two inputs; any other index reads the null device (never active).
    explicit CDigitalInput(int a_iIndex);
    ~CDigitalInput();

    bool read();

    int index() const { return m_iIndex; }

private:
    int m_iIndex;
    std::unique_ptr<QFile> m_poFile;
};

} // namespace NDigitalIO
} // namespace NCommunication
