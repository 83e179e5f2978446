<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en">
<context>
    <name>CDeviceInfo</name>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Houre Counter</source>
        <translation>Houre Counter</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Generic</translation>
    </message>
    <message>
        <source>Ignition Controller</source>
        <translation>Ignition Controller</translation>
    </message>
    <message>
        <source>Detonation Controller</source>
        <translation>Detonation Controller</translation>
    </message>
    <message>
        <source>Temperature Module</source>
        <translation>Temperature Module</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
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
        <translation>Warning Out</translation>
    </message>
    <message>
        <source>Error Out</source>
        <translation>Error Out</translation>
    </message>
    <message>
        <source>Load Input M1</source>
        <translation>Load Input M1</translation>
    </message>
    <message>
        <source>Load Input M2</source>
        <translation>Load Input M2</translation>
    </message>
    <message>
        <source>Norm Operation Enable M1</source>
        <translation>Norm Operation Enable M1</translation>
    </message>
    <message>
        <source>Norm Operation Enable M2</source>
        <translation>Norm Operation Enable M2</translation>
    </message>
    <message>
        <source>Actual NOx M1</source>
        <translation>Actual NOx M1</translation>
    </message>
    <message>
        <source>Actual NOx M2</source>
        <translation>Actual NOx M2</translation>
    </message>
    <message>
        <source>Average NOx M1</source>
        <translation>Average NOx M1</translation>
    </message>
    <message>
        <source>Average NOx M2</source>
        <translation>Average NOx M2</translation>
    </message>
    <message>
        <source>Operating M1</source>
        <translation>Operating M1</translation>
    </message>
    <message>
        <source>Operating M2</source>
        <translation>Operating M2</translation>
    </message>
    <message>
        <source>NOx Trend Failure M1</source>
        <translation>NOx Trend Failure M1</translation>
    </message>
    <message>
        <source>NOx Trend Failure M2</source>
        <translation>NOx Trend Failure M2</translation>
    </message>
    <message>
        <source>CAT Temperature Failure M1</source>
        <translation>CAT Temperature Failure M1</translation>
    </message>
    <message>
        <source>CAT Temperature Failure M2</source>
        <translation>CAT Temperature Failure M2</translation>
    </message>
    <message>
        <source>Norm Operation Hour M1</source>
        <translation>Norm Operation Hour M1</translation>
    </message>
    <message>
        <source>Norm Operation Hour M2</source>
        <translation>Norm Operation Hour M2</translation>
    </message>
    <message>
        <source>NOx Fail Hour M1</source>
        <translation>NOx Fail Hour M1</translation>
    </message>
    <message>
        <source>NOx Fail Hour M2</source>
        <translation>NOx Fail Hour M2</translation>
    </message>
    <message>
        <source>Temperature Fail Hour M1</source>
        <translation>Temperature Fail Hour M1</translation>
    </message>
    <message>
        <source>Temperature Fail Hour M2</source>
        <translation>Temperature Fail Hour M2</translation>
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
        <translation>Select destination directory</translation>
    </message>
</context>
<context>
    <name>CFileBrowseDialog</name>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Enter</source>
        <comment>Enter</comment>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>USB-Stick</source>
        <translation>USB-Stick</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SD-Card</translation>
    </message>
    <message>
        <source>New Dir</source>
        <translation>New Dir</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>File Type</translation>
    </message>
    <message>
        <source>No root directory selected!</source>
        <translation>No root directory selected!</translation>
    </message>
    <message>
        <source>Error creating directory!</source>
        <translation>Error creating directory!</translation>
    </message>
</context>
<context>
    <name>CKeyboard</name>
    <message>
        <source>Virtual Keyboard</source>
        <translation>Virtual Keyboard</translation>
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
        <translation>y</translation>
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
        <translation>z</translation>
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
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CKeypad20</name>
    <message>
        <source>not set</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Set sensor order</source>
        <translation>Set sensor order</translation>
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
        <translation>Notification</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Do you really want to continue?</source>
        <translation>Do you really want to continue?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CProgressWidget</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Reading data ...</source>
        <translation>Reading data ...</translation>
    </message>
