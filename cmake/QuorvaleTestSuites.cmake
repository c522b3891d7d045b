# Run after a GoogleTest program is built: lists its tests and writes a CTest file that
# registers one test per suite, each running the program with --gtest_filter=<suite>.*
#
# Inputs (-D): TEST_PROGRAM, TEST_PREFIX, CTEST_FILE, TEST_TIMEOUT.
#
# A suite shares one process: under the sanitizers starting a test program costs about a
# second, far more than most tests, so one process per test would spend most of a run
# starting programs. Tests therefore must not rely on a process of their own.

execute_process(
  COMMAND "${TEST_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_PROGRAM} failed (${status}):\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, perhaps followed by a
  # comment naming a type parameter; test lines are indented.
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${TEST_PREFIX}:${suite}")
    string(APPEND content
      "add_test([==[${name}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TEST_TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
