quillorin_bench(bench_dispatcher LINKS q_core)
