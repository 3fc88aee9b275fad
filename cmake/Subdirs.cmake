# Adds a subdirectory only when it already has a CMakeLists.txt (folders that are still empty
# while their piece is being written).
function(entrega_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()
