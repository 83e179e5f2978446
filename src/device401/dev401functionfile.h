#pragma once

#include "communication/CANopen/io/functionfilestore.h"

namespace NDevice401 {

// The I/O handlers' function files as checksummed JSON text files.
class CDev401FunctionFile : public NCommunication::NCANopen::IFunctionFileStore
{
public:
    int load(const QString& a_oPath, QJsonObject& a_roObject, QString& a_roProblem) override;
    bool write(const QString& a_oPath, QJsonObject& a_roObject) override;

    // The one store, installed into the handlers by the composition root.
    static CDev401FunctionFile* instance();
};

} // namespace NDevice401
