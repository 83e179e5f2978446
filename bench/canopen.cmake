# CANopen stack: received PDO into linked variables, SDO expedited request/answer through two stacks, a burst
# of 64 requests to the panel's SDO server.
quillorin_bench(bench_canopen LINKS q_canopenstack)
