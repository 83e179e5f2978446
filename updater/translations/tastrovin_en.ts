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
        <comment>PopUp</comment>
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
    <name>CWorker</name>
    <message>
        <source>Copy error: the package is not a regular file.</source>
        <translation>Copy error: the package is not a regular file.</translation>
    </message>
    <message>
        <source>Copy error: the signature is not a regular file.</source>
        <translation>Copy error: the signature is not a regular file.</translation>
    </message>
    <message>
        <source>Copy error: the package cannot be read.</source>
        <translation>Copy error: the package cannot be read.</translation>
    </message>
    <message>
        <source>Copy error: the signature cannot be read.</source>
        <translation>Copy error: the signature cannot be read.</translation>
    </message>
    <message>
        <source>Verification failure: wrong signature.</source>
        <translation>Verification failure: wrong signature.</translation>
    </message>
    <message>
        <source>The package is too large for the RAM disk.</source>
        <translation>The package is too large for the RAM disk.</translation>
    </message>
    <message>
        <source>Update cancelled.</source>
        <translation>Update cancelled.</translation>
    </message>
    <message>
        <source>Verify Signature timed out!</source>
        <translation>Verify Signature timed out!</translation>
    </message>
    <message>
        <source>time-out.</source>
        <translation>time-out.</translation>
    </message>
    <message>
        <source>the package is damaged.</source>
        <translation>the package is damaged.</translation>
    </message>
    <message>
        <source>Unreadable archive listing</source>
        <translation>Unreadable archive listing</translation>
    </message>
    <message>
        <source>Too many members in the package</source>
        <translation>Too many members in the package</translation>
    </message>
    <message>
        <source>The package does not fit into the RAM disk</source>
        <translation>The package does not fit into the RAM disk</translation>
    </message>
    <message>
        <source>Unsupported member type</source>
        <translation>Unsupported member type</translation>
    </message>
    <message>
        <source>Hard link in the package</source>
        <translation>Hard link in the package</translation>
    </message>
    <message>
        <source>Absolute member name</source>
        <translation>Absolute member name</translation>
    </message>
    <message>
        <source>Member name with &apos;..&apos;</source>
        <translation>Member name with &apos;..&apos;</translation>
    </message>
    <message>
        <source>Member name with blank or control character</source>
        <translation>Member name with blank or control character</translation>
    </message>
    <message>
        <source>Member name beginning with &apos;-&apos;</source>
        <translation>Member name beginning with &apos;-&apos;</translation>
    </message>
    <message>
        <source>Link leading out of the package</source>
        <translation>Link leading out of the package</translation>
    </message>
    <message>
        <source>Member placed through a link</source>
        <translation>Member placed through a link</translation>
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
