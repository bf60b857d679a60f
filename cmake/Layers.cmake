# The libraries are layers: a layer may include and call the layers it uses,
# never one above, and of those only their faces. Each layer compiles against
# include views of the tree, folders in the build tree with symbolic links:
# its own view shows its whole folder; the face view of a layer used shows
# only the headers its face list (<folder>/face.txt) names. A header of a
# layer not used, or one a used layer does not show, is then simply not
# there, and its include fails to compile. An include path with a ".." part
# would reach past the views: the build rejects it.

# morvik_include_view(<folder> <out-var>): the view that shows <folder> alone.
function(morvik_include_view folder out)
  set(view ${PROJECT_BINARY_DIR}/include-views/${folder})
  if(NOT IS_SYMLINK ${view}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# morvik_face_headers(<root> <folder> <out-var>): the headers <root>/<folder>/face.txt
# lists (a path from <root> a line; "#" starts a comment line). Each must be a
# header of <folder>, and a header listed must list every header of <folder>
# it includes: the layers above could not compile it otherwise.
function(morvik_face_headers root folder out)
  set(list_file ${root}/${folder}/face.txt)
  if(NOT EXISTS ${list_file})
    message(FATAL_ERROR "${folder}/face.txt is missing: it lists the headers the layers above ${folder}/ may include")
  endif()
  file(STRINGS ${list_file} face REGEX "^[^#]")
  list(TRANSFORM face STRIP)
  foreach(header IN LISTS face)
    if(NOT header MATCHES "^${folder}/.+\\.h$" OR NOT EXISTS ${root}/${header})
      message(FATAL_ERROR "${folder}/face.txt: ${header} is not a header of ${folder}/")
    endif()
    file(STRINGS ${root}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${folder}/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT included IN_LIST face)
        message(FATAL_ERROR "${folder}/face.txt: ${header} includes ${included}, which is not listed")
      endif()
    endforeach()
  endforeach()
  set(${out} ${face} PARENT_SCOPE)
endfunction()

# morvik_face_view(<folder> <out-var>): the view that shows the layers above
# <folder> its face, a link per header listed. Editing the list configures again.
function(morvik_face_view folder out)
  morvik_face_headers(${PROJECT_SOURCE_DIR} ${folder} face)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/face.txt)
  set(view ${PROJECT_BINARY_DIR}/include-faces/${folder})
  file(GLOB_RECURSE shown LIST_DIRECTORIES false RELATIVE ${view} ${view}/*)
  foreach(header IN LISTS shown)
    if(NOT header IN_LIST face)
      file(REMOVE ${view}/${header})
    endif()
  endforeach()
  foreach(header IN LISTS face)
    if(NOT IS_SYMLINK ${view}/${header})
      get_filename_component(directory ${view}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${directory})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${view}/${header} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# morvik_check_include_paths(<target> <folder>): building <target> first checks
# that no file of <folder> includes a path with a ".." part or from the file
# system's root (cmake/CheckIncludePaths.cmake), again whenever one changes.
function(morvik_check_include_paths target folder)
  morvik_collect_sources(sources ${folder})
  morvik_collect_headers(headers ${folder})
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludePaths.cmake)
  set(stamp ${PROJECT_BINARY_DIR}/include-paths/${folder}.checked)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include-paths)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${sources} ${headers} ${script}
    COMMENT "Checking the include paths of ${folder}/"
    VERBATIM)
  add_custom_target(${target}_include_paths DEPENDS ${stamp})
  add_dependencies(${target} ${target}_include_paths)
endfunction()

# morvik_add_sdk_layer(<folder> USES <target>...): one subsystem of the SDK as
# an object library named morvik_<folder> (dashes become underscores). USES
# names the layers and libraries below it that it may use; the ones not built
# yet are left out. A folder without sources makes no layer. Every layer's
# objects go into the one MorvikIdSDK library (and into morvik_all_static).
function(morvik_add_sdk_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  morvik_collect_sources(sources ${folder})
  if(NOT sources)
    return()
  endif()
  string(REPLACE "-" "_" name "morvik_${folder}")
  add_library(${name} OBJECT ${sources})
  morvik_include_view(${folder} view)
  morvik_face_view(${folder} face)
  target_include_directories(${name} PRIVATE ${view} INTERFACE $<BUILD_INTERFACE:${face}>)
  morvik_check_include_paths(${name} ${folder})
  foreach(used IN LISTS arg_USES)
    if(TARGET ${used})
      target_link_libraries(${name} PUBLIC ${used})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE morvik_compiler_options)
  # Only what the public API marks leaves the library (cmake/Exports.cmake).
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY MORVIK_SDK_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY MORVIK_SDK_LAYER_FOLDERS ${folder})
endfunction()
