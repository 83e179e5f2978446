<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About VELDANTIK Sorvalist</source>
        <translation>Über VELDANTIK Sorvalist</translation>
    </message>
    <message>
        <source>Version: n/a</source>
        <translation>Version: n/v</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>This program is based in part on the work of the Qwt project (&lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;https://qwt.sourceforge.io&lt;/a&gt;).</source>
        <translation>Dieses Programm beruht teilweise auf der Arbeit des Qwt-Projekts (&lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;https://qwt.sourceforge.io&lt;/a&gt;).</translation>
    </message>
    <message>
        <source>© 2026 Veldantik GmbH</source>
        <translation>© 2026 Veldantik GmbH</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Veldantik GmbH
Industriestrasse 12
00000 Musterstadt</source>
        <translation>Veldantik GmbH
Industriestraße 12
00000 Musterstadt</translation>
    </message>
</context>
<context>
    <name>CCsvFileDialog</name>
    <message>
        <source>Chose CSV Format</source>
        <translation>CSV-Format wählen</translation>
    </message>
    <message>
        <source>Time/Data Pairs</source>
        <translation>Zeit/Wert-Paare</translation>
    </message>
    <message>
        <source>Timestamp List</source>
        <translation>Zeitstempel-Liste</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Comma-Separated Values (*.csv);;All (*.*)</source>
        <translation>Kommagetrennte Werte (*.csv);;Alle (*.*)</translation>
    </message>
</context>
<context>
    <name>CSelectLanguageDialog</name>
    <message>
        <source>Select Language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The selected language will be used when the program is started the next time.</source>
        <translation>Die gewählte Sprache wird beim nächsten Programmstart verwendet.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Veldantik Sorvalist</source>
        <translation>Veldantik Sorvalist</translation>
    </message>
    <message>
        <source>Speed Recording</source>
        <translation>Aufzeichnung Drehzahl</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>U/min</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Drehzahl</translation>
    </message>
    <message>
        <source>Speed (RPM)</source>
        <translation>Drehzahl (U/min)</translation>
    </message>
    <message>
        <source>Global Timing Recording</source>
        <translation>Aufzeichnung globaler Zündzeitpunkt</translation>
    </message>
    <message>
        <source>Relative Angle [°CRANK]</source>
        <translation>Relativer Winkel [°KW]</translation>
    </message>
    <message>
        <source>Global Timing</source>
        <translation>Globaler Zündzeitpunkt</translation>
    </message>
    <message>
        <source>Global Timing [°]</source>
        <translation>Globaler Zündzeitpunkt [°]</translation>
    </message>
    <message>
        <source>Analog Output Recording</source>
        <translation>Aufzeichnung Analogausgang</translation>
    </message>
    <message>
        <source>Analog Output [%]</source>
        <translation>Analogausgang [%]</translation>
    </message>
    <message>
        <source>Analog Output</source>
        <translation>Analogausgang</translation>
    </message>
    <message>
        <source>Output [%]</source>
        <translation>Ausgang [%]</translation>
    </message>
    <message>
        <source>Firing Angles Recording</source>
        <translation>Aufzeichnung Zündwinkel</translation>
    </message>
    <message>
        <source>Secondary Voltages Recording</source>
        <translation>Aufzeichnung Sekundärspannungen</translation>
    </message>
    <message>
        <source>Voltage [kV]</source>
        <translation>Spannung [kV]</translation>
    </message>
    <message>
        <source>Knocking Intensity Recording</source>
        <translation>Aufzeichnung Klopfintensität</translation>
    </message>
    <message>
        <source>Knocking Intensity [%]</source>
        <translation>Klopfintensität [%]</translation>
    </message>
    <message>
        <source>Temperatures Recording</source>
        <translation>Aufzeichnung Temperaturen</translation>
    </message>
    <message>
        <source>Temperature [%1]</source>
        <translation>Temperatur [%1]</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Select a qlx3 file and open it</source>
        <translation>Eine qlx3-Datei wählen und öffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close file</source>
        <translation>Datei schließen</translation>
    </message>
    <message>
        <source>&amp;Export to CSV</source>
        <translation>Als CSV &amp;exportieren</translation>
    </message>
    <message>
        <source>Write data into a CSV file</source>
        <translation>Daten in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Export &amp;Plot</source>
        <translation>&amp;Diagramm exportieren</translation>
    </message>
    <message>
        <source>Save plot into an image file</source>
        <translation>Diagramm in eine Bilddatei speichern</translation>
    </message>
    <message>
        <source>Copy plot to clipboard</source>
        <translation>Diagramm in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy plot to clipboard (Ctrl+C)</source>
        <translation>Diagramm in die Zwischenablage kopieren (Strg+C)</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Set Language</source>
        <translation>&amp;Sprache einstellen</translation>
    </message>
    <message>
        <source>Set language for the next application start</source>
        <translation>Sprache für den nächsten Programmstart einstellen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Show general informations about this program</source>
        <translation>Allgemeine Informationen über dieses Programm anzeigen</translation>
    </message>
    <message>
        <source>&amp;Tips and Tricks</source>
        <translation>&amp;Tipps und Tricks</translation>
    </message>
    <message>
        <source>Show some tips and tricks</source>
        <translation>Einige Tipps und Tricks anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Trends (*.qlx3)</source>
        <translation>Trends (*.qlx3)</translation>
    </message>
    <message>
        <source>Configuration file too large</source>
        <translation>Konfigurationsdatei zu groß</translation>
    </message>
    <message>
        <source>Unable to read configuration from %1!
The configuration file %1 is too large.</source>
        <translation>Die Konfiguration kann nicht aus %1 gelesen werden!
Die Konfigurationsdatei %1 ist zu groß.</translation>
    </message>
    <message>
        <source>Unable to read configuration from %1!
The configuration file %1 is not a regular file.</source>
        <translation>Die Konfiguration kann nicht aus %1 gelesen werden!
Die Konfigurationsdatei %1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Missing configuration file</source>
        <translation>Konfigurationsdatei fehlt</translation>
    </message>
    <message>
        <source>Unable to read configuration from %1!
The configuration file %1 must be present in the same folder as the selected data file and it must be readable.</source>
        <translation>Die Konfiguration kann nicht aus %1 gelesen werden!
Die Konfigurationsdatei %1 muss im selben Ordner wie die gewählte Datendatei liegen und lesbar sein.</translation>
    </message>
    <message>
        <source>Invalid configuration</source>
        <translation>Ungültige Konfiguration</translation>
    </message>
    <message>
        <source>Unable to read configuration from %1!
Configuration is invalid.</source>
        <translation>Die Konfiguration kann nicht aus %1 gelesen werden!
Die Konfiguration ist ungültig.</translation>
    </message>
    <message>
        <source>Plot failed</source>
        <translation>Diagramm fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to plot data</source>
        <translation>Die Daten können nicht dargestellt werden</translation>
    </message>
    <message>
        <source>No file</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>No file selected.</source>
        <translation>Keine Datei gewählt.</translation>
    </message>
    <message>
        <source>Reading file failed</source>
        <translation>Lesen der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to read data from file %1!</source>
        <translation>Die Daten der Datei %1 können nicht gelesen werden!</translation>
    </message>
    <message>
        <source>The viewer opens one data file at a time; %1 were given.</source>
        <translation>Der Betrachter öffnet jeweils eine Datendatei; angegeben wurden %1.</translation>
    </message>
    <message>
        <source>Unable to read data from file %1!
It is no data file of a recording (*.qlx3).</source>
        <translation>Die Daten der Datei %1 können nicht gelesen werden!
Sie ist keine Datendatei einer Aufzeichnung (*.qlx3).</translation>
    </message>
    <message>
        <source>Unable to read data from file %1!
The file does not exist.</source>
        <translation>Die Daten der Datei %1 können nicht gelesen werden!
Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Unable to read data from file %1!
It is not a regular file.</source>
        <translation>Die Daten der Datei %1 können nicht gelesen werden!
Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Unable to read data from file %1!
The file is larger than %2 MiB.</source>
        <translation>Die Daten der Datei %1 können nicht gelesen werden!
Die Datei ist größer als %2 MiB.</translation>
    </message>
    <message>
        <source>Data file is empty</source>
        <translation>Datendatei ist leer</translation>
    </message>
    <message>
        <source>File %1 does not contain any usable data.</source>
        <translation>Die Datei %1 enthält keine verwendbaren Daten.</translation>
    </message>
    <message>
        <source>Config file selected</source>
        <translation>Konfigurationsdatei gewählt</translation>
    </message>
    <message>
        <source>You have selected a configuration file.
</source>
        <translation>Sie haben eine Konfigurationsdatei gewählt.
</translation>
    </message>
    <message>
        <source>
Please open a data file if you want to see a plot.</source>
        <translation>
Bitte öffnen Sie eine Datendatei, um ein Diagramm zu sehen.</translation>
    </message>
    <message>
        <source>Unknown file selected</source>
        <translation>Unbekannte Datei gewählt</translation>
    </message>
    <message>
        <source>Unknown file name %1, cannot read data!
Please do not rename any qlx3 files  created by your Quillorin device.</source>
        <translation>Unbekannter Dateiname %1, die Daten können nicht gelesen werden!
Bitte benennen Sie keine qlx3-Dateien um, die Ihr Quillorin-Gerät erstellt hat.</translation>
    </message>
    <message>
        <source>CSV export failed</source>
        <translation>CSV-Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to write data to file &apos;%1&apos; !
</source>
        <translation>Die Daten können nicht in die Datei &apos;%1&apos; geschrieben werden!
</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source> Documents</source>
        <translation>-Dokumente</translation>
    </message>
    <message>
        <source>Export File Name</source>
        <translation>Name der Exportdatei</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>Nicht unterstütztes Bildformat</translation>
    </message>
    <message>
        <source>The selected file format &quot;%1&quot; is not supported!
Please use one of the following file extensions:
%2</source>
        <translation>Das gewählte Dateiformat &quot;%1&quot; wird nicht unterstützt!
Bitte verwenden Sie eine der folgenden Dateiendungen:
%2</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to write the plot to file &apos;%1&apos; !
</source>
        <translation>Das Diagramm kann nicht in die Datei &apos;%1&apos; geschrieben werden!
</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Configuration invalid!</source>
        <translation>FEHLER: Konfiguration ungültig!</translation>
    </message>
    <message>
        <source>Start of trend data: %1
Device type: %2
Device CAN ID: %3
Number of Cylinders: %4
</source>
        <translation>Beginn der Trenddaten: %1
Gerätetyp: %2
CAN-ID des Geräts: %3
Anzahl der Zylinder: %4
</translation>
    </message>
    <message>
        <source>Additions: %1
</source>
        <translation>Zusätze: %1
</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Sorvalist has no translation into %1 and is shown in English.
Another language can be set under Help &gt; Set Language.</source>
        <translation>Für %1 hat Sorvalist keine Übersetzung; es wird auf Englisch angezeigt.
Eine andere Sprache lässt sich unter Hilfe &gt; Sprache einstellen wählen.</translation>
    </message>
</context>
<context>
    <name>TipsAndTricks</name>
    <message>
        <source>Tips and Tricks</source>
        <translation>Tipps und Tricks</translation>
    </message>
    <message>
        <source>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;font-family:&apos;MS Shell Dlg 2&apos;; font-size:18pt;&quot;&gt;Tips and Tricks&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;font-family:&apos;MS Shell Dlg 2&apos;; font-size:18pt;&quot;&gt;Tipps und Tricks&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Zooming&lt;/span&gt;&lt;/p&gt;&lt;p&gt;To zoom in the plot press the &lt;b&gt;left mouse button&lt;/b&gt; and &lt;i&gt;draw a rectangle around the desired area&lt;/i&gt;.&lt;/p&gt;&lt;p&gt;Use the &lt;b&gt;middle mouse button&lt;/b&gt; to &lt;i&gt;return to the previous zoom level&lt;/i&gt; or the &lt;b&gt;right mouse button&lt;/b&gt; to &lt;i&gt;return to the full plot size&lt;/i&gt;.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Zoomen&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Zum Vergrößern drücken Sie die &lt;b&gt;linke Maustaste&lt;/b&gt; und &lt;i&gt;ziehen ein Rechteck um den gewünschten Bereich&lt;/i&gt;.&lt;/p&gt;&lt;p&gt;Mit der &lt;b&gt;mittleren Maustaste&lt;/b&gt; &lt;i&gt;kehren Sie zur vorherigen Zoomstufe zurück&lt;/i&gt;, mit der &lt;b&gt;rechten Maustaste&lt;/b&gt; &lt;i&gt;zur vollständigen Ansicht&lt;/i&gt;.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Scrolling&lt;/span&gt;&lt;/p&gt;&lt;p&gt;To scroll around in the plot press and holt &lt;b&gt;Ctrl&lt;/b&gt;, then grab the plot with the &lt;b&gt;left mouse button&lt;/b&gt; and drag it to the desired position.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Verschieben&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Zum Verschieben des Diagramms halten Sie &lt;b&gt;Strg&lt;/b&gt; gedrückt, fassen das Diagramm mit der &lt;b&gt;linken Maustaste&lt;/b&gt; und ziehen es an die gewünschte Stelle.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Hiding curves&lt;/span&gt;&lt;/p&gt;&lt;p&gt;You can hide individual curves in the plot by &lt;b&gt;clicking on the corresponding legend entry&lt;/b&gt;. Click the legend entry again to unhide the curve.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot;font-size:16pt; font-weight:600;&quot;&gt;Kurven ausblenden&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Einzelne Kurven blenden Sie aus, indem Sie &lt;b&gt;auf den zugehörigen Legendeneintrag klicken&lt;/b&gt;. Ein weiterer Klick auf den Eintrag blendet die Kurve wieder ein.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TrendPlot</name>
    <message>
        <source>Date and Time [MM-dd hh:mm:ss]</source>
        <translation>Datum und Uhrzeit [MM-dd hh:mm:ss]</translation>
    </message>
</context>
</TS>
