# The reckoning of what a picture from a stick or card becomes in its decoder, from its header bytes.
quillorin_fuzz(fuzz_pictureheader LINKS q_base Qt5::Core)
