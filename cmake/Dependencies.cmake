if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

# Bullet's collision world only; the package ships a plain config with variables.
find_package(Bullet REQUIRED)
add_library(outpost_bullet INTERFACE)
target_include_directories(outpost_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(outpost_bullet INTERFACE BulletCollision LinearMath)

# Recast/Detour ship no CMake config on Debian 12.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(outpost_recast INTERFACE)
target_include_directories(outpost_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(outpost_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# The window: SDL2 (its CMake config), the system's OpenGL, stb (Debian builds the
# implementations into libstb) and a font to draw texts in.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIB stb REQUIRED)
add_library(outpost_stb INTERFACE)
target_include_directories(outpost_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(outpost_stb INTERFACE ${STB_LIB})
find_file(OUTPOST_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
# Titles and figures are set in a display face; the skin's icons come from an icon font, read
# only by its generator (tools/gen_skin.cpp).
find_file(OUTPOST_DISPLAY_FONT_FILE BebasNeue-Bold.otf PATHS /usr/share/fonts/opentype/bebas-neue
          REQUIRED)
find_file(OUTPOST_ICON_FONT_FILE MaterialIcons-Regular.ttf
          PATHS /usr/share/fonts/truetype/material-design-icons-iconfont)

if(OUTPOST_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OUTPOST_BENCH)
  find_package(benchmark REQUIRED)
endif()
