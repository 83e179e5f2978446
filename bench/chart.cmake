quillorin_bench(bench_chart LINKS q_chart)
