#pragma once

#include "systemtemplate.h"

// The older board generation: key by BSP identifier, BSP identifier from the kernel release.
class CSystem_Cupid : public CSystemTemplate
{
public:
    explicit CSystem_Cupid(const TBoardOptions& a_Options = {});

    QString GetPublicKeyFile() override;
    bool ReadBSPVersion() override;
};
