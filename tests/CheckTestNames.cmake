# Fails when a test that ctest lists has no readable name: a value-parameterised case without a
# name generator shows up as the bytes of its parameter ("24-byte object <...>"), which change
# from build to build, and a discovery without NO_PRETTY_VALUES appends the printed parameter.
# Run by ctest as cmake -DCTEST=... -DBUILD_DIR=... -P CheckTestNames.cmake.
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed:\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
set(unreadable "")
foreach(test IN LISTS tests)
  if(test MATCHES "-byte object <" OR test MATCHES "# GetParam\\(\\)")
    string(APPEND unreadable "  ${test}\n")
  endif()
endforeach()
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests:\n${listing}")
endif()
if(unreadable)
  message(FATAL_ERROR "tests without a readable name (give the suite a name generator and "
                      "gtest_discover_tests NO_PRETTY_VALUES, see tests/README.md):\n${unreadable}")
endif()
message(STATUS "${count} test names, all readable")
