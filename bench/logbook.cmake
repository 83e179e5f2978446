# The logbook's persistent log: appending one entry and opening (and reading) a log of 10,000 entries.
quillorin_bench(bench_logbook LINKS q_logbookstorage q_platform Qt5::Core)
