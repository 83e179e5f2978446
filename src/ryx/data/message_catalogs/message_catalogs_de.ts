<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
    <context>
        <name>NRYX::NMessageCatalog::CMessageCatalog</name>
        <message>
            <source>Invalid</source>
            <translation>Ungültig</translation>
        </message>
        <message>
            <source>No Access</source>
            <translation>Kein Zugang</translation>
        </message>
        <message>
            <source>Read Only</source>
            <translation>Nur lesen</translation>
        </message>
        <message>
            <source>Operator</source>
            <translation>Bediener</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Master</source>
            <translation>Master</translation>
        </message>
        <message>
            <source>Full Access</source>
            <translation>Voller Zugang</translation>
        </message>
        <message>
            <source>Initialising</source>
            <translation>Initialisierung</translation>
        </message>
        <message>
            <source>Reset application</source>
            <translation>Reset Anwendung</translation>
        </message>
        <message>
            <source>Reset communication</source>
            <translation>Reset Kommunikation</translation>
        </message>
        <message>
            <source>Pre-operational</source>
            <translation>Pre-Operational</translation>
        </message>
        <message>
            <source>Operational</source>
            <translation>Operational</translation>
        </message>
        <message>
            <source>Stopped</source>
            <translation>Gestoppt</translation>
        </message>
        <message>
            <source>Enter</source>
            <translation>Eintritt</translation>
        </message>
        <message>
            <source>Start succeeded</source>
            <translation>Start erfolgreich</translation>
        </message>
        <message>
            <source>Start failed</source>
            <translation>Start fehlgeschlagen</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stopp</translation>
        </message>
        <message>
            <source>Leave</source>
            <translation>Austritt</translation>
        </message>
        <message>
            <source>invalid</source>
            <translation>ungültig</translation>
        </message>
        <message>
            <source>enabled</source>
            <translation>freigegeben</translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>gesperrt</translation>
        </message>
        <message>
            <source>n/a</source>
            <translation>k. A.</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Number of trigger signals (#10) counted does not match the configured value.</source>
            <translation>Die Anzahl der gezählten Triggersignale (#10) stimmt nicht mit dem konfigurierten Wert überein.</translation>
        </message>
        <message>
            <source>Trigger signal missing. Current trigger period (triggers counted #10) is out of the specified range related to the previous trigger period.</source>
            <translation>Triggersignal fehlt. Die aktuelle Triggerperiode (gezählte Trigger #10) liegt außerhalb des zulässigen Bereichs bezogen auf die vorherige Triggerperiode.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger were counted than available per cycle.</source>
            <translation>Das Zyklussignal fehlte, sodass mehr Trigger gezählt wurden, als pro Zyklus vorhanden sind.</translation>
        </message>
        <message>
            <source>Trigger period (#10, triggers counted #11) is not in acceptable range compared to previous trigger period (#12).</source>
            <translation>Die Triggerperiode (#10, gezählte Trigger #11) liegt im Vergleich zur vorherigen Triggerperiode (#12) nicht im zulässigen Bereich.</translation>
        </message>
        <message>
            <source>General error in pickup pre-processing on pickup input PU#10.</source>
            <translation>Allgemeiner Fehler in der Gebervorverarbeitung am Gebereingang PU#10.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded overspeed limit (#13) at trigger signal #11.</source>
            <translation>Die Drehzahl (#10) hat die Überdrehzahlgrenze (#13) bei Triggersignal #11 überschritten.</translation>
        </message>
        <message>
            <source>Output board identification failed due to missing data.</source>
            <translation>Die Erkennung der Ausgangsplatine ist wegen fehlender Daten fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Output board identification failed due to a checksum error.</source>
            <translation>Die Erkennung der Ausgangsplatine ist wegen eines Prüfsummenfehlers fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Output board identification failed due to unknown hardware.</source>
            <translation>Die Erkennung der Ausgangsplatine ist wegen unbekannter Hardware fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Output board identification failed due to incompatible hardware.</source>
            <translation>Die Erkennung der Ausgangsplatine ist wegen inkompatibler Hardware fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Output board identification failed due to unknown error #10.</source>
            <translation>Die Erkennung der Ausgangsplatine ist wegen des unbekannten Fehlers #10 fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Power failure detected on output #10#11.</source>
            <translation>Leistungsausfall an Ausgang #10#11 erkannt.</translation>
        </message>
        <message>
            <source>Alarm shutdown caused by alarm #10.</source>
            <translation>Alarmabschaltung durch Alarm #10.</translation>
        </message>
        <message>
            <source>Self test aborted because pickup signals have been detected on pickup input PU#10.</source>
            <translation>Selbsttest abgebrochen, weil am Gebereingang PU#10 Gebersignale erkannt wurden.</translation>
        </message>
        <message>
            <source>Temperature error (controller board #10, output board #11).</source>
            <translation>Temperaturfehler (Steuerplatine #10, Ausgangsplatine #11).</translation>
        </message>
        <message>
            <source>Current sensor of output bank #10 failed.</source>
            <translation>Der Stromsensor der Ausgangsbank #10 ist ausgefallen.</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded permanent limit (#11).</source>
            <translation>Die Gerätetemperatur (#10) hat die Dauergrenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded error threshold limit (#11).</source>
            <translation>Die Gerätetemperatur (#10) hat die Fehlerschwelle (#11) überschritten.</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded permanent limit (#11) at a supply voltage of #12.</source>
            <translation>Die Ausgangsleistung (#10) hat bei einer Versorgungsspannung von #12 die Dauergrenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded error threshold limit (#11) at a supply voltage of #12.</source>
            <translation>Die Ausgangsleistung (#10) hat bei einer Versorgungsspannung von #12 die Fehlerschwelle (#11) überschritten.</translation>
        </message>
        <message>
            <source>Temperature sensor of controller board failed.</source>
            <translation>Der Temperatursensor der Steuerplatine ist ausgefallen.</translation>
        </message>
        <message>
            <source>Temperature of controller board (#10) exceeded limit (#11).</source>
            <translation>Die Temperatur der Steuerplatine (#10) hat die Grenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Temperature sensor of output board failed.</source>
            <translation>Der Temperatursensor der Ausgangsplatine ist ausgefallen.</translation>
        </message>
        <message>
            <source>Temperature of output board (#10) exceeded limit (#11).</source>
            <translation>Die Temperatur der Ausgangsplatine (#10) hat die Grenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11, PU3 = #12.</source>
            <translation>Betriebsfehler durch Gebersignale. PU1 = #10, PU2 = #11, PU3 = #12.</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11.</source>
            <translation>Betriebsfehler durch Gebersignale. PU1 = #10, PU2 = #11.</translation>
        </message>
        <message>
            <source>Supply voltage failure.</source>
            <translation>Ausfall der Versorgungsspannung.</translation>
        </message>
        <message>
            <source>Device started after supply voltage failure.</source>
            <translation>Gerät nach Ausfall der Versorgungsspannung gestartet.</translation>
        </message>
        <message>
            <source>Assertion failed (#10).</source>
            <translation>Interne Prüfung fehlgeschlagen (#10).</translation>
        </message>
        <message>
            <source>Critical error #11 (#10).</source>
            <translation>Kritischer Fehler #11 (#10).</translation>
        </message>
        <message>
            <source>Firmware options memory corrupted.</source>
            <translation>Speicher der Firmware-Optionen beschädigt.</translation>
        </message>
        <message>
            <source>Firmware options memory has wrong format.</source>
            <translation>Speicher der Firmware-Optionen hat ein falsches Format.</translation>
        </message>
        <message>
            <source>Firmware options use unknown flags.</source>
            <translation>Die Firmware-Optionen verwenden unbekannte Flags.</translation>
        </message>
        <message>
            <source>Initialization of firmware option id #10 failed.</source>
            <translation>Initialisierung der Firmware-Option mit der ID #10 fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Unknown mandatory firmware option id #10 defined.</source>
            <translation>Unbekannte Pflicht-Firmware-Option mit der ID #10 definiert.</translation>
        </message>
        <message>
            <source>Unknown error in firmware options (error #11, option id #10).</source>
            <translation>Unbekannter Fehler in den Firmware-Optionen (Fehler #11, Options-ID #10).</translation>
        </message>
        <message>
            <source>Unexpected action point (cm #10, tm #12, chnt #15, cc #11, ct #13, s #14).</source>
            <translation>Unerwarteter Aktionspunkt (cm #10, tm #12, chnt #15, cc #11, ct #13, s #14).</translation>
        </message>
        <message>
            <source>General error #10.</source>
            <translation>Allgemeiner Fehler #10.</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Current trigger period (triggers counted #10) is out of the specified range related to the previous trigger period.</source>
            <translation>Die aktuelle Triggerperiode (gezählte Trigger #10) liegt außerhalb des zulässigen Bereichs bezogen auf die vorherige Triggerperiode.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger signals were counted than available per cycle.</source>
            <translation>Das Zyklussignal fehlte, sodass mehr Triggersignale gezählt wurden, als pro Zyklus vorhanden sind.</translation>
        </message>
        <message>
            <source>Number of reset signals (#10) counted does not match the expected value.</source>
            <translation>Die Anzahl der gezählten Resetsignale (#10) stimmt nicht mit dem erwarteten Wert überein.</translation>
        </message>
        <message>
            <source>Number of trigger signals (#11) counted by pre-processor on pickup input PU#10 does not the match the configured value.</source>
            <translation>Die Anzahl der von der Vorverarbeitung am Gebereingang PU#10 gezählten Triggersignale (#11) stimmt nicht mit dem konfigurierten Wert überein.</translation>
        </message>
        <message>
            <source>Pickup pre-processing index missing on pickup input PU#10.</source>
            <translation>Index der Gebervorverarbeitung fehlt am Gebereingang PU#10.</translation>
        </message>
        <message>
            <source>Pickup pre-processing warning on pickup input PU#10.</source>
            <translation>Warnung der Gebervorverarbeitung am Gebereingang PU#10.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded overspeed limit (#12). Previous speed was #11.</source>
            <translation>Die Drehzahl (#10) hat die Überdrehzahlgrenze (#12) überschritten. Vorherige Drehzahl: #11.</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded limit (#11).</source>
            <translation>Die Gerätetemperatur (#10) hat die Grenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded limit (#11) at a supply voltage of #12.</source>
            <translation>Die Ausgangsleistung (#10) hat bei einer Versorgungsspannung von #12 die Grenze (#11) überschritten.</translation>
        </message>
        <message>
            <source>Configuration data checksum error. Using default configuration.</source>
            <translation>Prüfsummenfehler in den Konfigurationsdaten. Die Standardkonfiguration wird verwendet.</translation>
        </message>
        <message>
            <source>Incompatible coil parameters received, secondary voltage diagnostics disabled.</source>
            <translation>Inkompatible Spulenparameter empfangen, Diagnose der Sekundärspannung abgeschaltet.</translation>
        </message>
        <message>
            <source>Configuration invalid. Using previous configuration.</source>
            <translation>Konfiguration ungültig. Die vorherige Konfiguration wird verwendet.</translation>
        </message>
        <message>
            <source>Pickup configuration invalid.</source>
            <translation>Geberkonfiguration ungültig.</translation>
        </message>
        <message>
            <source>Invalid coil data received.</source>
            <translation>Ungültige Spulendaten empfangen.</translation>
        </message>
        <message>
            <source>Disabled secondary diagnostics due to output #10#11.</source>
            <translation>Sekundärdiagnose wegen Ausgang #10#11 abgeschaltet.</translation>
        </message>
        <message>
            <source>General warning #10.</source>
            <translation>Allgemeine Warnung #10.</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Alarm #10 &quot;#11&quot; triggered.</source>
            <translation>Alarm #10 &quot;#11&quot; ausgelöst.</translation>
        </message>
        <message>
            <source>Alarm #10 &quot;#11&quot; acknowledged.</source>
            <translation>Alarm #10 &quot;#11&quot; quittiert.</translation>
        </message>
        <message>
            <source>All alarms reset.</source>
            <translation>Alle Alarme zurückgesetzt.</translation>
        </message>
        <message>
            <source>Info</source>
            <translation>Info</translation>
        </message>
        <message>
            <source>Device (firmware #11.#12.#13.#14) started at a supply voltage of #10.</source>
            <translation>Gerät (Firmware #11.#12.#13.#14) bei einer Versorgungsspannung von #10 gestartet.</translation>
        </message>
        <message>
            <source>Date and time set.</source>
            <translation>Datum und Uhrzeit gesetzt.</translation>
        </message>
        <message>
            <source>Configuration received (valid = #11, data changed = #10).</source>
            <translation>Konfiguration empfangen (gültig = #11, Daten geändert = #10).</translation>
        </message>
        <message>
            <source>One or more messages are lost due to exhausted memory pool or message queue overrun.</source>
            <translation>Eine oder mehrere Meldungen gingen verloren, weil der Speicher erschöpft war oder die Meldungswarteschlange übergelaufen ist.</translation>
        </message>
        <message>
            <source>Wrong pickup signal polarity on pickup input PU#10 detected. Reversing polarity internally.</source>
            <translation>Falsche Polarität des Gebersignals am Gebereingang PU#10 erkannt. Die Polarität wird intern umgekehrt.</translation>
        </message>
        <message>
            <source>Configuration changed.</source>
            <translation>Konfiguration geändert.</translation>
        </message>
        <message>
            <source>Operational error acknowledged.</source>
            <translation>Betriebsfehler quittiert.</translation>
        </message>
        <message>
            <source>Spark plug operating hours set to #10 h.</source>
            <translation>Betriebsstunden der Zündkerzen auf #10 h gesetzt.</translation>
        </message>
        <message>
            <source>Engine operating hours set to #10 h.</source>
            <translation>Betriebsstunden des Motors auf #10 h gesetzt.</translation>
        </message>
        <message>
            <source>Self test started.</source>
            <translation>Selbsttest gestartet.</translation>
        </message>
        <message>
            <source>Self test stopped.</source>
            <translation>Selbsttest beendet.</translation>
        </message>
        <message>
            <source>Self test denied because no outputs are configured.</source>
            <translation>Selbsttest abgelehnt, weil keine Ausgänge konfiguriert sind.</translation>
        </message>
        <message>
            <source>All access control PINs reset.</source>
            <translation>Alle PINs der Zugangskontrolle zurückgesetzt.</translation>
        </message>
        <message>
            <source>Failed to reset all access control PINs.</source>
            <translation>Zurücksetzen aller PINs der Zugangskontrolle fehlgeschlagen.</translation>
        </message>
        <message>
            <source>PIN of access control level &quot;#10&quot; changed.</source>
            <translation>PIN der Zugangsstufe &quot;#10&quot; geändert.</translation>
        </message>
        <message>
            <source>Failed to change PIN of access control level &quot;#10&quot;.</source>
            <translation>Ändern der PIN der Zugangsstufe &quot;#10&quot; fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Access control enabled.</source>
            <translation>Zugangskontrolle eingeschaltet.</translation>
        </message>
        <message>
            <source>Failed to enable access control.</source>
            <translation>Einschalten der Zugangskontrolle fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Access control disabled.</source>
            <translation>Zugangskontrolle ausgeschaltet.</translation>
        </message>
        <message>
            <source>Failed to disable access control.</source>
            <translation>Ausschalten der Zugangskontrolle fehlgeschlagen.</translation>
        </message>
        <message>
            <source>CAN reset requested by GPI#10.</source>
            <translation>CAN-Reset über GPI#10 angefordert.</translation>
        </message>
        <message>
            <source>CAN reset requested by command.</source>
            <translation>CAN-Reset per Befehl angefordert.</translation>
        </message>
        <message>
            <source>Device reset requested by GPI#10 failed because pickup signals have been detected.</source>
            <translation>Der über GPI#10 angeforderte Geräte-Reset ist fehlgeschlagen, weil Gebersignale erkannt wurden.</translation>
        </message>
        <message>
            <source>CAN interface CAN#10 entered bus off state.</source>
            <translation>Die CAN-Schnittstelle CAN#10 ist in den Zustand Bus-Off gegangen.</translation>
        </message>
        <message>
            <source>CAN interface CAN#10 left bus off state.</source>
            <translation>Die CAN-Schnittstelle CAN#10 hat den Zustand Bus-Off verlassen.</translation>
        </message>
        <message>
            <source>CANopen on interface CAN#10 changed state to &quot;#11&quot;.</source>
            <translation>CANopen an der Schnittstelle CAN#10 hat in den Zustand &quot;#11&quot; gewechselt.</translation>
        </message>
        <message>
            <source>J1939 on interface CAN#10 changed state to &quot;#11&quot;.</source>
            <translation>J1939 an der Schnittstelle CAN#10 hat in den Zustand &quot;#11&quot; gewechselt.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded maximum allowed speed (#11) at power-on. Waiting for engine stop.</source>
            <translation>Die Drehzahl (#10) hat beim Einschalten die höchstzulässige Drehzahl (#11) überschritten. Warten auf Motorstillstand.</translation>
        </message>
        <message>
            <source>Device switched off.</source>
            <translation>Gerät ausgeschaltet.</translation>
        </message>
        <message>
            <source>Action point: idx #10, cm #11, tm #12, chnt #13.</source>
            <translation>Aktionspunkt: idx #10, cm #11, tm #12, chnt #13.</translation>
        </message>
        <message>
            <source>Firing enabled (Start/Stop In: #10, CAN: #11, RS485: #12, speed: #13)</source>
            <translation>Zündung freigegeben (Start/Stopp-Eingang: #10, CAN: #11, RS485: #12, Drehzahl: #13)</translation>
        </message>
        <message>
            <source>Firing disabled (Start/Stop In: #10, CAN: #11, RS485: #12, speed: #13)</source>
            <translation>Zündung gesperrt (Start/Stopp-Eingang: #10, CAN: #11, RS485: #12, Drehzahl: #13)</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Analog current input failure (current: #10, failure threshold: #11, failure reset threshold: #12).</source>
            <translation>Fehler am analogen Stromeingang (Strom: #10, Fehlerschwelle: #11, Rücksetzschwelle: #12).</translation>
        </message>
        <message>
            <source>Analog voltage input failure (voltage: #10, failure threshold: #11, failure reset threshold: #12).</source>
            <translation>Fehler am analogen Spannungseingang (Spannung: #10, Fehlerschwelle: #11, Rücksetzschwelle: #12).</translation>
        </message>
        <message>
            <source>Aux analog input supply voltage failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Fehler der Hilfsversorgung der Analogeingänge (Spannung: #10, Sollspannung: #11, Fehlerschwelle: #12, Rücksetzschwelle: #13).</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Fehler der Hilfsversorgung der Geber (Spannung: #10, Sollspannung: #11, Fehlerschwelle: #12, Rücksetzschwelle: #13).</translation>
        </message>
        <message>
            <source>Global timing #10 limited to range #11 .. #12.</source>
            <translation>Globaler Zündzeitpunkt #10 auf den Bereich #11 .. #12 begrenzt.</translation>
        </message>
        <message>
            <source>Cylinder individual timing limited to range #10 .. #11.</source>
            <translation>Zylinderindividueller Zündzeitpunkt auf den Bereich #10 .. #11 begrenzt.</translation>
        </message>
        <message>
            <source>Cylinder individual timing limited.</source>
            <translation>Zylinderindividueller Zündzeitpunkt begrenzt.</translation>
        </message>
        <message>
            <source>Temperature sensor failed.</source>
            <translation>Temperatursensor ausgefallen.</translation>
        </message>
        <message>
            <source>PU#10: Synchronization problem.</source>
            <translation>PU#10: Synchronisationsproblem.</translation>
        </message>
        <message>
            <source>PU#10: Operational error.</source>
            <translation>PU#10: Betriebsfehler.</translation>
        </message>
        <message>
            <source>PU#10: No signal.</source>
            <translation>PU#10: Kein Signal.</translation>
        </message>
        <message>
            <source>PU#10: Polarity detection failed.</source>
            <translation>PU#10: Erkennung der Polarität fehlgeschlagen.</translation>
        </message>
        <message>
            <source>PU#10: Wrong pickup signal polarity on pickup input PU#10 detected. Reversing polarity internally.</source>
            <translation>PU#10: Falsche Polarität des Gebersignals am Gebereingang PU#10 erkannt. Die Polarität wird intern umgekehrt.</translation>
        </message>
        <message>
            <source>PU#10: No index mark found.</source>
            <translation>PU#10: Keine Indexmarke gefunden.</translation>
        </message>
        <message>
            <source>PU#10: Number of events (#11) counted on pickup input PU#10 does not match the expected value (#12).</source>
            <translation>PU#10: Die Anzahl der am Gebereingang PU#10 gezählten Ereignisse (#11) stimmt nicht mit dem erwarteten Wert (#12) überein.</translation>
        </message>
        <message>
            <source>PU#10: Missing Signal. Signal period (#12, events counted #11) is too great compared to previous signal period (#13).</source>
            <translation>PU#10: Fehlendes Signal. Die Signalperiode (#12, gezählte Ereignisse #11) ist im Vergleich zur vorherigen Signalperiode (#13) zu lang.</translation>
        </message>
        <message>
            <source>PU#10: Missing Signal. Signal timeout occurred (events counted #11).</source>
            <translation>PU#10: Fehlendes Signal. Zeitüberschreitung des Signals (gezählte Ereignisse #11).</translation>
        </message>
        <message>
            <source>PU#10: Faulty Signal. Signal period (#12, events counted #11) is too small compared to previous signal period (#13).</source>
            <translation>PU#10: Fehlerhaftes Signal. Die Signalperiode (#12, gezählte Ereignisse #11) ist im Vergleich zur vorherigen Signalperiode (#13) zu kurz.</translation>
        </message>
        <message>
            <source>PU#10: Index mark missing.</source>
            <translation>PU#10: Indexmarke fehlt.</translation>
        </message>
        <message>
            <source>PU#10: Faulty index.</source>
            <translation>PU#10: Fehlerhafter Index.</translation>
        </message>
        <message>
            <source>PU#10: Missing index.</source>
            <translation>PU#10: Fehlender Index.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger were counted than available per cycle (pickup set #10).</source>
            <translation>Das Zyklussignal fehlte, sodass mehr Trigger gezählt wurden, als pro Zyklus vorhanden sind (Gebersatz #10).</translation>
        </message>
        <message>
            <source>General error in pickup pre-processing on pickup input PU#10 (pickup set #11).</source>
            <translation>Allgemeiner Fehler in der Gebervorverarbeitung am Gebereingang PU#10 (Gebersatz #11).</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11, PU3 = #12, PU4 = #13, PU5 = #14, PU6 = #15.</source>
            <translation>Betriebsfehler durch Gebersignale. PU1 = #10, PU2 = #11, PU3 = #12, PU4 = #13, PU5 = #14, PU6 = #15.</translation>
        </message>
        <message>
            <source>Configuration of pickup set #10 invalid.</source>
            <translation>Konfiguration des Gebersatzes #10 ungültig.</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage 1 failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Fehler der Hilfsversorgung 1 der Geber (Spannung: #10, Sollspannung: #11, Fehlerschwelle: #12, Rücksetzschwelle: #13).</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage 2 failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Fehler der Hilfsversorgung 2 der Geber (Spannung: #10, Sollspannung: #11, Fehlerschwelle: #12, Rücksetzschwelle: #13).</translation>
        </message>
        <message>
            <source>Spark plug cut-out active.</source>
            <translation>Zündkerzenabschaltung aktiv.</translation>
        </message>
    </context>
</TS>
