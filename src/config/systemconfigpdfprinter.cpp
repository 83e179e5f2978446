#include "systemconfigpdfprinter.h"

#include "common/base/logfile.h"
#include "systemconfigdata.h"

namespace NConfig {

CSystemConfigPdfPrinter::CSystemConfigPdfPrinter(const QLocale& a_oLocale) : m_oLocale(a_oLocale)
{
}

CSystemConfigPdfPrinter::~CSystemConfigPdfPrinter() = default;

void CSystemConfigPdfPrinter::addSettings(const TSystemConfigData& a_roData)
{
    QList<QStringList> oRows;
    oRows << QStringList{tr("Language"), m_oLocale.toString(a_roData.m_u16CountryCode)};
    oRows << QStringList{tr("Access control"), a_roData.m_bAccessControl ? tr("on") : tr("off")};
    oRows << QStringList{tr("Node ID"), m_oLocale.toString(a_roData.m_uNodeId)};
    oRows << QStringList{tr("Baud rate index"), m_oLocale.toString(a_roData.m_eBaudRate)};
    addTable(oRows);

    QList<QStringList> oDevices;
    oDevices << QStringList{tr("Device"), tr("Node ID"), tr("Logging")};
    for (const CDeviceInfo& roDevice : a_roData.m_oAttachedDevices)
        oDevices << QStringList{roDevice.getName(), m_oLocale.toString(roDevice.m_u16NodeId),
                                roDevice.m_bLogging ? tr("on") : tr("off")};
    addTable(oDevices);
}

void CSystemConfigPdfPrinter::createConfiguration(const TSystemConfigData& a_roData)
{
    clear();
    addHeading(tr("Configuration"));
    addSettings(a_roData);
}

void CSystemConfigPdfPrinter::createService(const TSystemConfigData& a_roData, int a_iEvents)
{
    clear();
    addHeading(tr("Service"));
    addSettings(a_roData);
    if (!singlton_LogFile)
        return;
    addHeading(tr("Events"), 2);
    QList<QStringList> oRows;
    const int iCount = singlton_LogFile->count();
    for (int i = qMax(0, iCount - qMax(0, a_iEvents)); i < iCount; ++i)
        oRows << singlton_LogFile->at(i).toStringList();
    addTable(oRows);
}

} // namespace NConfig
