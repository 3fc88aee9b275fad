# Installs the build tree into PREFIX (emptied first), checks the files a host vendor needs are
# there, and runs the installed entrega-admin and entrega-host with nothing but their run paths
# to find the installed libraries (the build tree's own are out of reach: no build run path
# survives installing).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file
    ${BINDIR}/entrega-admin
    ${BINDIR}/entrega-host
    ${LIBDIR}/libentrega.so
    ${LIBDIR}/libentrega.so.1
    ${LIBDIR}/libentrega_engine.so
    ${LIBDIR}/libentrega_ui.so
    ${LIBDIR}/entrega/libentrega_server.so
    ${INCLUDEDIR}/entrega/entrega.h
    ${DATADIR}/entrega/schema/ORVEX_MAT.sql
    ${DATADIR}/entrega/examples/load-requisition.txt)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "missing from the install tree: ${file}")
  endif()
endforeach()
file(READ_SYMLINK ${PREFIX}/${LIBDIR}/libentrega.so link)
if(NOT link STREQUAL "libentrega.so.1")
  message(FATAL_ERROR "libentrega.so links to ${link}, not to the SONAME libentrega.so.1")
endif()

# The installed programs must not reach back into the build tree: their run paths (the dynamic
# section's RUNPATH or RPATH) are relative to themselves. Debug information may name source and
# build files; that is no way of reaching them at run time.
foreach(file ${BINDIR}/entrega-admin ${BINDIR}/entrega-host ${LIBDIR}/libentrega.so.1)
  execute_process(COMMAND ${READELF} -d ${PREFIX}/${file} RESULT_VARIABLE status
                  OUTPUT_VARIABLE dynamic)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf -d ${file}: ${status}")
  endif()
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*" paths "${dynamic}")
  foreach(path ${paths})
    if(path MATCHES "${BUILD_DIR}" OR NOT path MATCHES "\\[\\$ORIGIN")
      message(FATAL_ERROR "the installed ${file} has a run path that is not its own: ${path}")
    endif()
  endforeach()
endforeach()

set(ENV{LD_LIBRARY_PATH} "")
foreach(program entrega-admin entrega-host)
  execute_process(COMMAND ${PREFIX}/${BINDIR}/${program} --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version: status ${status}, said \"${out}\" \"${err}\"")
  endif()
endforeach()

# A demo server made by the installed admin tool, and a statement run on it.
set(ENV{ENTREGA_CONFIG} ${PREFIX}/entrega.conf)
execute_process(COMMAND ${PREFIX}/${BINDIR}/entrega-admin init ${PREFIX}/demo.db --demo
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "entrega-admin init --demo: ${status} ${err}")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/entrega-admin sql ${PREFIX}/demo.db
                        -c "SELECT COUNT(*) N FROM ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2026"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^N\n[1-9][0-9]*\n$")
  message(FATAL_ERROR "entrega-admin sql: ${status} \"${out}\" ${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
