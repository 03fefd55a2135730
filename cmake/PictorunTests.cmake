# Test programs and test commands. Each test process runs through
# tests/run_isolated.sh, with temporary, home, settings and runtime folders of
# its own, so tests run in parallel share none of them.
set(PICTORUN_RUN_ISOLATED ${PROJECT_SOURCE_DIR}/tests/run_isolated.sh)

# A GoogleTest program whose tests are each a CTest test: pictorun_test_program(TARGET)
function(pictorun_test_program target)
  target_link_libraries(${target} PRIVATE pictorun_test_support GTest::gtest_main GTest::gmock)
  # gtest_discover_tests lists and runs the tests through this command.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${PICTORUN_RUN_ISOLATED})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# A test that runs a command: pictorun_add_test(NAME COMMAND [ARGS...])
function(pictorun_add_test name)
  add_test(NAME ${name} COMMAND ${PICTORUN_RUN_ISOLATED} ${ARGN})
endfunction()

# End-to-end cases as data: each folder in tests/cases/ beside the calling
# CMakeLists.txt is played by tests/case_driver as the test PREFIX/cases/FOLDER.
#   pictorun_cases(PREFIX)
function(pictorun_cases prefix)
  file(GLOB cases LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/cases/*)
  foreach(dir ${cases})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(case ${dir} NAME)
    set(test ${prefix}/cases/${case})
    pictorun_add_test(${test} $<TARGET_FILE:play_case> $<TARGET_FILE:pictorun> $<TARGET_FILE:vldtool>
                      ${dir} ${CMAKE_CURRENT_BINARY_DIR}/cases/${case})
    set_tests_properties(${test} PROPERTIES LABELS cases TIMEOUT 120)
  endforeach()
endfunction()
