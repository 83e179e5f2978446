# The recorded-files page: the GUI thread's longest stretch while a recording folder is backed up to a slow stick.
quillorin_bench(bench_recordingbackup
  LINKS q_traces q_config q_common q_access q_accesslevel q_keypad q_screensaver q_logger q_communication
        q_translations q_utilities q_platform Qt5::Widgets)
target_include_directories(bench_recordingbackup PRIVATE ${PROJECT_SOURCE_DIR}/bench)
