# Installing and packaging for a host vendor: the library and its header, the shared engine and
# UI libraries it links, the programs, the server's schema scripts and its SQLite extension, in
# the usual Debian folders (GNUInstallDirs, multiarch library folder); `cpack -G DEB` turns the
# same tree into a package. Installed files find each other through run paths relative to
# themselves, so the tree works under any prefix.

# Programs in bin/ reach the libraries in the library folder; the libraries each other beside
# them; the extension, one folder down, the engine above it.
file(RELATIVE_PATH entrega_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(entrega_libraries entrega entrega_engine entrega_ui)
set(entrega_programs entrega-admin entrega-host)

# Run paths. CMake would give the build tree's copies absolute run paths padded with empty
# entries (room to write the installed run path into later), and an empty entry makes the loader
# search the current folder. Instead each installed file is linked with its installed run path
# followed by the folders, relative to itself, of the build tree's libraries it needs; installing
# then cuts the run path down to the installed one.
function(entrega_run_path target installed)
  get_target_property(own ${target} BINARY_DIR)
  set(paths "${installed}")
  foreach(needed ${ARGN})
    get_target_property(dir ${needed} BINARY_DIR)
    file(RELATIVE_PATH relative ${own} ${dir})
    if(relative STREQUAL "")
      list(APPEND paths "$ORIGIN")
    else()
      list(APPEND paths "$ORIGIN/${relative}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES paths)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${paths}")
  set(entrega_installed_run_path_${target} "${installed}" PARENT_SCOPE)
endfunction()

function(entrega_install_run_path target destination)
  install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/\
$<TARGET_FILE_NAME:${target}>\" NEW_RPATH \"${entrega_installed_run_path_${target}}\")")
endfunction()

entrega_run_path(entrega_ui "$ORIGIN" entrega_engine)
entrega_run_path(entrega_engine "$ORIGIN")
entrega_run_path(entrega "$ORIGIN" entrega_engine entrega_ui)
entrega_run_path(entrega-admin "$ORIGIN/${entrega_bin_to_lib}" entrega_engine)
entrega_run_path(entrega-host "$ORIGIN/${entrega_bin_to_lib}" entrega entrega_engine entrega_ui)
install(TARGETS ${entrega_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${entrega_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(program ${entrega_programs})
  entrega_install_run_path(${program} ${CMAKE_INSTALL_BINDIR})
endforeach()
foreach(library ${entrega_libraries})
  entrega_install_run_path(${library} ${CMAKE_INSTALL_LIBDIR})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/include/entrega/entrega.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/entrega)
entrega_run_path(entrega_server_extension "$ORIGIN/.." entrega_engine)
install(TARGETS entrega_server_extension LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/entrega)
entrega_install_run_path(entrega_server_extension ${CMAKE_INSTALL_LIBDIR}/entrega)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/server/schema/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/entrega/schema FILES_MATCHING PATTERN "*.sql")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/entrega/examples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/src/server/demo/DEMO.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(ENTREGA_PACKAGE_MAINTAINER "Entrega de Materiais maintainers <entrega@localhost>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME entrega)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Entrega de Materiais")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Stock requisition delivery screen for ERP hosts (libentrega.so)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A Qt library an ERP host loads to deliver approved stock requisitions: the storekeeper\n"
       "records what each employee takes, confirms with a password or a badge, prints receipts\n"
       "and vouchers and takes back returns. With its embedded database server, the admin tool\n"
       "entrega-admin and the demo host entrega-host.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ENTREGA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The dependencies come from the binaries when dpkg-shlibdeps is there (dpkg-dev); otherwise
# from this list of the runtime packages the build links.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
         "libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, libqt6test6, "
         "libqt6serialport6, libcups2, libsqlite3-0, libsodium23, libodbc2")
endif()
include(CPack)
