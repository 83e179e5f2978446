# The panel program as a child process: start to start menu shown, and resident memory after start.
if(TARGET quillorin)
  quillorin_bench(bench_shell LINKS q_can q_platform Qt5::Core)
  target_compile_definitions(bench_shell PRIVATE QUILLORIN_BINARY="$<TARGET_FILE:quillorin>"
                             SHELL_DEMO_DIR="${PROJECT_SOURCE_DIR}/scripts/demo")
  add_dependencies(bench_shell quillorin)
endif()
