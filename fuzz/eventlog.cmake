# The event log: its text on arbitrary bytes, and its file read at the start and appended to.
quillorin_fuzz(fuzz_eventlog LINKS q_base q_platform Qt5::Core)
quillorin_fuzz(fuzz_eventlogfile LINKS q_base q_platform Qt5::Core)
