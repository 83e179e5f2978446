/*
 * Turns a list of devices into the XML text of a panel configuration, which a test must write to
 * the configuration path before the start-up reads it.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A panel configuration for the shell tests: CANopen devices (type name, node id, logging flag) and
// optionally the NOx monitor.
struct TShellDevice
{
    QString m_oType;
    int m_iNode;
    // False leaves the attribute out instead of writing Logging="false"; the default lets a test
    // give just type and node.
    bool m_bLogging = false;
};

// Devices keep the order of the list, which the start menu test relies on for its button
// positions; an empty list leaves an empty AttachedDevices element. Type names go in unescaped, so
// they must hold no XML special characters or % place markers.
inline QByteArray shellConfiguration(const QList<TShellDevice>& a_oDevices, bool a_bPopUps = true)
{
    // {"CiA401", 20, true} becomes <Device Name="CiA401" CanId="20" Logging="true"/>.
    QByteArray oDevices;
    for (const TShellDevice& roDevice : a_oDevices)
        oDevices += QStringLiteral("        <Device Name=\"%1\" CanId=\"%2\"%3/>\n")
                        .arg(roDevice.m_oType)
                        .arg(roDevice.m_iNode)
                        .arg(roDevice.m_bLogging ? QStringLiteral(" Logging=\"true\"") : QString())
                        .toUtf8();
    // Tests depend on these fixed values: country code 44 gives the English texts they compare,
    // and node ID 66 appears in the expected start entry of the event log.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                      "    <CountryCode>44</CountryCode>\n    <AccessControl>false</AccessControl>\n"
                      "    <TemperatureScale>Celsius</TemperatureScale>\n    <Misc>\n        <PopUps>")
           + (a_bPopUps ? "true" : "false")
           + QByteArray("</PopUps>\n        <Screensaver>\n            <TimeOut>10</TimeOut>\n"
                        "            <Mode>off</Mode>\n        </Screensaver>\n"
                        "        <NightMode>false</NightMode>\n        <GPO>false</GPO>\n    </Misc>\n"
                        "    <HourCounter Enable=\"false\"/>\n    <AttachedDevices>\n")
           + oDevices
           + QByteArray("    </AttachedDevices>\n    <BaudRate>3</BaudRate>\n    <NodeID>66</NodeID>\n"
                        "    <J1939BaudRate>3</J1939BaudRate>\n    <J1939NodeID>0</J1939NodeID>\n"
                        "</Configuration>\n");
}
