<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
    <context>
        <name>CAdjustmentHours</name>
        <message>
            <source>Spark Plugs</source>
            <translation>Zündkerzen</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Zurücksetzen</translation>
        </message>
        <message>
            <source>Engine</source>
            <translation>Motor</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsAngles</name>
        <message>
            <source>Set timing correction. The upper display shows the correction value in °crankshaft. The lower display shows the global timing point.</source>
            <translation>Zündzeitpunktkorrektur einstellen. Die obere Anzeige zeigt den Korrekturwert in °Kurbelwinkel, die untere den globalen Zündzeitpunkt.</translation>
        </message>
        <message>
            <source>Correction [°CRANK]</source>
            <translation>Korrektur [°KW]</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>Global Timing Point [°CRANK]</source>
            <translation>Globaler Zündzeitpunkt [°KW]</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>vOT</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsEnergy</name>
        <message>
            <source>Change spark duration and spark intensity of schedule A. The permissible range depends on the parameters of the ignition coils.</source>
            <translation>Funkendauer und Funkenintensität von Plan A ändern. Der zulässige Bereich hängt von den Parametern der Zündspulen ab.</translation>
        </message>
        <message>
            <source>Change spark duration and spark intensity of schedule B. The permissible range depends on the parameters of the ignition coils.</source>
            <translation>Funkendauer und Funkenintensität von Plan B ändern. Der zulässige Bereich hängt von den Parametern der Zündspulen ab.</translation>
        </message>
        <message>
            <source>Schedule A</source>
            <translation>Plan A</translation>
        </message>
        <message>
            <source>Schedule B</source>
            <translation>Plan B</translation>
        </message>
        <message>
            <source>Spark Duration</source>
            <translation>Funkendauer</translation>
        </message>
        <message>
            <source>Spark Intensity</source>
            <translation>Funkenintensität</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsSelftest</name>
        <message>
            <source>Set selftest parameters. The number of cycles and the tested cylinder can be changed while the test is running. Changing the cycle time requires a restart of the selftest.</source>
            <translation>Parameter des Selbsttests einstellen. Zyklenzahl und geprüfter Zylinder lassen sich während des Tests ändern. Eine geänderte Zykluszeit erfordert einen Neustart des Selbsttests.</translation>
        </message>
        <message>
            <source>Cycle Time</source>
            <translation>Zykluszeit</translation>
        </message>
        <message>
            <source>Number of Cycles</source>
            <translation>Anzahl Zyklen</translation>
        </message>
        <message>
            <source>Unlimited</source>
            <translation>Unbegrenzt</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>ALL</source>
            <translation>ALLE</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>The Status Display</source>
            <translation>Die Statusanzeige</translation>
        </message>
        <message>
            <source>Self test.</source>
            <translation>Selbsttest.</translation>
        </message>
        <message>
            <source>State</source>
            <translation>Zustand</translation>
        </message>
        <message>
            <source>Ready for self test</source>
            <translation>Bereit zum Selbsttest</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>Steuerung</translation>
        </message>
    </context>
    <context>
        <name>CDeviceConfigurationDialog</name>
        <message>
            <source>Node ID</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>Verwerfen</translation>
        </message>
    </context>
    <context>
        <name>CDeviceInfo</name>
        <message>
            <source>unknown</source>
            <translation>unbekannt</translation>
        </message>
        <message>
            <source>Houre Counter</source>
            <translation>Betriebsstundenzähler</translation>
        </message>
        <message>
            <source>Generic</source>
            <translation>Generisch</translation>
        </message>
        <message>
            <source>Ignition Controller</source>
            <translation>Zündsteuergerät</translation>
        </message>
        <message>
            <source>Detonation Controller</source>
            <translation>Klopfregler</translation>
        </message>
        <message>
            <source>Temperature Module</source>
            <translation>Temperaturmodul</translation>
        </message>
        <message>
            <source>Monitoring</source>
            <translation>Überwachung</translation>
        </message>
        <message>
            <source>Profile</source>
            <translation>Profil</translation>
        </message>
    </context>
    <context>
        <name>CDispatcher</name>
        <message>
            <source>---</source>
            <translation>---</translation>
        </message>
        <message>
            <source>Warning Out</source>
            <translation>Warnausgang</translation>
        </message>
        <message>
            <source>Error Out</source>
            <translation>Fehlerausgang</translation>
        </message>
        <message>
            <source>Load Input M1</source>
            <translation>Lasteingang M1</translation>
        </message>
        <message>
            <source>Load Input M2</source>
            <translation>Lasteingang M2</translation>
        </message>
        <message>
            <source>Norm Operation Enable M1</source>
            <translation>Freigabe Normbetrieb M1</translation>
        </message>
        <message>
            <source>Norm Operation Enable M2</source>
            <translation>Freigabe Normbetrieb M2</translation>
        </message>
        <message>
            <source>Actual NOx M1</source>
            <translation>NOx aktuell M1</translation>
        </message>
        <message>
            <source>Actual NOx M2</source>
            <translation>NOx aktuell M2</translation>
        </message>
        <message>
            <source>Average NOx M1</source>
            <translation>NOx Mittelwert M1</translation>
        </message>
        <message>
            <source>Average NOx M2</source>
            <translation>NOx Mittelwert M2</translation>
        </message>
        <message>
            <source>Operating M1</source>
            <translation>In Betrieb M1</translation>
        </message>
        <message>
            <source>Operating M2</source>
            <translation>In Betrieb M2</translation>
        </message>
        <message>
            <source>NOx Trend Failure M1</source>
            <translation>NOx-Trendfehler M1</translation>
        </message>
        <message>
            <source>NOx Trend Failure M2</source>
            <translation>NOx-Trendfehler M2</translation>
        </message>
        <message>
            <source>CAT Temperature Failure M1</source>
            <translation>KAT-Temperaturfehler M1</translation>
        </message>
        <message>
            <source>CAT Temperature Failure M2</source>
            <translation>KAT-Temperaturfehler M2</translation>
        </message>
        <message>
            <source>Norm Operation Hour M1</source>
            <translation>Normbetriebsstunden M1</translation>
        </message>
        <message>
            <source>Norm Operation Hour M2</source>
            <translation>Normbetriebsstunden M2</translation>
        </message>
        <message>
            <source>NOx Fail Hour M1</source>
            <translation>NOx-Fehlerstunden M1</translation>
        </message>
        <message>
            <source>NOx Fail Hour M2</source>
            <translation>NOx-Fehlerstunden M2</translation>
        </message>
        <message>
            <source>Temperature Fail Hour M1</source>
            <translation>Temperatur-Fehlerstunden M1</translation>
        </message>
        <message>
            <source>Temperature Fail Hour M2</source>
            <translation>Temperatur-Fehlerstunden M2</translation>
        </message>
        <message>
            <source>???</source>
            <translation>???</translation>
        </message>
    </context>
    <context>
        <name>CDisplayConfiguration</name>
        <message>
            <source>Settings for this Device</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen dieses Geräts</translation>
        </message>
        <message>
            <source>Set Language and Unit.</source>
            <comment>WhatsThis</comment>
            <translation>Sprache und Einheit einstellen.</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>Sprache</translation>
        </message>
        <message>
            <source>Temperature Unit</source>
            <translation>Temperatureinheit</translation>
        </message>
        <message>
            <source>Screensaver settings.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen des Bildschirmschoners.</translation>
        </message>
        <message>
            <source>Screensaver</source>
            <translation>Bildschirmschoner</translation>
        </message>
        <message>
            <source>Current state of the Screensaver</source>
            <comment>WhatsThis</comment>
            <translation>Aktueller Zustand des Bildschirmschoners</translation>
        </message>
        <message>
            <source>OFF</source>
            <translation>AUS</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Allows important messages (Popups) to overlay the screen .</source>
            <comment>WhatsThis</comment>
            <translation>Erlaubt wichtigen Meldungen (Popups), den Bildschirm zu überlagern.</translation>
        </message>
        <message>
            <source>Popups</source>
            <translation>Popups</translation>
        </message>
        <message>
            <source>Current state of PopUps</source>
            <comment>WhatsThis</comment>
            <translation>Aktueller Zustand der Popups</translation>
        </message>
        <message>
            <source>Activate or deactivate PopUps on alerts, warnings or errors.</source>
            <comment>WhatsThis</comment>
            <translation>Popups bei Alarmen, Warnungen oder Fehlern ein- oder ausschalten.</translation>
        </message>
        <message>
            <source>Activate</source>
            <translation>Aktivieren</translation>
        </message>
        <message>
            <source>Reset the configuration to the previously saved state. Note that this has no effect on time settings.</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguration auf den zuletzt gespeicherten Stand zurücksetzen. Zeiteinstellungen sind davon nicht betroffen.</translation>
        </message>
        <message>
            <source>Revert Changes</source>
            <translation>Änderungen verwerfen</translation>
        </message>
        <message>
            <source>Set the time, date and zone.</source>
            <comment>WhatsThis</comment>
            <translation>Uhrzeit, Datum und Zeitzone einstellen.</translation>
        </message>
        <message>
            <source>Active time zone</source>
            <comment>WhatsThis</comment>
            <translation>Aktive Zeitzone</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>Set time zone.</source>
            <comment>WhatsThis</comment>
            <translation>Zeitzone einstellen.</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Setzen</translation>
        </message>
        <message>
            <source>Current date and time. Format YYYY-MM-DD hh:mm</source>
            <comment>WhatsThis</comment>
            <translation>Aktuelles Datum und Uhrzeit. Format JJJJ-MM-TT hh:mm</translation>
        </message>
        <message>
            <source>Time &amp; Date</source>
            <translation>Uhrzeit &amp; Datum</translation>
        </message>
        <message>
            <source>Set time and date.</source>
            <comment>WhatsThis</comment>
            <translation>Uhrzeit und Datum einstellen.</translation>
        </message>
        <message>
            <source>Save, load and print the current configuration on an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Die aktuelle Konfiguration auf einem angeschlossenen Speichermedium speichern, laden und drucken.</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Save the current configuration to an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Die aktuelle Konfiguration auf einem angeschlossenen Speichermedium speichern.</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Load selected configuration files from an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Ausgewählte Konfigurationsdateien von einem angeschlossenen Speichermedium laden.</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Laden</translation>
        </message>
        <message>
            <source>Print the current configuration on a attached storage medium as a PDF file.</source>
            <comment>WhatsThis</comment>
            <translation>Die aktuelle Konfiguration als PDF-Datei auf ein angeschlossenes Speichermedium drucken.</translation>
        </message>
        <message>
            <source>PDF File</source>
            <translation>PDF-Datei</translation>
        </message>
        <message>
            <source>Print service informations to a PDF on a storage device.</source>
            <comment>WhatsThis</comment>
            <translation>Serviceinformationen als PDF auf ein Speichermedium drucken.</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Userdata Reset</source>
            <translation>Benutzerdaten zurücksetzen</translation>
        </message>
        <message>
            <source>User Data Reset</source>
            <translation>Benutzerdaten zurücksetzen</translation>
        </message>
        <message>
            <source>Reboot of the display.</source>
            <comment>WhatsThis</comment>
            <translation>Neustart der Anzeige.</translation>
        </message>
        <message>
            <source>Reboot</source>
            <translation>Neustart</translation>
        </message>
    </context>
    <context>
        <name>CFileBackup</name>
        <message>
            <source>Select destination directory</source>
            <translation>Zielverzeichnis auswählen</translation>
        </message>
    </context>
    <context>
        <name>CFileBrowseDialog</name>
        <message>
            <source>File Name</source>
            <translation>Dateiname</translation>
        </message>
        <message>
            <source>Enter</source>
            <comment>Enter</comment>
            <translation>Übernehmen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>USB-Stick</source>
            <translation>USB-Stick</translation>
        </message>
        <message>
            <source>SD-Card</source>
            <translation>SD-Karte</translation>
        </message>
        <message>
            <source>New Dir</source>
            <translation>Neuer Ordner</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Dateityp</translation>
        </message>
        <message>
            <source>No root directory selected!</source>
            <translation>Kein Stammverzeichnis ausgewählt!</translation>
        </message>
        <message>
            <source>Error creating directory!</source>
            <translation>Fehler beim Anlegen des Ordners!</translation>
        </message>
    </context>
    <context>
        <name>CFiringAnglePopup</name>
        <message>
            <source>Firing Angle Representation</source>
            <translation>Darstellung des Zündwinkels</translation>
        </message>
        <message>
            <source>Absolute</source>
            <translation>Absolut</translation>
        </message>
        <message>
            <source>Relative</source>
            <translation>Relativ</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>CKeyboard</name>
        <message>
            <source>Virtual Keyboard</source>
            <translation>Bildschirmtastatur</translation>
        </message>
        <message>
            <source>1</source>
            <translation>1</translation>
        </message>
        <message>
            <source>2</source>
            <translation>2</translation>
        </message>
        <message>
            <source>3</source>
            <translation>3</translation>
        </message>
        <message>
            <source>4</source>
            <translation>4</translation>
        </message>
        <message>
            <source>5</source>
            <translation>5</translation>
        </message>
        <message>
            <source>6</source>
            <translation>6</translation>
        </message>
        <message>
            <source>7</source>
            <translation>7</translation>
        </message>
        <message>
            <source>8</source>
            <translation>8</translation>
        </message>
        <message>
            <source>9</source>
            <translation>9</translation>
        </message>
        <message>
            <source>0</source>
            <translation>0</translation>
        </message>
        <message>
            <source>q</source>
            <translation>q</translation>
        </message>
        <message>
            <source>w</source>
            <translation>w</translation>
        </message>
        <message>
            <source>e</source>
            <translation>e</translation>
        </message>
        <message>
            <source>r</source>
            <translation>r</translation>
        </message>
        <message>
            <source>t</source>
            <translation>t</translation>
        </message>
        <message>
            <source>y</source>
            <translation>z</translation>
        </message>
        <message>
            <source>u</source>
            <translation>u</translation>
        </message>
        <message>
            <source>i</source>
            <translation>i</translation>
        </message>
        <message>
            <source>o</source>
            <translation>o</translation>
        </message>
        <message>
            <source>p</source>
            <translation>p</translation>
        </message>
        <message>
            <source>a</source>
            <translation>a</translation>
        </message>
        <message>
            <source>s</source>
            <translation>s</translation>
        </message>
        <message>
            <source>d</source>
            <translation>d</translation>
        </message>
        <message>
            <source>f</source>
            <translation>f</translation>
        </message>
        <message>
            <source>g</source>
            <translation>g</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>j</source>
            <translation>j</translation>
        </message>
        <message>
            <source>k</source>
            <translation>k</translation>
        </message>
        <message>
            <source>l</source>
            <translation>l</translation>
        </message>
        <message>
            <source>-</source>
            <translation>-</translation>
        </message>
        <message>
            <source>z</source>
            <translation>y</translation>
        </message>
        <message>
            <source>x</source>
            <translation>x</translation>
        </message>
        <message>
            <source>c</source>
            <translation>c</translation>
        </message>
        <message>
            <source>v</source>
            <translation>v</translation>
        </message>
        <message>
            <source>b</source>
            <translation>b</translation>
        </message>
        <message>
            <source>n</source>
            <translation>n</translation>
        </message>
        <message>
            <source>m</source>
            <translation>m</translation>
        </message>
        <message>
            <source>[</source>
            <translation>[</translation>
        </message>
        <message>
            <source>]</source>
            <translation>]</translation>
        </message>
        <message>
            <source>,</source>
            <translation>,</translation>
        </message>
        <message>
            <source>Caps Lock</source>
            <translation>Feststelltaste</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>CKeypad20</name>
        <message>
            <source>not set</source>
            <translation>nicht belegt</translation>
        </message>
        <message>
            <source>Clear All</source>
            <translation>Alles löschen</translation>
        </message>
        <message>
            <source>Backspace</source>
            <translation>Rücktaste</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Set sensor order</source>
            <translation>Sensorreihenfolge festlegen</translation>
        </message>
    </context>
    <context>
        <name>CMessageBox</name>
        <message>
            <source>Information</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Notification</source>
            <translation>Hinweis</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Do you want to continue?</source>
            <translation>Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>Question</source>
            <translation>Frage</translation>
        </message>
        <message>
            <source>Do you really want to continue?</source>
            <translation>Möchten Sie wirklich fortfahren?</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <translation>Bestätigung</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
    </context>
    <context>
        <name>CMessageLogDialog</name>
        <message>
            <source>Acknowledge Alarms</source>
            <translation>Alarme quittieren</translation>
        </message>
        <message>
            <source>Acknowledge Operational Error</source>
            <translation>Betriebsfehler quittieren</translation>
        </message>
        <message>
            <source>Automatic Scrolling</source>
            <translation>Automatisch scrollen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>CProgressWidget</name>
        <message>
            <source>Progress</source>
            <translation>Fortschritt</translation>
        </message>
        <message>
            <source>Reading data ...</source>
            <translation>Daten werden gelesen ...</translation>
        </message>
    </context>
    <context>
        <name>CRyxDiagnosics</name>
        <message>
            <source>Information about the hardware&apos;s operating temperatures</source>
            <comment>WhatsThis</comment>
            <translation>Informationen zu den Betriebstemperaturen der Hardware</translation>
        </message>
        <message>
            <source>Temperatures</source>
            <translation>Temperaturen</translation>
        </message>
        <message>
            <source>Controller Board</source>
            <translation>Steuerplatine</translation>
        </message>
        <message>
            <source>Output Board</source>
            <translation>Ausgangsplatine</translation>
        </message>
        <message>
            <source>Temperature of the controller board</source>
            <comment>WhatsThis</comment>
            <translation>Temperatur der Steuerplatine</translation>
        </message>
        <message>
            <source>Temperature of the output board</source>
            <comment>WhatsThis</comment>
            <translation>Temperatur der Ausgangsplatine</translation>
        </message>
        <message>
            <source>Information about the controller board&apos;s supply voltage</source>
            <comment>WhatsThis</comment>
            <translation>Informationen zur Versorgungsspannung der Steuerplatine</translation>
        </message>
        <message>
            <source>Voltages</source>
            <translation>Spannungen</translation>
        </message>
        <message>
            <source>Supply Voltage</source>
            <translation>Versorgungsspannung</translation>
        </message>
        <message>
            <source>Device-specific operating time:&lt;br/&gt;&lt;b&gt;Device&lt;/b&gt;: Overall operating time of the ignition controller (hours:minutes)&lt;br/&gt;&lt;b&gt;Engine&lt;/b&gt;: Operating time of the engine since the last start-up (hours)&lt;br/&gt;&lt;b&gt;Spark Plugs&lt;/b&gt; Operating time of the spark plugs (hours)&lt;br/&gt;&lt;b&gt;Engine total&lt;/b&gt;: Total operating time of engine with the ignition controller (hours).</source>
            <comment>WhatsThis</comment>
            <translation>Gerätespezifische Betriebszeit:&lt;br/&gt;&lt;b&gt;Gerät&lt;/b&gt;: Gesamtbetriebszeit des Zündsteuergeräts (Stunden:Minuten)&lt;br/&gt;&lt;b&gt;Motor&lt;/b&gt;: Betriebszeit des Motors seit dem letzten Start (Stunden)&lt;br/&gt;&lt;b&gt;Zündkerzen&lt;/b&gt;: Betriebszeit der Zündkerzen (Stunden)&lt;br/&gt;&lt;b&gt;Motor gesamt&lt;/b&gt;: Gesamtbetriebszeit des Motors mit dem Zündsteuergerät (Stunden).</translation>
        </message>
        <message>
            <source>Operating Hours</source>
            <translation>Betriebsstunden</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Gerät</translation>
        </message>
        <message>
            <source>Engine</source>
            <translation>Motor</translation>
        </message>
        <message>
            <source>Spark Plugs</source>
            <translation>Zündkerzen</translation>
        </message>
        <message>
            <source>Engine Total</source>
            <translation>Motor gesamt</translation>
        </message>
        <message>
            <source>Controller board&apos;s operating hours since last reboot</source>
            <comment>WhatsThis</comment>
            <translation>Betriebsstunden der Steuerplatine seit dem letzten Neustart</translation>
        </message>
        <message>
            <source>Engine&apos;s operating hours since last reboot</source>
            <comment>WhatsThis</comment>
            <translation>Betriebsstunden des Motors seit dem letzten Neustart</translation>
        </message>
        <message>
            <source>Operating time of the spark plugs</source>
            <comment>WhatsThis</comment>
            <translation>Betriebszeit der Zündkerzen</translation>
        </message>
        <message>
            <source>Overall operating hours of the engine</source>
            <comment>WhatsThis</comment>
            <translation>Gesamtbetriebsstunden des Motors</translation>
        </message>
    </context>
    <context>
        <name>CTimeDialog</name>
        <message>
            <source>Time Settings</source>
            <translation>Zeiteinstellungen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>CTraceData</name>
        <message>
            <source>Access and manage trend data.</source>
            <comment>WhatsThis</comment>
            <translation>Aufzeichnungen anzeigen und verwalten.</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Gerät</translation>
        </message>
        <message>
            <source>Set device type filter.</source>
            <comment>WhatsThis</comment>
            <translation>Filter für den Gerätetyp setzen.</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Filter for the node Id.</source>
            <comment>WhatsThis</comment>
            <translation>Filter für die Knoten-ID.</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Datum</translation>
        </message>
        <message>
            <source>Filter and sort direction for date/time.</source>
            <comment>WhatsThis</comment>
            <translation>Filter und Sortierrichtung für Datum/Uhrzeit.</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Größe</translation>
        </message>
        <message>
            <source>Set filter and sort direction for file size.</source>
            <comment>WhatsThis</comment>
            <translation>Filter und Sortierrichtung für die Dateigröße setzen.</translation>
        </message>
        <message>
            <source>Delete the selected folder or file.</source>
            <comment>WhatsThis</comment>
            <translation>Den ausgewählten Ordner bzw. die ausgewählte Datei löschen.</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Delete all shown file.</source>
            <comment>WhatsThis</comment>
            <translation>Alle angezeigten Dateien löschen.</translation>
        </message>
        <message>
            <source>Delete All</source>
            <translation>Alle löschen</translation>
        </message>
        <message>
            <source>Create copy the selected file or folder on a storage device.</source>
            <comment>WhatsThis</comment>
            <translation>Die ausgewählte Datei bzw. den ausgewählten Ordner auf ein Speichermedium kopieren.</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>Sichern</translation>
        </message>
        <message>
            <source>Plot data of selected file.</source>
            <comment>WhatsThis</comment>
            <translation>Daten der ausgewählten Datei als Diagramm anzeigen.</translation>
        </message>
        <message>
            <source>Plot</source>
            <translation>Diagramm</translation>
        </message>
    </context>
    <context>
        <name>CWidgetAdjustmentReset</name>
        <message>
            <source>Reset [°CRANK]</source>
            <translation>Rücksetzung [°KW]</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>0.5 ADV</source>
            <translation>0.5 FRÜH</translation>
        </message>
        <message>
            <source>0.1 ADV</source>
            <translation>0.1 FRÜH</translation>
        </message>
        <message>
            <source>0.1 RET</source>
            <translation>0.1 SPÄT</translation>
        </message>
        <message>
            <source>0.5 RET</source>
            <translation>0.5 SPÄT</translation>
        </message>
    </context>
    <context>
        <name>CWidgetTiming</name>
        <message>
            <source>Overview of values from which the global ignition timing is calculated.</source>
            <comment>WhatsThis</comment>
            <translation>Übersicht der Werte, aus denen der globale Zündzeitpunkt berechnet wird.</translation>
        </message>
        <message>
            <source>Global Timing Calculation</source>
            <translation>Berechnung des globalen Zündzeitpunkts</translation>
        </message>
        <message>
            <source>Base Timing</source>
            <translation>Basis-Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Potentiometer Timing</source>
            <translation>Zündzeitpunkt Potentiometer</translation>
        </message>
        <message>
            <source>Analog Current Input Timing</source>
            <translation>Zündzeitpunkt Analogeingang Strom</translation>
        </message>
        <message>
            <source>Analog Voltage Input Timing</source>
            <translation>Zündzeitpunkt Analogeingang Spannung</translation>
        </message>
        <message>
            <source>Speed Curve Correction</source>
            <translation>Korrektur Drehzahlkurve</translation>
        </message>
        <message>
            <source>Timing Correction</source>
            <translation>Zündzeitpunktkorrektur</translation>
        </message>
        <message>
            <source>Global Timing Point</source>
            <translation>Globaler Zündzeitpunkt</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>nOT</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>Overview of the adjustment of the cylinder-specific ignition timing.</source>
            <comment>WhatsThis</comment>
            <translation>Übersicht der zylinderindividuellen Zündzeitpunktverstellung.</translation>
        </message>
        <message>
            <source>Individual Timing</source>
            <translation>Individueller Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Minimum</source>
            <translation>Minimum</translation>
        </message>
        <message>
            <source>Maximum</source>
            <translation>Maximum</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Mittelwert</translation>
        </message>
    </context>
    <context>
        <name>CommunicationConfiguration</name>
        <message>
            <source>Change communication configuration of this device.</source>
            <comment>WhatsThis</comment>
            <translation>Kommunikationseinstellungen dieses Geräts ändern.</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Gerät</translation>
        </message>
        <message>
            <source>Bit Rate</source>
            <translation>Bitrate</translation>
        </message>
        <message>
            <source>500 kbps</source>
            <translation>500 kbit/s</translation>
        </message>
        <message>
            <source>250 kbps</source>
            <translation>250 kbit/s</translation>
        </message>
        <message>
            <source>125 kbps</source>
            <translation>125 kbit/s</translation>
        </message>
        <message>
            <source>100 kbps</source>
            <translation>100 kbit/s</translation>
        </message>
        <message>
            <source>Apply changes.</source>
            <comment>WhatsThis</comment>
            <translation>Änderungen übernehmen.</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Reset node ID and bit rate.</source>
            <comment>WhatsThis</comment>
            <translation>Knoten-ID und Bitrate zurücksetzen.</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Zurücksetzen</translation>
        </message>
        <message>
            <source>Change communication configuration of remote device.</source>
            <comment>WhatsThis</comment>
            <translation>Kommunikationseinstellungen eines entfernten Geräts ändern.</translation>
        </message>
        <message>
            <source>LSS Commands</source>
            <translation>LSS-Befehle</translation>
        </message>
        <message>
            <source>Send commands to remote device via LSS.</source>
            <comment>WhatsThis</comment>
            <translation>Befehle über LSS an das entfernte Gerät senden.</translation>
        </message>
        <message>
            <source>Send Command</source>
            <translation>Befehl senden</translation>
        </message>
    </context>
    <context>
        <name>Counter</name>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>Power On</source>
            <translation>Netz ein</translation>
        </message>
        <message>
            <source>Power Off</source>
            <translation>Netz aus</translation>
        </message>
        <message>
            <source>Input 1 On</source>
            <translation>Eingang 1 ein</translation>
        </message>
        <message>
            <source>Input 1 Off</source>
            <translation>Eingang 1 aus</translation>
        </message>
        <message>
            <source>Input 2 On</source>
            <translation>Eingang 2 ein</translation>
        </message>
        <message>
            <source>Input 2 Off</source>
            <translation>Eingang 2 aus</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessConfigurationPage</name>
        <message>
            <source>Access Control</source>
            <translation>Zugangskontrolle</translation>
        </message>
        <message>
            <source>Access Level</source>
            <translation>Zugangsstufe</translation>
        </message>
        <message>
            <source>Login</source>
            <translation>Anmelden</translation>
        </message>
        <message>
            <source>Logout</source>
            <translation>Abmelden</translation>
        </message>
        <message>
            <source>Change PIN</source>
            <translation>PIN ändern</translation>
        </message>
        <message>
            <source>Set Minimum Level</source>
            <translation>Mindeststufe setzen</translation>
        </message>
        <message>
            <source>Master Only</source>
            <translation>Nur Master</translation>
        </message>
        <message>
            <source>Reset all PINs</source>
            <translation>Alle PINs zurücksetzen</translation>
        </message>
        <message>
            <source>Enable Control</source>
            <translation>Kontrolle einschalten</translation>
        </message>
        <message>
            <source>Disable Control</source>
            <translation>Kontrolle ausschalten</translation>
        </message>
        <message>
            <source>PIN Reset with Key</source>
            <translation>PIN-Rücksetzung mit Schlüssel</translation>
        </message>
        <message>
            <source>Request Key</source>
            <translation>Anforderungsschlüssel</translation>
        </message>
        <message>
            <source>PIN unchanged.</source>
            <translation>PIN unverändert.</translation>
        </message>
        <message>
            <source>PIN was successfully changed.</source>
            <translation>Die PIN wurde erfolgreich geändert.</translation>
        </message>
        <message>
            <source>All PINs were successfully reset.</source>
            <translation>Alle PINs wurden erfolgreich zurückgesetzt.</translation>
        </message>
        <message>
            <source>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to &apos;%1&apos;.</source>
            <translation>Zum erneuten Einschalten der Zugangskontrolle benötigen Sie die Master-PIN. Bitte notieren Sie die Master-PIN oder setzen Sie sie auf &apos;%1&apos; zurück.</translation>
        </message>
        <message>
            <source>Do you want to deactivate access control now?</source>
            <translation>Möchten Sie die Zugangskontrolle jetzt ausschalten?</translation>
        </message>
        <message>
            <source>Deactivate Access Control</source>
            <translation>Zugangskontrolle ausschalten</translation>
        </message>
        <message>
            <source>Find PRAK file</source>
            <translation>PRAK-Datei suchen</translation>
        </message>
        <message>
            <source>Failed to reset all PINs.</source>
            <translation>Die PINs konnten nicht zurückgesetzt werden.</translation>
        </message>
        <message>
            <source>Unset Minimum Level</source>
            <translation>Mindeststufe aufheben</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessLevel</name>
        <message>
            <source>Read Only</source>
            <translation>Nur Lesen</translation>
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
            <source>Enter %1 PIN</source>
            <translation>%1-PIN eingeben</translation>
        </message>
        <message>
            <source>Access level set to %1.</source>
            <translation>Zugangsstufe auf %1 gesetzt.</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CPRAKRequestDialog</name>
        <message>
            <source>PIN Reset Request Key (PRRK)</source>
            <translation>Anforderungsschlüssel für PIN-Rücksetzung (PRRK)</translation>
        </message>
        <message>
            <source>Actual PRRK</source>
            <translation>Aktueller PRRK</translation>
        </message>
        <message>
            <source>New PRRK</source>
            <translation>Neuer PRRK</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Bestätigen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CAnalogOutputTrace</name>
        <message>
            <source>Normalized Analog Output Recording</source>
            <translation>Aufzeichnung normierter Analogausgang</translation>
        </message>
        <message>
            <source>Normalized Analog Output [%]</source>
            <translation>Normierter Analogausgang [%]</translation>
        </message>
        <message>
            <source>Record of analog output data extracted from a database on the SD card. The chart shows the alteration of the output signal over time. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Analogausgangsdaten aus einer Datenbank auf der SD-Karte. Das Diagramm zeigt die Veränderung des Ausgangssignals über die Zeit. Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
        <message>
            <source>Analog Output Recording
