# Adds every directory below ROOT (up to three levels) that holds a CMakeLists.txt.
function(ink_add_module_dirs root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir "${l}" DIRECTORY)
    # INK_MODULE_FILTER (a regex) limits a build to some modules, e.g. while others are half-written.
    if(INK_MODULE_FILTER AND NOT dir MATCHES "${INK_MODULE_FILTER}")
      continue()
    endif()
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# ink_add_library(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...)
function(ink_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  # Shared: component types register themselves from their own files at load time, which a
  # static link would drop when nothing names them in code.
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}")
endfunction()

# ink_add_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, discovered by ctest.
function(ink_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}"
                                             INK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# ink_add_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable under bench/.
function(ink_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench")
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}")
endfunction()
