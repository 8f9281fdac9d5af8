include(GoogleTest)

# Test programs are built for compile speed: without optimisation (the code under test is in the
# module libraries, built as configured), and against one precompiled header of the test
# framework, the JSON library and the standard headers the tests share. Parsing those headers
# was half of each test file's compile time, optimising the test bodies most of the rest.
# -pthread on every one, as the GTK programs have it: a header compiled without it is refused.
# Their files are compiled eight at a time as one unit, which parses the remaining headers once
# for eight files: a third less time on two processors. Names local to a test file must differ
# from those of the other files of its program.
set(TVH_TEST_COMPILE_OPTIONS -O0 -pthread)
set(TVH_TEST_PCH_SOURCE ${CMAKE_BINARY_DIR}/tvh_test_pch.cpp)
file(CONFIGURE OUTPUT ${TVH_TEST_PCH_SOURCE} CONTENT "// The precompiled header's own unit.\n")

function(tvh_test_pch_target)
  if(TARGET tvh_test_pch)
    return()
  endif()
  # A program of its own, so its header is compiled with the test programs' code-model options.
  add_executable(tvh_test_pch ${TVH_TEST_PCH_SOURCE})
  target_compile_options(tvh_test_pch PRIVATE ${TVH_TEST_COMPILE_OPTIONS})
  target_link_libraries(tvh_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
    nlohmann_json::nlohmann_json Threads::Threads)
  target_precompile_headers(tvh_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>
    <algorithm> <atomic> <chrono> <condition_variable> <cstring> <filesystem> <fstream>
    <functional> <future> <map> <memory> <mutex> <optional> <set> <sstream> <string>
    <string_view> <thread> <utility> <vector>)
endfunction()

# tvh_add_test(<name> SOURCES <files…> LIBS <targets…> [PROPERTIES <ctest properties…>])
# Builds a GoogleTest executable and registers each of its tests with ctest.
function(tvh_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  tvh_test_pch_target()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
    nlohmann_json::nlohmann_json Threads::Threads)
  target_compile_options(${name} PRIVATE ${TVH_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM tvh_test_pch)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()
