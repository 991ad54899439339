# mq_add_resources(<target> <script.rc> [MODULE <name>])
#
# Compiles a resource script with mqrc when the script or anything it reads
# (included headers, icon files) changes, and links the generated source into
# <target>. The source registers the resources at static initialisation into
# the named module (default: the program's own, GetModuleHandle(NULL)).
#
# An executable takes the source directly. For a library (static, object or
# interface) the object file goes on the link line of every program that
# links it: inside a static library the linker would drop an object that
# nothing refers to, and an object library's objects would not pass on.
function(mq_add_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "MODULE" "")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mq_add_resources: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_MODULE)
    set(ARG_MODULE program)
  endif()
  if(IS_ABSOLUTE "${script}")
    set(path "${script}")
  elseif(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${script}")
    set(path "${CMAKE_CURRENT_SOURCE_DIR}/${script}")
  else()
    set(path "${PROJECT_SOURCE_DIR}/${script}")
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "mq_add_resources: no script ${script}")
  endif()

  get_filename_component(stem "${path}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND mqrc -I "${PROJECT_SOURCE_DIR}" --module "${ARG_MODULE}" --depfile "${out}.d" -o "${out}" "${path}"
    DEPENDS mqrc "${path}"
    DEPFILE "${out}.d"
    COMMENT "Compiling resource script ${script}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE "${out}")
  else()
    # Objects of an object library reach only the targets that link it
    # directly; as a link item they reach every program that links <target>,
    # however many libraries lie between.
    set(objects ${target}_${stem}_resources)
    add_library(${objects} OBJECT "${out}")
    add_dependencies(${target} ${objects})
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "$<TARGET_OBJECTS:${objects}>")
  endif()
endfunction()
