# An ignition controller's output layout, settings and readings over SDO, served by a simulated slave from the input.
if(NOT TARGET q_simcanopen)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/canopen ${CMAKE_CURRENT_BINARY_DIR}/simcanopen)
endif()
quillorin_fuzz(fuzz_ryxlayout LINKS q_ryxcomm q_simcanopen q_canopen q_canopenstack q_base q_platform Qt5::Core)
