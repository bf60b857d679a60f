# Lays out a scratch layer, WORK/layer, whose Shown.h includes Hidden.h,
# with FACE ("|"-separated) as its face list, reads the list as the build
# does (morvik_face_headers in LAYERS) and checks that it is ACCEPTED, or
# REFUSED with a message that contains REASON.
include(${CMAKE_CURRENT_LIST_DIR}/ProbeOutcome.cmake)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/layer/Shown.h "#pragma once\n#include \"layer/Hidden.h\"\n")
file(WRITE ${WORK}/layer/Hidden.h "#pragma once\n")
file(WRITE ${WORK}/layer/Hidden.cpp "#include \"layer/Hidden.h\"\n")
string(REPLACE "|" "\n" face "${FACE}")
file(WRITE ${WORK}/layer/face.txt "# the scratch layer's face\n${face}\n")
file(WRITE ${WORK}/read.cmake
  "cmake_minimum_required(VERSION 3.25)\ninclude(${LAYERS})\nmorvik_face_headers(${WORK} layer face)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/read.cmake RESULT_VARIABLE result ERROR_VARIABLE errors)

if(EXPECT STREQUAL "ACCEPTED")
  morvik_probe_outcome(${result} "${errors}" SUCCEEDS "reading the face list \"${FACE}\"")
else()
  morvik_probe_outcome(${result} "${errors}" FAILS "reading the face list \"${FACE}\"" "${REASON}")
endif()
