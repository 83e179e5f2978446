/*
 * Holds what differs between the two panel variants, together with the values they share. Building
 * the single instance switches both panel pins off and fills the shared values. The first getter
 * that depends on the variant goes through decided(), which gets the vendor ids from
 * CProcessHandler, lets arrangementFor() classify the first one and then fills in the product name
 * and logos.
 */
#include "arrangementhandler.h"

#include "processhandler.h"

#include "platform/attributefile.h"
#include "platform/paths.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace NConfig {

const QString CArrangementHandler::m_oGPIO_OUTPUT_1 = QStringLiteral("/sys/class/gpio/dig_out1/value");
const QString CArrangementHandler::m_oGPIO_OUTPUT_2 = QStringLiteral("/sys/class/gpio/dig_out2/value");
// arrangementFor() reads capture group 4, the three characters between the first two hyphens, so
// adding a group before it would shift the number.
const QString CArrangementHandler::m_oVENDOR_ID_PATTERN = QStringLiteral(
    "(QLX4){1}.([0-9A-Z]){2}.([0-9A-Z]{4})-([0-9A-Z]{3})-([0-9A-Z]{2})-([0-9A-Z]{1})");

CArrangementHandler& CArrangementHandler::instance()
{
    static CArrangementHandler s_oInstance;
    return s_oInstance;
}

int CArrangementHandler::arrangementFor(const QString& a_oVendorId)
{
    static const QRegularExpression s_oPattern(m_oVENDOR_ID_PATTERN);
    const QRegularExpressionMatch oMatch = s_oPattern.match(a_oVendorId);
    if (!oMatch.hasMatch())
        return eARRANGEMENT_ENGINE;
    bool bNumber = false;
    // "QLX4.AB.1234-100-00-0" captures "100" and gives the engine panel; "200" gives NOx, and so
    // does "10A", which matches the pattern but is no number.
    const int iVariant = oMatch.captured(4).toInt(&bNumber, 10);
    return (bNumber && iVariant == 100) ? eARRANGEMENT_ENGINE : eARRANGEMENT_NOX;
}

void CArrangementHandler::switchPinOff(const QString& a_oValueFile)
{
    // Only an exported pin is written; a missing value file is not created.
    const NPlatform::CStoredFile::EResult eResult =
        NPlatform::CAttributeFile::write(NPlatform::path(a_oValueFile), "0");
    if (eResult != NPlatform::CStoredFile::Ok && eResult != NPlatform::CStoredFile::Missing)
        qWarning() << "NConfig::CArrangementHandler" << "pin not switched off:" << a_oValueFile
                   << NPlatform::CStoredFile::describe(eResult, NPlatform::CAttributeFile::PAGE);
}

CArrangementHandler::CArrangementHandler()
{
    // Neither variant drives the panel's own pins: they are switched off once and left alone.
    switchPinOff(m_oGPIO_OUTPUT_1);
    switchPinOff(m_oGPIO_OUTPUT_2);

    m_oAboutPicture = QStringLiteral(":/vendor/vel_about");
    m_oMakerLogo = QStringLiteral(":/vendor/vel_logo");
    m_oNoxLogo = QStringLiteral(":/vendor/nox_day");
    // Kept in step with the two outputs below, which name dispatcher entries and not pins.
    m_bOwnOutputs = false;
    m_bMinimumLevel = false;
    m_oWarningOutput = TOutput{eOUTPUT_DISPATCHER, m_iWARNING_ENTRY};
    m_oErrorOutput = TOutput{eOUTPUT_DISPATCHER, m_iERROR_ENTRY};
}

const CArrangementHandler::TVariant& CArrangementHandler::decided() const
{
    std::call_once(m_oDecided, [this]() {
        TVariant& rtVariant = m_tVariant;
        QStringList oVendorIds;
        if (CProcessHandler::getVendorIds(oVendorIds)) {
            // getVendorIds() leaves exactly two entries in the list, so at(0) exists.
            rtVariant.m_oVendorId = oVendorIds.at(0);
            rtVariant.m_iArrangement = arrangementFor(rtVariant.m_oVendorId);
        }
        if (rtVariant.m_iArrangement == eARRANGEMENT_NOX) {
            rtVariant.m_oProductName = QStringLiteral("Tavonix");
            rtVariant.m_oDayLogo = QStringLiteral(":/vendor/nox_day");
            rtVariant.m_oNightLogo = QStringLiteral(":/vendor/nox_night");
            rtVariant.m_oDemoLogo = QStringLiteral(":/vendor/nox_demo");
        } else {
            rtVariant.m_oProductName = QStringLiteral("Quillorin4");
            rtVariant.m_oDayLogo = QStringLiteral(":/vendor/qlx4_day");
            rtVariant.m_oNightLogo = QStringLiteral(":/vendor/qlx4_night");
            rtVariant.m_oDemoLogo = QStringLiteral(":/vendor/qlx4_demo");
        }
    });
    return m_tVariant;
}

} // namespace NConfig
