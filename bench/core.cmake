ink_add_bench(ink_core_bench SOURCES CoreBench.cpp DEPS ink_engine_core ink_flow)
