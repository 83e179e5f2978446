# The updater's readers of outside input: the archive member listing, the key=value files and the version texts.
quillorin_fuzz(fuzz_archivelisting LINKS q_updater Qt5::Core)
quillorin_fuzz(fuzz_keyvalue LINKS q_updater Qt5::Core)
