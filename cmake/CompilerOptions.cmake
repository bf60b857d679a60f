# Flags every target of the project shares.
add_library(morvik_compiler_options INTERFACE)
target_compile_options(morvik_compiler_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
# g++ 12's Release inlining (-O3) reports false positives from inside
# libstdc++: -Wrestrict in string concatenation, and -Wfree-nonheap-object
# and -Wmaybe-uninitialized in std::variant holding strings. The
# RelWithDebInfo build (-O2) still checks all three.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(morvik_compiler_options INTERFACE
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Release>>:-Wno-restrict -Wno-free-nonheap-object -Wno-maybe-uninitialized>)
endif()
if(MORVIK_WERROR)
  target_compile_options(morvik_compiler_options INTERFACE -Werror)
endif()
if(MORVIK_SANITIZE)
  target_compile_options(morvik_compiler_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(morvik_compiler_options INTERFACE -fsanitize=address,undefined)
endif()
if(MORVIK_SANITIZE_THREAD)
  if(MORVIK_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot share a build with AddressSanitizer")
  endif()
  target_compile_options(morvik_compiler_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(morvik_compiler_options INTERFACE -fsanitize=thread)
endif()
# Shared libraries call their own functions directly, not through the PLT:
# otherwise every call to an inline or template function (the JSON parser's
# step per character among them) may be rebound to another module's copy.
target_link_options(morvik_compiler_options INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)
# lld links the test programs ten times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MORVIK_HAS_LLD)
if(MORVIK_HAS_LLD)
  target_link_options(morvik_compiler_options INTERFACE -fuse-ld=lld)
endif()