</context>
<context>
    <name>CTraceData</name>
    <message>
        <source>Access and manage trend data.</source>
        <comment>WhatsThis</comment>
        <translation>Access and manage trend data.</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Set device type filter.</source>
        <comment>WhatsThis</comment>
        <translation>Set device type filter.</translation>
    </message>
    <message>
        <source>Node ID</source>
        <translation>Node ID</translation>
    </message>
    <message>
        <source>Filter for the node Id.</source>
        <comment>WhatsThis</comment>
        <translation>Filter for the node Id.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Filter and sort direction for date/time.</source>
        <comment>WhatsThis</comment>
        <translation>Filter and sort direction for date/time.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Set filter and sort direction for file size.</source>
        <comment>WhatsThis</comment>
        <translation>Set filter and sort direction for file size.</translation>
    </message>
    <message>
        <source>Delete the selected folder or file.</source>
        <comment>WhatsThis</comment>
        <translation>Delete the selected folder or file.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete all shown file.</source>
        <comment>WhatsThis</comment>
        <translation>Delete all shown file.</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Delete All</translation>
    </message>
    <message>
        <source>Create copy the selected file or folder on a storage device.</source>
        <comment>WhatsThis</comment>
        <translation>Create copy the selected file or folder on a storage device.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Plot data of selected file.</source>
        <comment>WhatsThis</comment>
        <translation>Plot data of selected file.</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Plot</translation>
    </message>
</context>
<context>
    <name>NAccess::CAccessConfigurationPage</name>
    <message>
        <source>Access Control</source>
        <translation>Access Control</translation>
    </message>
    <message>
        <source>Access Level</source>
        <translation>Access Level</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>Set Minimum Level</source>
        <translation>Set Minimum Level</translation>
    </message>
    <message>
        <source>Master Only</source>
        <translation>Master Only</translation>
    </message>
    <message>
        <source>Reset all PINs</source>
        <translation>Reset all PINs</translation>
    </message>
    <message>
        <source>Enable Control</source>
        <translation>Enable Control</translation>
    </message>
    <message>
        <source>Disable Control</source>
        <translation>Disable Control</translation>
    </message>
    <message>
        <source>PIN Reset with Key</source>
        <translation>PIN Reset with Key</translation>
    </message>
    <message>
        <source>Request Key</source>
        <translation>Request Key</translation>
    </message>
    <message>
        <source>PIN unchanged.</source>
        <translation>PIN unchanged.</translation>
    </message>
    <message>
        <source>PIN was successfully changed.</source>
        <translation>PIN was successfully changed.</translation>
    </message>
    <message>
        <source>All PINs were successfully reset.</source>
        <translation>All PINs were successfully reset.</translation>
    </message>
    <message>
        <source>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to '%1'.</source>
        <translation>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to '%1'.</translation>
    </message>
    <message>
        <source>Do you want to deactivate access control now?</source>
        <translation>Do you want to deactivate access control now?</translation>
    </message>
    <message>
        <source>Deactivate Access Control</source>
        <translation>Deactivate Access Control</translation>
    </message>
    <message>
        <source>Find PRAK file</source>
        <translation>Find PRAK file</translation>
    </message>
    <message>
        <source>Failed to reset all PINs.</source>
        <translation>Failed to reset all PINs.</translation>
    </message>
    <message>
        <source>Unset Minimum Level</source>
        <translation>Unset Minimum Level</translation>
    </message>
</context>
<context>
    <name>NAccess::CAccessLevel</name>
    <message>
        <source>Read Only</source>
        <translation>Read Only</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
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
        <translation>Enter %1 PIN</translation>
    </message>
    <message>
        <source>Access level set to %1.</source>
        <translation>Access level set to %1.</translation>
    </message>
</context>
<context>
    <name>NAccess::CPRAKRequestDialog</name>
    <message>
        <source>PIN Reset Request Key (PRRK)</source>
        <translation>PIN Reset Request Key (PRRK)</translation>
    </message>
    <message>
        <source>Actual PRRK</source>
        <translation>Actual PRRK</translation>
    </message>
    <message>
        <source>New PRRK</source>
        <translation>New PRRK</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NChart::C3PartStackedChart</name>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Critical</translation>
    </message>
    <message>
        <source>Reduction</source>
        <translation>Reduction</translation>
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
        <translation>Time [h:m:s]</translation>
    </message>
