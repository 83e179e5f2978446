# J1939 stack cost per received frame and per reassembled transport transfer.
quillorin_bench(bench_j1939 LINKS q_j1939 q_j1939stack q_can Qt5::Core)
