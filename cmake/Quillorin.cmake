# One static library per source folder: every .cpp/.h/.ui/.qrc directly in the folder.
# quillorin_library(<target> [LINKS <libs...>])
function(quillorin_library target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT _sources MATCHES "\\.cpp")
    # A folder without a source file still yields a linkable library.
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_stub.cpp)
    file(WRITE ${_stub} "namespace { [[maybe_unused]] int g_iStub = 0; }\n")
    list(APPEND _sources ${_stub})
  endif()
  add_library(${target} STATIC ${_sources})
  # Under Ninja automoc learns of a folder's headers only from its last run's depfile, so a header new to the
  # folder (a merge, a checkout) would never be moced in an existing build folder: make automoc run again.
  set(_autogen ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
  if(EXISTS ${_autogen}/deps)
    file(READ ${_autogen}/deps _known)
    set(_headers ${_sources})
    list(FILTER _headers INCLUDE REGEX "\\.h$")
    foreach(_header ${_headers})
      string(FIND "${_known}" "${_header}" _at)
      if(_at EQUAL -1)
        file(REMOVE ${_autogen}/timestamp)
        break()
      endif()
    endforeach()
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# A command run's supervisor program beside a program of the build that runs outside tools, where
# NPlatform::CCommandRunner looks for it, as on the panel: a link to the one built beside the panel, one a folder.
function(quillorin_supervisor_beside target)
  quillorin_program_beside(${target} quillorin-supervisor)
endfunction()

# A helper program of the build (<program>, a target built beside the panel) beside <target> as on the panel, where
# NPlatform::CCommandRunner::runBeside looks for it: a link, one a folder.
function(quillorin_program_beside target program)
  get_target_property(_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT _dir)
    set(_dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  file(RELATIVE_PATH _folder ${PROJECT_BINARY_DIR} ${_dir})
  string(MAKE_C_IDENTIFIER "${program}_link_${_folder}" _link)
  if(NOT TARGET ${_link})
    add_custom_command(OUTPUT ${_dir}/${program}
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${program}> ${_dir}/${program}
      DEPENDS ${program} VERBATIM)
    add_custom_target(${_link} DEPENDS ${_dir}/${program})
  endif()
  add_dependencies(${target} ${_link})
endfunction()

# A Qt Test program run by ctest in its own temporary root, with the supervisor program beside it unless
# NO_SUPERVISOR (the runs' fallback without it).
# quillorin_test(<name> SOURCES <files...> LINKS <libs...> [XVFB] [NO_SUPERVISOR] [LABELS <labels>] [TIMEOUT s])
function(quillorin_test name)
  cmake_parse_arguments(ARG "XVFB;NO_SUPERVISOR" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LINKS})
  if(NOT ARG_NO_SUPERVISOR)
    quillorin_supervisor_beside(${name})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(ARG_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  # Each test gets a temporary folder of its own, so tests running in parallel never see each other's files.
  set(_tmp ${CMAKE_CURRENT_BINARY_DIR}/tmp-${name})
  file(MAKE_DIRECTORY ${_tmp})
  set(_env "QT_QPA_PLATFORM=offscreen" "QUILLORIN_TEST=1" "TMPDIR=${_tmp}"
      "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ARG_XVFB)
    set(_env "QUILLORIN_TEST=1" "TMPDIR=${_tmp}" "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # A test function that hangs is stopped by Qt Test before ctest kills the program, so the log shows every
  # thread's stack (Qt Test runs gdb when it is there) instead of a bare time-out.
  math(EXPR _function_ms "${ARG_TIMEOUT} * 800")
  list(APPEND _env "QTEST_FUNCTION_TIMEOUT=${_function_ms}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Compiles .ts files with lrelease and embeds the .qm files as resources under a prefix, each under an alias (the
# .qm file's name where none is given). Sets <out_var> to the generated source that holds them.
# quillorin_embed_translations(<out_var> NAME <resource name> PREFIX <prefix> TS <files...> [ALIASES <names...>])
function(quillorin_embed_translations out_var)
  cmake_parse_arguments(ARG "" "NAME;PREFIX" "TS;ALIASES" ${ARGN})
  set_source_files_properties(${ARG_TS} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR})
  # A name of its own: Qt's function appends to the variable it is given, and its own is called _qm_files.
  set(_embedded_qm)
  qt5_add_translation(_embedded_qm ${ARG_TS})
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.qrc)
  set(_qrc_text "<RCC>\n  <qresource prefix=\"${ARG_PREFIX}\">\n")
  set(_index 0)
  foreach(_qm ${_embedded_qm})
    get_filename_component(_alias ${_qm} NAME)
    if(ARG_ALIASES)
      list(GET ARG_ALIASES ${_index} _alias)
    endif()
    math(EXPR _index "${_index} + 1")
    string(APPEND _qrc_text "    <file alias=\"${_alias}\">${_qm}</file>\n")
  endforeach()
  string(APPEND _qrc_text "  </qresource>\n</RCC>\n")
  file(GENERATE OUTPUT ${_qrc} CONTENT "${_qrc_text}")
  set(_rcc ${CMAKE_CURRENT_BINARY_DIR}/qrc_${ARG_NAME}.cpp)
  add_custom_command(
    OUTPUT ${_rcc}
    COMMAND Qt5::rcc --name ${ARG_NAME} --output ${_rcc} ${_qrc}
    DEPENDS ${_qrc} ${_embedded_qm}
    VERBATIM)
  set_source_files_properties(${_rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON SKIP_AUTORCC ON)
  set(${out_var} ${_rcc} PARENT_SCOPE)
endfunction()

# The program's libraries linked into <target> (the panel, and its walk), each of them whole: the chart pages'
# module beside the program (src/pages) uses what it needs of them from the program, so no part may be left out
# because the program itself does not call it. The module's own libraries must not be among them.
# quillorin_program_links(<target> <libs...>)
function(quillorin_program_links target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  get_property(_module GLOBAL PROPERTY quillorin_pages_libraries)
  set(_whole)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _library)
    if(NOT TARGET ${_library} OR _library IN_LIST _whole)
      continue()
    endif()
    get_target_property(_type ${_library} TYPE)
    if(NOT _type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    if(_library IN_LIST _module)
      message(FATAL_ERROR "${target} links ${_library}, which belongs to the chart pages' module")
    endif()
    list(APPEND _whole ${_library})
    get_target_property(_links ${_library} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _todo ${_links})
    endif()
  endwhile()
  set(_archives)
  foreach(_library ${_whole})
    list(APPEND _archives $<TARGET_FILE:${_library}>)
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${_archives} "LINKER:--no-whole-archive")
endfunction()

# Exports from <target> (the panel, and the programs that load its modules as it does) the symbols its modules name,
# used or defined there, instead of every symbol: a shorter dynamic symbol table to set up at every start. The
# list is read from the built modules (cmake/module-exports.sh).
# quillorin_module_exports(<target>)
function(quillorin_module_exports target)
  set(_list ${PROJECT_BINARY_DIR}/src/quillorin-module-exports.list)
  if(NOT TARGET quillorin-module-exports)
    set(_modules)
    set(_files)
    foreach(_module quillorin-help quillorin-pages quillorin-sessionbus)
      if(TARGET ${_module})
        list(APPEND _modules ${_module})
        list(APPEND _files $<TARGET_FILE:${_module}>)
      endif()
    endforeach()
    add_custom_command(OUTPUT ${_list}
                       COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/module-exports.sh ${CMAKE_NM} ${_list} ${_files}
                       DEPENDS ${_modules} ${PROJECT_SOURCE_DIR}/cmake/module-exports.sh
                       COMMENT "Symbols the program's modules bind to"
                       VERBATIM)
    add_custom_target(quillorin-module-exports DEPENDS ${_list})
  endif()
  add_dependencies(${target} quillorin-module-exports)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${_list}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_list})
endfunction()
