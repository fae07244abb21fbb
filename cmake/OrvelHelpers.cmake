# Small helpers shared by every component's CMakeLists.

# Adds a subdirectory only when it holds a CMakeLists.txt, so parts of the
# tree can land one at a time.
function(orvel_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# orvel_add_gtest(NAME <target> LABEL <label> SOURCES ... LIBRARIES ... [ENVIRONMENT k=v ...])
# One test executable per component, discovered into ctest with a label.
function(orvel_add_gtest)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  set(props LABELS ${T_LABEL})
  if(T_ENVIRONMENT)
    # Run through env(1): gtest_discover_tests splits a list given as a property.
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "env;${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# orvel_add_benchmark(NAME <target> SOURCES ... LIBRARIES ...)
function(orvel_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBRARIES} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# orvel_add_fuzzer(NAME <target> SOURCES ... LIBRARIES ...)
function(orvel_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBRARIES})
endfunction()

# orvel_precompile(<target> <header>...)
# Precompiles the heavy headers that most sources of a target include (the
# message families, the model roots, the TLS test client): each source then
# skips parsing them, which is most of a clean build on a small machine.
option(ORVEL_PRECOMPILED_HEADERS "Precompile the heavy headers of the large targets" ON)
function(orvel_precompile target)
  if(ORVEL_PRECOMPILED_HEADERS AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
