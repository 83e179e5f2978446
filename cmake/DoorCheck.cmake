# The door check: every read of a stored file and every folder listing goes through NPlatform::CStoredFile and every
# start of an outside program through NPlatform::CCommandRunner (src/platform). cmake/door-check.sh scans src/,
# updater/ and viewer/ for anything else (QFile opened for reading, also with its mode on the next line, ::open with
# a read flag, std::ifstream, fopen, QFile::copy, QSettings or setContent on a file, a picture or movie from a path,
# std::filesystem, opendir, QDir's entryList, entryInfoList and removeRecursively, QDirIterator, mmap, QSaveFile,
# QLibrary or dlopen, QProcess, system, popen, fork, exec*, and a file of src/platform that the allow list does not
# name) and lists each find as "file:line: pattern: text";
# cmake/door-allow.txt holds the few justified exceptions.
# The scan is the quick first look, run at configure time (a warning, so a developer sees it at once) and as the
# tests door_check and door_check_selftest (failures, so CI stops). What the program really opens is checked at
# run time: the integration tests preload tests/support/doorrecord.c into the panel they start and fail on an
# open below the root or a program start that no door made (the allow list's "@" lines name the exceptions).
find_program(QUILLORIN_BASH bash REQUIRED)

function(quillorin_check_door)
  execute_process(COMMAND ${QUILLORIN_BASH} ${PROJECT_SOURCE_DIR}/cmake/door-check.sh ${PROJECT_SOURCE_DIR}
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _result EQUAL 0)
    message(WARNING "${_output}")
  endif()
  if(QUILLORIN_TESTS)
    add_test(NAME door_check
             COMMAND ${QUILLORIN_BASH} ${PROJECT_SOURCE_DIR}/cmake/door-check.sh ${PROJECT_SOURCE_DIR})
    add_test(NAME door_check_selftest COMMAND ${QUILLORIN_BASH} ${PROJECT_SOURCE_DIR}/cmake/door-check.sh --self-test)
  endif()
endfunction()
