# The updater's readers of outside input: the archive member listing, the key=value files and the version texts.
quillorin_fuzz(fuzz_archivelisting LINKS q_updater Qt5::Core)
quillorin_fuzz(fuzz_keyvalue LINKS q_updater Qt5::Core)
# A package's name, and the removals and the flat copy its "UPDATE.CONF" asks for.
quillorin_fuzz(fuzz_updaterules LINKS q_updater q_platform Qt5::Core)
