# CANopen stack: arbitrary received frames against running SDO transfers, LSS requests and mapped PDOs.
quillorin_fuzz(fuzz_canopen LINKS q_canopenstack)
