# The "Configuration.xml" reader on arbitrary bytes.
quillorin_fuzz(fuzz_configuration LINKS q_configmodel q_base q_platform Qt5::Core)