</context>
<context>
    <name>NChart::CLegendDummy</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>NChart::CLineChart</name>
    <message>
        <source>Date and Time [MM-dd hh:mm:ss]</source>
        <translation>Date and Time [MM-dd hh:mm:ss]</translation>
    </message>
</context>
<context>
    <name>NCommon::CAboutDialog</name>
    <message>
        <source>Phone: %1</source>
        <translation>Phone: %1</translation>
    </message>
    <message>
        <source>Fax: %1</source>
        <translation>Fax: %1</translation>
    </message>
    <message>
        <source>About Quillorin</source>
        <translation>About Quillorin</translation>
    </message>
    <message>
        <source>&lt;i&gt;This program is based in part on the work of the Qwt project (%1).&lt;/i&gt;</source>
        <translation>&lt;i&gt;This program is based in part on the work of the Qwt project (%1).&lt;/i&gt;</translation>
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
        <translation>No value is seleted.
Please touch one or more values or push one or more group buttons to select values.</translation>
    </message>
</context>
<context>
    <name>NCommon::CAbstractSubpage</name>
    <message>
        <source>Show next page.</source>
        <comment>WhatsThis</comment>
        <translation>Show next page.</translation>
    </message>
    <message>
        <source>Show previous page.</source>
        <comment>WhatsThis</comment>
        <translation>Show previous page.</translation>
    </message>
</context>
<context>
    <name>NCommon::CBaseMenu</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Start a browser and read the user's manual of the control device.</source>
        <comment>WhatsThis</comment>
        <translation>Start a browser and read the user's manual of the control device.</translation>
    </message>
</context>
<context>
    <name>NCommon::CBasePage</name>
    <message>
        <source>The currently selected device is a %1.</source>
        <comment>WhatsThis</comment>
        <translation>The currently selected device is a %1.</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>The connection to the device was lost. What was open on the screen was closed; nothing was sent to the device.</source>
        <translation>The connection to the device was lost. What was open on the screen was closed; nothing was sent to the device.</translation>
    </message>
</context>
<context>
    <name>NCommon::CDateDialog</name>
    <message>
        <source>Select Date</source>
        <translation>Select Date</translation>
    </message>
    <message>
        <source>Change to previous month.</source>
        <comment>WhatsThis</comment>
        <translation>Change to previous month.</translation>
    </message>
    <message>
        <source>Change the selected month.</source>
        <comment>WhatsThis</comment>
        <translation>Change the selected month.</translation>
    </message>
    <message>
        <source>Change to next month.</source>
        <comment>WhatsThis</comment>
        <translation>Change to next month.</translation>
    </message>
    <message>
        <source>Change to previous year.</source>
        <comment>WhatsThis</comment>
        <translation>Change to previous year.</translation>
    </message>
    <message>
        <source>Shows the selected year.</source>
        <comment>WhatsThis</comment>
        <translation>Shows the selected year.</translation>
    </message>
    <message>
        <source>Change to next year.</source>
        <comment>WhatsThis</comment>
        <translation>Change to next year.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NCommon::CEnumKeyboard</name>
    <message>
        <source>Selector</source>
        <translation>Selector</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NCommon::CFingerListWidget</name>
    <message>
        <source>Wipe over the list to scroll.&lt;/b&gt;Dopple click in the boundary to jumps to the respective end.&lt;/b&gt;Click and hold in the boundary will scroll slowly.&lt;/b&gt;</source>
        <comment>WhatsThis</comment>
        <translation>Wipe over the list to scroll.&lt;/b&gt;Dopple click in the boundary to jumps to the respective end.&lt;/b&gt;Click and hold in the boundary will scroll slowly.&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>NCommon::CKeyboard</name>
    <message>
        <source>caps lock</source>
        <translation>caps lock</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>CAPS LOCK</source>
        <translation>CAPS LOCK</translation>
    </message>
</context>
<context>
    <name>NCommon::CNumKeyboard</name>
    <message>
        <source>Enter Number</source>
        <translation>Enter Number</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NCommon::CPinKeyboard</name>
    <message>
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>Enter new PIN</source>
        <translation>Enter new PIN</translation>
    </message>
    <message>
        <source>Confirm new PIN</source>
        <translation>Confirm new PIN</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Enter PIN</translation>
    </message>
    <message>
        <source>Wait </source>
        <translation>Wait </translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NCommon::CSelectDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NCommunication::NCANopen::CCanOpenInterface</name>
    <message>
        <source>Toggle bit not alternatet</source>
        <translation>Toggle bit not alternatet</translation>
    </message>
