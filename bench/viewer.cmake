# Opening and plotting a recording of a million data lines in the viewer.
quillorin_bench(bench_viewer LINKS q_viewer)
