# The "Configuration.xml" reader on arbitrary bytes; the record sources are compiled in directly.
quillorin_fuzz(fuzz_configuration LINKS q_platform Qt5::Core)
target_sources(fuzz_configuration PRIVATE
  ${PROJECT_SOURCE_DIR}/src/config/deviceinfo.cpp
  ${PROJECT_SOURCE_DIR}/src/config/systemconfigdata.cpp)
target_include_directories(fuzz_configuration PRIVATE ${PROJECT_SOURCE_DIR}/src)
