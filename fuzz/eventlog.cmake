quillorin_fuzz(fuzz_eventlog LINKS q_common q_config q_platform Qt5::Core)
