ink_add_bench(ink_counters_bench SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/CountersBench.cpp" DEPS ink_ui_counters ink_economy)
