<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CMainWidget</name>
    <message>
        <source>BSP</source>
        <translation>Board Support Package (BSP)</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Installer Version</translation>
    </message>
    <message>
        <source>Missing Signature File</source>
        <translation>Missing signature file</translation>
    </message>
    <message>
        <source>Please remove USB-Stick first. Then press OK.</source>
        <translation>Please remove USB flash drive first. Then press OK.</translation>
    </message>
    <message>
        <source>Please select only one of each package type.</source>
        <translation>Please select only one package from each package type.</translation>
    </message>
    <message>
        <source>Start ...</source>
        <translation>Starting ...</translation>
    </message>
    <message>
        <source>_HelpFiles</source>
        <translation>Help Files</translation>
    </message>
    <message>
        <source>_Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>_InstallerOld</source>
        <translation>Installer Old</translation>
    </message>
    <message>
        <source>_Program</source>
        <translation>Program</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>HelpText_1.</source>
        <translation>Select the required software packages or keep the pre-selection (recommended). Press &lt;i&gt;Install&lt;/i&gt; to start the update. After an installer update, a further update start is necessary.</translation>
    </message>
    <message>
        <source>HelpText_2</source>
        <translation>---</translation>
    </message>
    <message>
        <source>LanguageIconLicence</source>
        <translation>Flag icons: drawn for this program, free to use.</translation>
    </message>
</context>
</TS>
