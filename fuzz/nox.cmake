# The NOx day-file and archive readers and the "nox_config.json" / "nox_ident.json" loaders on arbitrary bytes.
quillorin_fuzz(fuzz_nox LINKS q_noxcore q_platform Qt5::Core)
