// The recording header reader on arbitrary bytes: it must never crash, and whatever it accepts must keep its
// promise of a title for every curve index.
#include "configurationreader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    static QTemporaryDir s_oDir;
    static const QString s_oPath = s_oDir.path() + QStringLiteral("/configuration.qlx3");
    {
        QFile oFile(s_oPath);
        if (!oFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        oFile.write(reinterpret_cast<const char*>(a_pu8Data), qint64(a_uSize));
    }
    ConfigurationReader oReader;
    if (!oReader.Parse(s_oPath)) {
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
