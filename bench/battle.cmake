ink_add_bench(ink_battle_bench SOURCES BattleBench.cpp DEPS ink_battle)