</context>
<context>
    <name>NConfig::CSystemConfigPdfPrinter</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Access control</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Node ID</source>
        <translation>Node ID</translation>
    </message>
    <message>
        <source>Baud rate index</source>
        <translation>Baud rate index</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Logging</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Events</translation>
    </message>
</context>
<context>
    <name>NConfig::CSystemConfiguration</name>
    <message>
        <source>Data logging stopped due to medium removal.</source>
        <translation>Data logging stopped due to medium removal.</translation>
    </message>
    <message>
        <source>The configuration could not be saved.</source>
        <translation>The configuration could not be saved.</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
</context>
<context>
    <name>NCore::CDeviceGUIHandler</name>
    <message>
        <source>No SD-Card is insert!</source>
        <translation>No SD-Card is insert!</translation>
    </message>
</context>
<context>
    <name>NCore::CDevicesMenu</name>
    <message>
        <source>Start Menu</source>
        <translation>Start Menu</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Configure known devices, add or remove them.</source>
        <comment>WhatsThis</comment>
        <translation>Configure known devices, add or remove them.</translation>
    </message>
    <message>
        <source>Setup the display.</source>
        <comment>WhatsThis</comment>
        <translation>Setup the display.</translation>
    </message>
    <message>
        <source>Setup the CAN communication.</source>
        <comment>WhatsThis</comment>
        <translation>Setup the CAN communication.</translation>
    </message>
    <message>
        <source>Access and manage trace data:</source>
        <comment>WhatsThis</comment>
        <translation>Access and manage trace data:</translation>
    </message>
    <message>
        <source>1. Read data and open charts.</source>
        <comment>WhatsThis</comment>
        <translation>1. Read data and open charts.</translation>
    </message>
    <message>
        <source>2. Delete the files.</source>
        <comment>WhatsThis</comment>
        <translation>2. Delete the files.</translation>
    </message>
    <message>
        <source>3. Copy the files.</source>
        <comment>WhatsThis</comment>
        <translation>3. Copy the files.</translation>
    </message>
    <message>
        <source>Start a browser and read the user's manual of the %1 device.</source>
        <comment>WhatsThis</comment>
        <translation>Start a browser and read the user's manual of the %1 device.</translation>
    </message>
    <message>
        <source>Day Mode</source>
        <translation>Day Mode</translation>
    </message>
    <message>
        <source>Night Mode</source>
        <translation>Night Mode</translation>
    </message>
    <message>
        <source>Use this button to change the color of background and text to cope with difficult lighting conditions.</source>
        <comment>WhatsThis</comment>
        <translation>Use this button to change the color of background and text to cope with difficult lighting conditions.</translation>
    </message>
    <message>
        <source>Show main menu of a Ignition Control device.</source>
        <comment>WhatsThis</comment>
        <translation>Show main menu of a Ignition Control device.</translation>
    </message>
    <message>
        <source>Show main menu of a Detonation Control device.</source>
        <comment>WhatsThis</comment>
        <translation>Show main menu of a Detonation Control device.</translation>
    </message>
    <message>
        <source>Show main menu of a Knock Detector.</source>
        <comment>WhatsThis</comment>
        <translation>Show main menu of a Knock Detector.</translation>
    </message>
    <message>
        <source>Show main menu of a Thermo Couple Scanner device.</source>
        <comment>WhatsThis</comment>
        <translation>Show main menu of a Thermo Couple Scanner device.</translation>
    </message>
    <message>
        <source>Shows the main menu of a CANopen 401 profile device.</source>
        <comment>WhatsThis</comment>
        <translation>Shows the main menu of a CANopen 401 profile device.</translation>
    </message>
    <message>
        <source>Shows the main menu of a CANopen 404 profile device.</source>
        <comment>WhatsThis</comment>
        <translation>Shows the main menu of a CANopen 404 profile device.</translation>
    </message>
    <message>
        <source>Shows the main menu of ZTarn device.</source>
        <comment>WhatsThis</comment>
        <translation>Shows the main menu of ZTarn device.</translation>
    </message>
    <message>
        <source>Shows the Operating-Hour-Counters.</source>
        <comment>WhatsThis</comment>
        <translation>Shows the Operating-Hour-Counters.</translation>
    </message>
    <message>
        <source>Show main menu of a NOₓ Monitoring.</source>
        <comment>WhatsThis</comment>
        <translation>Show main menu of a NOₓ Monitoring.</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>The device is OK.</source>
        <translation>The device is OK.</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>The device has a Message.</source>
        <translation>The device has a Message.</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>The device not available.</source>
        <translation>The device not available.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;No connection to this device has been established!&lt;/b&gt;&lt;/p&gt;Possible causes:&lt;br/&gt; - The device has no connection to the bus.&lt;br/&gt; - Bitrate and/or node number do not match.&lt;br/&gt; - Wrong device type selected.&lt;br/&gt;&lt;p&gt;For more information, please see the event list.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;No connection to this device has been established!&lt;/b&gt;&lt;/p&gt;Possible causes:&lt;br/&gt; - The device has no connection to the bus.&lt;br/&gt; - Bitrate and/or node number do not match.&lt;br/&gt; - Wrong device type selected.&lt;br/&gt;&lt;p&gt;For more information, please see the event list.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;To open the NOₓ pages, access control must be activated!&lt;/b&gt;</source>
        <translation>&lt;b&gt;To open the NOₓ pages, access control must be activated!&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>NCore::CDisplayInformationPage</name>
    <message>
        <source>Display Information</source>
        <translation>Display Information</translation>
    </message>
    <message>
        <source>Information on this device.</source>
        <comment>WhatsThis</comment>
        <translation>Information on this device.</translation>
    </message>
    <message>
        <source>Display ID</source>
        <translation>Display ID</translation>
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
        <translation>Arrangement No.</translation>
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
        <translation>&lt;p&gt;Installed Version&lt;/p&gt;&lt;p&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Revision:&lt;/b&gt;&lt;/td&gt;   &lt;td&gt;This is a version with fixes.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Debug:&lt;/b&gt;&lt;/td&gt;      &lt;td&gt;This is a debug version and should not be on any customer device.&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>not available</translation>
    </message>