Reading the data failed!</source>
            <translation>Analogausgangsaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Analogausgang</translation>
        </message>
        <message>
            <source>Initializing Analog Output graph ...</source>
            <translation>Diagramm des Analogausgangs wird initialisiert ...</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CAnalogOutputTrend</name>
        <message>
            <source>Analog Output</source>
            <translation>Analogausgang</translation>
        </message>
        <message>
            <source>Live analog output data as received from the device</source>
            <translation>Live-Daten des Analogausgangs, wie vom Gerät empfangen</translation>
        </message>
        <message>
            <source>Normalized Analog Output [%]</source>
            <translation>Normierter Analogausgang [%]</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolInfoPage</name>
        <message>
            <source>Information</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Gerät</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Software</source>
            <translation>Software</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>Hardware</translation>
        </message>
        <message>
            <source>Not Connected</source>
            <translation>Nicht verbunden</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolPreferencesPage</name>
        <message>
            <source>Set</source>
            <translation>Setzen</translation>
        </message>
        <message>
            <source>Invert Trip Signal</source>
            <translation>Auslösesignal invertieren</translation>
        </message>
        <message>
            <source>Warning on Knocking</source>
            <translation>Warnung bei Klopfen</translation>
        </message>
        <message>
            <source>Error on Trip</source>
            <translation>Fehler bei Auslösung</translation>
        </message>
        <message>
            <source>Sensor Order</source>
            <translation>Sensorreihenfolge</translation>
        </message>
        <message>
            <source>not set</source>
            <translation>nicht belegt</translation>
        </message>
        <message>
            <source>Trip Handling</source>
            <translation>Auslösebehandlung</translation>
        </message>
        <message>
            <source>Binary Outputs</source>
            <translation>Binärausgänge</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Die Konfiguration konnte nicht gespeichert werden.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolTraceBase</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Ganzes Diagramm anzeigen.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>In das Diagramm hineinzoomen.</translation>
        </message>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Aus dem Diagramm herauszoomen.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolTrendMenu</name>
        <message>
            <source>Trends</source>
            <translation>Verläufe</translation>
        </message>
        <message>
            <source>Knocking</source>
            <translation>Klopfen</translation>
        </message>
        <message>
            <source>Display current knocking intensity.</source>
            <translation>Aktuelle Klopfintensität anzeigen.</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Analogausgang</translation>
        </message>
        <message>
            <source>Display current analog output.</source>
            <translation>Aktuellen Analogausgang anzeigen.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CKnockingIntensityTrace</name>
        <message>
            <source>Knocking Intensity Recording</source>
            <translation>Klopfintensitätsaufzeichnung</translation>
        </message>
        <message>
            <source>Knocking Intensity [%]</source>
            <translation>Klopfintensität [%]</translation>
        </message>
        <message>
            <source>Record of knocking intensity data extracted from a database on the SD card.The chart shows the alteration of individual intensities, the reduction limit(yellow) and the immediate stop limit (red).This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Klopfintensitätsdaten aus einer Datenbank auf der SD-Karte. Das Diagramm zeigt die Veränderung der einzelnen Intensitäten, die Reduzierungsgrenze (gelb) und die Sofort-Stopp-Grenze (rot). Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
        <message>
            <source>Knocking Intensity Recording
Reading the data failed!</source>
            <translation>Klopfintensitätsaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Initializing Graph with Knocking Intensity ...</source>
            <translation>Diagramm der Klopfintensität wird initialisiert ...</translation>
        </message>
        <message>
            <source>Cylinder %1</source>
            <translation>Zylinder %1</translation>
        </message>
        <message>
            <source>Cyl. %1</source>
            <translation>Zyl. %1</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CKnockingIntensityTrend</name>
        <message>
            <source>Knocking Intensity</source>
            <translation>Klopfintensität</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Reduzierung</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Auslösung</translation>
        </message>
        <message>
            <source>Live knocking intensity data as received from the device.The chart shows the alteration of individual intensities,the reduction limit (yellow) and the immediate stop limit (red).</source>
            <translation>Live-Daten der Klopfintensität, wie vom Gerät empfangen. Das Diagramm zeigt die Veränderung der einzelnen Intensitäten, die Reduzierungsgrenze (gelb) und die Sofort-Stopp-Grenze (rot).</translation>
        </message>
        <message>
            <source>Knocking Intensity [%]</source>
            <translation>Klopfintensität [%]</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetBrisolMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Hauptmenü</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>The most important operating data of the Brisol are summarized in this view.</source>
            <translation>In dieser Ansicht sind die wichtigsten Betriebsdaten des Brisol zusammengefasst.</translation>
        </message>
        <message>
            <source>Intensity</source>
            <translation>Intensität</translation>
        </message>
        <message>
            <source>Open bar chart on current knocking intensity.</source>
            <translation>Balkendiagramm der aktuellen Klopfintensität öffnen.</translation>
        </message>
        <message>
            <source>Trends</source>
            <translation>Verläufe</translation>
        </message>
        <message>
            <source>Open line charts on current knocking intensity.</source>
            <translation>Liniendiagramme der aktuellen Klopfintensität öffnen.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Change the settings of the Brisol.</source>
            <translation>Einstellungen des Brisol ändern.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetBrisolOverviewPage</name>
        <message>
            <source>Analog Output</source>
            <translation>Analogausgang</translation>
        </message>
        <message>
            <source>The display shows the value of the signal currently present at the analog outputs. The value is displayed as a percentage of the output range (0-5 V / 4-20 mA).</source>
            <translation>Die Anzeige zeigt den Wert des aktuell an den Analogausgängen anliegenden Signals. Der Wert wird in Prozent des Ausgangsbereichs angezeigt (0-5 V / 4-20 mA).</translation>
        </message>
        <message>
            <source>Knocking Intensity</source>
            <translation>Klopfintensität</translation>
        </message>
        <message>
            <source>Highest measured knocking intensity in percent.</source>
            <translation>Höchste gemessene Klopfintensität in Prozent.</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Brisol operational status.</source>
            <translation>Brisol-Betriebszustand.</translation>
        </message>
        <message>
            <source>Engine Knocking</source>
            <translation>Motorklopfen</translation>
        </message>
        <message>
            <source>A yellow dispay indicates detected knocking above the reduction limit.</source>
            <translation>Eine gelbe Anzeige bedeutet erkanntes Klopfen über der Reduzierungsgrenze.</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Auslösung</translation>
        </message>
        <message>
            <source>A red display indicates detected knocking above the immediate stop limit.</source>
            <translation>Eine rote Anzeige bedeutet erkanntes Klopfen über der Sofort-Stopp-Grenze.</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Reduzierung</translation>
        </message>
        <message>
            <source>Knocking reduction via analog output is beyond its maximum value. Load reduction is actived.</source>
            <translation>Die Klopfreduzierung über den Analogausgang liegt über ihrem Höchstwert. Die Lastreduzierung ist aktiviert.</translation>
        </message>
        <message>
            <source>Errors</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Brisol operational errors.</source>
            <translation>Brisol-Betriebsfehler.</translation>
        </message>
        <message>
            <source>Low RPM</source>
            <translation>Niedrige Drehzahl</translation>
        </message>
        <message>
            <source>Display indicates a low speed, thus there is no active detonation control.</source>
            <translation>Die Anzeige meldet eine niedrige Drehzahl, daher ist keine Klopfregelung aktiv.</translation>
        </message>
        <message>
            <source>No Sync Pulse</source>
            <translation>Kein Synchronimpuls</translation>
        </message>
        <message>
            <source>No timing input detected.</source>
            <translation>Kein Zündzeitpunkteingang erkannt.</translation>
        </message>
        <message>
            <source>Spurious Pulse</source>
            <translation>Störimpuls</translation>
        </message>
        <message>
            <source>Timing input is flawed.</source>
            <translation>Zündzeitpunkteingang ist fehlerhaft.</translation>
        </message>
        <message>
            <source>EEPROM Fault</source>
            <translation>EEPROM-Fehler</translation>
        </message>
        <message>
            <source>Configuration parameters are flawed.</source>
            <translation>Konfigurationsparameter sind fehlerhaft.</translation>
        </message>
        <message>
            <source>Bad Sensors</source>
            <translation>Defekte Sensoren</translation>
        </message>
        <message>
            <source>At least one bad sensor is detected.</source>
            <translation>Mindestens ein defekter Sensor erkannt.</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>Current analog output of the Brisol in %</source>
            <translation>Aktueller Analogausgang des Brisol in %</translation>
        </message>
        <message>
            <source>Current max. knocking intensity of the engine in %</source>
            <translation>Aktuelle max. Klopfintensität des Motors in %</translation>
        </message>
        <message>
            <source>Bad sensors are:</source>
            <translation>Defekte Sensoren sind:</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetDetonation</name>
        <message>
            <source>Knocking Intensity</source>
            <translation>Klopfintensität</translation>
        </message>
        <message>
            <source>Live knocking intensity data as received from the device. The chart shows the individual intensities split in no-knocking range (green), reduction range (yellow) and an area above the immediate stop limit (red).</source>
            <translation>Live-Daten der Klopfintensität, wie vom Gerät empfangen. Das Diagramm zeigt die einzelnen Intensitäten, aufgeteilt in den klopffreien Bereich (grün), den Reduzierungsbereich (gelb) und den Bereich über der Sofort-Stopp-Grenze (rot).</translation>
        </message>
        <message>
            <source>The type of the controller could not be read.</source>
            <translation>Der Typ des Steuergeräts konnte nicht gelesen werden.</translation>
        </message>
    </context>
    <context>
        <name>NChart::C3PartStackedChart</name>
        <message>
            <source>Cylinder</source>
            <translation>Zylinder</translation>
        </message>
        <message>
            <source>Percent</source>
            <translation>Prozent</translation>
        </message>
        <message>
            <source>Critical</source>
            <translation>Kritisch</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Reduzierung</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
    </context>
    <context>
        <name>NChart::CDynamicLineChart</name>
        <message>
            <source>Time [h:m:s]</source>
            <translation>Zeit [h:m:s]</translation>
        </message>
    </context>
    <context>
        <name>NChart::CLegendDummy</name>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
    </context>
    <context>
        <name>NChart::CLineChart</name>
        <message>
            <source>Date and Time [MM-dd hh:mm:ss]</source>
            <translation>Datum und Uhrzeit [MM-dd hh:mm:ss]</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAboutDialog</name>
        <message>
            <source>Phone: %1</source>
            <translation>Telefon: %1</translation>
        </message>
        <message>
            <source>Fax: %1</source>
            <translation>Fax: %1</translation>
        </message>
        <message>
            <source>About Quillorin</source>
            <translation>Über Quillorin</translation>
        </message>
        <message>
            <source>&lt;i&gt;This program is based in part on the work of the Qwt project (%1).&lt;/i&gt;</source>
            <translation>&lt;i&gt;Dieses Programm basiert teilweise auf der Arbeit des Qwt-Projekts (%1).&lt;/i&gt;</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAbstractNumberSubpage</name>
        <message>
            <source>No value is seleted.
Please touch one or more values or push one or more group buttons to select values.</source>
            <translation>Es ist kein Wert ausgewählt.
Bitte tippen Sie einen oder mehrere Werte an oder drücken Sie eine oder mehrere Gruppentasten, um Werte auszuwählen.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAbstractSubpage</name>
        <message>
            <source>Show next page.</source>
            <comment>WhatsThis</comment>
            <translation>Nächste Seite anzeigen.</translation>
        </message>
        <message>
            <source>Show previous page.</source>
            <comment>WhatsThis</comment>
            <translation>Vorherige Seite anzeigen.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CBaseMenu</name>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual of the control device.</source>
            <comment>WhatsThis</comment>
            <translation>Öffnet einen Browser mit der Bedienungsanleitung des Steuergeräts.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CBasePage</name>
        <message>
            <source>The currently selected device is a %1.</source>
            <comment>WhatsThis</comment>
            <translation>Das ausgewählte Gerät ist ein %1.</translation>
        </message>
        <message>
            <source>Connection lost</source>
            <translation>Verbindung unterbrochen</translation>
        </message>
        <message>
            <source>The connection to the device was lost. What was open on the screen was closed; nothing was sent to the device.</source>
            <translation>Die Verbindung zum Gerät wurde unterbrochen. Was auf dem Bildschirm offen war, wurde geschlossen; an das Gerät wurde nichts gesendet.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CDateDialog</name>
        <message>
            <source>Select Date</source>
            <translation>Datum auswählen</translation>
        </message>
        <message>
            <source>Change to previous month.</source>
            <comment>WhatsThis</comment>
            <translation>Zum vorherigen Monat wechseln.</translation>
        </message>
        <message>
            <source>Change the selected month.</source>
            <comment>WhatsThis</comment>
            <translation>Den ausgewählten Monat ändern.</translation>
        </message>
        <message>
            <source>Change to next month.</source>
            <comment>WhatsThis</comment>
            <translation>Zum nächsten Monat wechseln.</translation>
        </message>
        <message>
            <source>Change to previous year.</source>
            <comment>WhatsThis</comment>
            <translation>Zum vorherigen Jahr wechseln.</translation>
        </message>
        <message>
            <source>Shows the selected year.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt das ausgewählte Jahr.</translation>
        </message>
        <message>
            <source>Change to next year.</source>
            <comment>WhatsThis</comment>
            <translation>Zum nächsten Jahr wechseln.</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CEnumKeyboard</name>
        <message>
            <source>Selector</source>
            <translation>Auswahl</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CFingerListWidget</name>
        <message>
            <source>Wipe over the list to scroll.&lt;/b&gt;Dopple click in the boundary to jumps to the respective end.&lt;/b&gt;Click and hold in the boundary will scroll slowly.&lt;/b&gt;</source>
            <comment>WhatsThis</comment>
            <translation>Zum Blättern über die Liste wischen.&lt;/b&gt;Doppelklick in den Rand springt an das jeweilige Ende.&lt;/b&gt;Gedrückthalten im Rand blättert langsam.&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CJsonCrcFile</name>
        <message>
            <source>empty</source>
            <translation>leer</translation>
        </message>
        <message>
            <source>no JSON document (%1 at byte %2)</source>
            <translation>kein JSON-Dokument (%1 bei Byte %2)</translation>
        </message>
        <message>
            <source>no JSON object</source>
            <translation>kein JSON-Objekt</translation>
        </message>
        <message>
            <source>checksum error</source>
            <translation>Prüfsummenfehler</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CKeyboard</name>
        <message>
            <source>caps lock</source>
            <translation>feststelltaste</translation>
        </message>
        <message>
            <source>Caps Lock</source>
            <translation>Feststelltaste</translation>
        </message>
        <message>
            <source>CAPS LOCK</source>
            <translation>FESTSTELLTASTE</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CNumKeyboard</name>
        <message>
            <source>Enter Number</source>
            <translation>Zahl eingeben</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CPinKeyboard</name>
        <message>
            <source>Change PIN</source>
            <translation>PIN ändern</translation>
        </message>
        <message>
            <source>Enter new PIN</source>
            <translation>Neue PIN eingeben</translation>
        </message>
        <message>
            <source>Confirm new PIN</source>
            <translation>Neue PIN bestätigen</translation>
        </message>
        <message>
            <source>Enter PIN</source>
            <translation>PIN eingeben</translation>
        </message>
        <message>
            <source>Wait </source>
            <translation>Warten </translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CSelectDialog</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NCommon::NLog::CLogFile</name>
        <message>
            <source>Event log: a torn last line of %1 bytes was cut off; the file before is kept as %2.</source>
            <translation>Ereignisprotokoll: eine abgerissene letzte Zeile von %1 Bytes wurde abgeschnitten; die Datei davor ist als %2 aufbewahrt.</translation>
        </message>
        <message>
            <source>The event log could not be written.</source>
            <translation>Das Ereignisprotokoll konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The event log could not be read (%1); it was set aside as %2 and a new one was started.</source>
            <translation>Das Ereignisprotokoll konnte nicht gelesen werden (%1); es wurde als %2 beiseitegelegt und ein neues begonnen.</translation>
        </message>
        <message>
            <source>Event log set aside as %1: %2</source>
            <translation>Ereignisprotokoll als %1 beiseitegelegt: %2</translation>
        </message>
    </context>
    <context>
        <name>NCommon::NPersistentLog::CPersistentLog</name>
        <message>
            <source>no SD card</source>
            <translation>keine SD-Karte</translation>
        </message>
        <message>
            <source>Log created.</source>
            <translation>Logbuch angelegt.</translation>
        </message>
        <message>
            <source>One or more log entries were possibly lost.</source>
            <translation>Ein oder mehrere Logbucheinträge sind möglicherweise verloren gegangen.</translation>
        </message>
        <message>
            <source>Message too big:</source>
            <translation>Meldung zu lang:</translation>
        </message>
        <message>
            <source>the fragment could not be written</source>
            <translation>das Fragment konnte nicht geschrieben werden</translation>
        </message>
        <message>
            <source>it does not open with this panel&apos;s key, or its header is damaged</source>
            <translation>es öffnet sich nicht mit dem Schlüssel dieses Panels, oder sein Kopf ist beschädigt</translation>
        </message>
        <message>
            <source>its entries are damaged</source>
            <translation>seine Einträge sind beschädigt</translation>
        </message>
        <message>
            <source>it belongs to another panel, engine or file type</source>
            <translation>es gehört zu einem anderen Panel, Motor oder Dateityp</translation>
        </message>
        <message>
            <source>not a log folder</source>
            <translation>kein Logbuchordner</translation>
        </message>
        <message>
            <source>the folder cannot be created</source>
            <translation>der Ordner kann nicht angelegt werden</translation>
        </message>
        <message>
            <source>%1 cannot be used (%2) nor set aside</source>
            <translation>%1 kann weder verwendet (%2) noch beiseitegelegt werden</translation>
        </message>
        <message>
            <source>%1 cannot be written (%2) nor set aside</source>
            <translation>%1 kann weder geschrieben (%2) noch beiseitegelegt werden</translation>
        </message>
        <message>
            <source>the folder cannot be created: %1</source>
            <translation>der Ordner kann nicht angelegt werden: %1</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CBrisolCommunicationHandler</name>
        <message>
            <source>Found VendorId=%1</source>
            <translation>Gefundene Hersteller-ID=%1</translation>
        </message>
        <message>
            <source>Found ProductCode=%1</source>
            <translation>Gefundener Produktcode=%1</translation>
        </message>
        <message>
            <source>Trip Shutdown</source>
            <translation>Abschaltung durch Auslösung</translation>
        </message>
        <message>
            <source>Knocking detected</source>
            <translation>Klopfen erkannt</translation>
        </message>
        <message>
            <source>No ISU pulse</source>
            <translation>Kein ISU-Impuls</translation>
        </message>
        <message>
            <source>Spurious pulse</source>
            <translation>Störimpuls</translation>
        </message>
        <message>
            <source>EEPROM fault</source>
            <translation>EEPROM-Fehler</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CCanOpenInterface</name>
        <message>
            <source>Toggle bit not alternatet</source>
            <translation>Toggle-Bit nicht gewechselt</translation>
        </message>
        <message>
            <source>CAN message overrun</source>
            <translation>CAN-Nachrichtenüberlauf</translation>
        </message>
        <message>
            <source>CAN warning limit set</source>
            <translation>CAN-Warngrenze erreicht</translation>
        </message>
        <message>
            <source>CAN warning limit reset</source>
            <translation>CAN-Warngrenze zurückgesetzt</translation>
        </message>
        <message>
            <source>CAN error passive set</source>
            <translation>CAN Error Passive gesetzt</translation>
        </message>
        <message>
            <source>CAN error passive reset
</source>
            <translation>CAN Error Passive zurückgesetzt
</translation>
        </message>
        <message>
            <source>CAN busoff set</source>
            <translation>CAN Bus-Off gesetzt</translation>
        </message>
        <message>
            <source>CAN busoff reset</source>
            <translation>CAN Bus-Off zurückgesetzt</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CCommonCanDevice</name>
        <message>
            <source>The SD card was removed or released.</source>
            <translation>Die SD-Karte wurde entfernt oder freigegeben.</translation>
        </message>
        <message>
            <source>COB 0x%1 allready exist!</source>
            <translation>COB 0x%1 existiert bereits!</translation>
        </message>
        <message>
            <source>The recording in %1 ended with %2 lines not written.</source>
            <translation>Die Aufzeichnung in %1 endete mit %2 nicht geschriebenen Zeilen.</translation>
        </message>
        <message>
            <source>%1: the recording cannot be written</source>
            <translation>%1: die Aufzeichnung kann nicht geschrieben werden</translation>
        </message>
        <message>
            <source>The recording failed.</source>
            <translation>Die Aufzeichnung ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>The recording goes on in %1.</source>
            <translation>Die Aufzeichnung wird in %1 fortgesetzt.</translation>
        </message>
        <message>
            <source>%1 lines were dropped meanwhile.</source>
            <translation>Inzwischen wurden %1 Zeilen verworfen.</translation>
        </message>
        <message>
            <source>Try to activate logging was successful.</source>
            <translation>Aufzeichnung eingeschaltet.</translation>
        </message>
        <message>
            <source>Try to activate logging was refused.</source>
            <translation>Einschalten der Aufzeichnung abgelehnt.</translation>
        </message>
        <message>
            <source>Try to deactivate logging was successful.</source>
            <translation>Aufzeichnung ausgeschaltet.</translation>
        </message>
        <message>
            <source>Try to deactivate logging was refused.</source>
            <translation>Ausschalten der Aufzeichnung abgelehnt.</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CDummyDevice</name>
        <message>
            <source>Errors reset</source>
            <translation>Fehler zurückgesetzt</translation>
        </message>
        <message>
            <source>Software error</source>
            <translation>Softwarefehler</translation>
        </message>
        <message>
            <source>Hardware error</source>
            <translation>Hardwarefehler</translation>
        </message>
        <message>
            <source>CAN overrun (objects lost)</source>
            <translation>CAN-Überlauf (Objekte verloren)</translation>
        </message>
        <message>
            <source>CAN in error passive mode</source>
            <translation>CAN im Zustand Error Passive</translation>
        </message>
        <message>
            <source>Life guard error or heartbeat error</source>
            <translation>Life-Guard- oder Heartbeat-Fehler</translation>
        </message>
        <message>
            <source>Recovered from bus off</source>
            <translation>Bus-Off behoben</translation>
        </message>
        <message>
            <source>PDO not processed due to length error</source>
            <translation>PDO wegen Längenfehler nicht verarbeitet</translation>
        </message>
        <message>
            <source>PDO length exceeded</source>
            <translation>PDO-Länge überschritten</translation>
        </message>
        <message>
            <source>OPERATIONAL-State is not allowed.</source>
            <translation>Zustand OPERATIONAL ist nicht erlaubt.</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CNode</name>
        <message>
            <source>Device connection failed</source>
            <translation>Verbindung zum Gerät fehlgeschlagen</translation>
        </message>
        <message>
            <source>Device Verification failed</source>
            <translation>Geräteprüfung fehlgeschlagen</translation>
        </message>
        <message>
            <source>Configuration-Error</source>
            <translation>Konfigurationsfehler</translation>
        </message>
        <message>
            <source>Read Config-Error</source>
            <translation>Fehler beim Lesen der Konfiguration</translation>
        </message>
        <message>
            <source>Connection restored</source>
            <translation>Verbindung wiederhergestellt</translation>
        </message>
        <message>
            <source>Fatal error: Device not attached</source>
            <translation>Schwerer Fehler: Gerät nicht angeschlossen</translation>
        </message>
        <message>
            <source>Connection lost</source>
            <translation>Verbindung unterbrochen</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CProfile401</name>
        <message>
            <source>Function file damaged, channel functions not loaded</source>
            <translation>Funktionsdatei beschädigt, Kanalfunktionen nicht geladen</translation>
        </message>
        <message>
            <source>Function file could not be written</source>
            <translation>Funktionsdatei konnte nicht geschrieben werden</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CRyxCommonHandler</name>
        <message>
            <source>Sdo error: %1 (read [2FFF-1])</source>
            <translation>SDO-Fehler: %1 (Lesen [2FFF-1])</translation>
        </message>
        <message>
            <source>Vendor mismatch. got %1</source>
            <translation>Falscher Hersteller. Erhalten: %1</translation>
        </message>
        <message>
            <source>Class mismatch %1 %2</source>
            <translation>Falsche Klasse %1 %2</translation>
        </message>
        <message>
            <source>RyxDeviceId mismatch. Found %1</source>
            <translation>Falsche RYX-Geräte-ID. Gefunden: %1</translation>
        </message>
        <message>
            <source>the output layout cannot be read</source>
            <translation>die Ausgangsbelegung kann nicht gelesen werden</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CTervamicVarnotek</name>
        <message>
            <source>Input %1: 	%2
Name: 	%3
</source>
            <translation>Eingang %1: 	%2
