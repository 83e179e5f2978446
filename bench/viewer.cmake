# Opening and plotting a recording of a million data lines in the viewer.
quillorin_bench(bench_viewer LINKS q_viewer)
# The memory benchmark runs the real program.
target_compile_definitions(bench_viewer PRIVATE SORVALIST_PROGRAM="$<TARGET_FILE:Sorvalist>")
add_dependencies(bench_viewer Sorvalist)
