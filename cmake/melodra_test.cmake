include(GoogleTest)

# melodra_add_test(name sources... LIBS libs...): one test program, registered with CTest.
function(melodra_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE melodra_test_support ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

  # A home of the program's own in the build: file dialogs and settings written by the tests
  # never reach the user's.
  set(home ${CMAKE_BINARY_DIR}/tests/home/${name})
  file(MAKE_DIRECTORY ${home})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${MELODRA_BIN_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_CACHE_HOME=${home}/.cache")
endfunction()
