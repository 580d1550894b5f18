# The browser build's libraries: SQLite, Bullet and SDL2 built from Debian's sources by
# scripts/setup_web.sh into a prefix, the header-only ones linked into it, the same targets as
# the native build names.
set(OUTPOST_WEB_PREFIX "" CACHE PATH "Where scripts/setup_web.sh installed the browser's libraries")
if(NOT OUTPOST_WEB_PREFIX)
  if(DEFINED ENV{OUTPOST_WEB_CACHE})
    set(web_prefix "$ENV{OUTPOST_WEB_CACHE}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(web_prefix "$ENV{XDG_CACHE_HOME}/outpost-web/prefix")
  else()
    set(web_prefix "$ENV{HOME}/.cache/outpost-web/prefix")
  endif()
  # Kept, so that a later reconfigure finds the same prefix without the environment.
  set(OUTPOST_WEB_PREFIX "${web_prefix}" CACHE PATH "Where scripts/setup_web.sh installed the browser's libraries" FORCE)
endif()
if(NOT EXISTS "${OUTPOST_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${OUTPOST_WEB_PREFIX}: run scripts/setup_web.sh")
endif()
# Emscripten's toolchain looks only under its own root, so the prefix becomes one of them.
list(APPEND CMAKE_FIND_ROOT_PATH "${OUTPOST_WEB_PREFIX}")
set(web_include "${OUTPOST_WEB_PREFIX}/include")
set(web_lib "${OUTPOST_WEB_PREFIX}/lib")

# The browser's exceptions are WebAssembly's own (smaller and faster than emulated ones); every
# object, the libraries' included, must agree.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_include})
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${web_lib}/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_include})

add_library(outpost_bullet INTERFACE)
target_include_directories(outpost_bullet SYSTEM INTERFACE ${web_include}/bullet)
target_link_libraries(outpost_bullet INTERFACE ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)

# Navigation: the library's WebAssembly build from npm, which scripts/setup_web.sh installs
# into build/npm. The navigation layer's browser back end reaches it through a JavaScript
# library (the bridge); a script run before main loads it; both files of the npm package go
# beside outpost.js.
set(OUTPOST_NAV_MODULE_DIR "${CMAKE_SOURCE_DIR}/build/npm/node_modules/@recast-navigation/wasm/dist"
  CACHE PATH "The npm package of the navigation library's WebAssembly build (its dist folder)")
if(NOT EXISTS "${OUTPOST_NAV_MODULE_DIR}/recast-navigation.wasm.js")
  message(FATAL_ERROR "no navigation library in ${OUTPOST_NAV_MODULE_DIR}: run scripts/setup_web.sh")
endif()
foreach(f recast-navigation.wasm.js recast-navigation.wasm.wasm)
  configure_file("${OUTPOST_NAV_MODULE_DIR}/${f}" "${CMAKE_BINARY_DIR}/${f}" COPYONLY)
endforeach()
set(web_nav "${CMAKE_SOURCE_DIR}/src/platform/nav/web")
add_library(outpost_recast INTERFACE)
target_link_options(outpost_recast INTERFACE "SHELL:--js-library ${web_nav}/nav_bridge.js"
  "SHELL:--pre-js ${web_nav}/nav_loader.js")
# What the bundle's link reads besides objects, so that editing them links again.
set(OUTPOST_WEB_LINK_DEPENDS "${web_nav}/nav_bridge.js;${web_nav}/nav_loader.js")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${web_lib}/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_include}/SDL2)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# tinygltf is one header in /usr/include, which emscripten must not see whole: a folder of
# its own holds a link to it.
set(web_single_headers "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${web_single_headers}")
file(CREATE_LINK /usr/include/tiny_gltf.h "${web_single_headers}/tiny_gltf.h" SYMBOLIC)
include_directories(SYSTEM "${web_single_headers}")

# Debian builds stb's implementations into a native library only; the browser compiles them.
add_library(outpost_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web/stb_impl.cpp)
target_include_directories(outpost_stb SYSTEM PUBLIC ${web_include}/stb)
target_compile_options(outpost_stb PRIVATE -w)

# Files the bundle carries, at these paths in its file system.
set(OUTPOST_FONT_FILE "/fonts/DejaVuSans.ttf")
set(OUTPOST_WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(OUTPOST_DISPLAY_FONT_FILE "/fonts/BebasNeue-Bold.otf")
set(OUTPOST_WEB_DISPLAY_FONT_SOURCE /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf)

# tinygltf is one header in /usr/include, which emscripten must not search as a whole: the
# build folder gets a folder of its own holding only that header.
set(web_single_headers "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${web_single_headers}")
file(CREATE_LINK /usr/include/tiny_gltf.h "${web_single_headers}/tiny_gltf.h" SYMBOLIC)
include_directories(SYSTEM "${web_single_headers}")
