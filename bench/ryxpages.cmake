# The ignition controller's pages against a simulated controller that stops answering its SDO transfers: the
# longest block of the GUI thread while each page opens.
if(NOT TARGET q_simryx)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/ryx ${CMAKE_CURRENT_BINARY_DIR}/simryx)
endif()
quillorin_bench(bench_ryxpages LINKS q_ryx q_core q_communication q_canopen q_base q_simryx Qt5::Widgets)