Name: 	%3
</translation>
        </message>
        <message>
            <source>%1 is damaged; the scanner keeps its own settings.</source>
            <translation>%1 ist beschädigt; der Scanner behält seine eigenen Einstellungen.</translation>
        </message>
        <message>
            <source>%1 is damaged; the settings of channels %2 as read from it are written, the scanner keeps its own settings for the others.</source>
            <translation>%1 ist beschädigt; die daraus gelesenen Einstellungen der Kanäle %2 werden geschrieben, für die übrigen behält der Scanner seine eigenen Einstellungen.</translation>
        </message>
        <message>
            <source>%1 was set aside; the scanner keeps its own settings until the set-up is saved.</source>
            <translation>%1 wurde beiseitegelegt; der Scanner behält seine eigenen Einstellungen, bis die Einrichtung gespeichert wird.</translation>
        </message>
        <message>
            <source>Found Vendor=%1 Product=%2</source>
            <translation>Gefunden: Hersteller=%1 Produkt=%2</translation>
        </message>
        <message>
            <source>Channel set-up refused (SDO abort 0x%1)</source>
            <translation>Kanaleinrichtung abgelehnt (SDO-Abbruch 0x%1)</translation>
        </message>
        <message>
            <source>Channel set-up failed (no answer)</source>
            <translation>Kanaleinrichtung fehlgeschlagen (keine Antwort)</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NLogger::CLoggerBase</name>
        <message>
            <source>%1: no SD card</source>
            <translation>%1: keine SD-Karte</translation>
        </message>
        <message>
            <source>%1: no free folder name</source>
            <translation>%1: kein freier Ordnername</translation>
        </message>
        <message>
            <source>write failed</source>
            <translation>Schreiben fehlgeschlagen</translation>
        </message>
        <message>
            <source>the torn end of a failed write cannot be cut off: %1</source>
            <translation>das abgerissene Ende eines fehlgeschlagenen Schreibvorgangs kann nicht abgeschnitten werden: %1</translation>
        </message>
        <message>
            <source>The recorded file %1 could not be trimmed: %2</source>
            <translation>Die Aufzeichnungsdatei %1 konnte nicht gekürzt werden: %2</translation>
        </message>
        <message>
            <source>%1: the folder cannot be made: %2</source>
            <translation>%1: der Ordner kann nicht angelegt werden: %2</translation>
        </message>
        <message>
            <source>another SD card is in place of the recording&apos;s card</source>
            <translation>eine andere SD-Karte steckt anstelle der Karte der Aufzeichnung</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CCleanUpUserDataDialog</name>
        <message>
            <source>Delete User Data</source>
            <translation>Benutzerdaten löschen</translation>
        </message>
        <message>
            <source>Access Pins</source>
            <translation>Zugangs-PINs</translation>
        </message>
        <message>
            <source>Config</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Logfile</source>
            <translation>Ereignisprotokoll</translation>
        </message>
        <message>
            <source>Device Data</source>
            <translation>Gerätedaten</translation>
        </message>
        <message>
            <source>NOx-Engine</source>
            <translation>NOx-Motor</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Sonstiges</translation>
        </message>
        <message>
            <source>Toggle All</source>
            <translation>Alle umschalten</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CCommunicationConfigurationPage</name>
        <message>
            <source>Node ID</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Communication Setup</source>
            <translation>Kommunikation</translation>
        </message>
        <message>
            <source>switching to configuration mode</source>
            <translation>Umschalten in den Konfigurationsmodus</translation>
        </message>
        <message>
            <source>configuring the node ID</source>
            <translation>Setzen der Knoten-ID</translation>
        </message>
        <message>
            <source>configuring the bit timing</source>
            <translation>Setzen der Bitrate</translation>
        </message>
        <message>
            <source>storing the configuration</source>
            <translation>Speichern der Konfiguration</translation>
        </message>
        <message>
            <source>unknown</source>
            <translation>unbekannt</translation>
        </message>
        <message>
            <source>Invalid node ID %1 could not be set for %2.</source>
            <translation>Ungültige Knoten-ID %1 konnte für %2 nicht gesetzt werden.</translation>
        </message>
        <message>
            <source>The bit rate could not be set for %1 (error %2).</source>
            <translation>Die Bitrate konnte für %1 nicht gesetzt werden (Fehler %2).</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Die Konfiguration konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Was not able to set remote CAN via LSS. Please check the connection, make sure only one device is active, able to process LSS commands, and ready for configuration.</source>
            <translation>Das entfernte CAN-Gerät konnte nicht über LSS eingestellt werden. Bitte prüfen Sie die Verbindung und stellen Sie sicher, dass nur ein Gerät aktiv ist, LSS-Befehle verarbeiten kann und zur Konfiguration bereit ist.</translation>
        </message>
        <message>
            <source>Failed step: %1 (error %2).</source>
            <translation>Fehlgeschlagener Schritt: %1 (Fehler %2).</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDevicesConfiguration</name>
        <message>
            <source>Edit Device %1 : %2</source>
            <translation>Gerät bearbeiten %1 : %2</translation>
        </message>
        <message>
            <source>Add Device</source>
            <translation>Gerät hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDevicesConfigurationPage</name>
        <message>
            <source>Device Setup</source>
            <translation>Geräte</translation>
        </message>
        <message>
            <source>Select one device from the list. The configuration of the device previously selected is shown beneath. You may also add a new device here or change the selected one.</source>
            <translation>Wählen Sie ein Gerät aus der Liste. Die Einstellungen des gewählten Geräts werden darunter angezeigt. Hier können Sie auch ein neues Gerät hinzufügen oder das gewählte ändern.</translation>
        </message>
        <message>
            <source>Class</source>
            <translation>Klasse</translation>
        </message>
        <message>
            <source>Node Id</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Logging</source>
            <translation>Aufzeichnung</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Bearbeiten</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Hinzufügen</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Toggles the demo/exhibition mode.</source>
            <translation>Schaltet den Demo-/Ausstellungsmodus um.</translation>
        </message>
        <message>
            <source>Demo</source>
            <translation>Demo</translation>
        </message>
        <message>
            <source>&lt;p&gt;Enable or disable the binary outputs of the Quillorin for genaral use.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-weight:600; color:#ff0000;&quot;&gt;Caution!&lt;/span&gt; Don&apos;t use the outputs for system critical functions.&lt;/p&gt;</source>
            <translation>&lt;p&gt;Die Binärausgänge des Quillorin für die allgemeine Nutzung freigeben oder sperren.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-weight:600; color:#ff0000;&quot;&gt;Vorsicht!&lt;/span&gt; Verwenden Sie die Ausgänge nicht für systemkritische Funktionen.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Binary Outputs</source>
            <translation>Binärausgänge</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <source>Not Available</source>
            <translation>Nicht verfügbar</translation>
        </message>
        <message>
            <source>On</source>
            <translation>Ein</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>An old configuration file has been found for this device.</source>
            <translation>Für dieses Gerät wurde eine alte Konfigurationsdatei gefunden.</translation>
        </message>
        <message>
            <source>Do you want to use it?</source>
            <translation>Möchten Sie sie verwenden?</translation>
        </message>
        <message>
            <source>Make sure that the functionalities &apos;&lt;b&gt;Output Error&lt;/b&gt;&apos; and &apos;&lt;b&gt;Output Warning&lt;/b&gt;&apos; are set to I/O modules.</source>
            <translation>Stellen Sie sicher, dass die Funktionen &apos;&lt;b&gt;Output Error&lt;/b&gt;&apos; und &apos;&lt;b&gt;Output Warning&lt;/b&gt;&apos; E/A-Modulen zugewiesen sind.</translation>
        </message>
        <message>
            <source>Lock</source>
            <translation>Sperren</translation>
        </message>
        <message>
            <source>Unlock</source>
            <translation>Freigeben</translation>
        </message>
        <message>
            <source>You now exit demo mode.</source>
            <translation>Sie verlassen jetzt den Demomodus.</translation>
        </message>
        <message>
            <source>You are entering demo mode. This allows you to demonstrate and configure devices that are not connected.&lt;br&gt;&lt;b&gt;This is not a regular operating state!&lt;/b&gt;</source>
            <translation>Sie wechseln in den Demomodus. Damit können Sie nicht angeschlossene Geräte vorführen und einstellen.&lt;br&gt;&lt;b&gt;Dies ist kein regulärer Betriebszustand!&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDisplayConfigurationPage</name>
        <message>
            <source>Display Configuration</source>
            <translation>Anzeige-Konfiguration</translation>
        </message>
        <message>
            <source>ON</source>
            <translation>EIN</translation>
        </message>
        <message>
            <source>OFF</source>
            <translation>AUS</translation>
        </message>
        <message>
            <source>On</source>
            <translation>Ein</translation>
        </message>
        <message>
            <source>Activate</source>
            <translation>Aktivieren</translation>
        </message>
        <message>
            <source>Deactivate</source>
            <translation>Deaktivieren</translation>
        </message>
        <message>
            <source>Select destination directory</source>
            <translation>Zielverzeichnis wählen</translation>
        </message>
        <message>
            <source>Files saved.</source>
            <translation>Dateien gespeichert.</translation>
        </message>
        <message>
            <source>Files could not be saved.</source>
            <translation>Dateien konnten nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Select all relevant configuration files:</source>
            <translation>Alle benötigten Konfigurationsdateien wählen:</translation>
        </message>
        <message>
            <source>Not all files could be loaded!</source>
            <translation>Nicht alle Dateien konnten geladen werden!</translation>
        </message>
        <message>
            <source>All report names in this folder are taken. Please remove older reports or choose another folder.</source>
            <translation>Alle Berichtsnamen in diesem Ordner sind vergeben. Bitte ältere Berichte entfernen oder einen anderen Ordner wählen.</translation>
        </message>
        <message>
            <source>File saved as %1</source>
            <translation>Datei gespeichert als %1</translation>
        </message>
        <message>
            <source>The report could not be written to %1.</source>
            <translation>Der Bericht konnte nicht nach %1 geschrieben werden.</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Die Konfiguration konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Find PRAK file</source>
            <translation>PRAK-Datei suchen</translation>
        </message>
        <message>
            <source>PRAK authentication failed.</source>
            <translation>PRAK-Authentifizierung fehlgeschlagen.</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Unsaved settings will be lost, databases will be closed. &lt;br&gt;Do you really want to continue?</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Achtung !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Nicht gespeicherte Einstellungen gehen verloren, Datenbanken werden geschlossen. &lt;br&gt;Wirklich fortfahren?</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;This may disable the functionality of the display&apos;s touch.&lt;br&gt;Calibrate the touch display &lt;b&gt;accurately&lt;/b&gt;!&lt;br&gt;And it will restart the application!&lt;br&gt;</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Achtung !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Dies kann die Touch-Funktion der Anzeige außer Betrieb setzen.&lt;br&gt;Kalibrieren Sie die Touch-Anzeige &lt;b&gt;genau&lt;/b&gt;!&lt;br&gt;Die Anwendung wird danach neu gestartet!&lt;br&gt;</translation>
        </message>
        <message numerus="yes">
            <source>%n File(s) loaded.&lt;br&gt;Please &lt;b&gt;reboot&lt;/b&gt; to use loaded configurations.</source>
            <comment>plural</comment>
            <translation>
                <numerusform>%n Datei geladen.&lt;br&gt;Bitte &lt;b&gt;neu starten&lt;/b&gt;, um die geladene Konfiguration zu verwenden.</numerusform>
                <numerusform>%n Dateien geladen.&lt;br&gt;Bitte &lt;b&gt;neu starten&lt;/b&gt;, um die geladenen Konfigurationen zu verwenden.</numerusform>
            </translation>
        </message>
        <message>
            <source>Not loaded: %1</source>
            <translation>Nicht geladen: %1</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CScreenSaverConfigDialog</name>
        <message>
            <source>Screensaver Settings</source>
            <translation>Bildschirmschoner</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>Minuten</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>Power Save</source>
            <translation>Energiesparen</translation>
        </message>
        <message>
            <source>Slide Show</source>
            <translation>Diashow</translation>
        </message>
        <message>
            <source>Conway&apos;s Game of Life</source>
            <translation>Conways Spiel des Lebens</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>&lt;b&gt;Power Save:&lt;/b&gt;&lt;br&gt;Will switch off the display.&lt;br&gt;&lt;b&gt;Slide Show:&lt;/b&gt;&lt;br&gt;Use MemoryCard or USB-Stick.&lt;br&gt;Create directory &apos;veldantik-slides&apos; in the root.&lt;br&gt;Images: jpg&lt;br&gt;Size: 800x480&lt;br&gt;Name: 1.jpg 2.jpg ... x.jpg.</source>
            <translation>&lt;b&gt;Energiesparen:&lt;/b&gt;&lt;br&gt;Schaltet die Anzeige aus.&lt;br&gt;&lt;b&gt;Diashow:&lt;/b&gt;&lt;br&gt;Speicherkarte oder USB-Stick verwenden.&lt;br&gt;Verzeichnis &apos;veldantik-slides&apos; im Hauptverzeichnis anlegen.&lt;br&gt;Bilder: jpg&lt;br&gt;Größe: 800x480&lt;br&gt;Name: 1.jpg 2.jpg ... x.jpg.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CSystemConfigPdfPrinter</name>
        <message>
            <source>Display Configuration</source>
            <translation>Anzeige-Konfiguration</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>Display-ID</translation>
        </message>
        <message>
            <source>Arrangement Number</source>
            <translation>Anordnungsnummer</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Seriennummer</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Board Support Package</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Softwareversion</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Bit Rate</source>
            <translation>Bitrate</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Sonstiges</translation>
        </message>
        <message>
            <source>Language Code</source>
            <translation>Sprachcode</translation>
        </message>
        <message>
            <source>Temperature Unit</source>
            <translation>Temperatureinheit</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>Power Save</source>
            <translation>Energiesparen</translation>
        </message>
        <message>
            <source>Slide Show</source>
            <translation>Diashow</translation>
        </message>
        <message>
            <source>off</source>
            <translation>aus</translation>
        </message>
        <message>
            <source>on</source>
            <translation>ein</translation>
        </message>
        <message>
            <source>Screensaver</source>
            <translation>Bildschirmschoner</translation>
        </message>
        <message>
            <source>Screensaver Timeout [min]</source>
            <translation>Bildschirmschoner-Wartezeit [min]</translation>
        </message>
        <message>
            <source>Popups</source>
            <translation>Popups</translation>
        </message>
        <message>
            <source>active</source>
            <translation>aktiv</translation>
        </message>
        <message>
            <source>inactive</source>
            <translation>inaktiv</translation>
        </message>
        <message>
            <source>Access Control</source>
            <translation>Zugangskontrolle</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>Geräte</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Logging</source>
            <translation>Aufzeichnung</translation>
        </message>
        <message>
            <source>Connection</source>
            <translation>Verbindung</translation>
        </message>
        <message>
            <source>verified</source>
            <translation>verifiziert</translation>
        </message>
        <message>
            <source>connected</source>
            <translation>verbunden</translation>
        </message>
        <message>
            <source>failed</source>
            <translation>fehlgeschlagen</translation>
        </message>
        <message>
            <source>Hour Counter</source>
            <translation>Betriebsstundenzähler</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Eingeschaltet</translation>
        </message>
        <message>
            <source>yes</source>
            <translation>ja</translation>
        </message>
        <message>
            <source>no</source>
            <translation>nein</translation>
        </message>
        <message>
            <source>No.</source>
            <translation>Nr.</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Quelle</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Limit</source>
            <translation>Grenzwert</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Modus</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <translation>Modusgrenze</translation>
        </message>
        <message>
            <source>Scale min.</source>
            <translation>Skala min.</translation>
        </message>
        <message>
            <source>Scale max.</source>
            <translation>Skala max.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>NOₓ Limit</source>
            <translation>NOₓ-Grenzwert</translation>
        </message>
        <message>
            <source>NOₓ Warning</source>
            <translation>NOₓ-Warnung</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Zeitwarnung</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Zeitgrenze</translation>
        </message>
        <message>
            <source>Work Temperature Mode</source>
            <translation>Arbeitstemperatur-Modus</translation>
        </message>
        <message>
            <source>Work Temperature Limit</source>
            <translation>Arbeitstemperatur-Grenze</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Anordnung</translation>
        </message>
        <message>
            <source>Temperature 1 max.</source>
            <translation>Temperatur 1 max.</translation>
        </message>
        <message>
            <source>Temperature 1 min.</source>
            <translation>Temperatur 1 min.</translation>
        </message>
        <message>
            <source>Temperature 2 max.</source>
            <translation>Temperatur 2 max.</translation>
        </message>
        <message>
            <source>Temperature 2 min.</source>
            <translation>Temperatur 2 min.</translation>
        </message>
        <message>
            <source>Min. Δ-Temperature</source>
            <translation>Min. Δ-Temperatur</translation>
        </message>
        <message>
            <source>Max. Δ-Temperature</source>
            <translation>Max. Δ-Temperatur</translation>
        </message>
        <message>
            <source>Node %1: the device is not available.</source>
            <translation>Knoten %1: Das Gerät ist nicht verfügbar.</translation>
        </message>
        <message>
            <source>Brisol Information</source>
            <translation>Brisol-Information</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Auslösung</translation>
        </message>
        <message>
            <source>Invers</source>
            <translation>Invers</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Warnausgang</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Gesetzt</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Nicht gesetzt</translation>
        </message>
        <message>
            <source>Error Output</source>
            <translation>Fehlerausgang</translation>
        </message>
        <message>
            <source>Mapping</source>
            <translation>Zuordnung</translation>
        </message>
        <message>
            <source>Varnotek Information (%1)</source>
            <translation>Varnotek-Information (%1)</translation>
        </message>
        <message>
            <source>Number of Channels</source>
            <translation>Anzahl Kanäle</translation>
        </message>
        <message>
            <source>Number of Groups</source>
            <translation>Anzahl Gruppen</translation>
        </message>
        <message>
            <source>Groups</source>
            <translation>Gruppen</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanäle</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Mittelwert</translation>
        </message>
        <message>
            <source>Members</source>
            <translation>Mitglieder</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Kennung</translation>
        </message>
        <message>
            <source>Sensor</source>
            <translation>Sensor</translation>
        </message>
        <message>
            <source>Lo Limit</source>
            <translation>Untere Grenze</translation>
        </message>
        <message>
            <source>Hi Limit</source>
            <translation>Obere Grenze</translation>
        </message>
        <message>
            <source>Alarm Limit</source>
            <translation>Alarmgrenze</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Warn</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Device Name : </source>
            <translation>Gerätename : </translation>
        </message>
        <message>
            <source>Digital Inputs</source>
            <translation>Digitaleingänge</translation>
        </message>
        <message>
            <source>Digital Outputs</source>
            <translation>Digitalausgänge</translation>
        </message>
        <message>
            <source>Analog Inputs</source>
            <translation>Analogeingänge</translation>
        </message>
        <message>
            <source>Analog Outputs</source>
            <translation>Analogausgänge</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funktion</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CSystemConfiguration</name>
        <message>
            <source>Data logging stopped due to medium removal.</source>
            <translation>Die Datenaufzeichnung wurde beendet, weil das Speichermedium entfernt wurde.</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Die Konfiguration konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Started %1</source>
            <translation>%1 gestartet</translation>
        </message>
        <message>
            <source>Something wrong with configuration file.</source>
            <translation>Fehler in der Konfigurationsdatei.</translation>
        </message>
        <message>
            <source>Something wrong with CANopen. Error=%1</source>
            <translation>Fehler bei CANopen. Fehler=%1</translation>
        </message>
        <message>
            <source>Could not add &apos;%1&apos;. Check configuration!</source>
            <translation>&apos;%1&apos; konnte nicht hinzugefügt werden. Konfiguration prüfen!</translation>
        </message>
        <message>
            <source>Invalid Class &apos;%1:%2&apos;</source>
            <translation>Ungültige Klasse &apos;%1:%2&apos;</translation>
        </message>
        <message>
            <source>Invalid Type &apos;%1&apos;</source>
            <translation>Ungültiger Typ &apos;%1&apos;</translation>
        </message>
        <message>
            <source>Invalid node ID &apos;%1&apos;</source>
            <translation>Ungültige Knoten-ID &apos;%1&apos;</translation>
        </message>
        <message>
            <source>The maximal amount of ODB units is reached.</source>
            <translation>Die maximale Anzahl der ODB-Einheiten ist erreicht.</translation>
        </message>
        <message>
            <source>ODB indexes are already used.</source>
            <translation>ODB-Indizes sind bereits belegt.</translation>
        </message>
        <message>
            <source>Unknowen Type &apos;%1&apos;</source>
            <translation>Unbekannter Typ &apos;%1&apos;</translation>
        </message>
        <message>
            <source>Registration failed.</source>
            <translation>Registrierung fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Creation failed.</source>
            <translation>Erstellen fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Bus Type &apos;%1&apos; is invalid.</source>
            <translation>Bustyp &apos;%1&apos; ist ungültig.</translation>
        </message>
        <message>
            <source>Unknowen Bus.</source>
            <translation>Unbekannter Bus.</translation>
        </message>
        <message>
            <source>Unknowen Error Nr.:%1.</source>
            <translation>Unbekannte Fehlernr.:%1.</translation>
        </message>
        <message>
            <source>The %1 unit with node ID %2 could not be added.&lt;br/&gt;&lt;br/&gt;</source>
            <translation>Die Einheit %1 mit Knoten-ID %2 konnte nicht hinzugefügt werden.&lt;br/&gt;&lt;br/&gt;</translation>
        </message>
        <message>
            <source>The %1 unit could not be added.&lt;br/&gt;&lt;br/&gt;</source>
            <translation>Die Einheit %1 konnte nicht hinzugefügt werden.&lt;br/&gt;&lt;br/&gt;</translation>
        </message>
        <message>
            <source>A problem occurred during local PDO mapping of the device with Node ID %1. Maybe it&apos;s been to close to another configured ID. Accurate behavior cannot be guaranteed.</source>
            <translation>Beim lokalen PDO-Mapping des Geräts mit Knoten-ID %1 ist ein Problem aufgetreten. Vielleicht liegt sie zu nahe an einer anderen konfigurierten ID. Ein korrektes Verhalten ist nicht gewährleistet.</translation>
        </message>
        <message>
            <source>Device %1 with ID %2 not found.</source>
            <translation>Gerät %1 mit ID %2 nicht gefunden.</translation>
        </message>
        <message>
            <source>Could not remove %1 with node ID %2.</source>
            <translation>%1 mit Knoten-ID %2 konnte nicht entfernt werden.</translation>
        </message>
        <message>
            <source>Please deactivate NOx %1 befor you delete it.</source>
            <translation>Bitte NOx %1 deaktivieren, bevor Sie ihn löschen.</translation>
        </message>
        <message>
            <source>Please remove NOx %1 befor you delete this Engine.</source>
            <translation>Bitte NOx %1 entfernen, bevor Sie diesen Motor löschen.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTestOutputPopup</name>
        <message>
            <source>Binary Output Test</source>
            <translation>Test der Binärausgänge</translation>
        </message>
        <message>
            <source>This will set the binary outputs!
Are you sure that nothing is connected unintentional?</source>
            <translation>Dies schaltet die Binärausgänge!
Sind Sie sicher, dass nichts unbeabsichtigt angeschlossen ist?</translation>
        </message>
        <message>
            <source>toggle Warning</source>
            <translation>Warnung umschalten</translation>
        </message>
        <message>
            <source>toggle Error</source>
            <translation>Fehler umschalten</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTimeConfigurationDialog</name>
        <message>
            <source>Year</source>
            <translation>Jahr</translation>
        </message>
        <message>
            <source>Month</source>
            <translation>Monat</translation>
        </message>
        <message>
            <source>Day</source>
            <translation>Tag</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>Stunde</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>Minute</translation>
        </message>
        <message>
            <source>Time/date changed from %1 to %2.</source>
            <translation>Uhrzeit/Datum geändert von %1 auf %2.</translation>
        </message>
        <message>
            <source>The hardware clock could not be set. The time is lost at the next start.</source>
            <translation>Die Hardware-Uhr konnte nicht gesetzt werden. Die Uhrzeit geht beim nächsten Start verloren.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTimeZoneDialog</name>
        <message>
            <source>Time Zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>Hoch</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Time zone set to %1.</source>
            <translation>Zeitzone auf %1 gesetzt.</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDeviceGUIHandler</name>
        <message>
            <source>No SD-Card is insert!</source>
            <translation>Es ist keine SD-Karte eingelegt!</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDevicesMenu</name>
        <message>
            <source>Start Menu</source>
            <translation>Startmenü</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>Geräte</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Anzeige</translation>
        </message>
        <message>
            <source>Connection</source>
            <translation>Verbindung</translation>
        </message>
        <message>
            <source>Recordings</source>
            <translation>Aufzeichnungen</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>Configure known devices, add or remove them.</source>
            <comment>WhatsThis</comment>
            <translation>Bekannte Geräte konfigurieren, hinzufügen oder entfernen.</translation>
        </message>
        <message>
            <source>Setup the display.</source>
            <comment>WhatsThis</comment>
            <translation>Die Anzeige einstellen.</translation>
        </message>
        <message>
            <source>Setup the CAN communication.</source>
            <comment>WhatsThis</comment>
            <translation>Die CAN-Kommunikation einstellen.</translation>
        </message>
        <message>
            <source>Access and manage trace data:</source>
            <comment>WhatsThis</comment>
            <translation>Aufzeichnungen anzeigen und verwalten:</translation>
        </message>
        <message>
            <source>1. Read data and open charts.</source>
            <comment>WhatsThis</comment>
            <translation>1. Daten lesen und Diagramme öffnen.</translation>
        </message>
        <message>
            <source>2. Delete the files.</source>
            <comment>WhatsThis</comment>
            <translation>2. Dateien löschen.</translation>
        </message>
        <message>
            <source>3. Copy the files.</source>
            <comment>WhatsThis</comment>
            <translation>3. Dateien kopieren.</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual of the %1 device.</source>
            <comment>WhatsThis</comment>
            <translation>Öffnet einen Browser mit der Bedienungsanleitung des Geräts %1.</translation>
        </message>
        <message>
            <source>Day Mode</source>
            <translation>Tagmodus</translation>
        </message>
        <message>
            <source>Night Mode</source>
            <translation>Nachtmodus</translation>
        </message>
        <message>
            <source>Use this button to change the color of background and text to cope with difficult lighting conditions.</source>
            <comment>WhatsThis</comment>
            <translation>Mit dieser Taste werden die Farben von Hintergrund und Text an schwierige Lichtverhältnisse angepasst.</translation>
        </message>
        <message>
            <source>Show main menu of a Ignition Control device.</source>
            <comment>WhatsThis</comment>
            <translation>Hauptmenü eines Zündsteuergeräts anzeigen.</translation>
        </message>
        <message>
            <source>Show main menu of a Detonation Control device.</source>
            <comment>WhatsThis</comment>
            <translation>Hauptmenü eines Klopfreglers anzeigen.</translation>
        </message>
        <message>
            <source>Show main menu of a Knock Detector.</source>
            <comment>WhatsThis</comment>
            <translation>Hauptmenü eines Klopfdetektors anzeigen.</translation>
        </message>
        <message>
            <source>Show main menu of a Thermo Couple Scanner device.</source>
            <comment>WhatsThis</comment>
            <translation>Hauptmenü eines Thermoelement-Scanners anzeigen.</translation>
        </message>
        <message>
            <source>Shows the main menu of a CANopen 401 profile device.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt das Hauptmenü eines Geräts mit CANopen-Profil 401.</translation>
        </message>
        <message>
            <source>Shows the main menu of a CANopen 404 profile device.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt das Hauptmenü eines Geräts mit CANopen-Profil 404.</translation>
        </message>
        <message>
            <source>Shows the main menu of ZTarn device.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt das Hauptmenü eines ZTarn-Geräts.</translation>
        </message>
        <message>
            <source>Shows the Operating-Hour-Counters.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt die Betriebsstundenzähler.</translation>
        </message>
        <message>
            <source>Show main menu of a NOₓ Monitoring.</source>
            <comment>WhatsThis</comment>
            <translation>Hauptmenü der NOₓ-Überwachung anzeigen.</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>Grün</translation>
        </message>
        <message>
            <source>The device is OK.</source>
            <translation>Das Gerät ist in Ordnung.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <translation>Gelb</translation>
        </message>
        <message>
            <source>The device has a Message.</source>
            <translation>Das Gerät hat eine Meldung.</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>Rot</translation>
        </message>
        <message>
            <source>The device not available.</source>
            <translation>Das Gerät ist nicht erreichbar.</translation>
        </message>
        <message>
            <source>&lt;p&gt;&lt;b&gt;No connection to this device has been established!&lt;/b&gt;&lt;/p&gt;Possible causes:&lt;br/&gt; - The device has no connection to the bus.&lt;br/&gt; - Bitrate and/or node number do not match.&lt;br/&gt; - Wrong device type selected.&lt;br/&gt;&lt;p&gt;For more information, please see the event list.&lt;/p&gt;</source>
            <translation>&lt;p&gt;&lt;b&gt;Zu diesem Gerät besteht keine Verbindung!&lt;/b&gt;&lt;/p&gt;Mögliche Ursachen:&lt;br/&gt; - Das Gerät ist nicht mit dem Bus verbunden.&lt;br/&gt; - Bitrate und/oder Knotennummer stimmen nicht überein.&lt;br/&gt; - Falscher Gerätetyp ausgewählt.&lt;br/&gt;&lt;p&gt;Weitere Informationen finden Sie in der Ereignisliste.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>&lt;b&gt;To open the NOₓ pages, access control must be activated!&lt;/b&gt;</source>
            <translation>&lt;b&gt;Zum Öffnen der NOₓ-Seiten muss die Zugangskontrolle eingeschaltet sein!&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDisplayInformationPage</name>
        <message>
            <source>Display Information</source>
            <translation>Anzeige-Information</translation>
        </message>
        <message>
            <source>Information on this device.</source>
            <comment>WhatsThis</comment>
            <translation>Informationen zu diesem Gerät.</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>Anzeige-ID</translation>
        </message>
        <message>
            <source>VELDANTIK S/N</source>
            <translation>VELDANTIK S/N</translation>
        </message>
        <message>
            <source>-?-</source>
            <translation>-?-</translation>
        </message>
        <message>
            <source>Arrangement No.</source>
            <translation>Anordnungs-Nr.</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Board Support Package</translation>
        </message>
        <message>
            <source>Software</source>
            <translation>Software</translation>
        </message>
        <message>
            <source>&lt;p&gt;Installed Version&lt;/p&gt;&lt;p&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Revision:&lt;/b&gt;&lt;/td&gt;   &lt;td&gt;This is a version with fixes.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Debug:&lt;/b&gt;&lt;/td&gt;      &lt;td&gt;This is a debug version and should not be on any customer device.&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/p&gt;</source>
            <translation>&lt;p&gt;Installierte Version&lt;/p&gt;&lt;p&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Revision:&lt;/b&gt;&lt;/td&gt;   &lt;td&gt;Dies ist eine Version mit Fehlerbehebungen.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Debug:&lt;/b&gt;&lt;/td&gt;      &lt;td&gt;Dies ist eine Debug-Version und darf auf keinem Kundengerät installiert sein.&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/p&gt;</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
    </context>
    <context>
        <name>NCore::CEventLogPage</name>
        <message>
            <source>Date</source>
            <translation>Datum</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Gerät</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Meldung</translation>
        </message>
        <message>
            <source>Open the filter dialog.</source>
            <translation>Den Filterdialog öffnen.</translation>
        </message>
        <message>
            <source>Turn automatic scrolling on and off.</source>
            <translation>Automatisches Blättern ein- und ausschalten.</translation>
        </message>
        <message>
            <source>Event Log</source>
            <translation>Ereignisliste</translation>
        </message>
        <message>
            <source>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;&apos;=&gt;&apos; means a persistent repetition.&lt;br/&gt;&apos;-|&apos; means a finished repetition.&lt;br/&gt;</source>
            <translation>Zum Blättern über die Liste wischen.&lt;br/&gt;Doppelklick in den Rand springt an das jeweilige Ende.&lt;br/&gt;Gedrückthalten im Rand blättert langsam.&lt;br/&gt;&apos;=&gt;&apos; bedeutet eine anhaltende Wiederholung.&lt;br/&gt;&apos;-|&apos; bedeutet eine beendete Wiederholung.&lt;br/&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCore::CEventLogPopup</name>
        <message>
            <source>Event Log Settings</source>
            <translation>Einstellungen der Ereignisliste</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>last Hour</source>
            <translation>letzte Stunde</translation>
        </message>
        <message>
            <source>last 24h</source>
            <translation>letzte 24 h</translation>
        </message>
        <message>
            <source>last 48h</source>
            <translation>letzte 48 h</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>NCore::CSidePanel</name>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Tooltip</source>
            <translation>Direkthilfe</translation>
        </message>
        <message>
            <source>Alert</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>This button takes you back to the start menu, where you can set up devices and change the settings.</source>
            <comment>WhatsThis</comment>
            <translation>Diese Taste führt zurück zum Startmenü, in dem Sie Geräte einrichten und Einstellungen ändern können.</translation>
        </message>
        <message>
            <source>Access to the previous menu.</source>
            <comment>WhatsThis</comment>
            <translation>Zum vorherigen Menü.</translation>
        </message>
        <message>
            <source>Use this button to get more information about items on the screen. Tab this button and then the item on which you require information.</source>
            <comment>WhatsThis</comment>
            <translation>Mit dieser Taste erhalten Sie weitere Informationen zu Elementen auf dem Bildschirm. Tippen Sie erst auf diese Taste und dann auf das Element, zu dem Sie Informationen wünschen.</translation>
        </message>
        <message>
            <source>This button is activated if an unreceipted message is in the event log. If activated it can be used to shortcut to the event log page.</source>
            <comment>WhatsThis</comment>
            <translation>Diese Taste ist aktiv, wenn die Ereignisliste eine unquittierte Meldung enthält. Dann führt sie direkt zur Ereignisliste.</translation>
        </message>
        <message>
            <source>This field shows the access control status and/or login name.&lt;ul&gt;&lt;li&gt;Disabled - access control off&lt;/li&gt;&lt;li&gt;Locked - access control in read only level&lt;/li&gt;&lt;li&gt;Operator&lt;/li&gt;&lt;li&gt;Service&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</source>
            <comment>WhatsThis</comment>
            <translation>Dieses Feld zeigt den Status der Zugangskontrolle bzw. die angemeldete Stufe.&lt;ul&gt;&lt;li&gt;Aus - Zugangskontrolle ausgeschaltet&lt;/li&gt;&lt;li&gt;Gesperrt - Zugangskontrolle in der Stufe Nur Lesen&lt;/li&gt;&lt;li&gt;Bediener&lt;/li&gt;&lt;li&gt;Service&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</translation>
        </message>
        <message>
            <source>&lt;p&gt;This field shows the CANopen connection status:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;connected&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; some sconnections&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;all disconnected&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;No Device&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the logging status:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;logging&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;failure&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the current time. The event log is available through this button, as well.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Dieses Feld zeigt den Status der CANopen-Verbindungen:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;verbunden&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; teilweise verbunden&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;alle getrennt&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;kein Gerät&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;Außerdem den Aufzeichnungsstatus:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;Aufzeichnung&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;Fehler&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;Und die aktuelle Uhrzeit. Über diese Taste erreichen Sie auch die Ereignisliste.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>Locked</source>
            <translation>Gesperrt</translation>
        </message>
    </context>
    <context>
        <name>NCore::CRunMark</name>
        <message>
            <source>none</source>
            <translation>keine</translation>
        </message>
        <message>
            <source>The previous run did not end in order. Last records: %1.</source>
            <translation>Der vorige Lauf endete nicht geordnet. Letzte Aufzeichnungen: %1.</translation>
        </message>
        <message>
            <source>event log</source>
            <translation>Ereignisprotokoll</translation>
        </message>
        <message>
            <source>NOx %1 day file</source>
            <translation>NOx %1 Tagesdatei</translation>
        </message>
        <message>
            <source>recording %1</source>
            <translation>Aufzeichnung %1</translation>
        </message>
        <message>
            <source>logbook %1</source>
            <translation>Logbuch %1</translation>
        </message>
        <message>
            <source>counter image</source>
            <translation>Zählerspeicher</translation>
        </message>
    </context>
    <context>
        <name>NCore::CStartup</name>
        <message>
            <source>cannot be opened</source>
            <translation>kann nicht geöffnet werden</translation>
        </message>
        <message>
            <source>Something wrong with J1939 (%1): %2</source>
            <translation>Fehler bei J1939 (%1): %2</translation>
        </message>
        <message>
            <source>J1939 (%1) is back.</source>
            <translation>J1939 (%1) wieder verfügbar.</translation>
        </message>
    </context>
    <context>
        <name>NCore::CUnavailablePage</name>
        <message>
            <source>Display</source>
            <translation>Anzeige</translation>
        </message>
        <message>
            <source>This function is not available.</source>
            <translation>Diese Funktion ist nicht verfügbar.</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterConfigPage</name>
        <message>
            <source>Counter Setup</source>
            <translation>Zählereinstellung</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Quelle</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Unit</source>
            <translation>Einheit</translation>
        </message>
        <message>
            <source>Show Starts</source>
            <translation>Starts zeigen</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Limit</source>
            <translation>Grenzwert</translation>
        </message>
        <message>
            <source>Count Reverse</source>
            <translation>Rückwärts</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Set/Reset Hour</source>
            <translation>Stunden setzen</translation>
        </message>
        <message>
            <source>Set/Reset Starts</source>
            <translation>Starts setzen</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Counter %1 - %2</source>
            <translation>Zähler %1 - %2</translation>
        </message>
        <message>
            <source>Binary outputs are disabled.
