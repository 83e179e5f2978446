# The panel program as a child process: start to start menu shown, resident memory after start, and SIGTERM to
# exit beside simulated devices that fall silent (with the simulators of a build with tests).
if(TARGET quillorin)
  quillorin_bench(bench_shell LINKS q_can q_platform Qt5::Core)
  target_compile_definitions(bench_shell PRIVATE QUILLORIN_BINARY="$<TARGET_FILE:quillorin>"
                             SHELL_DEMO_DIR="${PROJECT_SOURCE_DIR}/scripts/demo")
  add_dependencies(bench_shell quillorin)
  if(TARGET quillorin-sim)
    target_compile_definitions(bench_shell PRIVATE QUILLORIN_SIM_BINARY="$<TARGET_FILE:quillorin-sim>")
    target_include_directories(bench_shell PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell)
    add_dependencies(bench_shell quillorin-sim)
  endif()
endif()
