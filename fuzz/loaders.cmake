# Fuzzes the scene and template loader and the configuration loader; both live in the core,
# which gets the coverage instrumentation.
foreach(lib ink_engine_core)
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endforeach()
add_executable(SceneLoaderFuzz "${CMAKE_CURRENT_SOURCE_DIR}/SceneLoaderFuzz.cpp")
ink_target_link(SceneLoaderFuzz PRIVATE ink_engine_core ink_engine_world)
add_executable(ConfigFuzz "${CMAKE_CURRENT_SOURCE_DIR}/ConfigFuzz.cpp")
ink_target_link(ConfigFuzz PRIVATE ink_services)
# The scene target resolves the shipped templates from here.
target_compile_definitions(SceneLoaderFuzz PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}")
foreach(t SceneLoaderFuzz ConfigFuzz)
  target_compile_options(${t} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${t} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
