# Run by `cmake --install`: installs the headers cmake/InstalledHeaders.txt
# lists, and nothing else of the tree, under MORVIK_INCLUDE_DESTINATION with
# their paths in the tree. An installed header that includes a header of the
# project that is not listed stops the install, so an internal header never
# reaches a partner through an include.
cmake_policy(VERSION 3.25)

file(STRINGS ${MORVIK_SOURCE_DIR}/cmake/InstalledHeaders.txt headers REGEX "^[^#]")

set(unlisted "")
foreach(header IN LISTS headers)
  file(STRINGS ${MORVIK_SOURCE_DIR}/${header} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included IN_LIST headers)
      list(APPEND unlisted "${header} includes ${included}")
    endif()
  endforeach()
endforeach()
if(unlisted)
  list(JOIN unlisted "\n  " unlisted)
  message(FATAL_ERROR "installed headers include headers that are not installed "
                      "(cmake/InstalledHeaders.txt):\n  ${unlisted}")
endif()

foreach(header IN LISTS headers)
  get_filename_component(folder ${header} DIRECTORY)
  file(INSTALL ${MORVIK_SOURCE_DIR}/${header} DESTINATION ${MORVIK_INCLUDE_DESTINATION}/${folder})
endforeach()
