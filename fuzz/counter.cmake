# The counter memory's image, read and counted on by the counter service.
quillorin_fuzz(fuzz_counterimage LINKS q_countercore q_base q_platform Qt5::Core)
