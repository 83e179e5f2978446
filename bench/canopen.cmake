# CANopen stack: received PDO into linked variables, SDO expedited request/answer through two stacks.
quillorin_bench(bench_canopen LINKS q_canopenstack)
