# The browser bundle in headless chromium with a phone's profile: each tests/web/NAME.test.mjs
# is test web.NAME. They look for the bundle in build/web when they run, so building it needs
# no new configure here; without it (or without chromium, or puppeteer-core in
# tests/web/node_modules) they say why and ctest reports them skipped.
find_program(OUTPOST_NODE node)
if(OUTPOST_NODE)
  file(GLOB WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.test.mjs)
  foreach(test ${WEB_TESTS})
    get_filename_component(name ${test} NAME)
    string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
    add_test(NAME web.${name} COMMAND ${OUTPOST_NODE} ${test})
    # One browser at a time: SwiftShader draws on the processor, and two at once would each
    # run at half speed against their own time limits.
    set_tests_properties(web.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 150
      RESOURCE_LOCK headless_browser
      ENVIRONMENT "OUTPOST_WEB_BUNDLE=${CMAKE_SOURCE_DIR}/build/web;OUTPOST_WEB_OUT=${CMAKE_CURRENT_BINARY_DIR}/web/${name};OUTPOST_SHOTCHECK=$<TARGET_FILE:outpost_shotcheck>;OUTPOST_NATIVE=$<TARGET_FILE:outpost>")
  endforeach()
else()
  message(WARNING "node not found: the browser tests (tests/web) are not registered; "
                  "scripts/setup.sh installs it")
endif()