See Device Setup.</source>
            <translation>Binärausgänge sind gesperrt.
Siehe Geräteeinstellung.</translation>
        </message>
        <message>
            <source>Configuration of the operating hour counters.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellung der Betriebsstundenzähler.</translation>
        </message>
        <message>
            <source>List of all operating hour counters.</source>
            <comment>WhatsThis</comment>
            <translation>Liste aller Betriebsstundenzähler.</translation>
        </message>
        <message>
            <source>Determines or deactivates the counter input.</source>
            <comment>WhatsThis</comment>
            <translation>Legt den Zählereingang fest oder deaktiviert ihn.</translation>
        </message>
        <message>
            <source>Free counter name. Maximum 20 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Freier Zählername. Maximal 20 Zeichen.</translation>
        </message>
        <message>
            <source>Free unit text. Maximum 12 characters. Is supplemented with&apos; Hrs. or&apos; Starts&apos;.</source>
            <comment>WhatsThis</comment>
            <translation>Freier Einheitentext. Maximal 12 Zeichen. Wird um &apos; Std.&apos; oder &apos; Starts&apos; ergänzt.</translation>
        </message>
        <message>
            <source>Activates the display of the start counter.</source>
            <comment>WhatsThis</comment>
            <translation>Aktiviert die Anzeige des Startzählers.</translation>
        </message>
        <message>
            <source>Activates limit monitoring.</source>
            <comment>WhatsThis</comment>
            <translation>Aktiviert die Grenzwertüberwachung.</translation>
        </message>
        <message>
            <source>Limit value at which the reaching is displayed and an entry is made in the log file.A binary output may be set.The Range is 1 to 99999.</source>
            <comment>WhatsThis</comment>
            <translation>Grenzwert, bei dessen Erreichen eine Anzeige erfolgt und ein Eintrag in die Protokolldatei geschrieben wird. Ein Binärausgang kann gesetzt werden. Der Bereich ist 1 bis 99999.</translation>
        </message>
        <message>
            <source>Makes the display count backwards to zero.</source>
            <comment>WhatsThis</comment>
            <translation>Lässt die Anzeige rückwärts bis null zählen.</translation>
        </message>
        <message>
            <source>Determines the connected binary output.</source>
            <comment>WhatsThis</comment>
            <translation>Legt den angeschlossenen Binärausgang fest.</translation>
        </message>
        <message>
            <source>Presetting of the operating hour counter. The Range is 0 to 99,999</source>
            <comment>WhatsThis</comment>
            <translation>Voreinstellung des Betriebsstundenzählers. Der Bereich ist 0 bis 99.999</translation>
        </message>
        <message>
            <source>Presetting of the start counter. The Range is 0 to 9,999</source>
            <comment>WhatsThis</comment>
            <translation>Voreinstellung des Startzählers. Der Bereich ist 0 bis 9.999</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterInterface</name>
        <message>
            <source>Counter %1 set to %2 hour</source>
            <translation>Zähler %1 auf %2 Stunden gesetzt</translation>
        </message>
        <message>
            <source>Counter %1 set to %2 starts</source>
            <translation>Zähler %1 auf %2 Starts gesetzt</translation>
        </message>
        <message>
            <source>Reset counter %1 &apos;%2&apos;</source>
            <translation>Zähler %1 &apos;%2&apos; zurückgesetzt</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterMainPage</name>
        <message>
            <source>Hour Counters</source>
            <translation>Betriebsstundenzähler</translation>
        </message>
        <message>
            <source> Hrs.</source>
            <translation> Std.</translation>
        </message>
        <message>
            <source> Starts</source>
            <translation> Starts</translation>
        </message>
        <message>
            <source>Do you want to reset the counter %1 ?</source>
            <translation>Wollen Sie den Zähler %1 zurücksetzen?</translation>
        </message>
        <message>
            <source>To operating hour counters configuration page.</source>
            <comment>WhatsThis</comment>
            <translation>Zur Einstellung der Betriebsstundenzähler.</translation>
        </message>
        <message>
            <source>Shows the operating hour counters and there status.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt die Betriebsstundenzähler und ihren Zustand.</translation>
        </message>
        <message>
            <source>&lt;br&gt;&lt;br&gt;Pressing this field resets the counter and an alarm.</source>
            <comment>WhatsThis</comment>
            <translation>&lt;br&gt;&lt;br&gt;Ein Druck auf dieses Feld setzt den Zähler und einen Alarm zurück.</translation>
        </message>
        <message>
            <source>Shows the value and the status from the operating hour counter number %1.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt Wert und Status des Betriebsstundenzählers Nummer %1.</translation>
        </message>
        <message>
            <source>&lt;br&gt;The status is represented by the frame color:&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gray&gt;&lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Not counting&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Counting&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;&lt;b&gt;Red&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Counter has exceeded the limit value&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=peru&gt;&lt;b&gt;Brown&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;The limit value has been exceeded but the input is not active&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;br&gt;Der Zustand wird durch die Rahmenfarbe angezeigt:&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gray&gt;&lt;b&gt;Grau&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Zählt nicht&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Grün&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Zählt&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;&lt;b&gt;Rot&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Zähler hat den Grenzwert überschritten&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=peru&gt;&lt;b&gt;Braun&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Der Grenzwert wurde überschritten, aber der Eingang ist nicht aktiv&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterTask</name>
        <message>
            <source>Counter %1</source>
            <translation>Zähler %1</translation>
        </message>
        <message>
            <source>Counter memory %1 cannot be used (%2); the counters are not stored.</source>
            <translation>Zählerspeicher %1 ist nicht verwendbar (%2); die Zähler werden nicht gespeichert.</translation>
        </message>
        <message>
            <source>Counter memory %1 is used again.</source>
            <translation>Zählerspeicher %1 wird wieder verwendet.</translation>
        </message>
        <message>
            <source>Clock changed by %1 s; not counted as operating time</source>
            <translation>Uhr um %1 s verstellt; nicht als Betriebszeit gezählt</translation>
        </message>
        <message>
            <source>Init Counter memory. Cause=%1</source>
            <translation>Zählerspeicher initialisiert. Ursache=%1</translation>
        </message>
        <message>
            <source>Alarm for counter %1 &apos;%2&apos; is activ</source>
            <translation>Alarm für Zähler %1 &apos;%2&apos; ist aktiv</translation>
        </message>
        <message>
            <source>Alarm for counter %1 &apos;%2&apos; is gone</source>
            <translation>Alarm für Zähler %1 &apos;%2&apos; ist beendet</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CMtdDevice</name>
        <message>
            <source>Old counter image of %1 kept as %2.</source>
            <translation>Altes Zählerabbild von %1 aufbewahrt als %2.</translation>
        </message>
        <message>
            <source>Old counter image of %1 not kept (%2).</source>
            <translation>Altes Zählerabbild von %1 nicht aufbewahrt (%2).</translation>
        </message>
        <message>
            <source>not an MTD device</source>
            <translation>kein MTD-Gerät</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogInputsPage</name>
        <message>
            <source>Analog Inputs</source>
            <translation>Analogeingänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogInputsPreferencesPage</name>
        <message>
            <source>Analog Inputs</source>
            <translation>Analogeingänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogOutputsPage</name>
        <message>
            <source>Analog Outputs</source>
            <translation>Analogausgänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogOutputsPreferencesPage</name>
        <message>
            <source>Analog Outputs</source>
            <translation>Analogausgänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalInputsPage</name>
        <message>
            <source>Digital Inputs</source>
            <translation>Digitaleingänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalInputsPreferencesPage</name>
        <message>
            <source>Digital Inputs</source>
            <translation>Digitaleingänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalOutputsPage</name>
        <message>
            <source>Digital Outputs</source>
            <translation>Digitalausgänge</translation>
        </message>
        <message>
            <source>Toggle</source>
            <translation>Umschalten</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalOutputsPreferencesPage</name>
        <message>
            <source>Digital Outputs</source>
            <translation>Digitalausgänge</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401FunctionPage</name>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funktion</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401IoPage</name>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>State</source>
            <translation>Zustand</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funktion</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>Current output values of the CANopen 401/404 profile device.The test outputs are only possible for outputs without assigned function.</source>
            <comment>WhatsThis</comment>
            <translation>Aktuelle Ausgangswerte des Geräts nach CANopen-Profil 401/404. Testausgaben sind nur für Ausgänge ohne zugewiesene Funktion möglich.</translation>
        </message>
        <message>
            <source>Test Off</source>
            <translation>Test aus</translation>
        </message>
        <message>
            <source>raw count</source>
            <translation>Rohwert</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401MainMenuPage</name>
        <message>
            <source>Main Menu</source>
            <translation>Hauptmenü</translation>
        </message>
        <message>
            <source>Device 401 Main Menu.</source>
            <translation>Hauptmenü Gerät 401.</translation>
        </message>
        <message>
            <source>Digital In</source>
            <translation>Digital Ein</translation>
        </message>
        <message>
            <source>Display digital input values.</source>
            <comment>WhatsThis</comment>
            <translation>Digitale Eingangswerte anzeigen.</translation>
        </message>
        <message>
            <source>Digital Out</source>
            <translation>Digital Aus</translation>
        </message>
        <message>
            <source>Display digital output values.</source>
            <comment>WhatsThis</comment>
            <translation>Digitale Ausgangswerte anzeigen.</translation>
        </message>
        <message>
            <source>Analog In</source>
            <translation>Analog Ein</translation>
        </message>
        <message>
            <source>Display analog input values.</source>
            <comment>WhatsThis</comment>
            <translation>Analoge Eingangswerte anzeigen.</translation>
        </message>
        <message>
            <source>Analog Out</source>
            <translation>Analog Aus</translation>
        </message>
        <message>
            <source>Display analog output values.</source>
            <comment>WhatsThis</comment>
            <translation>Analoge Ausgangswerte anzeigen.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Go to the setting page.</source>
            <comment>WhatsThis</comment>
            <translation>Zur Einstellungsseite.</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual.</source>
            <comment>WhatsThis</comment>
            <translation>Einen Browser starten und das Benutzerhandbuch lesen.</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401PreferencesMenuPage</name>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Device 401 Setup</source>
            <translation>Einrichtung Gerät 401</translation>
        </message>
        <message>
            <source>Digital In</source>
            <translation>Digital Ein</translation>
        </message>
        <message>
            <source>Preferences of digital inputs.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen der Digitaleingänge.</translation>
        </message>
        <message>
            <source>Digital Out</source>
            <translation>Digital Aus</translation>
        </message>
        <message>
            <source>Preferences of digital outputs.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen der Digitalausgänge.</translation>
        </message>
        <message>
            <source>Analog In</source>
            <translation>Analog Ein</translation>
        </message>
        <message>
            <source>Preferences of analog inputs.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen der Analogeingänge.</translation>
        </message>
        <message>
            <source>Analog Out</source>
            <translation>Analog Aus</translation>
        </message>
        <message>
            <source>Preferences of analog outputs.</source>
            <comment>WhatsThis</comment>
            <translation>Einstellungen der Analogausgänge.</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CFunctionSelection</name>
        <message>
            <source>not used</source>
            <translation>nicht verwendet</translation>
        </message>
    </context>
    <context>
        <name>NHelp::CHelpBrowser</name>
        <message>
            <source>Help page &apos;%1/%2&apos;  not found.</source>
            <translation>Hilfeseite &apos;%1/%2&apos; nicht gefunden.</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CFilterDialog</name>
        <message>
            <source>Logbook Filter</source>
            <translation>Logbuchfilter</translation>
        </message>
        <message>
            <source>Period</source>
            <translation>Zeitraum</translation>
        </message>
        <message>
            <source>Current Messages</source>
            <translation>Aktuelle Meldungen</translation>
        </message>
        <message>
            <source>No filter. The most recent entries of the logbook will be shown.</source>
            <comment>WhatsThis</comment>
            <translation>Kein Filter. Die neuesten Einträge des Logbuchs werden angezeigt.</translation>
        </message>
        <message>
            <source>Messages Within the Period</source>
            <translation>Meldungen im Zeitraum</translation>
        </message>
        <message>
            <source>The logbbok entries between the two given dates will be shown.</source>
            <comment>WhatsThis</comment>
            <translation>Die Logbucheinträge zwischen den beiden Daten werden angezeigt.</translation>
        </message>
        <message>
            <source>Beginning of filter range</source>
            <comment>WhatsThis</comment>
            <translation>Beginn des Filterbereichs</translation>
        </message>
        <message>
            <source>End of filter range</source>
            <comment>WhatsThis</comment>
            <translation>Ende des Filterbereichs</translation>
        </message>
        <message>
            <source>From</source>
            <translation>Von</translation>
        </message>
        <message>
            <source>To</source>
            <translation>Bis</translation>
        </message>
        <message>
            <source>Categories</source>
            <translation>Kategorien</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>The date &quot;From&quot; must not be after the date &quot;To&quot;.</source>
            <translation>Das Datum &quot;Von&quot; darf nicht nach dem Datum &quot;Bis&quot; liegen.</translation>
        </message>
        <message>
            <source>At least one category must be enabled.</source>
            <translation>Mindestens eine Kategorie muss ausgewählt sein.</translation>
        </message>
        <message>
            <source>An error occurred while accessing the logbook. The filter cannot be validated.</source>
            <translation>Beim Zugriff auf das Logbuch ist ein Fehler aufgetreten. Der Filter kann nicht geprüft werden.</translation>
        </message>
        <message>
            <source>The selected period contains too many logbook entries. Select a shorter period.</source>
            <translation>Der gewählte Zeitraum enthält zu viele Logbucheinträge. Wählen Sie einen kürzeren Zeitraum.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbook</name>
        <message>
            <source>General</source>
            <translation>Allgemein</translation>
        </message>
        <message>
            <source>Config</source>
            <translation>Konfig</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Tampering</source>
            <translation>Manipulation</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Service</translation>
        </message>
        <message>
            <source>Faults</source>
            <translation>Störungen</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>Steuerung</translation>
        </message>
        <message>
            <source>Measurement</source>
            <translation>Messung</translation>
        </message>
        <message>
            <source>Maintenance</source>
            <translation>Wartung</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookController</name>
        <message>
            <source>no SD card</source>
            <translation>keine SD-Karte</translation>
        </message>
        <message>
            <source>the built-in memory cannot be identified</source>
            <translation>der eingebaute Speicher ist nicht erkennbar</translation>
        </message>
        <message numerus="yes">
            <source>Logbook %1: %n entries could not be written before the end (%2).</source>
            <translation>
                <numerusform>Logbuch %1: %n Eintrag konnte vor dem Ende nicht geschrieben werden (%2).</numerusform>
                <numerusform>Logbuch %1: %n Einträge konnten vor dem Ende nicht geschrieben werden (%2).</numerusform>
            </translation>
        </message>
        <message>
            <source>the board serial number cannot be read</source>
            <translation>die Seriennummer der Platine ist nicht lesbar</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookPage</name>
        <message>
            <source>Date</source>
            <translation>Datum</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategorie</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Meldung</translation>
        </message>
        <message>
            <source>Logbook</source>
            <translation>Logbuch</translation>
        </message>
        <message>
            <source>Open the user entry dialog.</source>
            <comment>WhatsThis</comment>
            <translation>Den Dialog für Benutzereinträge öffnen.</translation>
        </message>
        <message>
            <source>Open the filter dialog.</source>
            <comment>WhatsThis</comment>
            <translation>Den Filterdialog öffnen.</translation>
        </message>
        <message>
            <source>Turn automatic scrolling on or off.</source>
            <comment>WhatsThis</comment>
            <translation>Automatisches Blättern ein- oder ausschalten.</translation>
        </message>
        <message>
            <source>Wipe over the list to scroll.&lt;br/&gt;Double click on the boundary to jump to the respective end.&lt;br/&gt;Click and hold on the boundary will scroll slowly.&lt;br/&gt;</source>
            <comment>WhatsThis</comment>
            <translation>Zum Blättern über die Liste wischen.&lt;br/&gt;Doppelklick auf den Rand springt an das jeweilige Ende.&lt;br/&gt;Klicken und Halten auf dem Rand blättert langsam.&lt;br/&gt;</translation>
        </message>
        <message>
            <source>Error on log entry %1!</source>
            <translation>Fehler im Logbucheintrag %1!</translation>
        </message>
        <message>
            <source>The logbook is not yet initialized.</source>
            <translation>Das Logbuch ist noch nicht initialisiert.</translation>
        </message>
        <message>
            <source>An error has occurred. The logbook is not available.</source>
            <translation>Ein Fehler ist aufgetreten. Das Logbuch ist nicht verfügbar.</translation>
        </message>
        <message>
            <source>You must log in at least with OPERATOR level in order to be able to create any log entries.</source>
            <translation>Um Logbucheinträge anlegen zu können, müssen Sie mindestens mit der Stufe OPERATOR angemeldet sein.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookWorker</name>
        <message>
            <source>Logbook %1 cannot be written (%2): %3</source>
            <translation>Logbuch %1 kann nicht geschrieben werden (%2): %3</translation>
        </message>
        <message>
            <source>Logbook %1: %2 cannot be used (%3); set aside as &quot;defective_...&quot;, a new fragment was started.</source>
            <translation>Logbuch %1: %2 nicht verwendbar (%3); als &quot;defective_...&quot; beiseitegelegt, ein neues Fragment wurde begonnen.</translation>
        </message>
        <message>
            <source>Log entries are missing: the log ends at entry %1, the panel recorded %2.</source>
            <translation>Logbucheinträge fehlen: das Logbuch endet bei Eintrag %1, das Panel hat %2 aufgezeichnet.</translation>
        </message>
        <message>
            <source>Logbook %1: the panel cannot keep its record of the log (%2): %3</source>
            <translation>Logbuch %1: das Panel kann seinen Nachweis des Logbuchs nicht speichern (%2): %3</translation>
        </message>
        <message>
            <source>the file could not be written</source>
            <translation>die Datei konnte nicht geschrieben werden</translation>
        </message>
        <message>
            <source>its content cannot be read</source>
            <translation>ihr Inhalt ist nicht lesbar</translation>
        </message>
        <message>
            <source>Logbook %1: the panel's record of the log (%2) is damaged (%3); it is kept as &quot;.bad&quot; and starts over.</source>
            <translation>Logbuch %1: der Nachweis des Logbuchs im Panel (%2) ist beschädigt (%3); er wird als &quot;.bad&quot; aufbewahrt und beginnt neu.</translation>
        </message>
        <message>
            <source>Logbook %1: the panel's record of the log (%2) is damaged (%3) and cannot be set aside; it starts over.</source>
            <translation>Logbuch %1: der Nachweis des Logbuchs im Panel (%2) ist beschädigt (%3) und kann nicht beiseitegelegt werden; er beginnt neu.</translation>
        </message>
        <message numerus="yes">
            <source>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start. %n entries that waited for the other card are lost.</source>
            <translation>
                <numerusform>Logbuch %1: Eine andere SD-Karte steckt anstelle der Karte des Logbuchs; das Logbuch beginnt auf ihr wie beim Start. %n Eintrag, der auf die andere Karte wartete, ist verloren.</numerusform>
                <numerusform>Logbuch %1: Eine andere SD-Karte steckt anstelle der Karte des Logbuchs; das Logbuch beginnt auf ihr wie beim Start. %n Einträge, die auf die andere Karte warteten, sind verloren.</numerusform>
            </translation>
        </message>
        <message>
            <source>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start.</source>
            <translation>Logbuch %1: Eine andere SD-Karte steckt anstelle der Karte des Logbuchs; das Logbuch beginnt auf ihr wie beim Start.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CUserEntryDialog</name>
        <message>
            <source>Add Entry to Logbook</source>
            <translation>Eintrag zum Logbuch hinzufügen</translation>
        </message>
        <message>
            <source>Name and organization</source>
            <comment>WhatsThis</comment>
            <translation>Name und Organisation</translation>
        </message>
        <message>
            <source>Name/Organization</source>
            <translation>Name/Organisation</translation>
        </message>
        <message>
            <source>Select the category of the event.</source>
            <comment>WhatsThis</comment>
            <translation>Die Kategorie des Ereignisses wählen.</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategorie</translation>
        </message>
        <message>
            <source>Select the the event.</source>
            <comment>WhatsThis</comment>
            <translation>Das Ereignis wählen.</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>Ereignis</translation>
        </message>
        <message>
            <source>Description, details or comments on the event.</source>
            <comment>WhatsThis</comment>
            <translation>Beschreibung, Einzelheiten oder Anmerkungen zum Ereignis.</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>You have to fill in the field Name/Organization.</source>
            <translation>Das Feld Name/Organisation muss ausgefüllt werden.</translation>
        </message>
        <message>
            <source>You must select an event.</source>
            <translation>Sie müssen ein Ereignis wählen.</translation>
        </message>
        <message>
            <source>Motor-Regelwartung durchgeführt</source>
            <translation>Motor-Regelwartung durchgeführt</translation>
        </message>
        <message>
            <source>Reinigung Oxidationskatalysator durchgeführt</source>
            <translation>Reinigung Oxidationskatalysator durchgeführt</translation>
        </message>
        <message>
            <source>Reinigung SCR-Katalysator durchgeführt</source>
            <translation>Reinigung SCR-Katalysator durchgeführt</translation>
        </message>
        <message>
            <source>Reinigung 3-Wege-Katalysator durchgeführt</source>
            <translation>Reinigung 3-Wege-Katalysator durchgeführt</translation>
        </message>
        <message>
            <source>Fernwartung durchgeführt</source>
            <translation>Fernwartung durchgeführt</translation>
        </message>
        <message>
            <source>Reinigung Abgasanlage/Wärmetauscher durchgeführt</source>
            <translation>Reinigung Abgasanlage/Wärmetauscher durchgeführt</translation>
        </message>
        <message>
            <source>Sonstige Wartung</source>
            <translation>Sonstige Wartung</translation>
        </message>
        <message>
            <source>Oxidationskatalysator defekt</source>
            <translation>Oxidationskatalysator defekt</translation>
        </message>
        <message>
            <source>SCR-Katalysator defekt</source>
            <translation>SCR-Katalysator defekt</translation>
        </message>
        <message>
            <source>3-Wege-Katalysator defekt</source>
            <translation>3-Wege-Katalysator defekt</translation>
        </message>
        <message>
            <source>NOx-Sensor defekt</source>
            <translation>NOx-Sensor defekt</translation>
        </message>
        <message>
            <source>Motor/Generator/Kühlung defekt</source>
            <translation>Motor/Generator/Kühlung defekt</translation>
        </message>
        <message>
            <source>Abgastemperaturüberwachung defekt</source>
            <translation>Abgastemperaturüberwachung defekt</translation>
        </message>
        <message>
            <source>Motorsensorik/Hydraulik/Kühlung defekt</source>
            <translation>Motorsensorik/Hydraulik/Kühlung defekt</translation>
        </message>
        <message>
            <source>Sonstiger Defekt</source>
            <translation>Sonstiger Defekt</translation>
        </message>
        <message>
            <source>Update der Motorsteuerung durchgeführt</source>
            <translation>Update der Motorsteuerung durchgeführt</translation>
        </message>
        <message>
            <source>Update Tavonix durchgeführt</source>
            <translation>Update Tavonix durchgeführt</translation>
        </message>
        <message>
            <source>Gemischregelung angepasst</source>
            <translation>Gemischregelung angepasst</translation>
        </message>
        <message>
            <source>Zündungseinstellungen angepasst</source>
            <translation>Zündungseinstellungen angepasst</translation>
        </message>
        <message>
            <source>Motoreinstellungen angepasst</source>
            <translation>Motoreinstellungen angepasst</translation>
        </message>
        <message>
            <source>Neu-Inbetriebnahme der Anlage</source>
            <translation>Neu-Inbetriebnahme der Anlage</translation>
        </message>
        <message>
            <source>Außerbetriebnahme der Anlage</source>
            <translation>Außerbetriebnahme der Anlage</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme NOx-Überwachung</source>
            <translation>Erstinbetriebnahme NOx-Überwachung</translation>
        </message>
        <message>
            <source>Änderung der Abgasgrenzwerte (BImSch)</source>
            <translation>Änderung der Abgasgrenzwerte (BImSch)</translation>
        </message>
        <message>
            <source>Emissions-Report erstellt</source>
            <translation>Emissions-Report erstellt</translation>
        </message>
        <message>
            <source>Abgasmessung BImSchG durchgeführt</source>
            <translation>Abgasmessung BImSchG durchgeführt</translation>
        </message>
        <message>
            <source>Abgas-Überprüfungsmessung durchgeführt</source>
            <translation>Abgas-Überprüfungsmessung durchgeführt</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme Oxidationskatalysator</source>
            <translation>Erstinbetriebnahme Oxidationskatalysator</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme SCR-Katalysator</source>
            <translation>Erstinbetriebnahme SCR-Katalysator</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme 3-Wege-Katalysator</source>
            <translation>Erstinbetriebnahme 3-Wege-Katalysator</translation>
        </message>
        <message>
            <source>Brennstoffanalyse durchgeführt</source>
            <translation>Brennstoffanalyse durchgeführt</translation>
        </message>
        <message>
            <source>Sonstige Messung/Überprüfung</source>
            <translation>Sonstige Messung/Überprüfung</translation>
        </message>
        <message>
            <source>Austausch Oxidationskatalysator inkl. Verplombung</source>
            <translation>Austausch Oxidationskatalysator inkl. Verplombung</translation>
        </message>
        <message>
            <source>Austausch Oxidationskatalysator ohne Verplombung</source>
            <translation>Austausch Oxidationskatalysator ohne Verplombung</translation>
        </message>
        <message>
            <source>Austausch SCR-Katalysator inkl. Verplombung</source>
            <translation>Austausch SCR-Katalysator inkl. Verplombung</translation>
        </message>
        <message>
            <source>Austausch SCR-Katalysator ohne Verplombung</source>
            <translation>Austausch SCR-Katalysator ohne Verplombung</translation>
        </message>
        <message>
            <source>Austausch 3-Wege-Katalysator inkl. Verplombung</source>
            <translation>Austausch 3-Wege-Katalysator inkl. Verplombung</translation>
        </message>
        <message>
            <source>Austausch 3-Wege-Katalysator ohne Verplombung</source>
            <translation>Austausch 3-Wege-Katalysator ohne Verplombung</translation>
        </message>
        <message>
            <source>Teilüberholung Motor</source>
            <translation>Teilüberholung Motor</translation>
        </message>
        <message>
            <source>Grundüberholung Motor</source>
            <translation>Grundüberholung Motor</translation>
        </message>
        <message>
            <source>Austausch NOx-Sensor</source>
            <translation>Austausch NOx-Sensor</translation>
        </message>
        <message>
            <source>Austausch Abgas-Thermoelemente</source>
            <translation>Austausch Abgas-Thermoelemente</translation>
        </message>
        <message>
            <source>Austausch MAP-Sensor</source>
            <translation>Austausch MAP-Sensor</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CDayWrite</name>
        <message>
            <source>NOx file %1 not written: %2. Will retry.</source>
            <translation>NOx-Datei %1 nicht geschrieben: %2. Neuer Versuch folgt.</translation>
        </message>
        <message>
            <source>NOx file %1 %2, cannot be set aside: %3.</source>
            <translation>NOx-Datei %1 %2, kann nicht beiseitegelegt werden: %3.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, new file started.</source>
            <translation>NOx-Datei %1 %2: als .bad aufbewahrt, neue Datei begonnen.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, not archived.</source>
            <translation>NOx-Datei %1 %2: als .bad aufbewahrt, nicht archiviert.</translation>
        </message>
        <message numerus="yes">
            <source>%n day records lost while the day file could not be written.</source>
            <translation>
                <numerusform>%n Tagesdatensatz verloren, während die Tagesdatei nicht geschrieben werden konnte.</numerusform>
                <numerusform>%n Tagesdatensätze verloren, während die Tagesdatei nicht geschrieben werden konnte.</numerusform>
            </translation>
        </message>
        <message>
            <source>NOx file %1: damaged end cut off (%2 bytes from byte %3), copy kept as %4.</source>
            <translation>NOx-Datei %1: beschädigtes Ende abgeschnitten (%2 Bytes ab Byte %3), Kopie als %4 behalten.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, new file started; the year's totals start again from 0.</source>
            <translation>NOx-Datei %1 %2: als .bad aufbewahrt, neue Datei begonnen; die Jahressummen beginnen wieder bei 0.</translation>
        </message>
        <message>
            <source>write failed</source>
            <translation>Schreiben fehlgeschlagen</translation>
        </message>
        <message>
            <source>cut off</source>
            <translation>abgeschnitten</translation>
        </message>
        <message>
            <source>bad header</source>
            <translation>ungültiger Kopf</translation>
        </message>
        <message>
            <source>bad header or key</source>
            <translation>ungültiger Kopf oder Schlüssel</translation>
        </message>
        <message>
            <source>cannot be opened</source>
            <translation>kann nicht geöffnet werden</translation>
        </message>
        <message>
            <source>damaged at its end, no copy possible</source>
            <translation>am Ende beschädigt, keine Kopie möglich</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>leer</translation>
        </message>
        <message>
            <source>belongs to another panel (serial %1)</source>
            <translation>gehört zu einem anderen Panel (Seriennummer %1)</translation>
        </message>
        <message numerus="yes">
            <source>Another SD card (serial %1) is in place of card %2: %n day records that waited for card %2 are lost.</source>
            <translation>
                <numerusform>Eine andere SD-Karte (Seriennummer %1) steckt anstelle der Karte %2: %n Tagesdatensatz, der auf Karte %2 wartete, ist verloren.</numerusform>
                <numerusform>Eine andere SD-Karte (Seriennummer %1) steckt anstelle der Karte %2: %n Tagesdatensätze, die auf Karte %2 warteten, sind verloren.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card without a readable serial number is in place of the card before, which had none either: %n day records that waited for that card are lost.</source>
            <translation>
                <numerusform>Eine andere SD-Karte ohne lesbare Seriennummer steckt anstelle der Karte davor, die auch keine hatte: %n Tagesdatensatz, der auf jene Karte wartete, ist verloren.</numerusform>
                <numerusform>Eine andere SD-Karte ohne lesbare Seriennummer steckt anstelle der Karte davor, die auch keine hatte: %n Tagesdatensätze, die auf jene Karte warteten, sind verloren.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card without a readable serial number is in place of card %1: %n day records that waited for card %1 are lost.</source>
            <translation>
                <numerusform>Eine andere SD-Karte ohne lesbare Seriennummer steckt anstelle der Karte %1: %n Tagesdatensatz, der auf Karte %1 wartete, ist verloren.</numerusform>
                <numerusform>Eine andere SD-Karte ohne lesbare Seriennummer steckt anstelle der Karte %1: %n Tagesdatensätze, die auf Karte %1 warteten, sind verloren.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card (serial %1) is in place of a card without a readable serial number: %n day records that waited for that card are lost.</source>
            <translation>
                <numerusform>Eine andere SD-Karte (Seriennummer %1) steckt anstelle einer Karte ohne lesbare Seriennummer: %n Tagesdatensatz, der auf jene Karte wartete, ist verloren.</numerusform>
                <numerusform>Eine andere SD-Karte (Seriennummer %1) steckt anstelle einer Karte ohne lesbare Seriennummer: %n Tagesdatensätze, die auf jene Karte warteten, sind verloren.</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>NNOX::CIdentVerification</name>
        <message>
            <source>File %1 not saved; will retry.</source>
            <translation>Datei %1 nicht gespeichert; neuer Versuch folgt.</translation>
        </message>
        <message>
            <source>checksum error</source>
            <translation>Prüfsummenfehler</translation>
        </message>
        <message>
            <source>cannot be read</source>
            <translation>nicht lesbar</translation>
        </message>
        <message>
            <source>version %1</source>
            <translation>Version %1</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxConfigPage</name>
        <message>
            <source>NOₓ Setup</source>
            <translation>NOₓ-Einstellungen</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Modus</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalierung Min.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalierung Max.</translation>
        </message>
        <message>
            <source>Work Temp. Mode</source>
            <translation>Arbeitstemp.-Modus</translation>
        </message>
        <message>
            <source>Work Temp. Limit</source>
            <translation>Arbeitstemp.-Grenze</translation>
        </message>
        <message>
            <source>Level Limit</source>
            <translation>Grenzwert</translation>
        </message>
        <message>
            <source>Level Warning</source>
            <translation>Warnwert</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Zeitgrenze</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Zeitwarnung</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Anordnung</translation>
        </message>
        <message>
            <source>Overtemperature 1</source>
            <translation>Übertemperatur 1</translation>
        </message>
        <message>
            <source>Undertemperature 1</source>
            <translation>Untertemperatur 1</translation>
        </message>
        <message>
            <source>Overtemperature 2</source>
            <translation>Übertemperatur 2</translation>
        </message>
        <message>
            <source>Undertemperature 2</source>
            <translation>Untertemperatur 2</translation>
        </message>
        <message>
            <source>Min Δ-Temperature</source>
            <translation>Min. Δ-Temperatur</translation>
        </message>
        <message>
            <source>Max Δ-Temperature</source>
            <translation>Max. Δ-Temperatur</translation>
        </message>
        <message>
            <source>NOx out Min.</source>
            <translation>NOx-Ausgang Min.</translation>
        </message>
        <message>
            <source>NOx out Max.</source>
            <translation>NOx-Ausgang Max.</translation>
        </message>
        <message>
            <source>Load Only</source>
            <translation>Nur Last</translation>
        </message>
        <message>
            <source>Load and Temp.</source>
            <translation>Last und Temp.</translation>
        </message>
        <message>
            <source>Min. Temperature</source>
            <translation>Min. Temperatur</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Last</translation>
        </message>
        <message>
            <source>Scaling Min. must be below Scaling Max.</source>
            <translation>Skalierung Min. muss unter Skalierung Max. liegen.</translation>
        </message>
        <message>
            <source>Demo mode is activ! No efect!</source>
            <translation>Demomodus ist aktiv! Keine Wirkung!</translation>
        </message>
        <message>
            <source>Are you sure you want to start the simulation?</source>
            <translation>Soll die Simulation wirklich gestartet werden?</translation>
        </message>
        <message>
            <source>Enter manufacturer PIN.</source>
            <translation>Hersteller-PIN eingeben.</translation>
        </message>
        <message>
            <source>Simulation set to %1</source>
            <translation>Simulation auf %1 gesetzt</translation>
        </message>
        <message>
            <source>Configuration of the NOₓ Monitoring</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguration der NOₓ-Überwachung</translation>
        </message>
        <message>
            <source>Select norm operation detection.</source>
            <comment>WhatsThis</comment>
            <translation>Normbetriebserkennung auswählen.</translation>
        </message>
        <message>
            <source>Value of the physical value at 0% input.</source>
            <comment>WhatsThis</comment>
            <translation>Wert der physikalischen Größe bei 0 % Eingang.</translation>
        </message>
        <message>
            <source>Value of the physical value at 100% input.</source>
            <comment>WhatsThis</comment>
            <translation>Wert der physikalischen Größe bei 100 % Eingang.</translation>
        </message>
        <message>
            <source>Work Temperature Mode.</source>
            <comment>WhatsThis</comment>
            <translation>Modus der Arbeitstemperatur.</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Work Temperature Limit.</source>
            <comment>WhatsThis</comment>
            <translation>Grenze der Arbeitstemperatur.</translation>
        </message>
        <message>
            <source>mg/Nm³</source>
            <translation>mg/Nm³</translation>
        </message>
        <message>
            <source>If this NOₓ concentration is exceeded, the fault case is assumed. The value is related to the standard volume.</source>
            <comment>WhatsThis</comment>
            <translation>Wird diese NOₓ-Konzentration überschritten, gilt der Fehlerfall. Der Wert bezieht sich auf das Normvolumen.</translation>
        </message>
        <message>
            <source>This NOₓ concentration is only used for warning purposes. The value is related to the standard volume.</source>
            <comment>WhatsThis</comment>
            <translation>Diese NOₓ-Konzentration dient nur zur Warnung. Der Wert bezieht sich auf das Normvolumen.</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>If this time is exceeded, the error case is assumed.</source>
            <comment>WhatsThis</comment>
            <translation>Wird diese Zeit überschritten, gilt der Fehlerfall.</translation>
        </message>
        <message>
            <source>If this time is exceeded, a warning is generated.</source>
            <comment>WhatsThis</comment>
            <translation>Wird diese Zeit überschritten, wird eine Warnung ausgegeben.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>NO₂ to NOₓ ratio of the exhaust gas. See: VDMA 6299 5.6.3.2.</source>
            <comment>WhatsThis</comment>
            <translation>Verhältnis NO₂ zu NOₓ im Abgas. Siehe: VDMA 6299 5.6.3.2.</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>Sensor specific NO₂ correction factor. See: VDMA 6299 5.6.3.2.</source>
            <comment>WhatsThis</comment>
            <translation>Sensorspezifischer NO₂-Korrekturfaktor. Siehe: VDMA 6299 5.6.3.2.</translation>
        </message>
        <message>
            <source>Layout of the temperature sensors.</source>
            <comment>WhatsThis</comment>
            <translation>Anordnung der Temperatursensoren.</translation>
        </message>
        <message>
            <source>Maximum value for temperature 1</source>
            <comment>WhatsThis</comment>
            <translation>Höchstwert für Temperatur 1</translation>
        </message>
        <message>
            <source>Minimum value for temperature 1</source>
            <comment>WhatsThis</comment>
            <translation>Mindestwert für Temperatur 1</translation>
        </message>
        <message>
            <source>Maximum value for temperature 2</source>
            <comment>WhatsThis</comment>
            <translation>Höchstwert für Temperatur 2</translation>
        </message>
        <message>
            <source>Minimum value for temperature 2</source>
            <comment>WhatsThis</comment>
            <translation>Mindestwert für Temperatur 2</translation>
        </message>
        <message>
            <source>Minimum value for T2-T1</source>
            <comment>WhatsThis</comment>
            <translation>Mindestwert für T2-T1</translation>
        </message>
        <message>
            <source>Maximum value for T2-T1</source>
            <comment>WhatsThis</comment>
            <translation>Höchstwert für T2-T1</translation>
        </message>
        <message>
            <source>Value of the physical value [mg/m³] at 0% output.</source>
            <comment>WhatsThis</comment>
            <translation>Wert der physikalischen Größe [mg/m³] bei 0 % Ausgang.</translation>
        </message>
        <message>
            <source>Value of the physical value [mg/m³] at 100% output.</source>
            <comment>WhatsThis</comment>
            <translation>Wert der physikalischen Größe [mg/m³] bei 100 % Ausgang.</translation>
        </message>
        <message>
            <source>Set the min. temperature for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Die min. Temperatur für den Normbetrieb einstellen.</translation>
        </message>
        <message>
            <source>MAP &lt;</source>
            <translation>MAP &lt;</translation>
        </message>
        <message>
            <source>MAP &gt;</source>
            <translation>MAP &gt;</translation>
        </message>
        <message>
            <source>mbar</source>
            <translation>mbar</translation>
        </message>
        <message>
            <source>Set the MAP max.m pressure for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Den max. MAP-Druck für den Normbetrieb einstellen.</translation>
        </message>
        <message>
            <source>Set the MAP min. pressure for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Den min. MAP-Druck für den Normbetrieb einstellen.</translation>
        </message>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>Set the min. load for normal operation detection.</source>
            <comment>WhatsThis</comment>
            <translation>Die min. Last für die Normbetriebserkennung einstellen.</translation>
        </message>
        <message>
            <source>---</source>
            <comment>WhatsThis</comment>
            <translation>---</translation>
        </message>
        <message>
            <source>&lt;b&gt;CAUTION!&lt;/b&gt;&lt;br&gt;You are activating a simulation!&lt;br&gt;&lt;b&gt;&lt;ul&gt;&lt;li&gt;People may get burned by plant components! &lt;/li&gt;&lt;li&gt;Components of your system may get destroyed!&lt;/li&gt;&lt;li&gt;The NOX monitor will lose its data integrity!&lt;/li&gt;&lt;/ul&gt;&lt;/b&gt;</source>
            <translation>&lt;b&gt;ACHTUNG!&lt;/b&gt;&lt;br&gt;Sie aktivieren eine Simulation!&lt;br&gt;&lt;b&gt;&lt;ul&gt;&lt;li&gt;Personen können sich an Anlagenteilen verbrennen! &lt;/li&gt;&lt;li&gt;Komponenten Ihrer Anlage können zerstört werden!&lt;/li&gt;&lt;li&gt;Der NOx-Monitor verliert seine Datenintegrität!&lt;/li&gt;&lt;/ul&gt;&lt;/b&gt;</translation>
        </message>
        <message>
            <source>NOx out Min. must be below NOx out Max.</source>
            <translation>NOx-Ausgang Min. muss kleiner als NOx-Ausgang Max. sein.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxEngine</name>
        <message>
            <source>No load input defined.</source>
            <translation>Kein Lasteingang festgelegt.</translation>
        </message>
        <message>
            <source>No enable input defined.</source>
            <translation>Kein Freigabeeingang festgelegt.</translation>
        </message>
        <message>
            <source>Can&apos;t find year file. Error=%1</source>
            <translation>Jahresdatei nicht gefunden. Fehler=%1</translation>
        </message>
        <message>
            <source>Can&apos;t find data file for today.</source>
            <translation>Datendatei für heute nicht gefunden.</translation>
        </message>
        <message>
            <source>NOx sensor absent</source>
            <translation>NOx-Sensor fehlt</translation>
        </message>
        <message>
            <source>CAN-Box absent</source>
            <translation>CAN-Box fehlt</translation>
        </message>
        <message>
            <source>The simulation %1 is still running.</source>
            <translation>Die Simulation %1 läuft noch.</translation>
        </message>
        <message>
            <source>The demo mode is still activated.</source>
            <translation>Der Demomodus ist noch aktiviert.</translation>
        </message>
        <message>
            <source>Temperature 1 exceeded</source>
            <translation>Temperatur 1 überschritten</translation>
        </message>
        <message>
            <source>Temperature 1 undercut</source>
            <translation>Temperatur 1 unterschritten</translation>
        </message>
        <message>
            <source>Temperature 2 exceeded</source>
            <translation>Temperatur 2 überschritten</translation>
        </message>
        <message>
            <source>Temperature 2 undercut</source>
            <translation>Temperatur 2 unterschritten</translation>
        </message>
        <message>
            <source>Delta Temperature undercut</source>
            <translation>Temperaturdifferenz unterschritten</translation>
        </message>
        <message>
            <source>Delta Temperature exceeded</source>
            <translation>Temperaturdifferenz überschritten</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxHistory</name>
        <message>
            <source>NOₓ History</source>
            <translation>NOₓ-Verlauf</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the historic NOₓ data.&lt;/p&gt;&lt;p&gt;To select a group of values, click on the drawing area. To change individual values, click on the legend.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt die aufgezeichneten NOₓ-Daten.&lt;/p&gt;&lt;p&gt;Zur Auswahl einer Wertegruppe auf die Zeichenfläche klicken. Einzelne Werte über die Legende ein- und ausblenden.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Show previous page.</source>
            <comment>WhatsThis</comment>
            <translation>Vorherige Seite anzeigen.</translation>
        </message>
        <message>
            <source>Show next page.</source>
            <comment>WhatsThis</comment>
            <translation>Nächste Seite anzeigen.</translation>
        </message>
        <message>
            <source>Time [h:m]</source>
            <translation>Zeit [h:m]</translation>
        </message>
        <message>
            <source>Select Group</source>
            <translation>Gruppe auswählen</translation>
        </message>
        <message>
            <source>NOₓ;Temperature;Current;Signals</source>
            <translation>NOₓ;Temperatur;Strom;Signale</translation>
        </message>
        <message>
            <source>Error %1 at file :
