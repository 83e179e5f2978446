#pragma once

#include "systemtemplate.h"

// The current board generation: one fixed public key, BSP identifier from "/etc/os-release".
class CSystem_Santino : public CSystemTemplate
{
public:
    explicit CSystem_Santino(const TBoardOptions& a_Options = {});

    QString GetPublicKeyFile() override;
    bool ReadBSPVersion() override;
};
