# cmake -DLIBRARY=<file> -DNEEDED=<a,b,...> -P CheckNeeded.cmake
# Fails unless the shared library records every named library as needed.
execute_process(COMMAND readelf -d "${LIBRARY}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
string(REPLACE "," ";" NEEDED "${NEEDED}")
foreach(name IN LISTS NEEDED)
  if(NOT dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[lib${name}\\.so")
    message(FATAL_ERROR "${LIBRARY} does not link lib${name}")
  endif()
endforeach()
