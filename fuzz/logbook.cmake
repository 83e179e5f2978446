# The protected record file reader and the persistent log's fragment reader on arbitrary bytes: raw files, and
# files correctly signed around arbitrary headers and blobs, so the fuzzer gets past the HMAC.
quillorin_fuzz(fuzz_protectedfile LINKS q_logbookstorage q_platform Qt5::Core)
quillorin_fuzz(fuzz_logfragment LINKS q_logbookstorage q_platform Qt5::Core)
