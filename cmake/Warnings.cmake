# One warning policy for every target of the project.
function(entrega_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ENTREGA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
