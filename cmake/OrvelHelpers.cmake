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

# True in <out> when <target> links <library>, directly or through the
# libraries it links.
function(orvel_links_library target library out)
  set(seen "")
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      if(link STREQUAL library)
        set(found TRUE)
      elseif(NOT link MATCHES "[$<>]" AND TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# orvel_share_precompiled_header(<donor> <directory> LINKING <library>...
#                                 [UNLESS_LINKING <library>...])
# Every executable and library under <directory> (recursively) that links
# each LINKING library, and no UNLESS_LINKING one, uses the precompiled header
# of <donor> instead of parsing the same headers again in each of its units.
# GCC takes a precompiled header only under the flags and macros it was made
# with: the libraries decide the macros, and targets whose optimisation
# differs from the donor's (ORVEL_OPTIMISED_TEST) keep parsing.
function(orvel_share_precompiled_header donor directory)
  cmake_parse_arguments(S "" "" "LINKING;UNLESS_LINKING" ${ARGN})
  if(NOT ORVEL_PRECOMPILED_HEADERS OR NOT TARGET ${donor})
    return()
  endif()
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(optimised ${target} ORVEL_OPTIMISED_TEST)
    get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(target STREQUAL donor OR optimised OR own_pch OR reused
       OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    set(share TRUE)
    foreach(library ${S_LINKING})
      orvel_links_library(${target} ${library} links)
      if(NOT links)
        set(share FALSE)
      endif()
    endforeach()
    foreach(library ${S_UNLESS_LINKING})
      orvel_links_library(${target} ${library} links)
      if(links)
        set(share FALSE)
      endif()
    endforeach()
    if(share)
      target_precompile_headers(${target} REUSE_FROM ${donor})
      # Loading the image costs more than the moc output it would serve.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    orvel_share_precompiled_header(${donor} ${subdirectory}
      LINKING ${S_LINKING} UNLESS_LINKING ${S_UNLESS_LINKING})
  endforeach()
endfunction()
