# The viewer's readers of recording files on arbitrary bytes; the reader sources are compiled in directly.
set(_viewer_reader_sources
  ${PROJECT_SOURCE_DIR}/viewer/configurationreader.cpp
  ${PROJECT_SOURCE_DIR}/viewer/datafilereaderinterface.cpp
  ${PROJECT_SOURCE_DIR}/viewer/datafilereadertwocolumns.cpp
  ${PROJECT_SOURCE_DIR}/viewer/datafilereaderthreecolumns.cpp
  ${PROJECT_SOURCE_DIR}/viewer/recordingfile.cpp)
foreach(_target fuzz_viewer_configuration fuzz_viewer_datafile)
  quillorin_fuzz(${_target} LINKS Qt5::Core)
  target_sources(${_target} PRIVATE ${_viewer_reader_sources})
  target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/viewer)
endforeach()
