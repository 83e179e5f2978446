# Ignition-controller data: the id/value record decoder and the message-catalog loader (sources in ryxdata/).
foreach(_name fuzz_ryxidvaluelist fuzz_ryxmessagecatalog)
  add_executable(${_name} ryxdata/${_name}.cpp)
  target_link_options(${_name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${_name} PRIVATE q_ryxdata Qt5::Core)
endforeach()
