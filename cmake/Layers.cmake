# The libraries are layers: a layer may include and call the layers it uses,
# never one above. Each layer compiles against an include view of the tree,
# a folder in the build tree with a symbolic link to its own source folder;
# using a layer adds that layer's view. A header of a layer not used is then
# simply not there, and its include fails to compile.

# morvik_include_view(<folder> <out-var>): the view that shows <folder> alone.
function(morvik_include_view folder out)
  set(view ${PROJECT_BINARY_DIR}/include-views/${folder})
  if(NOT IS_SYMLINK ${view}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
  set(${out} ${view} PARENT_SCOPE)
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
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${view}>)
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
