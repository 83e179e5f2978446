# A command run's start in a program with a large address space, against a start by fork (QProcess).
quillorin_bench(bench_commandrunner LINKS q_platform Qt5::Core)
