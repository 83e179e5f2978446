// The recording header reader on arbitrary bytes: it must never crash, and whatever it accepts must keep its
// promise of a title for every curve index.
#include "configurationreader.h"

#include "fuzzroot.h"


#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QString oPath =
        NFuzz::place(QStringLiteral("/media/usb/recording/configuration.qlx3"), NFuzz::bytes(a_pu8Data, a_uSize));
    ConfigurationReader oReader;
    if (!oReader.Parse(oPath)) {
        return 0;
    }
    if (oReader.IsValid() && oReader.GetNumberCylinder() > ConfigurationReader::m_iMAX_CYLINDERS) {
        std::abort();
    }
    if (oReader.IsValid() && oReader.GetCylinderNames().size() < oReader.GetNumberCylinder()) {
        std::abort();
    }
    (void)oReader.GetDescription();
    (void)oReader.GetTemperatureUnit();
    return 0;
}
