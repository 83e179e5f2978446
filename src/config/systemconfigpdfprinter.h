#pragma once

#include "common/base/types.h"
#include "config/reportreadings.h"
#include "utilities/htmlgenerator.h"

#include <QList>
#include <QLocale>
#include <QObject>

namespace NConfig {

class CDeviceInfo;
class IReportSources;
class TSystemConfigData;
struct TReportNoxEngine;

// The configuration report (translated, settings only) and the service report (English, with what the panel and
// its devices report at printing time), built as one HTML document each. One printer serves one print; every
// value is read afresh. Texts that come from settings, devices or files are data: the builder escapes them.
class CSystemConfigPdfPrinter : public QObject, public NUtilities::CHtmlGenerator
{
    Q_OBJECT

public:
    explicit CSystemConfigPdfPrinter(const QLocale& a_oLocale);
    ~CSystemConfigPdfPrinter() override;

    // The services above the settings service that the reports read; installed once by main, not owned.
    static void setSources(IReportSources* a_poSources);

    void createConfiguration(const TSystemConfigData& a_roData);
    // The event list holds the newest a_iEvents entries of the event log.
    void createService(const TSystemConfigData& a_roData, int a_iEvents);
    // The address line of the service report, asked beforehand beside the GUI thread
    // (CProcessHandler::getIpInfo); without it createService runs "ip" itself and waits for it.
    void setIpInfo(const QString& a_oIpInfo);
    // What the devices told beforehand beside the GUI thread (askReportReadings); the printer itself never talks
    // to a device.
    void setReadings(const TReportReadings& a_roReadings) { m_oReadings = a_roReadings; }

    // Sections of both reports: configuration form / service form.
    void NOxConfig(int a_iEngine, const TReportNoxEngine& a_roConfig);
    void ServiceNOx(int a_iEngine, const TReportNoxEngine& a_roConfig);
    void ServiceCounter(const TSystemConfigData& a_roData);
    void Brisol(TInt a_iNodeId);
    void ServiceBrisol(TInt a_iNodeId);
    void VarnotekConfig(TInt a_iNodeId);
    void ServiceVarnotek(TInt a_iNodeId);
    void Profile401(TInt a_iNodeId);
    void ServiceProfile401(TInt a_iNodeId);
    void ServiceRyx(TInt a_iNodeId);

    // The attached devices by type number, then node id: the order of the device table and the sections.
    static QList<CDeviceInfo> sortedDevices(const TSystemConfigData& a_roData);

private:
    // The head line of a report: a level 2 heading cell on the left, a plain cell on the right (markup given).
    void addHead(const QString& a_oLeftHtml, const QString& a_oRightHtml);
    void beginLabelTable();
    void labelRow(const QString& a_oLabel, const QString& a_oValue, const QColor& a_oValueColor = QColor());
    void deviceTable(const TSystemConfigData& a_roData, bool a_bService);
    void counterTable(const TSystemConfigData& a_roData, bool a_bService);
    void noxSection(int a_iEngine, const TReportNoxEngine& a_roConfig, bool a_bService);
    void brisolSection(TInt a_iNodeId, bool a_bService);
    void varnotekSection(TInt a_iNodeId, bool a_bService);
    void profile401Section(TInt a_iNodeId, bool a_bService);
    // A device the report expects but the device manager does not hold as such.
    void missingDevice(TInt a_iNodeId, bool a_bService);
    // tr() in the configuration report, the English literal in the service report. Literals passed here are
    // marked QT_TR_NOOP so that lupdate keeps them.
    QString text(const char* a_pcText, bool a_bService) const;

    bool m_bIpInfoSet = false;
    QString m_oIpInfo;
    TReportReadings m_oReadings;
};

} // namespace NConfig
