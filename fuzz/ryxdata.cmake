# Ignition-controller data: the id/value record decoder and the message-catalog loader (sources in ryxdata/).
foreach(_name fuzz_ryxidvaluelist fuzz_ryxmessagecatalog)
  quillorin_fuzz(${_name} SOURCES ryxdata/${_name}.cpp LINKS q_ryxdata Qt5::Core)
endforeach()
