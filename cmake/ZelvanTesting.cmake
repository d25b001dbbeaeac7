# zelvan_add_test_suite(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per layer; every test runs on Qt's offscreen
# platform with its own temporary folder, and the PostgreSQL settings of the
# test script reach it through the environment.
function(zelvan_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zelvan_testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
               TIMEOUT 600)
endfunction()
