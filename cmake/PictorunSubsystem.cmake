# One static library per subsystem folder, built from every .cpp in it, and one
# test program from every .cpp in its tests/ folder.
#   pictorun_subsystem(NAME DEPENDS lib... [TEST_DEPENDS lib...])
function(pictorun_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(pictorun_${name} STATIC ${sources})
  target_include_directories(pictorun_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(pictorun_${name} PUBLIC ${ARG_DEPENDS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(PICTORUN_TESTS AND tests)
    add_executable(test_${name} ${tests})
    target_link_libraries(test_${name} PRIVATE pictorun_${name} ${ARG_TEST_DEPENDS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(test_${name} PRIVATE
      PICTORUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      PICTORUN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
