# The harnesses in the default suite: fuzz.build makes build/fuzz with clang (preset `fuzz`),
# then each harness runs for a short while on its corpus. Without clang and its libFuzzer
# runtime every entry is skipped with a message saying so.
set(OUTPOST_FUZZ_SECONDS 30 CACHE STRING "How long each harness runs in the test suite")
set(OUTPOST_FUZZ_RUN ${CMAKE_SOURCE_DIR}/fuzz/run.sh)

add_test(NAME fuzz.build COMMAND ${OUTPOST_FUZZ_RUN} build)
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP outpost_fuzz SKIP_RETURN_CODE 77
  TIMEOUT 3600)

file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/corpus_sources.txt fuzz_sources REGEX "^[a-z_]+ ")
foreach(line ${fuzz_sources})
  string(REGEX MATCH "^[a-z_]+" harness "${line}")
  add_test(NAME fuzz.${harness} COMMAND ${OUTPOST_FUZZ_RUN} run ${harness} ${OUTPOST_FUZZ_SECONDS} fresh)
  set_tests_properties(fuzz.${harness} PROPERTIES FIXTURES_REQUIRED outpost_fuzz
    SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()
