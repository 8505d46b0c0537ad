ink_add_bench(ink_autoplay_bench SOURCES AutoplayThroughputBench.cpp DEPS)
target_compile_definitions(ink_autoplay_bench PRIVATE INK_EXE="$<TARGET_FILE:inkconvoy>")
add_dependencies(ink_autoplay_bench inkconvoy)
