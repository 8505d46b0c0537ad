ink_add_bench(ink_startup_bench SOURCES StartupBench.cpp DEPS)
target_compile_definitions(ink_startup_bench PRIVATE INK_EXE="$<TARGET_FILE:inkconvoy>")
add_dependencies(ink_startup_bench inkconvoy)
