quillorin_fuzz(fuzz_eventlog LINKS q_base q_platform Qt5::Core)
