# Fuzzes the settings file loader, whose sources get the coverage instrumentation.
target_compile_options(ink_engine_prefs PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
add_executable(PlayerPrefsFuzz "${CMAKE_CURRENT_SOURCE_DIR}/PlayerPrefsFuzz.cpp")
ink_target_link(PlayerPrefsFuzz PRIVATE ink_engine_prefs)
target_compile_options(PlayerPrefsFuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(PlayerPrefsFuzz PRIVATE -fsanitize=fuzzer,address,undefined)
