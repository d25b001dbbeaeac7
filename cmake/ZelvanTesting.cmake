# zelvan_add_test_suite(<name> [SERIAL] SOURCES ... LIBS ...)
# One GoogleTest executable per layer; every test runs on Qt's offscreen
# platform with its own temporary folder, and the PostgreSQL settings of the
# test script reach it through the environment.
# SERIAL: the suite runs while no other test runs (it loads the machine or
# restarts servers).
function(zelvan_add_test_suite name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zelvan_testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # No list-valued property here: gtest_discover_tests flattens lists, and
    # every property after one would be lost. The test main sets the
    # offscreen platform and the logging rules itself.
    PROPERTIES TIMEOUT 600
               RUN_SERIAL ${serial})
endfunction()
