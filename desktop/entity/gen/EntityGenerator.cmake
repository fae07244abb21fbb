# orvel_generate_entities(<out-var> TABLES <dir> OUTPUT <dir> [CASES_FUNCTION <name>] [DEPENDS ...])
# Expands the entity tables of a folder (*.entity, *.enums) into C++ sources in
# the output folder at build time; <out-var> receives the generated sources.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVEL_ENTITY_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/generate_entities.py)

function(orvel_generate_entities out_var)
  cmake_parse_arguments(G "" "TABLES;OUTPUT;CASES_FUNCTION" "DEPENDS" ${ARGN})
  if(NOT G_CASES_FUNCTION)
    set(G_CASES_FUNCTION entityCases)
  endif()
  file(GLOB tables CONFIGURE_DEPENDS ${G_TABLES}/*.entity)
  file(GLOB enum_tables CONFIGURE_DEPENDS ${G_TABLES}/*.enums)
  set(generated
    ${G_OUTPUT}/EntityEnums.h ${G_OUTPUT}/AllEntities.h ${G_OUTPUT}/EntityProxies.h
    ${G_OUTPUT}/EntityProxies.cpp ${G_OUTPUT}/EntityRegistrations.inc ${G_OUTPUT}/EntityTestTable.cpp)
  foreach(table ${tables})
    get_filename_component(name ${table} NAME_WE)
    list(APPEND generated ${G_OUTPUT}/${name}.h ${G_OUTPUT}/${name}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${Python3_EXECUTABLE} ${ORVEL_ENTITY_GENERATOR}
            --tables ${G_TABLES} --out ${G_OUTPUT} --root ${PROJECT_SOURCE_DIR}
            --cases-function ${G_CASES_FUNCTION}
    DEPENDS ${ORVEL_ENTITY_GENERATOR} ${tables} ${enum_tables} ${G_DEPENDS}
    COMMENT "Generating entities from ${G_TABLES}"
    VERBATIM)
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()
