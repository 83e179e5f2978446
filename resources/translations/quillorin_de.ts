<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de">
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
        <source>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to '%1'.</source>
        <translation>Zum erneuten Einschalten der Zugangskontrolle benötigen Sie die Master-PIN. Bitte notieren Sie die Master-PIN oder setzen Sie sie auf '%1' zurück.</translation>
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
        <source>Start a browser and read the user's manual of the control device.</source>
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
        <source>The event log could not be written.</source>
        <translation>Das Ereignisprotokoll konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>NCommunication::NCANopen::CCanOpenInterface</name>
    <message>
        <source>Toggle bit not alternatet</source>
        <translation>Toggle-Bit nicht gewechselt</translation>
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
        <source>&lt;p&gt;Enable or disable the binary outputs of the Quillorin for genaral use.&lt;/p&gt;&lt;p&gt;&lt;span style="font-weight:600; color:#ff0000;"&gt;Caution!&lt;/span&gt; Don't use the outputs for system critical functions.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Binärausgänge des Quillorin für die allgemeine Nutzung freigeben oder sperren.&lt;/p&gt;&lt;p&gt;&lt;span style="font-weight:600; color:#ff0000;"&gt;Vorsicht!&lt;/span&gt; Verwenden Sie die Ausgänge nicht für systemkritische Funktionen.&lt;/p&gt;</translation>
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
        <source>Make sure that the functionalities '&lt;b&gt;Output Error&lt;/b&gt;' and '&lt;b&gt;Output Warning&lt;/b&gt;' are set to I/O modules.</source>
        <translation>Stellen Sie sicher, dass die Funktionen '&lt;b&gt;Output Error&lt;/b&gt;' und '&lt;b&gt;Output Warning&lt;/b&gt;' E/A-Modulen zugewiesen sind.</translation>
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
    <name>NConfig::CSystemConfigPdfPrinter</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Zugangskontrolle</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Node ID</source>
        <translation>Knoten-ID</translation>
    </message>
    <message>
        <source>Baud rate index</source>
        <translation>Baudraten-Index</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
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
        <source>Start a browser and read the user's manual of the %1 device.</source>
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
        <source>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;'=&gt;' means a persistent repetition.&lt;br/&gt;'-|' means a finished repetition.&lt;br/&gt;</source>
        <translation>Zum Blättern über die Liste wischen.&lt;br/&gt;Doppelklick in den Rand springt an das jeweilige Ende.&lt;br/&gt;Gedrückthalten im Rand blättert langsam.&lt;br/&gt;'=&gt;' bedeutet eine anhaltende Wiederholung.&lt;br/&gt;'-|' bedeutet eine beendete Wiederholung.&lt;br/&gt;</translation>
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
        <translation>Hilfe</translation>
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
    <name>NHelp::CHelpBrowser</name>
    <message>
        <source>Help page '%1/%2'  not found.</source>
        <translation>Hilfeseite '%1/%2'  nicht gefunden.</translation>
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
    <name>NNOX::CNOxTask</name>
    <message>
        <source>Access control not active.</source>
        <translation>Zugangskontrolle nicht aktiv.</translation>
    </message>
    <message>
        <source>SD-Card removed. No NOx recording.</source>
        <translation>SD-Karte entfernt. Keine NOx-Aufzeichnung.</translation>
    </message>
    <message>
        <source>SD-Card was removed.</source>
        <translation>SD-Karte wurde entfernt.</translation>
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
        <translation>Zurück</translation>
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
    <name>NTraces::CTraceDataPage</name>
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
        <translation>Alle Daten,%1 Letzte 7 Tage,%1 Letzte 14 Tage,%1 Letzte 31 Tage,%2 Älter als ein Jahr</translation>
    </message>
    <message>
        <source>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</source>
        <translation>Alle Größen,%2 &gt;= 400 Byte,%1 &lt; 400 Byte</translation>
    </message>
    <message>
        <source>All Devices</source>
        <translation>Alle Geräte</translation>
    </message>
    <message>
        <source>All Nodes</source>
        <translation>Alle Knoten</translation>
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
</context>
<context>
    <name>NCommon::NPersistentLog::CPersistentLog</name>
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
    <name>NLogbook::CLogbookPage</name>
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
        <source>The date "From" must not be after the date "To".</source>
        <translation>Das Datum "Von" darf nicht nach dem Datum "Bis" liegen.</translation>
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
    <name>NCommunication::NCANopen::CTervamicVarnotek</name>
    <message>
        <source>Input %1: 	%2
Name: 	%3
</source>
        <translation>Eingang %1: 	%2
Name: 	%3
</translation>
    </message>
</context>
<context>
    <name>CDisplayConfiguration</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Temperature Unit</source>
        <translation>Temperatureinheit</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Bildschirmschoner</translation>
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
        <source>Popups</source>
        <translation>Popups</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Revert Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Time &amp; Date</source>
        <translation>Uhrzeit &amp; Datum</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>User Data Reset</source>
        <translation>Benutzerdaten zurücksetzen</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Neustart</translation>
    </message>
</context>
<context>
    <name>NConfig::CDisplayConfigurationPage</name>
    <message>
        <source>Display Configuration</source>
        <translation>Display-Konfiguration</translation>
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
        <source>Reports cannot be written by this version of the panel software.</source>
        <translation>Berichte kann diese Version der Panel-Software nicht schreiben.</translation>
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
        <source>Conway's Game of Life</source>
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
</context>
</TS>
