# Flags every target of the project shares.
add_library(morvik_compiler_options INTERFACE)
target_compile_options(morvik_compiler_options INTERFACE -Wall -Wextra -Wpedantic)
if(MORVIK_WERROR)
  target_compile_options(morvik_compiler_options INTERFACE -Werror)
endif()
if(MORVIK_SANITIZE)
  target_compile_options(morvik_compiler_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(morvik_compiler_options INTERFACE -fsanitize=address,undefined)
endif()
