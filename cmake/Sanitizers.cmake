# Builds every target with the sanitizers named in ENTREGA_SANITIZE (the asan preset). Any
# finding ends the program, so that a test that meets one fails.
if(ENTREGA_SANITIZE)
  add_compile_options(-fsanitize=${ENTREGA_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ENTREGA_SANITIZE})
endif()