%2</source>
            <translation>Fehler %1 in Datei :
%2</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxTask</name>
        <message>
            <source>SD-Card is back. The waiting NOx records are written.</source>
            <translation>SD-Karte wieder da. Die wartenden NOx-Datensätze werden geschrieben.</translation>
        </message>
        <message>
            <source>SD-Card removed. The NOx records wait until it is back.</source>
            <translation>SD-Karte entfernt. Die NOx-Datensätze warten, bis sie wieder da ist.</translation>
        </message>
        <message>
            <source>Access control not active.</source>
            <translation type="vanished">Zugangskontrolle nicht aktiv.</translation>
        </message>
        <message>
            <source>SD-Card was removed.</source>
            <translation>SD-Karte wurde entfernt.</translation>
        </message>
        <message>
            <source>No SD-Card insert. No NOx recording.</source>
            <translation>Keine SD-Karte eingelegt. Keine NOx-Aufzeichnung.</translation>
        </message>
        <message>
            <source>SD-Card changed. Serial number from %1 to %2.</source>
            <translation>SD-Karte gewechselt. Seriennummer von %1 auf %2.</translation>
        </message>
        <message>
            <source>SD-Card is locked.</source>
            <translation>SD-Karte ist schreibgeschützt.</translation>
        </message>
        <message>
            <source>SD-Card without a readable serial number: taken as a new card.</source>
            <translation>SD-Karte ohne lesbare Seriennummer: als neue Karte übernommen.</translation>
        </message>
        <message>
            <source>The SD card was write protected.</source>
            <translation>Die SD-Karte war schreibgeschützt.</translation>
        </message>
        <message>
            <source>CAN-Box 1</source>
            <translation>CAN-Box 1</translation>
        </message>
        <message>
            <source>CAN-Box 2</source>
            <translation>CAN-Box 2</translation>
        </message>
        <message>
            <source>NOx sensor 1</source>
            <translation>NOx-Sensor 1</translation>
        </message>
        <message>
            <source>NOx sensor 2</source>
            <translation>NOx-Sensor 2</translation>
        </message>
        <message>
            <source>%1 changed. Serial number from %2 to %3.</source>
            <translation>%1 gewechselt. Seriennummer von %2 auf %3.</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Config-file open error.</source>
            <translation>Konfigurationsdatei: Fehler beim Öffnen.</translation>
        </message>
        <message>
            <source>Config-file version error.</source>
            <translation>Konfigurationsdatei: Versionsfehler.</translation>
        </message>
        <message>
            <source>Config-file facility error.</source>
            <translation>Konfigurationsdatei: Anlagenfehler.</translation>
        </message>
        <message>
            <source>Config-file checksum error.</source>
            <translation>Konfigurationsdatei: Prüfsummenfehler.</translation>
        </message>
        <message>
            <source>Config-file error %1.</source>
            <translation>Konfigurationsdatei: Fehler %1.</translation>
        </message>
        <message>
            <source>%1 changed %2 from %3 to %4.</source>
            <translation>%1 hat %2 von %3 auf %4 geändert.</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Modus</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <comment>Limit for all mode sources.</comment>
            <translation>Modus-Grenzwert</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalierung Min.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalierung Max.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>KNO2</source>
            <translation>KNO2</translation>
        </message>
        <message>
            <source>NOx Limit</source>
            <translation>NOx-Grenzwert</translation>
        </message>
        <message>
            <source>NOx Warning</source>
            <translation>NOx-Warnwert</translation>
        </message>
        <message>
            <source>NOx Time Limit</source>
            <translation>NOx-Alarmzeit</translation>
        </message>
        <message>
            <source>NOx Time Warning</source>
            <translation>NOx-Warnzeit</translation>
        </message>
        <message>
            <source>Engine-Name</source>
            <translation>Motorname</translation>
        </message>
        <message>
            <source>Serial-Number</source>
            <translation>Seriennummer</translation>
        </message>
        <message>
            <source>Operational Temperature Mode</source>
            <translation>Betriebstemperatur-Modus</translation>
        </message>
        <message>
            <source>Operational Temperature Limit</source>
            <translation>Betriebstemperatur-Grenzwert</translation>
        </message>
        <message>
            <source>Sensor Layout</source>
            <translation>Sensoranordnung</translation>
        </message>
        <message>
            <source>Intake over Temperature</source>
            <translation>Übertemperatur Eintritt</translation>
        </message>
        <message>
            <source>Intake under Temperature</source>
            <translation>Untertemperatur Eintritt</translation>
        </message>
        <message>
            <source>Outlet over Temperature</source>
            <translation>Übertemperatur Austritt</translation>
        </message>
        <message>
            <source>Outlet under Temperature</source>
            <translation>Untertemperatur Austritt</translation>
        </message>
        <message>
            <source>Temperature delta min.</source>
            <translation>Temperaturdifferenz min.</translation>
        </message>
        <message>
            <source>Temperature delta max.</source>
            <translation>Temperaturdifferenz max.</translation>
        </message>
        <message>
            <source>Scaling NOx output Min.</source>
            <translation>Skalierung NOx-Ausgang Min.</translation>
        </message>
        <message>
            <source>Scaling NOx output Max.</source>
            <translation>Skalierung NOx-Ausgang Max.</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>StandBy</source>
            <translation>Bereitschaft</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>Temperatur</translation>
        </message>
        <message>
            <source>MAP Naturally Aspirated</source>
            <translation>MAP Saugmotor</translation>
        </message>
        <message>
            <source>MAP Turbo</source>
            <translation>MAP Turbo</translation>
        </message>
        <message>
            <source>Load on Box</source>
            <translation>Last über Box</translation>
        </message>
        <message>
            <source>Load via CANopen</source>
            <translation>Last über CANopen</translation>
        </message>
        <message>
            <source>Start/Stop via CANopen</source>
            <translation>Start/Stopp über CANopen</translation>
        </message>
        <message>
            <source>Before &amp; After Cat</source>
            <translation>Vor und nach Kat</translation>
        </message>
        <message>
            <source>One after Cat</source>
            <translation>Einer nach Kat</translation>
        </message>
        <message>
            <source>Two after Cat</source>
            <translation>Zwei nach Kat</translation>
        </message>
        <message>
            <source>Load and Temp.</source>
            <translation>Last und Temp.</translation>
        </message>
        <message>
            <source>Load Only</source>
            <translation>Nur Last</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxTrend</name>
        <message>
            <source>NOₓ Trend</source>
            <translation>NOₓ-Trend</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Last</translation>
        </message>
        <message>
            <source>Temp.</source>
            <translation>Temp.</translation>
        </message>
        <message>
            <source>Shows the last NOₓ values in a graph.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt die letzten NOₓ-Werte in einem Diagramm.</translation>
        </message>
        <message>
            <source>MAP</source>
            <translation>MAP</translation>
        </message>
        <message>
            <source>O₂ %</source>
            <translation>O₂ %</translation>
        </message>
        <message>
            <source>NOₓ ppm</source>
            <translation>NOₓ ppm</translation>
        </message>
        <message>
            <source>NOₓ</source>
            <translation>NOₓ</translation>
        </message>
        <message>
            <source>NOₓ ⌀</source>
            <translation>NOₓ ⌀</translation>
        </message>
        <message>
            <source>T1</source>
            <translation>T1</translation>
        </message>
        <message>
            <source>T2</source>
            <translation>T2</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxCarierPage</name>
        <message>
            <source>Carrier Information</source>
            <translation>Betreiberdaten</translation>
        </message>
        <message>
            <source>Engine Name</source>
            <translation>Motorname</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Seriennummer</translation>
        </message>
        <message>
            <source>Must be set</source>
            <translation>Muss gesetzt sein</translation>
        </message>
        <message>
            <source>Carrier/Organization</source>
            <translation>Betreiber/Organisation</translation>
        </message>
        <message>
            <source>Staff</source>
            <translation>Ansprechpartner</translation>
        </message>
        <message>
            <source>Street</source>
            <translation>Straße</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>PLZ</translation>
        </message>
        <message>
            <source>City</source>
            <translation>Ort</translation>
        </message>
        <message>
            <source>Facility</source>
            <translation>Anlage</translation>
        </message>
        <message>
            <source>Information about the Engine.</source>
            <comment>WhatsThis</comment>
            <translation>Informationen zum Motor.</translation>
        </message>
        <message>
            <source>Free engin name. Maximum 16 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Freier Motorname. Maximal 16 Zeichen.</translation>
        </message>
        <message>
            <source>Enter engin serial number.
