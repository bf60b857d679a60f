# Flags every target of the project shares.
add_library(morvik_compiler_options INTERFACE)
target_compile_options(morvik_compiler_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(MORVIK_WERROR)
  target_compile_options(morvik_compiler_options INTERFACE -Werror)
endif()
if(MORVIK_SANITIZE)
  target_compile_options(morvik_compiler_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(morvik_compiler_options INTERFACE -fsanitize=address,undefined)
endif()
# Shared libraries call their own functions directly, not through the PLT:
# otherwise every call to an inline or template function (the JSON parser's
# step per character among them) may be rebound to another module's copy.
target_link_options(morvik_compiler_options INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)
