# The recording reader of the panel (header and data files from the SD card) on arbitrary bytes.
quillorin_fuzz(fuzz_logreader LINKS q_logger q_platform Qt5::Core)
