# One static library per src/ folder, from every .cpp below it, so adding a file needs no
# edit here. A folder with no sources yet becomes an interface library. Files under a web/
# folder are the web build's own; the web build leaves out the files it names in
# MUZZLE_NATIVE_ONLY (relative to src/).
function(muzzle_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${ex})
  endforeach()
  if(EMSCRIPTEN)
    foreach(ex ${MUZZLE_NATIVE_ONLY})
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${ex})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  endif()
  if(sources)
    add_library(muzzle_${name} STATIC ${sources})
    target_include_directories(muzzle_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    # Most sources reach the JSON library through the layout and prefab headers; parsed once
    # per library it costs seconds less per file in the trees `make test` builds. (Optimised
    # builds keep plain includes: GCC 12 sees false overflows in inlined string code there.)
    if(MUZZLE_SANITIZE OR MUZZLE_TSAN)
      target_precompile_headers(muzzle_${name} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
    endif()
    # The game's code runs the long tests (the simulator plays for minutes): optimised a
    # little it runs several times faster under the sanitizers, which still check every
    # access it makes. The tests themselves stay unoptimised.
    if(MUZZLE_SANITIZE)
      target_compile_options(muzzle_${name} PRIVATE -O1)
    endif()
    target_link_libraries(muzzle_${name} PUBLIC ${M_DEPS})
  else()
    add_library(muzzle_${name} INTERFACE)
    target_include_directories(muzzle_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(muzzle_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/gtest_suites.cmake)

# One test program per tests/ folder, from every .cpp in it, linked with the module it
# mirrors and the shared fixtures.
function(muzzle_tests name)
  cmake_parse_arguments(T "" "COST;TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE muzzle_${name} muzzle_test_support ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test framework and the headers every test reads are parsed once per program.
  if(MUZZLE_SANITIZE OR MUZZLE_TSAN)
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector> <memory>
                              <functional>)
    # Most of a test file's compile is the templates of the headers it shares with its
    # neighbours: compiled eight files at a time, they are instantiated once per batch.
    # A file's private helpers must then not share a name with a neighbour's.
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  # COST: a module of long cases asks ctest to start them first, so they run beside the
  # many short ones instead of alone at the end of the run.
  muzzle_discover_suites(test_${name} ${name} COST ${T_COST} TIMEOUT ${T_TIMEOUT})
endfunction()

# One benchmark program per bench/*.cpp file.
function(muzzle_benchmark file)
  get_filename_component(stem ${file} NAME_WE)
  add_executable(bench_${stem} ${file})
  target_link_libraries(bench_${stem} PRIVATE muzzle_app muzzle_test_support benchmark::benchmark benchmark::benchmark_main)
endfunction()