</context>
<context>
    <name>NCore::CEventLogPage</name>
    <message>
        <source>Open the filter dialog.</source>
        <translation>Open the filter dialog.</translation>
    </message>
    <message>
        <source>Turn automatic scrolling on and off.</source>
        <translation>Turn automatic scrolling on and off.</translation>
    </message>
    <message>
        <source>Event Log</source>
        <translation>Event Log</translation>
    </message>
    <message>
        <source>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;'=&gt;' means a persistent repetition.&lt;br/&gt;'-|' means a finished repetition.&lt;br/&gt;</source>
        <translation>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;'=&gt;' means a persistent repetition.&lt;br/&gt;'-|' means a finished repetition.&lt;br/&gt;</translation>
    </message>
</context>
<context>
    <name>NCore::CEventLogPopup</name>
    <message>
        <source>Event Log Settings</source>
        <translation>Event Log Settings</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>last Hour</source>
        <translation>last Hour</translation>
    </message>
    <message>
        <source>last 24h</source>
        <translation>last 24h</translation>
    </message>
    <message>
        <source>last 48h</source>
        <translation>last 48h</translation>
    </message>
    <message>
        <source>Node ID</source>
        <translation>Node ID</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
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
        <translation>Back</translation>
    </message>
    <message>
        <source>Tooltip</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>This button takes you back to the start menu, where you can set up devices and change the settings.</source>
        <comment>WhatsThis</comment>
        <translation>This button takes you back to the start menu, where you can set up devices and change the settings.</translation>
    </message>
    <message>
        <source>Access to the previous menu.</source>
        <comment>WhatsThis</comment>
        <translation>Access to the previous menu.</translation>
    </message>
    <message>
        <source>Use this button to get more information about items on the screen. Tab this button and then the item on which you require information.</source>
        <comment>WhatsThis</comment>
        <translation>Use this button to get more information about items on the screen. Tab this button and then the item on which you require information.</translation>
    </message>
    <message>
        <source>This button is activated if an unreceipted message is in the event log. If activated it can be used to shortcut to the event log page.</source>
        <comment>WhatsThis</comment>
        <translation>This button is activated if an unreceipted message is in the event log. If activated it can be used to shortcut to the event log page.</translation>
    </message>
    <message>
        <source>This field shows the access control status and/or login name.&lt;ul&gt;&lt;li&gt;Disabled - access control off&lt;/li&gt;&lt;li&gt;Locked - access control in read only level&lt;/li&gt;&lt;li&gt;Operator&lt;/li&gt;&lt;li&gt;Service&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</source>
        <comment>WhatsThis</comment>
        <translation>This field shows the access control status and/or login name.&lt;ul&gt;&lt;li&gt;Disabled - access control off&lt;/li&gt;&lt;li&gt;Locked - access control in read only level&lt;/li&gt;&lt;li&gt;Operator&lt;/li&gt;&lt;li&gt;Service&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;This field shows the CANopen connection status:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;connected&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; some sconnections&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;all disconnected&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;No Device&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the logging status:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;logging&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;failure&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the current time. The event log is available through this button, as well.&lt;/p&gt;</source>
        <comment>WhatsThis</comment>
        <translation>&lt;p&gt;This field shows the CANopen connection status:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;connected&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; some sconnections&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;all disconnected&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;No Device&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the logging status:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;logging&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;failure&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the current time. The event log is available through this button, as well.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
