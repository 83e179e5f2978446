# Ignition-controller data: the id/value record decoder, its records formatted with the built-in message catalog
# (sources in ryxdata/). The catalogs are built into the program: no catalog is read from outside.
quillorin_fuzz(fuzz_ryxidvaluelist SOURCES ryxdata/fuzz_ryxidvaluelist.cpp LINKS q_ryxdata Qt5::Core)
