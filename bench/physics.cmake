ink_add_bench(ink_physics_bench SOURCES PhysicsBench.cpp DEPS ink_engine_physics ink_engine_world PkgConfig::BULLET)
ink_add_bench(ink_arena_bench SOURCES ArenaBench.cpp DEPS ink_engine_physics ink_engine_world PkgConfig::BULLET)
