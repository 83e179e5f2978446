# The slide show on a stick's pictures that cost much to decode: the GUI thread's longest stretch and peak memory.
quillorin_bench(bench_slideshow LINKS q_screensaver q_base q_platform Qt5::Widgets)
target_include_directories(bench_slideshow PRIVATE ${PROJECT_SOURCE_DIR}/bench)
quillorin_program_beside(bench_slideshow quillorin-picture)
