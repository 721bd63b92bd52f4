# ctest runs each test program once per suite (`--gtest_filter=Suite.*`) instead of once per
# case: a start of a sanitizer-built program (loading, relocation, the leak scan at exit) costs
# more than most cases, and a thousand of them were a quarter of the run. A test is named
# MODULE.Suite (two programs may use one suite name); a failing case names itself in the
# output that ctest prints, and `test_MODULE --gtest_filter=Suite.Case` runs it alone.
set(MUZZLE_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gtest_suites_add.cmake)

function(muzzle_discover_suites target module)
  cmake_parse_arguments(S "" "TIMEOUT;COST" "" ${ARGN})
  if(NOT S_TIMEOUT)
    set(S_TIMEOUT 300)
  endif()
  if(NOT S_COST)
    set(S_COST 0)
  endif()
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${tests_file}
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D MODULE=${module} -D TIMEOUT=${S_TIMEOUT}
            -D COST=${S_COST} -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D OUT=${tests_file}
            -P ${MUZZLE_SUITES_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
       "if(EXISTS \"${tests_file}\")\n  include(\"${tests_file}\")\nelse()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
