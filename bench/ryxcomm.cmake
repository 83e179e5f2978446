# Ignition controller handler: one received live-value PDO from the stack's receive path to the emitted signal.
quillorin_bench(bench_ryxcomm LINKS q_ryxcomm q_canopen q_canopenstack q_base Qt5::Core)
