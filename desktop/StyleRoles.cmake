# Writes Style.qml with each colour role that names a palette colour
# ("readonly property color role: Colors.name") given that colour's value.
# The palette's colours never change, so the role's value is the same; as a
# binding, each of the two hundred roles was a function the start compiled
# and ran before the window's first frame, about a tenth of that compile.
#   cmake -DCOLORS=<Colors.qml> -DSTYLE=<Style.qml> -DOUTPUT=<file> -P StyleRoles.cmake
file(READ "${COLORS}" palette)
file(READ "${STYLE}" style)

# The palette: "#rrggbb" values, and names given another palette colour.
string(REGEX MATCHALL "readonly property color [A-Za-z0-9_]+: [^\n]+" entries "${palette}")
set(names "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^readonly property color ([A-Za-z0-9_]+): ([^\n]+)$" "\\1" name "${entry}")
  string(REGEX REPLACE "^readonly property color ([A-Za-z0-9_]+): ([^\n]+)$" "\\2" value "${entry}")
  string(STRIP "${value}" value)
  set("colour_${name}" "${value}")
  list(APPEND names "${name}")
endforeach()
foreach(name IN LISTS names)
  set(value "${colour_${name}}")
  set(steps 0)
  while(NOT value MATCHES "^\"" AND steps LESS 10)
    if(NOT DEFINED "colour_${value}")
      message(FATAL_ERROR "${COLORS}: ${name} is given ${value}, which is no palette colour")
    endif()
    set(value "${colour_${value}}")
    math(EXPR steps "${steps} + 1")
  endwhile()
  if(NOT value MATCHES "^\"")
    message(FATAL_ERROR "${COLORS}: ${name} does not come to a colour value")
  endif()
  # A role line ends at the name: a longer name sharing its start is not it.
  string(REPLACE ": Colors.${name}\n" ": ${value}\n" style "${style}")
endforeach()

string(REGEX MATCH "readonly property color [A-Za-z0-9_]+: Colors\\.[A-Za-z0-9_]+" unresolved "${style}")
if(unresolved)
  message(FATAL_ERROR "${STYLE}: ${unresolved} names no palette colour")
endif()
file(WRITE "${OUTPUT}.tmp" "${style}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
