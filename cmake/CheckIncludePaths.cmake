# Run by the build (cmake -P) for a layer's folder: fails when a file below
# ROOT/FOLDER includes a path with a ".." part or from the file system's root.
# Headers are included by their path from the project root; those paths
# would reach headers past the include views (cmake/Layers.cmake), faces and
# layers' direction alike. When every include is sound, touches STAMP.
file(GLOB_RECURSE files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp ${ROOT}/${FOLDER}/*.c)
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
      file(RELATIVE_PATH shown ${ROOT} ${file})
      string(APPEND faults "\n  ${shown}: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Include headers by their path from the project root, without \"..\":${faults}")
endif()
file(TOUCH ${STAMP})
