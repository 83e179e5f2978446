# The scanner's status pages on the virtual bus with a simulated scanner: the longest block of the GUI thread
# while the pages refresh and while the scanner drops off the bus under them.
if(NOT TARGET q_simcanopen)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/canopen ${CMAKE_CURRENT_BINARY_DIR}/simcanopen)
endif()
if(NOT TARGET q_simscanner)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/scanner ${CMAKE_CURRENT_BINARY_DIR}/simscanner)
endif()
quillorin_bench(bench_scannerstatus LINKS q_varnotek q_communication q_canopen q_base q_simscanner Qt5::Widgets)
