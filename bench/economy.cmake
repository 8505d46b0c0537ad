ink_add_bench(ink_economy_bench SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/EconomyBench.cpp" DEPS ink_economy)
