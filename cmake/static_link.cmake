# The program (the executable alone) links the static archives of the small
# libraries Debian ships them for: each shared library it would load costs
# its start a lookup and relocations before main. Tests and modules keep the
# shared ones: a module is a shared object, which a non-PIC archive cannot
# go into (the C++ runtime's archive is PIC: see mq_module_runtime).
# Sanitizers want the shared C++ runtime they intercept.
#
# FreeType and libpng (with the zlib and brotli they bring) stay the
# distribution's shared libraries: a package that embeds a copy of them
# misses its security fixes to them (lintian's embedded-library error).
# Neither is linked: FreeType is opened at run time on a thread of its own
# from the start (platform/gdi/freetype_calls.h), libpng at the first picture.
#
# Where a library is also loaded by another shared library the program
# loads (libxcb by the keys module's xcb-imdkit and xkbcommon-x11), it stays
# shared: two copies of it in one process would not share the connection's
# state. Modules (fontconfig, accessibility, shaping, keys) load their own
# shared copies of what they use, when they load.
option(MQ_STATIC_LIBS "Link the program with static archives of small libraries" ON)

# In the link interface of the imported target `target` (pkg_check_modules'),
# each of the libraries named (lib<name>.so) becomes lib<name>.a where an
# executable links it, followed by `DEPENDS` archives it needs in turn.
function(mq_static_in_program target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEPENDS" ${ARGN})
  if(NOT MQ_STATIC_LIBS OR MQ_SANITIZE)
    return()
  endif()
  set(inProgram "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
  set(out)
  foreach(lib IN LISTS libs)
    get_filename_component(dir "${lib}" DIRECTORY)
    get_filename_component(file "${lib}" NAME)
    string(REGEX REPLACE "^lib(.*)\\.so(\\..*)?$" "\\1" name "${file}")
    if(name IN_LIST ARG_LIBS AND EXISTS "${dir}/lib${name}.a")
      list(APPEND out "$<IF:${inProgram},${dir}/lib${name}.a,${lib}>")
    else()
      list(APPEND out "${lib}")
    endif()
  endforeach()
  foreach(dep IN LISTS ARG_DEPENDS)
    find_library(MQ_STATIC_${dep} NAMES lib${dep}.a)
    if(MQ_STATIC_${dep})
      list(APPEND out "$<${inProgram}:${MQ_STATIC_${dep}}>")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${out}")
endfunction()

# The C++ runtime and the compiler's support library, in the program itself.
function(mq_static_runtime target)
  if(MQ_STATIC_LIBS AND NOT MQ_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()


# A module of ours written in C++ carries its own copy of the C++ runtime and
# the compiler's support library, where the program does: the shared
# libstdc++ would cost its load a millisecond of relocations. The copy stays
# inside the module (only the entry point is exported), and the table of
# calls still passes std::string and std::vector, whose layout both copies share.
function(mq_module_runtime target)
  if(MQ_STATIC_LIBS AND NOT MQ_SANITIZE)
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
    file(WRITE ${exports} "{ global: MorrowquillModule; local: *; };\n")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL
      -Wl,--version-script=${exports})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
  endif()
endfunction()
