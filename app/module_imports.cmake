# Writes the dynamic list of what a module takes from the program: the
# symbols it needs and does not define, less those with a version (a
# system library's). Names the program does not define are ignored by the
# linker. The list is rewritten only when it changes, so that the program
# is linked again only then.
#   cmake -DNM=nm -DMODULE=module.so -DOUT=list -P module_imports.cmake
execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(list "{\n")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ @]+ " name "${line}")
  if(name)
    string(STRIP "${name}" name)
    string(APPEND list "  ${name};\n")
  endif()
endforeach()
string(APPEND list "};\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL list)
  file(WRITE ${OUT} "${list}")
endif()
