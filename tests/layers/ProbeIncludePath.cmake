# Writes a source file with the include line LINE into a scratch tree
# (WORK/layer/screens/Probe.cpp), runs the build's include-path check
# (CHECK) over that layer's folder, and checks that it REJECTS, naming the
# file and line, or ACCEPTS it, and then lets the layer build on (STAMP).
include(${CMAKE_CURRENT_LIST_DIR}/ProbeOutcome.cmake)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/layer/screens/Probe.cpp "// a probe\n${LINE}\nint probe();\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DFOLDER=layer -DSTAMP=${WORK}/checked -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE errors)

if(EXPECT STREQUAL "ACCEPTS")
  morvik_probe_outcome(${result} "${errors}" SUCCEEDS "checking ${LINE}")
  if(NOT EXISTS ${WORK}/checked)
    message(FATAL_ERROR "checking ${LINE}: the check passed but did not let the build on")
  endif()
else()
  morvik_probe_outcome(${result} "${errors}" FAILS "checking ${LINE}" "layer/screens/Probe.cpp: ${LINE}")
  if(EXISTS ${WORK}/checked)
    message(FATAL_ERROR "checking ${LINE}: the check failed but let the build on")
  endif()
endif()
