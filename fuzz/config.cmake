# The "Configuration.xml" reader on arbitrary bytes.
quillorin_fuzz(fuzz_configuration LINKS q_configmodel q_base q_platform Qt5::Core)
# The board EEPROM tool's answers and the PIN-reset package's member listing, decoded apart from the tools.
quillorin_fuzz(fuzz_boardtool LINKS q_configmodel q_platform Qt5::Core)
quillorin_fuzz(fuzz_pinpackage LINKS q_configmodel q_platform Qt5::Core)
# The import of a settings file from a stick into the panel's folder.
quillorin_fuzz(fuzz_configurationset LINKS q_configpages q_configmodel q_common q_platform Qt5::Core)
# "ControlUnits.xml", the help books of the device types, on arbitrary bytes.
quillorin_fuzz(fuzz_controlunits LINKS q_configmodel q_base q_platform Qt5::Core)
