# Reading a recording back, formatting data lines and trimming a full data file.
quillorin_bench(bench_logger LINKS q_logger q_platform Qt5::Core)
