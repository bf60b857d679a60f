# The standard headers most files include are parsed once per target instead
# of once per file: reading them took about a quarter of each file's compile
# time. The test programs add GoogleTest's (tests/CMakeLists.txt). A build
# with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON (CI's clang stage) still checks
# that every file includes what it uses.
set(morvik_precompiled_headers algorithm cstdint functional map memory mutex optional string string_view utility vector)
list(TRANSFORM morvik_precompiled_headers REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
target_precompile_headers(morvik_compiler_options INTERFACE ${morvik_precompiled_headers})

# g++ 12 loses track of a precompiled header being a system header, and then
# reports libstdc++'s own false positives (bounds and overflows of string
# concatenation) in the files that inline them. The clang stage, which
# precompiles nothing, still checks bounds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
  target_compile_options(morvik_compiler_options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()

# morvik_skip_small_precompiled_headers(<folder>): making a precompiled header
# costs about as much as compiling three files, so the targets under <folder>
# with fewer C++ files than four (the benchmarks, most tools) do without.
function(morvik_skip_small_precompiled_headers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 4)
      set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    morvik_skip_small_precompiled_headers(${subfolder})
  endforeach()
endfunction()
