# Run by CPack on the staged files, before the Debian package is made of
# them: the manual page compressed, the change log and the copyright file
# where Debian keeps them. gzip -n keeps the package reproducible.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/morrowquill")
if(NOT pages OR NOT programs)
  message(FATAL_ERROR "the staged package has no program or no manual page")
endif()
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not compress ${page}")
  endif()
endforeach()
get_filename_component(bin "${programs}" DIRECTORY)
get_filename_component(prefix "${bin}" DIRECTORY)
set(doc "${prefix}/share/doc/morrowquill")
file(MAKE_DIRECTORY "${doc}")
file(COPY "${CPACK_MQ_DEBIAN_FILES}/copyright" DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND gzip -9nc "${CPACK_MQ_DEBIAN_FILES}/changelog" OUTPUT_FILE "${doc}/changelog.gz"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not compress the change log")
endif()
