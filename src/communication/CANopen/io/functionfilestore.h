#pragma once

#include <QJsonObject>
#include <QString>

namespace NCommunication {
namespace NCANopen {

// Where the I/O handlers keep their channel functions: a checksummed JSON file, provided from above because
// the checksummed container lives with the widget kit. Without one installed the handlers keep no file.
class IFunctionFileStore
{
public:
    virtual ~IFunctionFileStore() = default;
    // a_oPath without extension. 0: read and checksum matches; 1: cannot be opened; 4: checksum differs
    // (a_roObject still holds what was read), or a file that cannot be used; a_roProblem then says why.
    virtual int load(const QString& a_oPath, QJsonObject& a_roObject, QString& a_roProblem) = 0;
    // Adds the checksum and replaces the file durably; false when it could not be written.
    virtual bool write(const QString& a_oPath, QJsonObject& a_roObject) = 0;
};

} // namespace NCANopen
} // namespace NCommunication
