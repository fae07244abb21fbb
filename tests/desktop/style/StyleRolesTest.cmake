# The style's roles given their palette values, on a small palette: a name
# given another palette colour, a name that begins a longer one, and a role
# naming no palette colour, which fails the step and writes nothing.
#   cmake -DSCRIPT=<StyleRoles.cmake> -DWORK=<folder> -P StyleRolesTest.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/Colors.qml" "QtObject {
    readonly property color blue: \"#008ccd\"
    readonly property color blue01: \"#2c617b\"
    readonly property color accent: blue01
}
")

function(give_roles style result output)
  file(WRITE "${WORK}/Style.qml" "${style}")
  file(REMOVE "${WORK}/out.qml")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCOLORS=${WORK}/Colors.qml -DSTYLE=${WORK}/Style.qml
                          -DOUTPUT=${WORK}/out.qml -P ${SCRIPT}
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  set(written "")
  if(EXISTS "${WORK}/out.qml")
    file(READ "${WORK}/out.qml" written)
  endif()
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${written}" PARENT_SCOPE)
endfunction()

give_roles("QtObject {
    readonly property color a: Colors.blue
    readonly property color b: Colors.blue01
    readonly property color c: Colors.accent
    readonly property int d: 4
}
" code written)
set(expected "QtObject {
    readonly property color a: \"#008ccd\"
    readonly property color b: \"#2c617b\"
    readonly property color c: \"#2c617b\"
    readonly property int d: 4
}
")
if(NOT code EQUAL 0 OR NOT written STREQUAL expected)
  message(FATAL_ERROR "roles not given their values (${code}):\n${written}")
endif()

give_roles("QtObject {
    readonly property color a: Colors.blue02
}
" code written)
if(code EQUAL 0 OR NOT written STREQUAL "")
  message(FATAL_ERROR "a role naming no palette colour was written (${code}):\n${written}")
endif()
