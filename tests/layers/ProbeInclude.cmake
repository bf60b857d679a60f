# Preprocesses PROBE, a translation unit that includes HEADER, with the
# include directories INCLUDES ("|"-separated) and checks that HEADER is
# FOUND, or MISSING with the compiler naming it as the file it could not find.
include(${CMAKE_CURRENT_LIST_DIR}/ProbeOutcome.cmake)
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -E -o /dev/null)
foreach(dir IN LISTS include_dirs)
  list(APPEND flags "-I${dir}")
endforeach()
file(WRITE ${PROBE} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} ${flags} ${PROBE}
  RESULT_VARIABLE result ERROR_VARIABLE errors)

if(EXPECT STREQUAL "FOUND")
  morvik_probe_outcome(${result} "${errors}" SUCCEEDS "including ${HEADER}")
else()
  morvik_probe_outcome(${result} "${errors}" FAILS "including ${HEADER}" "${HEADER}: No such file or directory")
endif()
