// Arbitrary bytes as "ControlUnits.xml", the help books of the device types, looked up for every device type and a
// few names. A file that is not valid gives each name back; any file gives an answer without a crash or a hang.
#include "config/model/quillorindocumentationreader.h"
#include "fuzzroot.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QString oFile = QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml");
    NFuzz::place(oFile, NFuzz::bytes(a_pu8Data, a_uSize));
    const NConfig::CQuillorinDocumentationReader oReader(oFile);
    for (const QString& roName : {QString(), QStringLiteral("RYX6"), QStringLiteral("a\"b"), QStringLiteral("x")}) {
        const QString oPath = oReader.getPath(roName);
        if (!oReader.isValid() && oPath != roName)
            std::abort();
    }
    for (int iType = -1; iType < 64; ++iType)
        (void)oReader.getPathOfType(iType);
    return 0;
}
