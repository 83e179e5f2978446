#pragma once

#include "utilities/htmlgenerator.h"

#include <QLocale>
#include <QObject>

namespace NConfig {

class TSystemConfigData;

// The configuration and service reports. Current minimum: the panel settings and, for the service report, the
// newest event-log entries; the full report layout joins with the configuration pages.
class CSystemConfigPdfPrinter : public QObject, public NUtilities::CHtmlGenerator
{
    Q_OBJECT

public:
    explicit CSystemConfigPdfPrinter(const QLocale& a_oLocale);
    ~CSystemConfigPdfPrinter() override;

    void createConfiguration(const TSystemConfigData& a_roData);
    // The event list holds the newest a_iEvents entries of the event log.
    void createService(const TSystemConfigData& a_roData, int a_iEvents);

private:
    void addSettings(const TSystemConfigData& a_roData);

    QLocale m_oLocale;
};

} // namespace NConfig
