# runtimelang_add_layer_tests(<name> LIBRARIES <library>...)
#
# Builds the GoogleTest executable <name> from the *_test.cpp files of the calling folder.
# Files named *concurren*_test.cpp, tests that run threads or processes against one file at
# once, go into <name>_concurrency instead: their tests carry the CTest label
# "concurrency", and the target concurrency_tests builds them alone, which is what the tsan
# preset builds and runs under ThreadSanitizer. <name>_TARGETS is set in the caller to the
# executables made, for settings both need.
add_custom_target(concurrency_tests)

function(runtimelang_add_layer_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(concurrency_sources ${sources})
  list(FILTER sources EXCLUDE REGEX "concurren[^/]*_test\\.cpp$")
  list(FILTER concurrency_sources INCLUDE REGEX "concurren[^/]*_test\\.cpp$")

  set(targets)
  if(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    list(APPEND targets ${name})
  endif()
  if(concurrency_sources)
    add_executable(${name}_concurrency ${concurrency_sources})
    target_link_libraries(${name}_concurrency PRIVATE ${arg_LIBRARIES} GTest::gtest_main
      GTest::gmock)
    gtest_discover_tests(${name}_concurrency DISCOVERY_TIMEOUT 60 PROPERTIES LABELS concurrency)
    add_dependencies(concurrency_tests ${name}_concurrency)
    list(APPEND targets ${name}_concurrency)
  endif()
  set(${name}_TARGETS ${targets} PARENT_SCOPE)
endfunction()