An empty field blocks all other parameters.
Maximum 20 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Seriennummer des Motors eingeben.
Ein leeres Feld sperrt alle anderen Parameter.
Maximal 20 Zeichen.</translation>
        </message>
        <message>
            <source>Information about the carier.</source>
            <comment>WhatsThis</comment>
            <translation>Informationen zum Betreiber.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxDataCopy</name>
        <message>
            <source>%1 Nothing was written to %2.</source>
            <translation>%1 Nach %2 wurde nichts geschrieben.</translation>
        </message>
        <message>
            <source>Task stoped.</source>
            <translation>Aufgabe gestoppt.</translation>
        </message>
        <message>
            <source>Can&apos;t open %1.</source>
            <translation>%1 kann nicht geöffnet werden.</translation>
        </message>
        <message>
            <source>Write error in %1: %2</source>
            <translation>Schreibfehler in %1: %2</translation>
        </message>
        <message>
            <source>Copy %1KiB in %2s [%3KiB/s].</source>
            <translation>%1 KiB in %2 s kopiert [%3 KiB/s].</translation>
        </message>
        <message>
            <source>Difference in %1: Device=%2 File=%3</source>
            <translation>Unterschied in %1: Gerät=%2 Datei=%3</translation>
        </message>
        <message>
            <source>Version Header</source>
            <translation>Version Kopf</translation>
        </message>
        <message>
            <source>Version Data</source>
            <translation>Version Daten</translation>
        </message>
        <message>
            <source>Engine Index</source>
            <translation>Motorindex</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Dateityp</translation>
        </message>
        <message>
            <source>Tavonix Number</source>
            <translation>Tavonix-Nummer</translation>
        </message>
        <message>
            <source>Do %1 Records in %2s [%3/s].</source>
            <translation>%1 Datensätze in %2 s [%3/s].</translation>
        </message>
        <message>
            <source>Do %1 Records in %2s [%3/s]. %4 Data changes detected.</source>
            <translation>%1 Datensätze in %2 s [%3/s]. %4 Datenänderungen erkannt.</translation>
        </message>
        <message>
            <source>Can&apos;t open %1 Error=%2</source>
            <translation>%1 kann nicht geöffnet werden, Fehler=%2</translation>
        </message>
        <message>
            <source>CRC errror in %1</source>
            <translation>CRC-Fehler in %1</translation>
        </message>
        <message>
            <source>Date;Time [%1];T1 [°C];T2 [°C];Current 1 [mA];Current 2 [mA];NOx [ppm];O2 [%];Load [%]</source>
            <translation>Datum;Zeit [%1];T1 [°C];T2 [°C];Strom 1 [mA];Strom 2 [mA];NOx [ppm];O2 [%];Last [%]</translation>
        </message>
        <message>
            <source>MAP[mbar];NOx[mg/Nm³];NOx Avr[mg/Nm³];Avr Period[s]</source>
            <translation>MAP[mbar];NOx[mg/Nm³];NOx Mittel[mg/Nm³];Mittelungsdauer[s]</translation>
        </message>
        <message>
            <source>Norm [s];Norm T [s];NOx Fail [s];NOx Fail Total [s];Temp. Fail [s];Temp. Fail Total [s]</source>
            <translation>Norm [s];Norm T [s];NOx Fehler [s];NOx Fehler gesamt [s];Temp. Fehler [s];Temp. Fehler gesamt [s]</translation>
        </message>
        <message>
            <source>StdOpp;Alarm;Warning;Ave Calc;Temp. over;Temp. delta-Min.;Temp. delta-Max.;Work Load;Work Temp.</source>
            <translation>Normbetrieb;Alarm;Warnung;Mittelung;Temp. über;Temp. Delta-Min.;Temp. Delta-Max.;Arbeitslast;Arbeitstemp.</translation>
        </message>
        <message>
            <source>Remark</source>
            <translation>Bemerkung</translation>
        </message>
        <message>
            <source>Error: %1</source>
            <translation>Fehler: %1</translation>
        </message>
        <message>
            <source>Lost Syncronation</source>
            <translation>Synchronisation verloren</translation>
        </message>
        <message>
            <source>CRC Error</source>
            <translation>CRC-Fehler</translation>
        </message>
        <message>
            <source>Temp 1 [°C];Temp 2 [°C];Current1 [mA];Current2 [mA];NOx [ppm];O2 [%]</source>
            <translation>Temp 1 [°C];Temp 2 [°C];Strom1 [mA];Strom2 [mA];NOx [ppm];O2 [%]</translation>
        </message>
        <message>
            <source>Load [%];MAP[mbar];NOx[mg/Nm³]</source>
            <translation>Last [%];MAP[mbar];NOx[mg/Nm³]</translation>
        </message>
        <message>
            <source>Average;Deviation;Min.;Max.</source>
            <translation>Mittelwert;Abweichung;Min.;Max.</translation>
        </message>
        <message>
            <source>StdOpp [s];NOx Fail [s];Temp.Fail [s]</source>
            <translation>Normbetrieb [s];NOx Fehler [s];Temp.Fehler [s]</translation>
        </message>
        <message>
            <source>Periode;Total</source>
            <translation>Periode;Gesamt</translation>
        </message>
        <message>
            <source>Data manipulation</source>
            <translation>Datenmanipulation</translation>
        </message>
        <message>
            <source>NOx-Report</source>
            <extracomment>Don&apos;t use lower x</extracomment>
            <translation>NOx-Bericht</translation>
        </message>
        <message>
            <source>Can&apos;t write %1.</source>
            <translation>%1 kann nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>Done in %1s.</source>
            <translation>Fertig in %1 s.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxExportPage</name>
        <message>
            <source>NOₓ Export</source>
            <translation>NOₓ-Export</translation>
        </message>
        <message>
            <source>Data export to USB-Stick.</source>
            <comment>WhatsThis</comment>
            <translation>Datenexport auf USB-Stick.</translation>
        </message>
        <message>
            <source>&lt;p&gt;Selection bar. The colors have the following meaning:&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blue&lt;/b&gt;&lt;/font&gt; Selection of the calendar year.&lt;br&gt;&lt;font color=#778899&gt;&lt;b&gt;Normal&lt;/b&gt;&lt;/font&gt; Values of one day.&lt;br&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt; Compressed values of one year.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Auswahlleiste. Die Farben bedeuten:&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blau&lt;/b&gt;&lt;/font&gt; Auswahl des Kalenderjahres.&lt;br&gt;&lt;font color=#778899&gt;&lt;b&gt;Normal&lt;/b&gt;&lt;/font&gt; Werte eines Tages.&lt;br&gt;&lt;font color=green&gt;&lt;b&gt;Grün&lt;/b&gt;&lt;/font&gt; Verdichtete Werte eines Jahres.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Copies raw data to the USB stick.</source>
            <comment>WhatsThis</comment>
            <translation>Kopiert die Rohdaten auf den USB-Stick.</translation>
        </message>
        <message>
            <source>CSV-Export</source>
            <translation>CSV-Export</translation>
        </message>
        <message>
            <source>Converts the raw data into CSV format and writes it to a USB stick.</source>
            <comment>WhatsThis</comment>
            <translation>Wandelt die Rohdaten in das CSV-Format und schreibt sie auf einen USB-Stick.</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Bericht</translation>
        </message>
        <message>
            <source>Generates the report for this calendar year.</source>
            <comment>WhatsThis</comment>
            <translation>Erstellt den Bericht für dieses Kalenderjahr.</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Mehr</translation>
        </message>
        <message>
            <source>More Commands</source>
            <comment>WhatsThis</comment>
            <translation>Weitere Befehle</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>Hoch</translation>
        </message>
        <message>
            <source>To the year selection</source>
            <comment>WhatsThis</comment>
            <translation>Zur Jahresauswahl</translation>
        </message>
        <message>
            <source>Abort</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Aborts the current process.</source>
            <comment>WhatsThis</comment>
            <translation>Bricht den laufenden Vorgang ab.</translation>
        </message>
        <message>
            <source>Select destination directory</source>
            <translation>Zielverzeichnis auswählen</translation>
        </message>
        <message>
            <source>The operator data was not filled in completely.</source>
            <translation>Die Betreiberdaten wurden nicht vollständig ausgefüllt.</translation>
        </message>
        <message>
            <source>User Abort</source>
            <translation>Abbruch durch Benutzer</translation>
        </message>
        <message>
            <source>Commands</source>
            <translation>Befehle</translation>
        </message>
        <message>
            <source>Delete Annual File</source>
            <translation>Jahresdatei löschen</translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>Datei nicht gefunden.</translation>
        </message>
        <message>
            <source>Delete the annual file %1 of this engine?</source>
            <translation>Die Jahresdatei %1 dieses Motors löschen?</translation>
        </message>
        <message>
            <source>File removed. Please restart.</source>
            <translation>Datei gelöscht. Bitte neu starten.</translation>
        </message>
        <message>
            <source>Year file %1 removed.</source>
            <translation>Jahresdatei %1 gelöscht.</translation>
        </message>
        <message>
            <source>File not removed.</source>
            <translation>Datei nicht gelöscht.</translation>
        </message>
        <message>
            <source>Aborted</source>
            <translation>Abgebrochen</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxMainMenu</name>
        <message>
            <source>NOₓ Main Menu</source>
            <translation>NOₓ-Hauptmenü</translation>
        </message>
        <message>
            <source>NOₓ Main Menu</source>
            <comment>WhatsThis</comment>
            <translation>NOₓ-Hauptmenü</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>History</source>
            <translation>Verlauf</translation>
        </message>
        <message>
            <source>Log Book</source>
            <translation>Logbuch</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Export</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Carrier</source>
            <translation>Betreiber</translation>
        </message>
        <message>
            <source>Sensor</source>
            <translation>Sensor</translation>
        </message>
        <message>
            <source>Display of currently measured and calculated values.</source>
            <comment>WhatsThis</comment>
            <translation>Anzeige der aktuell gemessenen und berechneten Werte.</translation>
        </message>
        <message>
            <source>Go to the History menu.</source>
            <comment>WhatsThis</comment>
            <translation>Zum Verlaufsmenü.</translation>
        </message>
        <message>
            <source>Schows the log book.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt das Logbuch.</translation>
        </message>
        <message>
            <source>Copy recorded values to USB stick.
Generate a PDF-Report.</source>
            <comment>WhatsThis</comment>
            <translation>Aufgezeichnete Werte auf den USB-Stick kopieren.
Einen PDF-Bericht erstellen.</translation>
        </message>
        <message>
            <source>Go to the setting page.</source>
            <comment>WhatsThis</comment>
            <translation>Zur Einstellungsseite.</translation>
        </message>
        <message>
            <source>Dialog to enter the carrier information.
All engines share this information.</source>
            <comment>WhatsThis</comment>
            <translation>Eingabe der Betreiberdaten.
Alle Motoren teilen diese Angaben.</translation>
        </message>
        <message>
            <source>Go to NOx-Sensor page.</source>
            <comment>WhatsThis</comment>
            <translation>Zur Seite des NOx-Sensors.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxOverviewPage</name>
        <message>
            <source>NOₓ Monitor</source>
            <translation>NOₓ-Überwachung</translation>
        </message>
        <message>
            <source>Dew Point</source>
            <translation>Taupunkt</translation>
        </message>
        <message>
            <source>Norm Operation</source>
            <translation>Normbetrieb</translation>
        </message>
        <message>
            <source>24h Average</source>
            <translation>24h-Mittel</translation>
        </message>
        <message>
            <source>Trend</source>
            <translation>Trend</translation>
        </message>
        <message>
            <source>Δ Temperature</source>
            <translation>Δ Temperatur</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Last</translation>
        </message>
        <message>
            <source>Op</source>
            <translation>Btr</translation>
        </message>
        <message>
            <source>Alm</source>
            <translation>Alm</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the %2 of the %1.&lt;/p&gt; Background:</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt %2 von %1.&lt;/p&gt; Hintergrund:</translation>
        </message>
        <message>
            <source>&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=blue&gt;       &lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt;       &lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;        &lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=Violet&gt;     &lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;                           %9           &lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=blue&gt;       &lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt;       &lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;        &lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=Violet&gt;     &lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;                           %9           &lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>Blue</source>
            <comment>WhatsThis</comment>
            <translation>Blau</translation>
        </message>
        <message>
            <source>The value is under a limit.</source>
            <comment>WhatsThis</comment>
            <translation>Der Wert liegt unter einem Grenzwert.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <comment>WhatsThis</comment>
            <translation>Gelb</translation>
        </message>
        <message>
            <source>The Value reached the warning level.</source>
            <comment>WhatsThis</comment>
            <translation>Der Wert hat die Warnschwelle erreicht.</translation>
        </message>
        <message>
            <source>Red</source>
            <comment>WhatsThis</comment>
            <translation>Rot</translation>
        </message>
        <message>
            <source>The Value is over a limit.</source>
            <comment>WhatsThis</comment>
            <translation>Der Wert liegt über einem Grenzwert.</translation>
        </message>
        <message>
            <source>Violet</source>
            <comment>WhatsThis</comment>
            <translation>Violett</translation>
        </message>
        <message>
            <source>No Connection</source>
            <comment>WhatsThis</comment>
            <translation>Keine Verbindung</translation>
        </message>
        <message>
            <source>  A </source>
            <comment>WhatsThis</comment>
            <translation>  A </translation>
        </message>
        <message>
            <source>Input failure</source>
            <comment>WhatsThis</comment>
            <translation>Eingangsfehler</translation>
        </message>
        <message>
            <source>Shows the NOₓ-Monitoring and there status.</source>
            <comment>WhatsThis</comment>
            <translation>Zeigt die NOₓ-Überwachung und deren Status.</translation>
        </message>
        <message>
            <source>Dew point is reached. Is sent to the NOₓ sensor as well.</source>
            <comment>WhatsThis</comment>
            <translation>Taupunkt ist erreicht. Wird auch an den NOₓ-Sensor gesendet.</translation>
        </message>
        <message>
            <source>&lt;p&gt;Indicates normal operation.&lt;/p&gt;&lt;p&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt; All condition are fulfilled.&lt;br&gt;&lt;font color=orange&gt;&lt;b&gt;Orange&lt;/b&gt;&lt;/font&gt; Only the working load has been reached so far.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt; Only the working temperature has been reached so far.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt den Normbetrieb an.&lt;/p&gt;&lt;p&gt;&lt;font color=green&gt;&lt;b&gt;Grün&lt;/b&gt;&lt;/font&gt; Alle Bedingungen sind erfüllt.&lt;br&gt;&lt;font color=orange&gt;&lt;b&gt;Orange&lt;/b&gt;&lt;/font&gt; Bisher ist nur die Arbeitslast erreicht.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Gelb&lt;/b&gt;&lt;/font&gt; Bisher ist nur die Arbeitstemperatur erreicht.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>mg/Nm³</source>
            <translation>mg/Nm³</translation>
        </message>
        <message>
            <source>&lt;p&gt;The preliminary NOx daily average value related to the standard volume.&lt;/p&gt;Conditions are: &lt;ul&gt;&lt;li&gt;Norm operation must be active.&lt;/li&gt;&lt;li&gt;5 minutes after dew point detection.&lt;/li&gt;&lt;li&gt;Valid signal from NOₓ sensor&lt;/li&gt;&lt;/ul&gt; If the value is greyed out, the criteria for averaging are not given.</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Der vorläufige NOx-Tagesmittelwert bezogen auf das Normvolumen.&lt;/p&gt;Bedingungen: &lt;ul&gt;&lt;li&gt;Normbetrieb muss aktiv sein.&lt;/li&gt;&lt;li&gt;5 Minuten nach Erkennung des Taupunkts.&lt;/li&gt;&lt;li&gt;Gültiges Signal des NOₓ-Sensors&lt;/li&gt;&lt;/ul&gt; Ist der Wert ausgegraut, sind die Kriterien für die Mittelwertbildung nicht erfüllt.</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the trend of the NOx daily average value.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Red&lt;/b&gt;&lt;/font&gt; The limit value will be reached.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt; The warning threshold will be reached.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt den Verlauf des NOx-Tagesmittelwerts.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Rot&lt;/b&gt;&lt;/font&gt; Der Grenzwert wird erreicht.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Gelb&lt;/b&gt;&lt;/font&gt; Die Warnschwelle wird erreicht.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>&lt;p&gt;Temperature difference. T2-T1.&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blue Background&lt;/b&gt;&lt;/font&gt; The minimum value was not reached.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Red Background&lt;/b&gt;&lt;/font&gt; The maximum value was exceeded.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Temperaturdifferenz T2-T1.&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blauer Hintergrund&lt;/b&gt;&lt;/font&gt; Der Mindestwert wurde unterschritten.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Roter Hintergrund&lt;/b&gt;&lt;/font&gt; Der Höchstwert wurde überschritten.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the NOx value converted to standard volume.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Red Needle&lt;/b&gt;&lt;/font&gt; current Value.&lt;br&gt;&lt;font color=blue&gt;&lt;b&gt;Blue Needle&lt;/b&gt;&lt;/font&gt; 24h average.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt den auf Normvolumen umgerechneten NOx-Wert.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Roter Zeiger&lt;/b&gt;&lt;/font&gt; aktueller Wert.&lt;br&gt;&lt;font color=blue&gt;&lt;b&gt;Blauer Zeiger&lt;/b&gt;&lt;/font&gt; 24-h-Mittelwert.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>measuring box</source>
            <comment>WhatsThis</comment>
            <translation>Messbox</translation>
        </message>
        <message>
            <source>T1</source>
            <translation>T1</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>1st input</source>
            <comment>WhatsThis</comment>
            <translation>1. Eingang</translation>
        </message>
        <message>
            <source>T2</source>
            <translation>T2</translation>
        </message>
        <message>
            <source>2nd input</source>
            <comment>WhatsThis</comment>
            <translation>2. Eingang</translation>
        </message>
        <message>
            <source>MAP</source>
            <translation>MAP</translation>
        </message>
        <message>
            <source>mbar</source>
            <translation>mbar</translation>
        </message>
        <message>
            <source>MAP</source>
            <comment>WhatsThis</comment>
            <translation>MAP</translation>
        </message>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>In 3</source>
            <translation>Ein 3</translation>
        </message>
        <message>
            <source>mA</source>
            <translation>mA</translation>
        </message>
        <message>
            <source>3rd input</source>
            <comment>WhatsThis</comment>
            <translation>3. Eingang</translation>
        </message>
        <message>
            <source>In 4</source>
            <translation>Ein 4</translation>
        </message>
        <message>
            <source>4th input</source>
            <comment>WhatsThis</comment>
            <translation>4. Eingang</translation>
        </message>
        <message>
            <source>NOx-Sensor</source>
            <comment>WhatsThis</comment>
            <translation>NOx-Sensor</translation>
        </message>
        <message>
            <source>NOₓ</source>
            <translation>NOₓ</translation>
        </message>
        <message>
            <source>ppm</source>
            <translation>ppm</translation>
        </message>
        <message>
            <source>NOx values</source>
            <comment>WhatsThis</comment>
            <translation>NOx-Werte</translation>
        </message>
        <message>
            <source>O₂</source>
            <translation>O₂</translation>
        </message>
        <message>
            <source>oxigen values</source>
            <comment>WhatsThis</comment>
            <translation>Sauerstoffwerte</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>&lt;p&gt;Displays the standard operating hours.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt die Normbetriebsstunden an.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>&lt;p&gt;Indicates the time during which the motor did not respond to the regulations.&lt;/p&gt;&lt;p&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow Background&lt;/b&gt;&lt;/font&gt; The warning level has been exceeded.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Red Background&lt;/b&gt;&lt;/font&gt; The alarm level has been exceeded.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Zeigt die Zeit an, in der der Motor die Vorgaben nicht eingehalten hat.&lt;/p&gt;&lt;p&gt;&lt;font color=gold&gt;&lt;b&gt;Gelber Hintergrund&lt;/b&gt;&lt;/font&gt; Die Warnschwelle ist überschritten.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Roter Hintergrund&lt;/b&gt;&lt;/font&gt; Die Alarmschwelle ist überschritten.&lt;/p&gt;</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxReport</name>
        <message>
            <source>NOₓ Monitoring Report</source>
            <translation>NOₓ-Überwachungsbericht</translation>
        </message>
        <message>
            <source>Printed: %1 UTC</source>
            <translation>Gedruckt: %1 UTC</translation>
        </message>
        <message>
            <source>Summary</source>
            <translation>Zusammenfassung</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Events</source>
            <translation>Ereignisse</translation>
        </message>
        <message>
            <source>Day Values</source>
            <translation>Tageswerte</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Sonstiges</translation>
        </message>
        <message>
            <source>Carrier</source>
            <translation>Betreiber</translation>
        </message>
        <message>
            <source>Staff</source>
            <translation>Ansprechpartner</translation>
        </message>
        <message>
            <source>Street</source>
            <translation>Straße</translation>
        </message>
        <message>
            <source>Code/City</source>
            <translation>PLZ/Ort</translation>
        </message>
        <message>
            <source>Facility</source>
            <translation>Anlage</translation>
        </message>
        <message>
            <source>Engine serial number</source>
            <translation>Motorseriennummer</translation>
        </message>
        <message>
            <source>Operating Hours</source>
            <translation>Betriebsstunden</translation>
        </message>
        <message>
            <source>NOₓ Failure Hours</source>
            <translation>NOₓ-Störungsstunden</translation>
        </message>
        <message>
            <source>Operating Days</source>
            <translation>Betriebstage</translation>
        </message>
        <message>
            <source>NOₓ Failure Days</source>
            <translation>NOₓ-Störungstage</translation>
        </message>
        <message>
            <source>Temp. Failure Hours</source>
            <translation>Temp.-Störungsstunden</translation>
        </message>
        <message>
            <source>Average of NOₓ</source>
            <translation>Mittelwert NOₓ</translation>
        </message>
        <message>
            <source>Average of O₂</source>
            <translation>Mittelwert O₂</translation>
        </message>
        <message>
            <source>¹ Last daily value entry</source>
            <translation>¹ Letzter Tageswerteintrag</translation>
        </message>
        <message>
            <source>%1 hourly limit</source>
            <translation>%1-Stunden-Grenze</translation>
        </message>
        <message>
            <source>%1 hourly limit for twelve consecutive months. See 44.BImSchV §20 (4) :</source>
            <translation>%1-Stunden-Grenze für zwölf aufeinanderfolgende Monate. Siehe 44.BImSchV §20 (4):</translation>
        </message>
        <message>
            <source>The sums may differ from the currently displayed value in the device.</source>
            <translation>Die Summen können vom aktuell im Gerät angezeigten Wert abweichen.</translation>
        </message>
        <message>
            <source>Sum</source>
            <translation>Summe</translation>
        </message>
        <message>
            <source>Instance</source>
            <translation>Instanz</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Modus</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <translation>Modusgrenze</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalierung Min.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalierung Max.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>NOₓ Limit</source>
            <translation>NOₓ-Grenzwert</translation>
        </message>
        <message>
            <source>NOₓ Warning</source>
            <translation>NOₓ-Warnung</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Zeitwarnung</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Zeitgrenze</translation>
        </message>
        <message>
            <source>Work Temperature Mode</source>
            <translation>Arbeitstemperaturmodus</translation>
        </message>
        <message>
            <source>Work Temperature Limit</source>
            <translation>Arbeitstemperaturgrenze</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Anordnung</translation>
        </message>
        <message>
            <source>Temperature 1 Max.</source>
            <translation>Temperatur 1 Max.</translation>
        </message>
        <message>
            <source>Temperature 1 Min.</source>
            <translation>Temperatur 1 Min.</translation>
        </message>
        <message>
            <source>Temperature 2 Max.</source>
            <translation>Temperatur 2 Max.</translation>
        </message>
        <message>
            <source>Temperature 2 Min.</source>
            <translation>Temperatur 2 Min.</translation>
        </message>
        <message>
            <source>Min. Δ Temperature</source>
            <translation>Min. Δ Temperatur</translation>
        </message>
        <message>
            <source>Max. Δ Temperature</source>
            <translation>Max. Δ Temperatur</translation>
        </message>
        <message>
            <source>Demo Mode is</source>
            <translation>Demomodus ist</translation>
        </message>
        <message>
            <source>active</source>
            <translation>aktiv</translation>
        </message>
        <message>
            <source>Simulation is</source>
            <translation>Simulation ist</translation>
        </message>
        <message>
            <source>Logbook not initialized!</source>
            <translation>Logbuch nicht initialisiert!</translation>
        </message>
        <message>
            <source>Logbook has error!</source>
            <translation>Logbuch hat einen Fehler!</translation>
        </message>
        <message>
            <source>Logbook is empty!</source>
            <translation>Logbuch ist leer!</translation>
        </message>
        <message>
            <source>Logbook index error! %1 -&gt; %2</source>
            <translation>Logbuch-Indexfehler! %1 -&gt; %2</translation>
        </message>
        <message>
            <source>To much entries (%1)! Cut to %2.</source>
            <translation>Zu viele Einträge (%1)! Gekürzt auf %2.</translation>
        </message>
        <message>
            <source>Time [MEZ]</source>
            <translation>Zeit [MEZ]</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategorie</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Meldung</translation>
        </message>
        <message>
            <source>Item Error</source>
            <translation>Eintragsfehler</translation>
        </message>
        <message>
            <source>Difference in %1: Device=%2 File=%3</source>
            <translation>Unterschied in %1: Gerät=%2 Datei=%3</translation>
        </message>
        <message>
            <source>File error: %1</source>
            <translation>Dateifehler: %1</translation>
        </message>
        <message>
            <source>Version Header</source>
            <translation>Version Kopf</translation>
        </message>
        <message>
            <source>Version Data</source>
            <translation>Version Daten</translation>
        </message>
        <message>
            <source>Engine Index</source>
            <translation>Motorindex</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Dateityp</translation>
        </message>
        <message>
            <source>Tavonix Number</source>
            <translation>Tavonix-Nummer</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Datum</translation>
        </message>
        <message>
            <source>Lost Syncronation</source>
            <translation>Synchronisation verloren</translation>
        </message>
        <message>
            <source>CRC Error</source>
            <translation>CRC-Fehler</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>Display-ID</translation>
        </message>
        <message>
            <source>Arrangement Number</source>
            <translation>Anordnungsnummer</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Seriennummer</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Board Support Package</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Softwareversion</translation>
        </message>
        <message>
            <source>Language Code</source>
            <translation>Sprachcode</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>NOₓ Raw Time</source>
            <translation>NOₓ-Rohzeit</translation>
        </message>
        <message>
            <source>DailyAverages</source>
            <comment>Day Values</comment>
            <translation>Tagesmittelwerte</translation>
        </message>
        <message>
            <source>NormalOperation</source>
            <comment>Day Values</comment>
            <translation>Normbetrieb</translation>
        </message>
        <message>
            <source>NoxFailureHours</source>
            <comment>Day Values</comment>
            <translation>NOx-Störungsstunden</translation>
        </message>
        <message>
            <source>TempFailureHours</source>
            <comment>Day Values</comment>
            <translation>Temp.-Störungsstunden</translation>
        </message>
        <message>
            <source>Remark</source>
            <comment>Day Values</comment>
            <translation>Bemerkung</translation>
        </message>
        <message>
            <source>NOₓ Ø</source>
            <comment>Day Values</comment>
            <translation>NOₓ Ø</translation>
        </message>
        <message>
            <source>O₂ Ø</source>
            <comment>Day Values</comment>
            <translation>O₂ Ø</translation>
        </message>
        <message>
            <source>Period</source>
            <comment>Day Values</comment>
            <translation>Dauer</translation>
        </message>
        <message>
            <source>forward/back</source>
            <comment>Day Values</comment>
            <translation>vor/zurück</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSecrets</name>
        <message>
            <source>Key file %1: %2. NOx records wait.</source>
            <translation>Schlüsseldatei %1: %2. Die NOx-Aufzeichnung wartet.</translation>
        </message>
        <message>
            <source>Key file %1 was readable by others; now owner only.</source>
            <translation>Schlüsseldatei %1 war für andere lesbar; jetzt nur noch für den Eigentümer.</translation>
        </message>
        <message>
            <source>Key file %1 is readable by others and cannot be changed.</source>
            <translation>Schlüsseldatei %1 ist für andere lesbar und kann nicht geändert werden.</translation>
        </message>
        <message>
            <source>no valid JSON object</source>
            <translation>kein gültiges JSON-Objekt</translation>
        </message>
        <message>
            <source>%1 is not a text</source>
            <translation>%1 ist kein Text</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSensorPage</name>
        <message>
            <source>NOₓ Sensor</source>
            <translation>NOₓ-Sensor</translation>
        </message>
        <message>
            <source>Heater</source>
            <translation>Heizung</translation>
        </message>
        <message>
            <source>Power</source>
            <translation>Versorgung</translation>
        </message>
        <message>
            <source>Diagnostic</source>
            <translation>Diagnose</translation>
        </message>
        <message>
            <source>Temp. Ratio</source>
            <translation>Temp.-Verhältnis</translation>
        </message>
        <message>
            <source>NOₓ Gain</source>
            <translation>NOₓ-Verstärkung</translation>
        </message>
        <message>
            <source>Operating [h]</source>
            <translation>Betrieb [h]</translation>
        </message>
        <message>
            <source>Gain NO₂ [%]</source>
            <translation>Verstärkung NO₂ [%]</translation>
        </message>
        <message>
            <source>Gain NH₃ [%]</source>
            <translation>Verstärkung NH₃ [%]</translation>
        </message>
        <message>
            <source>Self-Diagnosis</source>
            <translation>Selbstdiagnose</translation>
        </message>
        <message>
            <source>Disconnect</source>
            <translation>Getrennt</translation>
        </message>
        <message>
            <source>Not Valid;Valid;Error;Initial</source>
            <translation>Ungültig;Gültig;Fehler;Initial</translation>
        </message>
        <message>
            <source>0;1;2;Short circuit;4;Open Wire;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;Ok</source>
            <translation>0;1;2;Kurzschluss;4;Drahtbruch;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;Ok</translation>
        </message>
        <message>
            <source>Auto;Slope 3-4;Slope 1-2;Off</source>
            <translation>Auto;Rampe 3-4;Rampe 1-2;Aus</translation>
        </message>
        <message>
            <source>Not Activ;Activ;Complete;Aborted;Not possible;---;---;Not Supported</source>
            <translation>Nicht aktiv;Aktiv;Fertig;Abgebrochen;Nicht möglich;---;---;Nicht unterstützt</translation>
        </message>
        <message>
            <source>Configuration of the NOₓ Monitoring</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguration der NOₓ-Überwachung</translation>
        </message>
        <message>
            <source>NOₓ [ppm]</source>
            <translation>NOₓ [ppm]</translation>
        </message>
        <message>
            <source>O₂ [%]</source>
            <translation>O₂ [%]</translation>
        </message>
        <message>
            <source>NOₓ Offset [ppm]</source>
            <translation>NOₓ-Offset [ppm]</translation>
        </message>
        <message>
            <source>O₂ p gain</source>
            <translation>O₂ p-Verstärkung</translation>
        </message>
        <message>
            <source>α{λ}</source>
            <translation>α{λ}</translation>
        </message>
        <message>
            <source>NOₓ p gain</source>
            <translation>NOₓ p-Verstärkung</translation>
        </message>
        <message>
            <source>α{NOₓ}</source>
            <translation>α{NOₓ}</translation>
        </message>
        <message>
            <source>SW</source>
            <translation>SW</translation>
        </message>
        <message>
            <source>Ident</source>
            <translation>Kennung</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSettingsFile</name>
        <message>
            <source>File %1 cannot be used: %2.</source>
            <translation>Datei %1 ist nicht verwendbar: %2.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CYearWrite</name>
        <message>
            <source>At %1 mg/m³, the NOx alarm value was exceeds yesterday.</source>
            <extracomment>Don&apos;t change x to lower.</extracomment>
            <translation>Mit %1 mg/m³ wurde gestern der NOx-Alarmwert überschritten.</translation>
        </message>
        <message>
            <source>%1h exceeds the alarm time.</source>
            <translation>%1h überschreiten die Alarmzeit.</translation>
        </message>
        <message>
            <source>%1h exceeds the warning time.</source>
            <translation>%1h überschreiten die Warnzeit.</translation>
        </message>
        <message>
            <source>At %1 mg/m³, the NOx warning value was exceeds yesterday.</source>
            <extracomment>Don&apos;t change x to lower.</extracomment>
            <translation>Mit %1 mg/m³ wurde gestern der NOx-Warnwert überschritten.</translation>
        </message>
        <message>
            <source>File %1 has error %2.</source>
            <translation>Datei %1 hat Fehler %2.</translation>
        </message>
        <message>
            <source>The archive %1 could not be written.</source>
            <translation>Das Archiv %1 konnte nicht geschrieben werden.</translation>
        </message>
        <message numerus="yes">
            <source>The file %1 has %n integrity issues.</source>
            <translation>
                <numerusform>Die Datei %1 hat %n Integritätsproblem.</numerusform>
                <numerusform>Die Datei %1 hat %n Integritätsprobleme.</numerusform>
            </translation>
        </message>
        <message>
            <source>Day %1 not archived: %2 already ends on %3.</source>
            <translation>Tag %1 nicht archiviert: %2 endet bereits am %3.</translation>
        </message>
    </context>
    <context>
        <name>NPlatform::CSourceCard</name>
        <message>
            <source>The SD card was taken out during the copy.</source>
            <translation>Die SD-Karte wurde während des Kopierens entnommen.</translation>
        </message>
        <message>
            <source>Another SD card was put in during the copy.</source>
            <translation>Während des Kopierens wurde eine andere SD-Karte eingesetzt.</translation>
        </message>
    </context>
    <context>
        <name>NPlatform::CStoredFile</name>
        <message>
            <source>ok</source>
            <translation>in Ordnung</translation>
        </message>
        <message>
            <source>missing</source>
            <translation>fehlt</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>keine reguläre Datei</translation>
        </message>
        <message>
            <source>larger than %1 KiB</source>
            <translation>größer als %1 KiB</translation>
        </message>
        <message>
            <source>a dangling link</source>
            <translation>ein Verweis ins Leere</translation>
        </message>
        <message>
            <source>cannot be read</source>
            <translation>nicht lesbar</translation>
        </message>
    </context>
    <context>
        <name>NRYX</name>
        <message>
            <source>The controller did not answer: whether it took the value is unknown.</source>
            <translation>Das Steuergerät hat nicht geantwortet: ob es den Wert übernommen hat, ist unbekannt.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAdjustmentOutputValues</name>
        <message>
            <source>Clear all selections.</source>
            <translation>Alle Auswahlen aufheben.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAnglesBarChart</name>
        <message>
            <source>Firing Angles Drift</source>
            <translation>Zündwinkeldrift</translation>
        </message>
        <message>
            <source>Live firing angles data as received from the device. The variance of invidual cylinders from the global timing point is shown.</source>
            <comment>WhatsThis</comment>
            <translation>Live-Daten der Zündwinkel, wie vom Gerät empfangen. Gezeigt wird die Abweichung der einzelnen Zylinder vom globalen Zündzeitpunkt.</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Relativer Winkel [°KW]</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAnglesPopup</name>
        <message>
            <source>Angles Representation</source>
            <translation>Winkeldarstellung</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CDiagnosticPage</name>
        <message>
            <source>Diagnosis</source>
            <translation>Diagnose</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>°F</source>
            <translation>°F</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CFiringAnglesTrace</name>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Aus dem Diagramm herauszoomen.</translation>
        </message>
        <message>
            <source>Firing Angle Recording
