# Process data of every CANopen device kind through the panel's stack into the device handlers' decoders.
quillorin_fuzz(fuzz_devicepdo LINKS q_ryxcomm q_brisolcomm q_varnotekcomm q_canopenio q_canopen q_canopenstack q_base
               q_platform Qt5::Core)
