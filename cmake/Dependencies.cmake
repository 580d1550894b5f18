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

if(OUTPOST_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OUTPOST_BENCH)
  find_package(benchmark REQUIRED)
endif()
