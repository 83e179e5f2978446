quillorin_fuzz(fuzz_jsoncrcfile LINKS q_common q_utilities q_platform Qt5::Core)
