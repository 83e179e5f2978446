# The NOx export: a full year of day files, and the year archive, converted to CSV.
quillorin_bench(bench_noxexport
  LINKS q_noxexport q_nox q_noxcore q_config q_common q_access q_accesslevel q_keypad q_screensaver q_logger
        q_communication q_translations q_utilities q_platform Qt5::Widgets)
