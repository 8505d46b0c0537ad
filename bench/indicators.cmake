ink_add_bench(ink_indicators_bench SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/IndicatorsBench.cpp" DEPS ink_ui)
