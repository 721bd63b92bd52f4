# Build-time half of muzzle_discover_suites: lists the program's suites and writes one ctest
# test for each into OUT. Variables: PROGRAM, MODULE, TIMEOUT, COST, WORKING_DIRECTORY, OUT.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
  # Suites stand at the start of a line ending in a dot (a typed suite adds "  # TypeParam = ...");
  # their cases follow, indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      continue()
    endif()
    set(name ${MODULE}.${suite})
    string(APPEND script "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] "
           "TIMEOUT ${TIMEOUT} COST ${COST})\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suites:\n${listing}")
endif()
file(WRITE ${OUT} "${script}")
