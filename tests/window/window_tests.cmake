# Screenshots of the window under a virtual X server: each tests/window/NAME.txt runs through
# `outpost play --script`, and NAME.checks says what its pictures must show. Registered only
# where xvfb-run exists.
add_executable(outpost_shotcheck ${CMAKE_SOURCE_DIR}/tools/shot_check.cpp)
target_link_libraries(outpost_shotcheck PRIVATE outpost_stb nlohmann_json::nlohmann_json)

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  file(GLOB WINDOW_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.txt)
  foreach(script ${WINDOW_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME window.${name}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/run.sh ${XVFB_RUN} $<TARGET_FILE:outpost>
              $<TARGET_FILE:outpost_shotcheck> ${script} ${CMAKE_CURRENT_BINARY_DIR}/window/${name})
    # xvfb-run -a picks a free display by looking, so two starting at once can pick the same
    set_tests_properties(window.${name} PROPERTIES ENVIRONMENT "OUTPOST_DATA=${OUTPOST_DATA_DIR}" TIMEOUT 120
                         RESOURCE_LOCK virtual_x_server)
  endforeach()
  # Every screen at every shape keeps the layout rules (tools/layout_check.py).
  add_test(NAME layout.screens
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layout/run.sh ${XVFB_RUN} $<TARGET_FILE:outpost>
            ${CMAKE_CURRENT_BINARY_DIR}/layout)
  set_tests_properties(layout.screens PROPERTIES ENVIRONMENT "OUTPOST_DATA=${OUTPOST_DATA_DIR}"
                       TIMEOUT 180 RESOURCE_LOCK virtual_x_server)
else()
  # Say so, or a machine without it runs a suite with no window tests and reports all passed.
  message(WARNING "xvfb-run not found: the window tests (tests/window) are not registered; "
                  "scripts/setup.sh installs it")
endif()
