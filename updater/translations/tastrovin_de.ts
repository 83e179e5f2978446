<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CLanguageDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Language</source>
        <comment>Title</comment>
        <translation>Sprache wählen</translation>
    </message>
</context>
<context>
    <name>CMainWidget</name>
    <message>
        <source>Available Updates</source>
        <translation>Verfügbare Updates</translation>
    </message>
    <message>
        <source>BSP</source>
        <translation>Board Support Package (BSP)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Installer-Version</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Missing Signature File</source>
        <translation>Signaturdatei fehlt</translation>
    </message>
    <message>
        <source>More than 6 packages found. Please delete or move.</source>
        <translation>Mehr als 6 Pakete gefunden. Bitte löschen oder verschieben.</translation>
    </message>
    <message>
        <source>On USB</source>
        <translation>Auf USB</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Please select only one of each package type.</source>
        <translation>Bitte wählen Sie von jedem Pakettyp jeweils nur ein Paket aus.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
    <message>
        <source>Start ...</source>
        <translation>Starten ...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Updater has diferent BSP. Install anyway?</source>
        <translation>Das Update-Programm hat ein anderes BSP. Soll es denoch installiert werden?</translation>
    </message>
    <message>
        <source>Wrong BSP</source>
        <translation>Falsches BSP</translation>
    </message>
    <message>
        <source>Wrong BSP %1</source>
        <translation>Falsches BSP %1</translation>
    </message>
    <message>
        <source>_HelpFiles</source>
        <translation>Hilfe-Dateien</translation>
    </message>
    <message>
        <source>_Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>_InstallerOld</source>
        <translation>Installer alt</translation>
    </message>
    <message>
        <source>_Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Title</comment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Title</comment>
        <translation>Update</translation>
    </message>
    <message>
        <source>Please remove USB-Stick first. Then press OK.</source>
        <comment>PopUp</comment>
        <translation>Bitte entfernen Sie zuerst den USB-Stick. Drücken Sie dann OK.</translation>
    </message>
</context>
<context>
    <name>CVersion</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>CWorker</name>
    <message>
        <source>Copy error: the package is not a regular file.</source>
        <translation>Kopierfehler: Das Paket ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Copy error: the signature is not a regular file.</source>
        <translation>Kopierfehler: Die Signatur ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Copy error: the package cannot be read.</source>
        <translation>Kopierfehler: Das Paket kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Copy error: the signature cannot be read.</source>
        <translation>Kopierfehler: Die Signatur kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Verification failure: wrong signature.</source>
        <translation>Prüfung fehlgeschlagen: falsche Signatur.</translation>
    </message>
    <message>
        <source>The package is too large for the RAM disk.</source>
        <translation>Das Paket ist zu groß für die RAM-Disk.</translation>
    </message>
    <message>
        <source>Update cancelled.</source>
        <translation>Update abgebrochen.</translation>
    </message>
    <message>
        <source>Verify Signature timed out!</source>
        <translation>Zeitüberschreitung bei der Signaturprüfung!</translation>
    </message>
    <message>
        <source>time-out.</source>
        <translation>Zeitüberschreitung.</translation>
    </message>
    <message>
        <source>the package is damaged.</source>
        <translation>Das Paket ist beschädigt.</translation>
    </message>
    <message>
        <source>Unreadable archive listing</source>
        <translation>Inhaltsverzeichnis unlesbar</translation>
    </message>
    <message>
        <source>Too many members in the package</source>
        <translation>Zu viele Dateien im Paket</translation>
    </message>
    <message>
        <source>The package does not fit into the RAM disk</source>
        <translation>Paket passt nicht in die RAM-Disk</translation>
    </message>
    <message>
        <source>Unsupported member type</source>
        <translation>Nicht erlaubter Dateityp im Paket</translation>
    </message>
    <message>
        <source>Hard link in the package</source>
        <translation>Harter Link im Paket</translation>
    </message>
    <message>
        <source>Absolute member name</source>
        <translation>Absoluter Dateiname im Paket</translation>
    </message>
    <message>
        <source>Member name with &apos;..&apos;</source>
        <translation>Dateiname mit &apos;..&apos; im Paket</translation>
    </message>
    <message>
        <source>Member name with blank or control character</source>
        <translation>Dateiname mit Leer-/Steuerzeichen</translation>
    </message>
    <message>
        <source>Member name beginning with &apos;-&apos;</source>
        <translation>Dateiname beginnt mit &apos;-&apos;</translation>
    </message>
    <message>
        <source>Link leading out of the package</source>
        <translation>Link führt aus dem Paket heraus</translation>
    </message>
    <message>
        <source>Member placed through a link</source>
        <translation>Datei hinter einem Link im Paket</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Lösche %1</translation>
    </message>
    <message>
        <source>Delete error at %1</source>
        <translation>Löschfehler bei %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Ready. %1 spurious names skipped.</source>
        <translation>Fertig. %1 ungültige Namen übersprungen.</translation>
    </message>
    <message>
        <source>UPDATE.CONF not found!</source>
        <translation>UPDATE.CONF nicht gefunden!</translation>
    </message>
    <message>
        <source>Install error: %1 files could not be copied.</source>
        <translation>Installationsfehler: %1 Dateien konnten nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Install error: the install journal cannot be written.</source>
        <translation>Installationsfehler: Journal nicht schreibbar.</translation>
    </message>
    <message>
        <source>Another installation is running: nothing was installed.</source>
        <translation>Eine andere Installation läuft: Es wurde nichts installiert.</translation>
    </message>
    <message>
        <source>Delete refused, a file system is mounted: %1</source>
        <translation>Löschen verweigert, Dateisystem eingehängt: %1</translation>
    </message>
    <message>
        <source>Unpack error: </source>
        <translation>Fehler beim Entpacken: </translation>
    </message>
    <message>
        <source>Unpacking... This can take some minutes.</source>
        <translation>Entpacken... Dies kann einige Minuten dauern.</translation>
    </message>
    <message>
        <source>Verify key from %1</source>
        <translation>Vergleiche Schlüssel von %1</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>HelpText_1.</source>
        <translation>Wählen Sie die benötigten Software-Pakete aus oder belassen es bei der Vorauswahl (empfohlen). Um das Update zu starten, drücken Sie &lt;i&gt;Installieren&lt;/i&gt;. Nach einem Update des Installers ist ein weiterer Update-Start notwendig.</translation>
    </message>
    <message>
        <source>HelpText_2</source>
        <translation>---</translation>
    </message>
    <message>
        <source>LanguageIconLicence</source>
        <translation>Flaggensymbole: für dieses Programm gezeichnet, frei verwendbar.</translation>
    </message>
</context>
</TS>