Reading the data failed!</source>
            <translation>Zündwinkelaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Global Timing</source>
            <translation>Globaler Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Initializing Graph with Global Timing  ...</source>
            <translation>Diagramm des globalen Zündzeitpunkts wird initialisiert ...</translation>
        </message>
        <message>
            <source>G. Timing</source>
            <translation>G. Zündzeitp.</translation>
        </message>
        <message>
            <source>Firing Angles Recording</source>
            <translation>Zündwinkelaufzeichnung</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Relativer Winkel [°KW]</translation>
        </message>
        <message>
            <source>Recording of firing angle data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Zündwinkeldaten aus einer Datenbank auf einer SD-Karte. Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
        <message>
            <source>Initializing Graph with Firing Angles ...</source>
            <translation>Diagramm der Zündwinkel wird initialisiert ...</translation>
        </message>
        <message>
            <source>Out %1</source>
            <translation>Aus %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CFiringAnglesTrend</name>
        <message>
            <source>Firing Angles</source>
            <translation>Zündwinkel</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Relativer Winkel [°KW]</translation>
        </message>
        <message>
            <source>Live firing angles data as received from the device. The chart shows the absolute angle values in degree.</source>
            <translation>Live-Daten der Zündwinkel, wie vom Gerät empfangen. Das Diagramm zeigt die absoluten Winkelwerte in Grad.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CMissfirePage</name>
        <message>
            <source>Misfires</source>
            <translation>Zündaussetzer</translation>
        </message>
        <message>
            <source>Occurrence of misfires in primary and secondary ignition circuits.&lt;br/&gt; Once misfires have occured and the output status flag is set, the status display turns red. If misfires have been detected but no status flag has been set, the status display turns yellow. A white display indicates that misfire detection is not enabled. Please consider your user manual why this could be the case.&lt;br/&gt;Counters can be reseted via RYXT.</source>
            <translation>Auftreten von Zündaussetzern im Primär- und Sekundärzündkreis.&lt;br/&gt; Sobald Zündaussetzer aufgetreten sind und das Ausgangsstatusflag gesetzt ist, wird die Statusanzeige rot. Wurden Zündaussetzer erkannt, aber kein Statusflag gesetzt, wird die Statusanzeige gelb. Eine weiße Anzeige bedeutet, dass die Zündaussetzererkennung nicht aktiviert ist. Mögliche Gründe finden Sie im Benutzerhandbuch.&lt;br/&gt;Die Zähler können über RYXT zurückgesetzt werden.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Zyl.</translation>
        </message>
        <message>
            <source>Out.</source>
            <translation>Aus.</translation>
        </message>
        <message>
            <source>Primary</source>
            <translation>Primär</translation>
        </message>
        <message>
            <source>Secondary</source>
            <translation>Sekundär</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Offen</translation>
        </message>
        <message>
            <source>Short</source>
            <translation>Kurzschl.</translation>
        </message>
        <message>
            <source>Do you want to reset the misfire counters on this device?</source>
            <translation>Möchten Sie die Zündaussetzerzähler dieses Geräts zurücksetzen?</translation>
        </message>
        <message>
            <source>The controller did not reset the misfire counters.</source>
            <translation>Das Steuergerät hat die Zündaussetzerzähler nicht zurückgesetzt.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::COverviewCharts</name>
        <message>
            <source>Ignition Data</source>
            <translation>Zünddaten</translation>
        </message>
        <message>
            <source>Secondary
Voltage
[kV]</source>
            <translation>Sekundär-
spannung
[kV]</translation>
        </message>
        <message>
            <source>Live data of the estimated secondary voltage as received from the device. The variance of invidual cylinders from the global timing point is shown.</source>
            <translation>Live-Daten der geschätzten Sekundärspannung, wie vom Gerät empfangen. Gezeigt wird die Abweichung der einzelnen Zylinder vom globalen Zündzeitpunkt.</translation>
        </message>
        <message>
            <source>Spark
Duration
[µs]</source>
            <translation>Funken-
dauer
[µs]</translation>
        </message>
        <message>
            <source>Live data of the spark duration as received from the device. The variance of invidual cylinders is shown.</source>
            <translation>Live-Daten der Funkendauer, wie vom Gerät empfangen. Gezeigt wird die Abweichung der einzelnen Zylinder.</translation>
        </message>
        <message>
            <source>Energy
Output
[mJ]</source>
            <translation>Energie
Abgabe
[mJ]</translation>
        </message>
        <message>
            <source>Live data of the output energy as received from the device. The variance of invidual cylinders is shown.</source>
            <translation>Live-Daten der abgegebenen Energie, wie vom Gerät empfangen. Gezeigt wird die Abweichung der einzelnen Zylinder.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CPlotSubmenu</name>
        <message>
            <source>Trends</source>
            <translation>Verläufe</translation>
        </message>
        <message>
            <source>Firing Angles</source>
            <translation>Zündwinkel</translation>
        </message>
        <message>
            <source>Display current trend of firing angles.</source>
            <translation>Aktuellen Verlauf der Zündwinkel anzeigen.</translation>
        </message>
        <message>
            <source>High Voltages</source>
            <translation>Hochspannungen</translation>
        </message>
        <message>
            <source>Display current secondary voltage estimation.</source>
            <translation>Aktuelle Abschätzung der Sekundärspannung anzeigen.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CRyxOverviewPage</name>
        <message>
            <source>Shows the Ignition Controller Overview and there status.</source>
            <translation>Zeigt die Übersicht der Zündsteuergeräte und deren Status.</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>Pickup</source>
            <translation>Geber</translation>
        </message>
        <message>
            <source>If there are pickup signals detected, the status display to the left turns &lt;font color=green&gt;green&lt;/font&gt;</source>
            <translation>Werden Gebersignale erkannt, wird die Statusanzeige links &lt;font color=green&gt;grün&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Ignition Outputs</source>
            <translation>Zündausgänge</translation>
        </message>
        <message>
            <source>State of the ignition outputs.&lt;br/&gt;If there is no firing detected, the status display to the left turns &lt;font color=grey&gt;grey&lt;/font&gt;.&lt;br/&gt;When firing without any errors is detected, the status display turns &lt;font color=green&gt;green&lt;/font&gt;.&lt;br/&gt;If missfires occur, the status display turns &lt;font color=red&gt;red&lt;/font&gt; and then &lt;font color=gold&gt;yellow&lt;/font&gt; when no further firing is detected. To reset a &lt;font color=gold&gt;yellow&lt;/font&gt; or &lt;font color=red&gt;red&lt;/font&gt; status display the missfire counters have to be reseted</source>
            <translation>Zustand der Zündausgänge.&lt;br/&gt;Wird keine Zündung erkannt, wird die Statusanzeige links &lt;font color=grey&gt;grau&lt;/font&gt;.&lt;br/&gt;Wird fehlerfreie Zündung erkannt, wird die Statusanzeige &lt;font color=green&gt;grün&lt;/font&gt;.&lt;br/&gt;Treten Zündaussetzer auf, wird die Statusanzeige &lt;font color=red&gt;rot&lt;/font&gt; und danach &lt;font color=gold&gt;gelb&lt;/font&gt;, wenn keine weitere Zündung erkannt wird. Um eine &lt;font color=gold&gt;gelbe&lt;/font&gt; oder &lt;font color=red&gt;rote&lt;/font&gt; Statusanzeige zurückzusetzen, müssen die Zündaussetzerzähler zurückgesetzt werden</translation>
        </message>
        <message>
            <source>Ignition Enabled</source>
            <translation>Zündung freigegeben</translation>
        </message>
        <message>
            <source>The status display turns &lt;font color=green&gt;green&lt;/font&gt; if the ignition is enabled</source>
            <translation>Die Statusanzeige wird &lt;font color=green&gt;grün&lt;/font&gt;, wenn die Zündung freigegeben ist</translation>
        </message>
        <message>
            <source>System</source>
            <translation>System</translation>
        </message>
        <message>
            <source>System status.&lt;br/&gt;A &lt;font color=green&gt;green&lt;/font&gt; status display indicates a properly running system.&lt;br/&gt;A &lt;font color=gold&gt;yellow&lt;/font&gt; status display indicated system warnings.&lt;br/&gt;A &lt;font color=red&gt;red&lt;/font&gt; status display indicates system errors. On occured errors the control unit will go into a safe state and stop all hazardous operations</source>
            <translation>Systemstatus.&lt;br/&gt;Eine &lt;font color=green&gt;grüne&lt;/font&gt; Statusanzeige zeigt ein ordnungsgemäß laufendes System.&lt;br/&gt;Eine &lt;font color=gold&gt;gelbe&lt;/font&gt; Statusanzeige zeigt Systemwarnungen.&lt;br/&gt;Eine &lt;font color=red&gt;rote&lt;/font&gt; Statusanzeige zeigt Systemfehler. Bei aufgetretenen Fehlern geht das Steuergerät in einen sicheren Zustand und stoppt alle gefährlichen Vorgänge</translation>
        </message>
        <message>
            <source>GPO</source>
            <translation>GPO</translation>
        </message>
        <message>
            <source>General purpose output.&lt;br/&gt;This status display indicates the state of the GPO which is configured via RYXT</source>
            <translation>Allzweckausgang.&lt;br/&gt;Diese Statusanzeige zeigt den Zustand des GPO, der über RYXT konfiguriert wird</translation>
        </message>
        <message>
            <source>Schedule name</source>
            <translation>Planname</translation>
        </message>
        <message>
            <source>Ignition Time</source>
            <translation>Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Global timing point</source>
            <translation>Globaler Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Spark Plugs</source>
            <translation>Zündkerzen</translation>
        </message>
        <message>
            <source>Operating hours of the spark plugs</source>
            <translation>Betriebsstunden der Zündkerzen</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>Pickup Redudancy</source>
            <translation>Geberredundanz</translation>
        </message>
        <message>
            <source>State of the pickup redudancy:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Disabled.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Enabled.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Activ&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <translation>Zustand der Geberredundanz:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Grau&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Deaktiviert.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Gelb&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Aktiviert.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Grün&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Aktiv&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>State of the pickup set %1:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;No signals.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Synchronization.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Operation&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <translation>Zustand des Gebersatzes %1:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Grau&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Keine Signale.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Gelb&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Synchronisierung.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Grün&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Betrieb&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>Pickup Set 1</source>
            <translation>Gebersatz 1</translation>
        </message>
        <message>
            <source>Pickup Set 2</source>
            <translation>Gebersatz 2</translation>
        </message>
        <message>
            <source>RPM</source>
            <translation>U/min</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>vOT</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>nOT</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CRyxTraceBase</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Ganzes Diagramm anzeigen.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>In das Diagramm hineinzoomen.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSecondaryVoltageTrace</name>
        <message>
            <source>Zoom out of chart.</source>
            <translation>Aus dem Diagramm herauszoomen.</translation>
        </message>
        <message>
            <source>Secondary Voltages Recording</source>
            <translation>Sekundärspannungsaufzeichnung</translation>
        </message>
        <message>
            <source>Voltage [kV]</source>
            <translation>Spannung [kV]</translation>
        </message>
        <message>
            <source>Recording of secondary voltage data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Sekundärspannungsdaten aus einer Datenbank auf einer SD-Karte. Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
        <message>
            <source>Secondary Voltage Recording
Reading the data failed!</source>
            <translation>Sekundärspannungsaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Initializing Graph with Secondary Voltages ...</source>
            <translation>Diagramm der Sekundärspannungen wird initialisiert ...</translation>
        </message>
        <message>
            <source>Cylinder %1</source>
            <translation>Zylinder %1</translation>
        </message>
        <message>
            <source>Cyl. %1</source>
            <translation>Zyl. %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSecondaryVoltageTrend</name>
        <message>
            <source>Secondary Voltage</source>
            <translation>Sekundärspannung</translation>
        </message>
        <message>
            <source>Voltage [kV]</source>
            <translation>Spannung [kV]</translation>
        </message>
        <message>
            <source>Live voltage data as received from the device. The chart shows the estimated values in kilo volts.</source>
            <translation>Live-Spannungsdaten, wie vom Gerät empfangen. Das Diagramm zeigt die geschätzten Werte in Kilovolt.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSpeedTrace</name>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Aus dem Diagramm herauszoomen.</translation>
        </message>
        <message>
            <source>Speed Recording</source>
            <translation>Drehzahlaufzeichnung</translation>
        </message>
        <message>
            <source>RPM</source>
            <translation>U/min</translation>
        </message>
        <message>
            <source>Recording of speed data extracted from a Database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Drehzahldaten aus einer Datenbank auf einer SD-Karte. Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
        <message>
            <source>Speed Recording
Reading the data failed!</source>
            <translation>Drehzahlaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Drehzahl</translation>
        </message>
        <message>
            <source>Initializing Graph with Speed ...</source>
            <translation>Diagramm der Drehzahl wird initialisiert ...</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentAngles</name>
        <message>
            <source>Timing Adjustment</source>
            <translation>Zündzeitpunktkorrektur</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>FRÜH</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>vOT</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>nOT</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentEnergy</name>
        <message>
            <source>Energy Adjustments</source>
            <translation>Energieeinstellungen</translation>
        </message>
        <message>
            <source>Schedule A - %1</source>
            <translation>Plan A - %1</translation>
        </message>
        <message>
            <source>Schedule B - %1</source>
            <translation>Plan B - %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentIndiTiming</name>
        <message>
            <source>Cylinder Individual Offsets</source>
            <translation>Zylinderindividuelle Offsets</translation>
        </message>
        <message>
            <source>Set cylinder individual angle offsets.</source>
            <translation>Zylinderindividuelle Winkeloffsets einstellen.</translation>
        </message>
        <message>
            <source>Output %1 timing adjustment</source>
            <translation>Zündzeitpunktanpassung Ausgang %1</translation>
        </message>
        <message>
            <source>Change the selected values in %1 degree steps.</source>
            <translation>Ausgewählte Werte in %1-Grad-Schritten ändern.</translation>
        </message>
        <message>
            <source>Reverse the selection of the output group %1.</source>
            <translation>Auswahl der Ausgangsgruppe %1 umkehren.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentOperatingHours</name>
        <message>
            <source>Operating Hours</source>
            <translation>Betriebsstunden</translation>
        </message>
        <message>
            <source>The value could not be set due to a connection error.</source>
            <translation>Der Wert konnte wegen eines Verbindungsfehlers nicht gesetzt werden.</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>Reset the engine hours to 0?</source>
            <translation>Betriebsstunden des Motors auf 0 zurücksetzen?</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentReset</name>
        <message>
            <source>Reset Position</source>
            <translation>Position zurücksetzen</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>FRÜH</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentSelftest</name>
        <message>
            <source>The cycle time could not be read from the controller. Use the default cycle time of %1 ms?</source>
            <translation>Die Zykluszeit konnte nicht vom Steuergerät gelesen werden. Die voreingestellte Zykluszeit von %1 ms verwenden?</translation>
        </message>
        <message>
            <source>Selftest</source>
            <translation>Selbsttest</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stopp</translation>
        </message>
        <message>
            <source>Cylinder</source>
            <translation>Zylinder</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>ALL</source>
            <translation>ALLE</translation>
        </message>
        <message>
            <source>Unlimited</source>
            <translation>Unbegrenzt</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;In using the self test feature it is critical that the fuel to the engine has been shut off and the engine is purged of any fuel gas. Failure to do this could result in damage to equipment and nearby personnel!&lt;br/&gt;Are you aware of the the &lt;b&gt;risks&lt;/b&gt; and ready to continue?</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Achtung !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Beim Selbsttest muss die Brennstoffzufuhr zum Motor abgesperrt und der Motor von Brenngas gespült sein. Andernfalls können Anlagen beschädigt und Personen in der Nähe verletzt werden!&lt;br/&gt;Sind Sie sich der &lt;b&gt;Risiken&lt;/b&gt; bewusst und wollen fortfahren?</translation>
        </message>
        <message>
            <source>The controller did not take the cycle time.</source>
            <translation>Das Steuergerät hat die Zykluszeit nicht übernommen.</translation>
        </message>
        <message>
            <source>The controller did not start the self test.</source>
            <translation>Das Steuergerät hat den Selbsttest nicht gestartet.</translation>
        </message>
        <message>
            <source>The controller did not stop the self test.</source>
            <translation>Das Steuergerät hat den Selbsttest nicht beendet.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentVoltage</name>
        <message>
            <source>Voltage Calibration</source>
            <translation>Spannungskalibrierung</translation>
        </message>
        <message>
            <source>Calibrate the estimation of output&apos;s secondary voltage.</source>
            <translation>Abschätzung der Sekundärspannung des Ausgangs kalibrieren.</translation>
        </message>
        <message>
            <source>Output %1 voltage calibration </source>
            <translation>Spannungskalibrierung Ausgang %1 </translation>
        </message>
        <message>
            <source>Change the selected values in %1 steps.</source>
            <translation>Ausgewählte Werte in %1er-Schritten ändern.</translation>
        </message>
        <message>
            <source>Toggle selection from the output group %1.</source>
            <translation>Auswahl aus der Ausgangsgruppe %1 umschalten.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetBrieflyPage</name>
        <message>
            <source>Ignition</source>
            <translation>Zündung</translation>
        </message>
        <message>
            <source>&lt;h2&gt;A brief ignition overview.&lt;/h2&gt;&lt;p&gt;The status display provides information on misfires for each cylinder.&lt;ul&gt;&lt;li&gt;&lt;font color=gray&gt;Gray&lt;/font&gt; : No misfires recorded.&lt;/li&gt;&lt;li&gt;&lt;font color=orange&gt;Yellow&lt;/font&gt; : There were previous misfires, but there are no more misfires at present.&lt;/li&gt;&lt;li&gt;&lt;font color=blue&gt;Blue&lt;/font&gt; : There is a misfire due to an open line.&lt;/li&gt;&lt;li&gt;&lt;font color=red&gt;Red&lt;/font&gt; : There is a misfire due to a short circuit.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
            <translation>&lt;h2&gt;Eine kurze Zündungsübersicht.&lt;/h2&gt;&lt;p&gt;Die Statusanzeige informiert über Zündaussetzer je Zylinder.&lt;ul&gt;&lt;li&gt;&lt;font color=gray&gt;Grau&lt;/font&gt; : Keine Zündaussetzer aufgezeichnet.&lt;/li&gt;&lt;li&gt;&lt;font color=orange&gt;Gelb&lt;/font&gt; : Es gab frühere Zündaussetzer, derzeit aber keine.&lt;/li&gt;&lt;li&gt;&lt;font color=blue&gt;Blau&lt;/font&gt; : Zündaussetzer durch eine offene Leitung.&lt;/li&gt;&lt;li&gt;&lt;font color=red&gt;Rot&lt;/font&gt; : Zündaussetzer durch einen Kurzschluss.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Zyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Angle[°TDC];Duration[µs];Energy[mJ]</source>
            <translation>Winkel[°OT];Dauer[µs];Energie[mJ]</translation>
        </message>
        <message>
            <source>Angle[°CRANK]</source>
            <translation>Winkel[°KW]</translation>
        </message>
        <message>
            <source>Angle[°TDC]</source>
            <translation>Winkel[°OT]</translation>
        </message>
        <message>
            <source>Do you want to reset the misfire counters on this device?</source>
            <translation>Möchten Sie die Zündaussetzerzähler dieses Geräts zurücksetzen?</translation>
        </message>
        <message>
            <source>The controller did not reset the misfire counters.</source>
            <translation>Das Steuergerät hat die Zündaussetzerzähler nicht zurückgesetzt.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetEnergyPage</name>
        <message>
            <source>Energy</source>
            <translation>Energie</translation>
        </message>
        <message>
            <source>Spark duration and energy outputs of the output banks.&lt;br/&gt;The values can be used to detect possible wear of the spark plugs.</source>
            <comment>WhatsThis</comment>
            <translation>Funkendauer und abgegebene Energien der Ausgangsbänke.&lt;br/&gt;Die Werte können genutzt werden, um möglichen Verschleiß der Zündkerzen zu erkennen.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Zyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Spark
Duration
[µs]</source>
            <translation>Funken-
dauer
[µs]</translation>
        </message>
        <message>
            <source>Energy
Output
[mJ]</source>
            <translation>Energie
Abgabe
[mJ]</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetFiringAnglePage</name>
        <message>
            <source>Firing Angle</source>
            <translation>Zündwinkel</translation>
        </message>
        <message>
            <source>The firing angles are displayed in °CRANKSHAFT for each output of the ignition controller.</source>
            <comment>WhatsThis</comment>
            <translation>Die Zündwinkel werden in °KURBELWELLE für jeden Ausgang des Zündsteuergeräts angezeigt.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Zyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Firing Angle [°CRANK]</source>
            <translation>Zündwinkel [°KW]</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>vOT</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>nOT</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetIgnitionPage</name>
        <message>
            <source>Ignition</source>
            <translation>Zündung</translation>
        </message>
        <message>
            <source>The estimated ignition voltage is displayed individually for every ignition output of the ignition controller.&lt;br/&gt;The status display provides information on misfires for each cylinder.&lt;br/&gt;– Gray – No misfires recorded.&lt;br/&gt;– Yellow – There were previous misfires, but there are no more misfires at present.&lt;br/&gt;– Red – Misfires occurred and there is no warning or error status.</source>
            <comment>WhatsThis</comment>
            <translation>Die geschätzte Zündspannung wird für jeden Zündausgang des Zündsteuergeräts einzeln angezeigt.&lt;br/&gt;Die Statusanzeige informiert über Zündaussetzer je Zylinder.&lt;br/&gt;– Grau – Keine Zündaussetzer aufgezeichnet.&lt;br/&gt;– Gelb – Es gab frühere Zündaussetzer, derzeit aber keine.&lt;br/&gt;– Rot – Zündaussetzer sind aufgetreten und es liegt kein Warn- oder Fehlerstatus vor.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Zyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Ausgang</translation>
        </message>
        <message>
            <source>Secondary
Voltage
[kV]</source>
            <translation>Sekundär-
