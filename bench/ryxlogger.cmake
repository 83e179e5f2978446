# Ignition recording: the logger's cost per received live-value set of a 24-output controller.
quillorin_bench(bench_ryxlogger LINKS q_logger q_platform Qt5::Core)
