# One engine evaluation tick and the compression of a full day file into the year archive.
quillorin_bench(bench_nox LINKS q_noxcore q_platform Qt5::Core)
