ink_add_bench(ink_startup_bench SOURCES StartupBench.cpp DEPS)
target_compile_definitions(ink_startup_bench PRIVATE INK_EXE="$<TARGET_FILE:inkconvoy>"
                                                     INK_FLOOR_EXE="$<TARGET_FILE:ink_startup_floor>")
add_executable(ink_startup_floor StartupFloor.cpp)
ink_target_link(ink_startup_floor PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY)
add_dependencies(ink_startup_bench inkconvoy ink_startup_floor)
