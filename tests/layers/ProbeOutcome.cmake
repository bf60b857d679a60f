# morvik_probe_outcome(<result> <errors> SUCCEEDS|FAILS <what> [<reason>]):
# checks that a probe's command ended as expected: with 0, or otherwise with
# <reason> in its error output, so a failure for another cause is not taken
# for the one probed.
function(morvik_probe_outcome result errors expectation what)
  if(expectation STREQUAL "SUCCEEDS")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${what}: expected to succeed, failed:\n${errors}")
    endif()
    return()
  endif()
  if(result EQUAL 0)
    message(FATAL_ERROR "${what}: expected to fail, succeeded")
  endif()
  string(FIND "${errors}" "${ARGN}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${what}: failed for another reason than \"${ARGN}\":\n${errors}")
  endif()
endfunction()
