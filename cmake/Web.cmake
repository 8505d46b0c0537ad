# The browser build (Emscripten): the same targets as the desktop finds, made from the libraries
# scripts/web builds into INK_WEB_DEPS and from Debian's header-only packages.
set(INK_WEB_DEPS "" CACHE PATH "Prefix holding the Emscripten builds of SDL2, Bullet and zlib")
if(NOT INK_WEB_DEPS)
  message(FATAL_ERROR "The browser build needs -DINK_WEB_DEPS=PREFIX; scripts/web sets it up")
endif()
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# The page's fonts, cut to the characters the game shows (scripts/web makes them); without it, the
# full system fonts.
set(INK_WEB_FONTS "" CACHE PATH "Folder holding the browser's DejaVuSans.ttf, DejaVuSans-Bold.ttf, wqy-microhei.ttc")

# Emscripten's libc++ 13 keeps coroutines under std::experimental and has no atomic shared_ptr.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/libcxx13.h" -Wno-deprecated-experimental-coroutine)

# Coroutines that resume another one on suspension compile to tail calls (Chromium 112 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# nlohmann/json.hpp throws on malformed content and the loaders catch it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Only the header folders themselves: /usr/include as a whole would shadow Emscripten's libc.
set(host "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host}")
foreach(dir nlohmann glm stb CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install its Debian -dev package")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host}")
set(STB_INCLUDE_DIRS "${host}/stb")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${host}")

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${INK_WEB_DEPS}/lib/libz.a"
                                            INTERFACE_INCLUDE_DIRECTORIES "${INK_WEB_DEPS}/include")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${INK_WEB_DEPS}/include" "${INK_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${INK_WEB_DEPS}/lib/libSDL2.a")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${INK_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${INK_WEB_DEPS}/lib/libBulletDynamics.a" "${INK_WEB_DEPS}/lib/libBulletCollision.a" "${INK_WEB_DEPS}/lib/libLinearMath.a")
# The browser's WebGL 2 comes through Emscripten's GLES3 headers; HTTP has no client there.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)
# ICU is not built for the browser: collation falls back to code point order, as it does on the
# desktop when ICU has no data for the locale.
add_library(PkgConfig::ICU INTERFACE IMPORTED)

# ink_web_page(TARGET): the program as .js + .wasm + .data; the page itself is web/index.html.
function(ink_web_page target)
  if(INK_WEB_FONTS)
    set(fonts "${INK_WEB_FONTS}")
    set(cjk "--preload-file=${INK_WEB_FONTS}/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
  else()
    set(fonts "/usr/share/fonts/truetype/dejavu")
    set(cjk "")
  endif()
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=ccall,FS -sENVIRONMENT=web -lidbfs.js
    "--js-library=${CMAKE_SOURCE_DIR}/web/ink_web.js" "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--preload-file=${INK_ASSET_DIR}@/assets"
    "--preload-file=${fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    ${cjk})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/ink_web.js" "${CMAKE_SOURCE_DIR}/web/pre.js" "${fonts}/DejaVuSans.ttf")
endfunction()
