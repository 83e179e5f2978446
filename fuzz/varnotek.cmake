# The temperature scanner's "Varnotek<node>.xml" reader on arbitrary bytes.
quillorin_fuzz(fuzz_varnotekxml LINKS q_varnotekcomm q_platform Qt5::Core)
