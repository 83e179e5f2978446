# CANopen interface thread and device bring-up on the virtual bus with simulated slaves: synchronous SDO round
# trip, frames per second under an SDO request flood with devices up, bring-up of eight generic devices through
# the device manager.
if(NOT TARGET q_simcanopen)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/canopen ${CMAKE_CURRENT_BINARY_DIR}/simcanopen)
endif()
quillorin_bench(bench_devices LINKS q_canopen q_simcanopen Qt5::Core)
# The manager's and the event log's sources directly, with the recording NOx stand-in of the device tests, so
# the benchmark needs no widget library.
target_sources(bench_devices PRIVATE
  ${PROJECT_SOURCE_DIR}/src/communication/devicemanager.cpp
  ${PROJECT_SOURCE_DIR}/src/communication/devicemanager.h
  ${PROJECT_SOURCE_DIR}/src/communication/obdindex.cpp
  ${PROJECT_SOURCE_DIR}/src/communication/dummydevice.cpp
  ${PROJECT_SOURCE_DIR}/src/communication/dummydevice.h
  ${PROJECT_SOURCE_DIR}/src/common/logfile.cpp
  ${PROJECT_SOURCE_DIR}/src/common/logfile.h
  ${PROJECT_SOURCE_DIR}/src/nox/noxtask.h
  ${PROJECT_SOURCE_DIR}/tests/devices/noxtaskrecorder.cpp)