</context>
<context>
    <name>NCore::CUnavailablePage</name>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>This function is not available.</source>
        <translation>This function is not available.</translation>
    </message>
</context>
<context>
    <name>NHelp::CHelpBrowser</name>
    <message>
        <source>Help page '%1/%2'  not found.</source>
        <translation>Help page '%1/%2' not found.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>NLogbook::CLogbookController</name>
    <message numerus="yes">
        <source>Logbook %1: %n entries could not be written before the end (%2).</source>
        <translation>
            <numerusform>Logbook %1: %n entry could not be written before the end (%2).</numerusform>
            <numerusform>Logbook %1: %n entries could not be written before the end (%2).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NLogbook::CLogbookWorker</name>
    <message numerus="yes">
        <source>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start. %n entries that waited for the other card are lost.</source>
        <translation>
            <numerusform>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start. %n entry that waited for the other card is lost.</numerusform>
            <numerusform>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start. %n entries that waited for the other card are lost.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NNOX::CDayWrite</name>
    <message numerus="yes">
        <source>%n day records lost while the day file could not be written.</source>
        <translation>
            <numerusform>%n day record lost while the day file could not be written.</numerusform>
            <numerusform>%n day records lost while the day file could not be written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another SD card (serial %1) is in place of card %2: %n day records that waited for card %2 are lost.</source>
        <translation>
            <numerusform>Another SD card (serial %1) is in place of card %2: %n day record that waited for card %2 is lost.</numerusform>
            <numerusform>Another SD card (serial %1) is in place of card %2: %n day records that waited for card %2 are lost.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another SD card without a readable serial number is in place of the card before, which had none either: %n day records that waited for that card are lost.</source>
        <translation>
            <numerusform>Another SD card without a readable serial number is in place of the card before, which had none either: %n day record that waited for that card is lost.</numerusform>
            <numerusform>Another SD card without a readable serial number is in place of the card before, which had none either: %n day records that waited for that card are lost.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another SD card without a readable serial number is in place of card %1: %n day records that waited for card %1 are lost.</source>
        <translation>
            <numerusform>Another SD card without a readable serial number is in place of card %1: %n day record that waited for card %1 is lost.</numerusform>
            <numerusform>Another SD card without a readable serial number is in place of card %1: %n day records that waited for card %1 are lost.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another SD card (serial %1) is in place of a card without a readable serial number: %n day records that waited for that card are lost.</source>
        <translation>
            <numerusform>Another SD card (serial %1) is in place of a card without a readable serial number: %n day record that waited for that card is lost.</numerusform>
            <numerusform>Another SD card (serial %1) is in place of a card without a readable serial number: %n day records that waited for that card are lost.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NNOX::CNOxTask</name>
    <message>
        <source>Access control not active.</source>
        <translation>Access control not active.</translation>
    </message>
