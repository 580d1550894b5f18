# The navigation layer's contract test (tests/nav/nav_contract_test.cpp) on the browser's back
# end: a program of its own beside the bundle, which node runs (the native suite's
# nav.browser_contract does when it is built). GoogleTest comes from Debian's sources.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_executable(nav_contract_test ${CMAKE_SOURCE_DIR}/tests/nav/nav_contract_test.cpp)
target_link_libraries(nav_contract_test PRIVATE outpost_platform gtest gtest_main)
set_target_properties(nav_contract_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${OUTPOST_WEB_LINK_DEPENDS}")
