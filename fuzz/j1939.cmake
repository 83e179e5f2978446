# Any sequence of received frames through the J1939 stack and the panel's parameter groups.
quillorin_fuzz(fuzz_j1939 LINKS q_j1939 q_j1939stack q_can Qt5::Core)
