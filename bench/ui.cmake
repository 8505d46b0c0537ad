ink_add_bench(ink_ui_bench SOURCES UiBench.cpp DEPS ink_ui ink_input)
