# Compiles through ccache when it is installed and no other launcher was chosen
# (CMAKE_CXX_COMPILER_LAUNCHER): a second build of the same sources, in this clone or in a fresh
# clone at another path, takes its objects from the cache. The settings a shared cache needs here
# go with each call: paths under the source folder hashed relative to it, the build folder left
# out of the hash (so clones at different paths share results), and the sloppiness that lets
# ccache cache files compiled with precompiled headers.
option(ENTREGA_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(ENTREGA_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ENTREGA_CCACHE ccache)
  if(ENTREGA_CCACHE)
    set(entrega_launcher env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${ENTREGA_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${entrega_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${entrega_launcher})
  endif()
endif()
