# Preprocesses PROBE, a translation unit that includes HEADER, with the
# include directories INCLUDES ("|"-separated) and checks that HEADER is
# FOUND, or MISSING with the compiler naming it as the file it could not find.
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -E -o /dev/null)
foreach(dir IN LISTS include_dirs)
  list(APPEND flags "-I${dir}")
endforeach()
file(WRITE ${PROBE} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} ${flags} ${PROBE}
  RESULT_VARIABLE result ERROR_VARIABLE errors)

if(EXPECT STREQUAL "FOUND")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be reachable:\n${errors}")
  endif()
elseif(EXPECT STREQUAL "MISSING")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} is reachable from a layer that must not use it")
  endif()
  string(FIND "${errors}" "${HEADER}: No such file or directory" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${HEADER} failed for another reason than being out of reach:\n${errors}")
  endif()
endif()
