# CANopen interface thread and device bring-up on the virtual bus with simulated slaves: synchronous SDO round
# trip (against a plain client and the Python clients of tools/sdoreader.py), frames per second under an SDO
# request flood with devices up, bring-up of eight generic devices through the device manager, and the longest
# block of the GUI thread while five devices come up and while the demo's six devices come up on their simulators.
if(NOT TARGET q_simcanopen)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/canopen ${CMAKE_CURRENT_BINARY_DIR}/simcanopen)
endif()
# The device manager with the recording NOx stand-in of the device tests, and the I/O modules' function-file store
# (none of its pages).
quillorin_bench(bench_devices LINKS q_communication q_canopen q_device401 q_base q_simcanopen Qt5::Core)
target_sources(bench_devices PRIVATE ${PROJECT_SOURCE_DIR}/tests/devices/noxtaskrecorder.cpp)
target_include_directories(bench_devices PRIVATE ${PROJECT_SOURCE_DIR}/tests/devices)
if(NOT TARGET q_testsupport)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
foreach(_sim ryx knock scanner io)
  if(NOT TARGET q_sim${_sim})
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sim/${_sim} ${CMAKE_CURRENT_BINARY_DIR}/sim${_sim})
  endif()
endforeach()
target_link_libraries(bench_devices PRIVATE q_simryx q_simknock q_simscanner q_simio q_testsupport Qt5::Test)
target_compile_definitions(bench_devices PRIVATE QUILLORIN_DEMO_DIR="${PROJECT_SOURCE_DIR}/scripts/demo"
                           QUILLORIN_BENCH_TOOLS="${PROJECT_SOURCE_DIR}/bench/tools")
# The panel's widgets and device pages under QApplication against simulated devices: the demo's bring-up with the
# start menu and side panel shown, the knock pages and the scanner's "Store Setup" with a device that answers no
# transfer.
quillorin_bench(bench_devicepages LINKS q_core q_brisol q_varnotek q_communication q_canopen q_base q_simcanopen
                q_simryx q_simknock q_simscanner q_simio q_testsupport Qt5::Test Qt5::Widgets)
target_include_directories(bench_devicepages PRIVATE ${PROJECT_SOURCE_DIR}/tests/devices)
target_compile_definitions(bench_devicepages PRIVATE QUILLORIN_DEMO_DIR="${PROJECT_SOURCE_DIR}/scripts/demo")
