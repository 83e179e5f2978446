# Loading a huge event log at start-up.
quillorin_bench(bench_eventlog LINKS q_base q_platform Qt5::Core)
