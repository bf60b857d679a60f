# Sources are collected per folder so that adding a file never means editing
# a shared list; CONFIGURE_DEPENDS re-runs the glob when files come and go.

# morvik_collect_sources(<out-var> <folder>...): every .cpp and .c below the folders.
function(morvik_collect_sources out)
  set(found "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.c")
    list(APPEND found ${files})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# morvik_collect_headers(<out-var> <folder>...): every .h below the folders.
function(morvik_collect_headers out)
  set(found "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND found ${files})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
