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
  # Pictures and models that cannot be used: named once, drawn as placeholders.
  add_test(NAME window.broken_files
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/broken_files.sh ${XVFB_RUN} $<TARGET_FILE:outpost>
            $<TARGET_FILE:outpost_shotcheck> ${OUTPOST_DATA_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window/broken_files)
  set_tests_properties(window.broken_files PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_x_server)
  # The touch-layout editor over a level, and the layout it saves in the level's HUD.
  add_test(NAME window.touch_layout
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/touch_layout.sh ${XVFB_RUN} $<TARGET_FILE:outpost>
            $<TARGET_FILE:outpost_shotcheck> ${CMAKE_CURRENT_BINARY_DIR}/window/touch_layout)
  set_tests_properties(window.touch_layout PROPERTIES ENVIRONMENT "OUTPOST_DATA=${OUTPOST_DATA_DIR}"
                       TIMEOUT 120 RESOURCE_LOCK virtual_x_server)
  # A screenshot that does not fit its disk is a failed command.
  add_test(NAME window.full_disk
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/full_disk.sh ${XVFB_RUN} $<TARGET_FILE:outpost>
            ${CMAKE_CURRENT_BINARY_DIR}/window/full_disk)
  set_tests_properties(window.full_disk PROPERTIES ENVIRONMENT "OUTPOST_DATA=${OUTPOST_DATA_DIR}"
                       TIMEOUT 60 RESOURCE_LOCK virtual_x_server)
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

# A window nobody could see is refused (no display, OpenGL drawn by the X server); needs no X.
add_test(NAME window.refusals
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/refusals.sh $<TARGET_FILE:outpost>
          ${CMAKE_CURRENT_BINARY_DIR}/window/refusals)
set_tests_properties(window.refusals PROPERTIES ENVIRONMENT "OUTPOST_DATA=${OUTPOST_DATA_DIR}" TIMEOUT 60)
