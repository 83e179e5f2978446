# Installing an update package of many small files (signature check, member check, unpack, copy).
quillorin_bench(bench_updater LINKS q_updater q_platform Qt5::Core)