</context>
<context>
    <name>NScreenSaver::CScreenSaverModeSlideShow</name>
    <message>
        <source>No pictures found.</source>
        <translation>No pictures found.</translation>
    </message>
    <message>
        <source>Failed to play: %1</source>
        <translation>Failed to play: %1</translation>
    </message>
    <message>
        <source>Failed to load: %1</source>
        <translation>Failed to load: %1</translation>
    </message>
</context>
<context>
    <name>NTraces::CBackupProgressDialog</name>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Backup of %1</source>
        <translation>Backup of %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Files: %1 of %2</source>
        <translation>Files: %1 of %2</translation>
    </message>
    <message>
        <source>MB: %1 of %2</source>
        <translation>MB: %1 of %2</translation>
    </message>
</context>
<context>
    <name>NTraces::CTraceDataPage</name>
    <message>
        <source>Recorded Files</source>
        <translation>Recorded Files</translation>
    </message>
    <message>
        <source> Device     ID  Date       Time          Size  Logging</source>
        <translation> Device     ID  Date       Time          Size  Logging</translation>
    </message>
    <message>
        <source>All dates,%1 Last 7 days,%1 Last 14 days,%1 Last 31 days,%2 Older than a year</source>
        <translation>All dates,%1 Last 7 days,%1 Last 14 days,%1 Last 31 days,%2 Older than a year</translation>
    </message>
    <message>
        <source>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</source>
        <translation>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</translation>
    </message>
    <message>
        <source>All Devices</source>
        <translation>All Devices</translation>
    </message>
    <message>
        <source>All Nodes</source>
        <translation>All Nodes</translation>
    </message>
    <message>
        <source>Failed to delete files!</source>
        <translation>Failed to delete files!</translation>
    </message>
    <message>
        <source>The data cannot be restored after deleting.</source>
        <translation>The data cannot be restored after deleting.</translation>
    </message>
    <message>
        <source>Deleting %1 from %2 data files.
</source>
        <translation>Deleting %1 from %2 data files.
</translation>
    </message>
    <message>
        <source>Backup failed. Possible reasons:
1. You did not correctly select the destination folder.
2. You tried to backup the data to the source folder.
3. Copying files to the destination medium is not possible.</source>
        <translation>Backup failed. Possible reasons:
1. You did not correctly select the destination folder.
2. You tried to backup the data to the source folder.
3. Copying files to the destination medium is not possible.</translation>
    </message>
    <message>
        <source>Backup incomplete: %1 of %2 File(s) copied.</source>
        <translation>Backup incomplete: %1 of %2 File(s) copied.</translation>
    </message>
    <message>
        <source>Backup successful: %1 File(s).</source>
        <translation>Backup successful: %1 File(s).</translation>
    </message>
    <message>
        <source>Backup successful: %1 File(s); %2 entries skipped that are not regular files.</source>
        <translation>Backup successful: %1 File(s); %2 entries skipped that are not regular files.</translation>
    </message>
    <message>
        <source>Backup cancelled. No copy was kept.</source>
        <translation>Backup cancelled. No copy was kept.</translation>
    </message>
    <message>
        <source>Backup failed: %1
No copy was kept.</source>
        <translation>Backup failed: %1
No copy was kept.</translation>
    </message>
</context>
<context>
    <name>NConfig::CDisplayConfigurationPage</name>
    <message numerus="yes">
        <source>%n File(s) loaded.&lt;br&gt;Please &lt;b&gt;reboot&lt;/b&gt; to use loaded configurations.</source>
        <comment>plural</comment>
        <translation>
            <numerusform>%n file loaded.&lt;br&gt;Please &lt;b&gt;reboot&lt;/b&gt; to use the loaded configuration.</numerusform>
            <numerusform>%n files loaded.&lt;br&gt;Please &lt;b&gt;reboot&lt;/b&gt; to use the loaded configurations.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NNOX::CYearWrite</name>
    <message numerus="yes">
        <source>The file %1 has %n integrity issues.</source>
        <translation>
            <numerusform>The file %1 has %n integrity issue.</numerusform>
            <numerusform>The file %1 has %n integrity issues.</numerusform>
        </translation>
    </message>
</context>
</TS>