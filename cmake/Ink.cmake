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

# Component types register themselves from static initialisers in their own files, which a linker
# drops when nothing names a symbol of the file. The link feature INK_KEEP keeps all of each of our
# libraries: every object of a static one, and a shared one even under --as-needed. A toolchain
# whose linker spells it differently sets CMAKE_LINK_LIBRARY_USING_INK_KEEP in its toolchain file
# (GNU ld, gold, lld and wasm-ld all take the default).
if(NOT DEFINED CMAKE_LINK_LIBRARY_USING_INK_KEEP)
  if(BUILD_SHARED_LIBS)
    set(CMAKE_LINK_LIBRARY_USING_INK_KEEP "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
  else()
    set(CMAKE_LINK_LIBRARY_USING_INK_KEEP "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  endif()
endif()
set(CMAKE_LINK_LIBRARY_USING_INK_KEEP_SUPPORTED TRUE)

# ink_target_link(TARGET PUBLIC|PRIVATE|INTERFACE ITEMS...): links ITEMS, our own ink_* libraries
# through INK_KEEP. Every link of an ink_* library goes through here: CMake refuses a library that
# is linked with the feature in one place and without it in another.
function(ink_target_link target scope)
  set(items "")
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^ink_")
      list(APPEND items "$<LINK_LIBRARY:INK_KEEP,${item}>")
    else()
      list(APPEND items "${item}")
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # A target's own link list is kept in its order, so a library named there and also needed by
    # a later one would be linked whole twice (duplicate symbols). Behind an interface target CMake
    # orders the libraries by their dependencies and names each once.
    set(group "${target}_ink_links")
    if(NOT TARGET ${group})
      add_library(${group} INTERFACE)
      target_link_libraries(${target} ${scope} ${group})
    endif()
    target_link_libraries(${group} INTERFACE ${items})
  else()
    target_link_libraries(${target} ${scope} ${items})
  endif()
endfunction()

# ink_add_library(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...): static unless BUILD_SHARED_LIBS.
function(ink_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  ink_target_link(${name} PUBLIC ${A_DEPS})
  ink_target_link(${name} PRIVATE ${A_PRIVATE_DEPS})
  if(BUILD_SHARED_LIBS)
    install(TARGETS ${name} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
  endif()
endfunction()

# The ctest label of a test folder: its path below tests/ ("battle", "engine/core"); ctest -L takes
# a regular expression, so -L engine selects every engine module.
function(ink_folder_label out)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# ink_add_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, discovered by ctest and
# labelled after its folder (ctest -L battle).
function(ink_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  ink_target_link(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}"
                                             INK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  ink_folder_label(label)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${label}")
endfunction()

# ink_add_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable under bench/.
function(ink_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench")
  ink_target_link(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE INK_ASSET_DIR="${INK_ASSET_DIR}")
endfunction()