spannung
[kV]</translation>
        </message>
        <message>
            <source>Misfire</source>
            <translation>Zündaussetzer</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetInfoPage</name>
        <message>
            <source>Information</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>Hardware</translation>
        </message>
        <message>
            <source>Device ID</source>
            <translation>Geräte-ID</translation>
        </message>
        <message>
            <source>Revision</source>
            <translation>Revision</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Seriennummer</translation>
        </message>
        <message>
            <source>Arrangement</source>
            <translation>Anordnung</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Softwareversion</translation>
        </message>
        <message>
            <source>Bootloader</source>
            <translation>Bootloader</translation>
        </message>
        <message>
            <source>Firmware</source>
            <translation>Firmware</translation>
        </message>
        <message>
            <source>Coil Data</source>
            <translation>Spulendaten</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>Version</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetRyxMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Hauptmenü</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>Go to the overview page.</source>
            <comment>WhatsThis</comment>
            <translation>Zur Übersichtsseite wechseln.</translation>
        </message>
        <message>
            <source>Timing</source>
            <translation>Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Detailed information about the ignition timing</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zum Zündzeitpunkt</translation>
        </message>
        <message>
            <source>Ignition</source>
            <translation>Zündung</translation>
        </message>
        <message>
            <source>Briefly information about the ignition</source>
            <comment>WhatsThis</comment>
            <translation>Kurzinformation zur Zündung</translation>
        </message>
        <message>
            <source>Detailed information about the ignition</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zur Zündung</translation>
        </message>
        <message>
            <source>Energy</source>
            <translation>Energie</translation>
        </message>
        <message>
            <source>Detailed information about voltages, energy outputs and spark plug durations</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zu Spannungen, abgegebenen Energien und Funkendauern</translation>
        </message>
        <message>
            <source>Firing Angle</source>
            <translation>Zündwinkel</translation>
        </message>
        <message>
            <source>Detailed information about firing angles</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zu Zündwinkeln</translation>
        </message>
        <message>
            <source>Adjustments</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Set timing correction, spark duration and intensity</source>
            <comment>WhatsThis</comment>
            <translation>Zündzeitpunktkorrektur, Funkendauer und Intensität einstellen</translation>
        </message>
        <message>
            <source>Trends</source>
            <translation>Verläufe</translation>
        </message>
        <message>
            <source>Plots of logged data</source>
            <comment>WhatsThis</comment>
            <translation>Diagramme aufgezeichneter Daten</translation>
        </message>
        <message>
            <source>Message Log</source>
            <translation>Meldungen</translation>
        </message>
        <message>
            <source>RYX Message Log</source>
            <comment>WhatsThis</comment>
            <translation>RYX-Meldungsprotokoll</translation>
        </message>
        <message>
            <source>Diagnosis</source>
            <translation>Diagnose</translation>
        </message>
        <message>
            <source>Detailed information about the connected control unit&apos;s hardware sensor data</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zu den Hardware-Sensordaten des angeschlossenen Steuergeräts</translation>
        </message>
        <message>
            <source>Information</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Detailed information about the connected control unit&apos;s hard- and software</source>
            <comment>WhatsThis</comment>
            <translation>Detaillierte Informationen zu Hard- und Software des angeschlossenen Steuergeräts</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetTimingPage</name>
        <message>
            <source>Timing</source>
            <translation>Zündzeitpunkt</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>FRÜH</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>SPÄT</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>vOT</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>nOT</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NMessageLog::CMessageLogBuffer</name>
        <message>
            <source>Operating Hours</source>
            <translation>Betriebsstunden</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategorie</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Meldung</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NMessageLog::CMessageLogItem</name>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
        <message>
            <source>unknown message code %1</source>
            <translation>Unbekannter Meldungscode %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CMessageLogDialog</name>
        <message>
            <source>Actions</source>
            <translation>Aktionen</translation>
        </message>
        <message>
            <source>The controller did not take the acknowledgement.</source>
            <translation>Das Steuergerät hat die Quittierung nicht übernommen.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CMessageLogPage</name>
        <message>
            <source>Message Log</source>
            <translation>Meldungen</translation>
        </message>
        <message>
            <source>The message log could not be read.</source>
            <translation>Das Meldungsprotokoll konnte nicht gelesen werden.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CRyxStatusPage</name>
        <message>
            <source>State</source>
            <translation>Zustand</translation>
        </message>
        <message>
            <source>No messages</source>
            <translation>Keine Meldungen</translation>
        </message>
        <message>
            <source>The state could not be read.</source>
            <translation>Der Zustand konnte nicht gelesen werden.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NStatusMessageList::CStatusMessageList</name>
        <message>
            <source>Operating Hours</source>
            <translation>Betriebsstunden</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Status Message</source>
            <translation>Statusmeldung</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NUnits::CUnits</name>
        <message>
            <source>Temperature</source>
            <translation>Temperatur</translation>
        </message>
        <message>
            <source>Voltage</source>
            <translation>Spannung</translation>
        </message>
        <message>
            <source>Power</source>
            <translation>Versorgung</translation>
        </message>
        <message>
            <source>Rotational speed</source>
            <translation>Drehzahl</translation>
        </message>
    </context>
    <context>
        <name>NScreenSaver::CScreenSaverModeSlideShow</name>
        <message>
            <source>No pictures found.</source>
            <translation>Keine Bilder gefunden.</translation>
        </message>
        <message>
            <source>Failed to play: %1</source>
            <translation>Wiedergabe fehlgeschlagen: %1</translation>
        </message>
        <message>
            <source>Failed to load: %1</source>
            <translation>Laden fehlgeschlagen: %1</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CBackupProgressDialog</name>
        <message>
            <source>Backup</source>
            <translation>Sicherung</translation>
        </message>
        <message>
            <source>Backup of %1</source>
            <translation>Sicherung von %1</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Files: %1 of %2</source>
            <translation>Dateien: %1 von %2</translation>
        </message>
        <message>
            <source>MB: %1 of %2</source>
            <translation>MB: %1 von %2</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTraceDataPage</name>
        <message>
            <source>Kept while being written: %1.
</source>
            <translation>Behalten, da in Aufzeichnung: %1.
</translation>
        </message>
        <message>
            <source>Recorded Files</source>
            <translation>Aufgezeichnete Dateien</translation>
        </message>
        <message>
            <source> Device     ID  Date       Time          Size  Logging</source>
            <translation> Gerät      ID  Datum      Zeit          Größe Aufz.</translation>
        </message>
        <message>
            <source>All dates,%1 Last 7 days,%1 Last 14 days,%1 Last 31 days,%2 Older than a year</source>
            <translation>Alle,%1 Letzte 7 Tage,%1 Letzte 14 Tage,%1 Letzte 31 Tage,%2 Älter als ein Jahr</translation>
        </message>
        <message>
            <source>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</source>
            <translation>Alle,%2 &gt;= 400 Byte,%1 &lt; 400 Byte</translation>
        </message>
        <message>
            <source>All Devices</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>All Nodes</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>Failed to delete files!</source>
            <translation>Dateien konnten nicht gelöscht werden!</translation>
        </message>
        <message>
            <source>The data cannot be restored after deleting.</source>
            <translation>Gelöschte Daten können nicht wiederhergestellt werden.</translation>
        </message>
        <message>
            <source>Deleting %1 from %2 data files.
</source>
            <translation>%1 von %2 Datendateien werden gelöscht.
</translation>
        </message>
        <message>
            <source>Backup failed. Possible reasons:
1. You did not correctly select the destination folder.
2. You tried to backup the data to the source folder.
3. Copying files to the destination medium is not possible.</source>
            <translation>Sicherung fehlgeschlagen. Mögliche Ursachen:
1. Der Zielordner wurde nicht richtig ausgewählt.
2. Die Daten sollten in den Quellordner gesichert werden.
3. Auf das Zielmedium kann nicht kopiert werden.</translation>
        </message>
        <message>
            <source>Backup incomplete: %1 of %2 File(s) copied.</source>
            <translation>Sicherung unvollständig: %1 von %2 Datei(en) kopiert.</translation>
        </message>
        <message>
            <source>Backup successful: %1 File(s).</source>
            <translation>Sicherung erfolgreich: %1 Datei(en).</translation>
        </message>
        <message>
            <source>Backup successful: %1 File(s); %2 entries skipped that are not regular files.</source>
            <translation>Sicherung erfolgreich: %1 Datei(en); %2 Einträge übersprungen, die keine regulären Dateien sind.</translation>
        </message>
        <message>
            <source>Backup cancelled. No copy was kept.</source>
            <translation>Sicherung abgebrochen. Es wurde keine Kopie behalten.</translation>
        </message>
        <message>
            <source>Backup failed: %1
No copy was kept.</source>
            <translation>Sicherung fehlgeschlagen: %1
Es wurde keine Kopie behalten.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuBrisol</name>
        <message>
            <source>Recordings</source>
            <translation>Aufzeichnungen</translation>
        </message>
        <message>
            <source>Knocking</source>
            <translation>Klopfen</translation>
        </message>
        <message>
            <source>Line chart of recorded Knocking Intensity.</source>
            <translation>Liniendiagramm der aufgezeichneten Klopfintensität.</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Analogausgang</translation>
        </message>
        <message>
            <source>Line chart of recorded Analog Output.</source>
            <translation>Liniendiagramm des aufgezeichneten Analogausgangs.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuRyx</name>
        <message>
            <source>Recordings</source>
            <translation>Aufzeichnungen</translation>
        </message>
        <message>
            <source>Firing Angles</source>
            <translation>Zündwinkel</translation>
        </message>
        <message>
            <source>Display recorded data on firing angles.</source>
            <translation>Aufgezeichnete Zündwinkel anzeigen.</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Drehzahl</translation>
        </message>
        <message>
            <source>Display recorded data on speed.</source>
            <translation>Aufgezeichnete Drehzahl anzeigen.</translation>
        </message>
        <message>
            <source>High Voltages</source>
            <translation>Hochspannungen</translation>
        </message>
        <message>
            <source>Display recorded data on secondary voltage.</source>
            <translation>Aufgezeichnete Sekundärspannungen anzeigen.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuVarnotek</name>
        <message>
            <source>Recordings</source>
            <translation>Aufzeichnungen</translation>
        </message>
        <message>
            <source>All Values</source>
            <translation>Alle Werte</translation>
        </message>
        <message>
            <source>Show all recorded sensor data at once.</source>
            <translation>Alle aufgezeichneten Sensordaten auf einmal zeigen.</translation>
        </message>
        <message>
            <source>Group %1</source>
            <translation>Gruppe %1</translation>
        </message>
        <message>
            <source>Show the record of a single sensor group.</source>
            <translation>Die Aufzeichnung einer einzelnen Sensorgruppe zeigen.</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitCelsius</name>
        <message>
            <source>Celsius</source>
            <translation>Celsius</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitFahrenheit</name>
        <message>
            <source>Fahrenheit</source>
            <translation>Fahrenheit</translation>
        </message>
        <message>
            <source>°F</source>
            <translation>°F</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitKelvin</name>
        <message>
            <source>Kelvin</source>
            <translation>Kelvin</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitRpm</name>
        <message>
            <source>Revolutions per minute</source>
            <translation>Umdrehungen pro Minute</translation>
        </message>
        <message>
            <source>rpm</source>
            <translation>U/min</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitVolt</name>
        <message>
            <source>Volt</source>
            <translation>Volt</translation>
        </message>
        <message>
            <source>V</source>
            <translation>V</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitWatt</name>
        <message>
            <source>Watt</source>
            <translation>Watt</translation>
        </message>
        <message>
            <source>W</source>
            <translation>W</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelActivationPage</name>
        <message>
            <source>Channel Activation</source>
            <translation>Kanalaktivierung</translation>
        </message>
        <message>
            <source>Change whether channels are active and measure or are being deactivated.</source>
            <translation>Festlegen, ob Kanäle aktiv sind und messen oder deaktiviert werden.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Das Gerät hat die Einstellung nicht übernommen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelGroupPage</name>
        <message>
            <source>to Group %1</source>
            <translation>zur Gruppe %1</translation>
        </message>
        <message>
            <source>Select which channel belongs to group %1.</source>
            <translation>Auswählen, welcher Kanal zur Gruppe %1 gehört.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelOutputPage</name>
        <message>
            <source>Error Output</source>
            <translation>Fehlerausgang</translation>
        </message>
        <message>
            <source>Select which channel uses the error output.</source>
            <translation>Auswählen, welcher Kanal den Fehlerausgang nutzt.</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Warnausgang</translation>
        </message>
        <message>
            <source>Select which channel uses the warning output.</source>
            <translation>Auswählen, welcher Kanal den Warnausgang nutzt.</translation>
        </message>
        <message>
            <source>Binary outputs are disabled.
See Device Setup.</source>
            <translation>Binärausgänge sind gesperrt.
Siehe Geräteeinstellung.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CColdJunctionPage</name>
        <message>
            <source>Reference Junction</source>
            <translation>Vergleichsstelle</translation>
        </message>
        <message>
            <source>Display Varnotek cold junction values and settings.</source>
            <translation>Vergleichsstellenwerte und -einstellungen des Varnotek anzeigen.</translation>
        </message>
        <message>
            <source>Channels 1-10</source>
            <translation>Kanäle 1-10</translation>
        </message>
        <message>
            <source>Channels 11-20</source>
            <translation>Kanäle 11-20</translation>
        </message>
        <message>
            <source>Input Field Value [ଌ]</source>
            <translation>Eingabefeldwert [ଌ]</translation>
        </message>
        <message>
            <source>Auto Correct on [bits]</source>
            <translation>Autokorrektur ein [Bit]</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CSystemPage</name>
        <message>
            <source>Status</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Display Varnotek internal values and settings.</source>
            <translation>Interne Werte und Einstellungen des Varnotek anzeigen.</translation>
        </message>
        <message>
            <source>Error React Delay [ms]</source>
            <translation>Fehlerreaktionsverzögerung [ms]</translation>
        </message>
        <message>
            <source>Power Supply Measured [V]</source>
            <translation>Gemessene Versorgungsspannung [V]</translation>
        </message>
        <message>
            <source>ADC Filter Frequency [Hz]</source>
            <translation>ADC-Filterfrequenz [Hz]</translation>
        </message>
        <message>
            <source>Start in Operational Mode</source>
            <translation>Im Betriebsmodus starten</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CTemperatureTrace</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Ganzes Diagramm anzeigen.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>In das Diagramm hineinzoomen.</translation>
        </message>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Aus dem Diagramm herauszoomen.</translation>
        </message>
        <message>
            <source>Initializing plot with measured temperatures...</source>
            <translation>Diagramm der gemessenen Temperaturen wird initialisiert...</translation>
        </message>
        <message>
            <source>Temperature Recording
Reading the data failed!</source>
            <translation>Temperaturaufzeichnung
Lesen der Daten fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Temperatures Recording</source>
            <translation>Temperaturaufzeichnung</translation>
        </message>
        <message>
            <source>Temperature [%1]</source>
            <translation>Temperatur [%1]</translation>
        </message>
        <message>
            <source>Recording of temperature data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Aufzeichnung der Temperaturdaten aus einer Datenbank auf einer SD-Karte. Das Diagramm ist statisch, d. h. es wird nicht mit Live-Daten aktualisiert.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsBase</name>
        <message>
            <source>Clear all selections.</source>
            <translation>Alle Auswahlen aufheben.</translation>
        </message>
        <message>
            <source>Add selection from the group: %1.</source>
            <translation>Auswahl aus der Gruppe %1 hinzufügen.</translation>
        </message>
        <message>
            <source>Change the selected values in %1 degree steps.</source>
            <translation>Ausgewählte Werte in %1-Grad-Schritten ändern.</translation>
        </message>
        <message>
            <source>The device takes limits between -3276.7 and 3276.7 ଌ only.</source>
            <translation>Das Gerät nimmt nur Grenzwerte zwischen -3276,7 und 3276,7 ଌ an.</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Die Konfigurationsdatei konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Das Gerät hat die Einstellung nicht übernommen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsShutdownHighPage</name>
        <message>
            <source>High Temp. Shutdown</source>
            <translation>Abschaltung Übertemp.</translation>
        </message>
        <message>
            <source>Setup high temperature thresholds that initiate shutdown emergency messages.</source>
            <translation>Obere Temperaturgrenzen einrichten, die Abschaltmeldungen auslösen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsWarningHighPage</name>
        <message>
            <source>High Temp. Warning</source>
            <translation>Warnung Übertemp.</translation>
        </message>
        <message>
            <source>Setup high temperature thresholds that initiate warning emergency messages.</source>
            <translation>Obere Temperaturgrenzen einrichten, die Warnmeldungen auslösen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsWarningLowPage</name>
        <message>
            <source>Low Temp. Warning</source>
            <translation>Warnung Untertemp.</translation>
        </message>
        <message>
            <source>Setup low temperature thresholds that initiate warning emergency messages.</source>
            <translation>Untere Temperaturgrenzen einrichten, die Warnmeldungen auslösen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekActivationBase</name>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Die Konfigurationsdatei konnte nicht geschrieben werden.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekChannelNames</name>
        <message>
            <source>Setup channel tags and names.</source>
            <translation>Kanalkennungen und -namen einrichten.</translation>
        </message>
        <message>
            <source>Channel Names</source>
            <translation>Kanalnamen</translation>
        </message>
        <message>
            <source>Ch.</source>
            <translation>Kan.</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Kennung</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Erweiterte Einstellungen</translation>
        </message>
        <message>
            <source>Configure Channel</source>
            <translation>Kanal konfigurieren</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekChannelPreferences</name>
        <message>
            <source>Observe the %1 distance to the other limits.</source>
            <translation>Den Abstand von %1 zu den anderen Grenzwerten beachten.</translation>
        </message>
        <message>
            <source>Settings Channel %1</source>
            <translation>Einstellungen Kanal %1</translation>
        </message>
        <message>
            <source>Individual channel setup</source>
            <translation>Einstellung einzelner Kanäle</translation>
        </message>
        <message>
            <source>none</source>
            <translation>keiner</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Kennung</translation>
        </message>
        <message>
            <source>Thermocouple</source>
            <translation>Thermoelement</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Channel Enabled</source>
            <translation>Kanal aktiviert</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Warnausgang</translation>
        </message>
        <message>
            <source>Error Output</source>
            <translation>Fehlerausgang</translation>
        </message>
        <message>
            <source>Warning Low</source>
            <translation>Warnung unten</translation>
        </message>
        <message>
            <source>Warning High</source>
            <translation>Warnung oben</translation>
        </message>
        <message>
            <source>Shutdown High</source>
            <translation>Abschaltung oben</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>Unbekannt</translation>
        </message>
        <message>
            <source>Type J</source>
            <translation>Typ J</translation>
        </message>
        <message>
            <source>Type K</source>
            <translation>Typ K</translation>
        </message>
        <message>
            <source>Type N</source>
            <translation>Typ N</translation>
        </message>
        <message>
            <source>Type R</source>
            <translation>Typ R</translation>
        </message>
        <message>
            <source>Type S</source>
            <translation>Typ S</translation>
        </message>
        <message>
            <source>Type T</source>
            <translation>Typ T</translation>
        </message>
        <message>
            <source>Type B</source>
            <translation>Typ B</translation>
        </message>
        <message>
            <source>Type E</source>
            <translation>Typ E</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Die Konfigurationsdatei konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Das Gerät hat die Einstellung nicht übernommen.</translation>
        </message>
        <message>
            <source>The device takes limits between -3276.7 and 3276.7 ଌ only.</source>
            <translation>Das Gerät nimmt nur Grenzwerte zwischen -3276,7 und 3276,7 ଌ an.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekGroupAverage</name>
        <message>
            <source>Average Deviation %1</source>
            <translation>Mittlere Abweichung %1</translation>
        </message>
        <message>
            <source>Live temperature couple channel data as received from the device. The variance of invidual channels from the average value is shown.</source>
            <translation>Live-Daten der Thermoelementkanäle, wie vom Gerät empfangen. Gezeigt wird die Abweichung der einzelnen Kanäle vom Mittelwert.</translation>
        </message>
        <message>
            <source>Average %L1 %2</source>
            <translation>Mittelwert %L1 %2</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekGroupNames</name>
        <message>
            <source>Group Names</source>
            <translation>Gruppennamen</translation>
        </message>
        <message>
            <source>Assign group names.</source>
            <translation>Gruppennamen vergeben.</translation>
        </message>
        <message>
            <source>Label</source>
            <translation>Bezeichnung</translation>
        </message>
        <message>
            <source>Group Name</source>
            <translation>Gruppenname</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Mittelwert</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Eingeschaltet</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekPreferencesSubmenuHandler</name>
        <message>
            <source>The configuration will be stored permanently in the device.</source>
            <translation>Die Konfiguration wird dauerhaft im Gerät gespeichert.</translation>
        </message>
        <message>
            <source>The device could not store its configuration.</source>
            <translation>Das Gerät konnte seine Konfiguration nicht speichern.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekSensorTypes</name>
        <message>
            <source>Thermocouples</source>
            <translation>Thermoelemente</translation>
        </message>
        <message>
            <source>Clear all selections.</source>
            <translation>Alle Auswahlen aufheben.</translation>
        </message>
        <message>
            <source>Select all channels belonging to group %1.</source>
            <translation>Alle Kanäle der Gruppe %1 auswählen.</translation>
        </message>
        <message>
            <source>Set Thermocouple type %1.</source>
            <translation>Thermoelementtyp %1 einstellen.</translation>
        </message>
        <message>
            <source>&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;Thermoelement type: %2&lt;/p&gt;&lt;p&gt;The color of the cable corresponds to the standard IEC 60584-3:2007. The coloured wire is the positive terminal, the white wire is the negative terminal.&lt;/p&gt;</source>
            <translation>&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;Thermoelementtyp: %2&lt;/p&gt;&lt;p&gt;Die Kabelfarbe entspricht der Norm IEC 60584-3:2007. Die farbige Ader ist der Pluspol, die weiße Ader der Minuspol.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>No value is seleted.
Please touch one or more values or push one or more group buttons to select values.</source>
            <translation>Es ist kein Wert ausgewählt.
Bitte tippen Sie einen oder mehrere Werte an oder drücken Sie eine oder mehrere Gruppentasten, um Werte auszuwählen.</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Die Konfigurationsdatei konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Das Gerät hat die Einstellung nicht übernommen.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekTrend</name>
        <message>
            <source>Temperatures %1</source>
            <translation>Temperaturen %1</translation>
        </message>
        <message>
            <source>Temperatures</source>
            <translation>Temperaturen</translation>
        </message>
        <message>
            <source>Temperature [%1]</source>
            <translation>Temperatur [%1]</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekGuiOverview</name>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>Detailed overview of all channels temperature values.</source>
            <translation>Detaillierte Übersicht der Temperaturwerte aller Kanäle.</translation>
        </message>
        <message>
            <source>Overview %1</source>
            <translation>Übersicht %1</translation>
        </message>
        <message>
            <source>Detailed overview of the channels from group: &lt;i&gt;%1&lt;/i&gt;.</source>
            <translation>Detaillierte Übersicht der Kanäle der Gruppe: &lt;i&gt;%1&lt;/i&gt;.</translation>
        </message>
        <message>
            <source>Ch.</source>
            <translation>Kan.</translation>
        </message>
        <message>
            <source>Channel Number</source>
            <translation>Kanalnummer</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Kennung</translation>
        </message>
        <message>
            <source>User specified abbreviation</source>
            <translation>Benutzerdefinierte Abkürzung</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>The currently measured temperature</source>
            <translation>Die aktuell gemessene Temperatur</translation>
        </message>
        <message>
            <source>A = Thermocouple failed.</source>
            <translation>A = Thermoelement ausgefallen.</translation>
        </message>
        <message>
            <source>--- = channel is off.</source>
            <translation>--- = Kanal ist ausgeschaltet.</translation>
        </message>
        <message>
            <source>The colors of the temperature displays have the following meanings:</source>
            <translation>Die Farben der Temperaturanzeigen bedeuten:</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>Grün</translation>
        </message>
        <message>
            <source>The temperature is within the permitted range.</source>
            <translation>Die Temperatur liegt im zulässigen Bereich.</translation>
        </message>
        <message>
            <source>Blue</source>
            <translation>Blau</translation>
        </message>
        <message>
            <source>The temperature has dropped below the lower warning threshold.</source>
            <translation>Die Temperatur ist unter die untere Warnschwelle gefallen.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <translation>Gelb</translation>
        </message>
        <message>
            <source>The upper warning threshold has been exceeded.</source>
            <translation>Die obere Warnschwelle wurde überschritten.</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>Rot</translation>
        </message>
        <message>
            <source>The upper shutdown threshold has been exceeded.</source>
            <translation>Die obere Abschaltschwelle wurde überschritten.</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>Temperatur</translation>
        </message>
        <message>
            <source>The full name of this channel is
&apos;%1&apos;.</source>
            <translation>Der vollständige Name dieses Kanals ist
&apos;%1&apos;.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Hauptmenü</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <source>Display of currently measured values for all channels.</source>
            <translation>Anzeige der aktuell gemessenen Werte aller Kanäle.</translation>
        </message>
        <message>
            <source>Display of currently measured values for group %1</source>
            <translation>Anzeige der aktuell gemessenen Werte der Gruppe %1</translation>
        </message>
        <message>
            <source>Line charts of currently measured values for group %1.</source>
            <translation>Liniendiagramme der aktuell gemessenen Werte der Gruppe %1.</translation>
        </message>
        <message>
            <source>Display of average and channel variance for group %1.</source>
            <translation>Anzeige von Mittelwert und Kanalabweichung der Gruppe %1.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Go to the setting menu of this temperature module.</source>
            <translation>Zum Einstellungsmenü dieses Temperaturmoduls wechseln.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekPreferencesMenu</name>
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Names</source>
            <translation>Namen</translation>
        </message>
        <message>
            <source>Setup channel tags and names.</source>
            <comment>WhatsThis</comment>
            <translation>Kanalkennungen und -namen einrichten.</translation>
        </message>
        <message>
            <source>Groups</source>
            <translation>Gruppen</translation>
        </message>
        <message>
            <source>Setup group names.</source>
            <comment>WhatsThis</comment>
            <translation>Gruppennamen einrichten.</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanäle</translation>
        </message>
        <message>
            <source>Start the individual channel setup.</source>
            <comment>WhatsThis</comment>
            <translation>Die Einstellung einzelner Kanäle starten.</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Joint modification of thermocouple type.</source>
            <comment>WhatsThis</comment>
            <translation>Gemeinsame Änderung des Thermoelementtyps.</translation>
        </message>
        <message>
            <source>Activation</source>
            <translation>Aktivierung</translation>
        </message>
        <message>
            <source>Change whether channels are active, are using the binary outputs and belongs to which group.</source>
            <comment>WhatsThis</comment>
            <translation>Festlegen, ob Kanäle aktiv sind, die Binärausgänge nutzen und zu welcher Gruppe sie gehören.</translation>
        </message>
        <message>
            <source>Thresholds</source>
            <translation>Schwellwerte</translation>
        </message>
        <message>
            <source>Change threshold temperatures for this Temperature Couple Scanner as bulk.</source>
            <comment>WhatsThis</comment>
            <translation>Grenztemperaturen dieses Thermoelement-Scanners gesammelt ändern.</translation>
        </message>
        <message>
            <source>Internal Status</source>
            <translation>Interner Status</translation>
        </message>
        <message>
            <source>Varnotek internal status.</source>
            <comment>WhatsThis</comment>
            <translation>Interner Status des Varnotek.</translation>
        </message>
        <message>
            <source>Store Setup</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Send store command to save current configuration persistently in the device.</source>
            <comment>WhatsThis</comment>
            <translation>Speicherbefehl senden, um die aktuelle Konfiguration dauerhaft im Gerät zu sichern.</translation>
        </message>
    </context>
    <context>
        <name>QCoreApplication</name>
        <message>
            <source>not available</source>
            <translation>nicht verfügbar</translation>
        </message>
        <message>
            <source>%1:%2:%3.%4</source>
            <comment>time format hours, minutes, seconds, milliseconds (hours without group separator, i.e. 12345678)</comment>
            <translation>%1:%2:%3.%4</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>none</source>
            <translation>keiner</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Die Konfigurationsdatei konnte nicht geschrieben werden.</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessControl</name>
        <message>
            <source>Key file %1 is damaged (%2): no PIN can match until the PINs are reset.</source>
            <translation>Schlüsseldatei %1 ist beschädigt (%2): keine PIN passt, bis die PINs zurückgesetzt werden.</translation>
        </message>
        <message>
            <source>Key file %1 is damaged (%2): the PINs of %3 cannot match until the PINs are reset.</source>
            <translation>Schlüsseldatei %1 ist beschädigt (%2): die PINs für %3 passen nicht, bis die PINs zurückgesetzt werden.</translation>
        </message>
        <message>
            <source>All PINs set to the default PIN.</source>
            <translation>Alle PINs auf die Standard-PIN gesetzt.</translation>
        </message>
        <message>
            <source>no PIN line</source>
            <translation>keine PIN-Zeile</translation>
        </message>
        <message>
            <source>%1 of %2 PIN lines</source>
            <translation>%1 von %2 PIN-Zeilen</translation>
        </message>
    </context>
    <context>
        <name>NCommon</name>
        <message>
            <source>… [%1 characters left out]</source>
            <translation>… [%1 Zeichen ausgelassen]</translation>
        </message>
        <message>
            <source>… and %1 more</source>
            <translation>… und %1 weitere</translation>
        </message>
    </context>
</TS>
