# What the shared libraries export. The SDK and the platform are compiled
# with hidden visibility and mark their public API (MORVIK_EXPORT,
# core/api/Export.h; MORVIK_PLATFORM_EXPORT, platform/PlatformExport.h, in
# the platform's installed headers only). The click-stream framework is a
# framework whose namespace is its API. For all three a linker version script
# exports the namespace (its functions, data, vtables, VTTs, type information,
# thunks, and the guards of its static locals and inline variables, so that a
# host and the library share one of each) and keeps local whatever the
# libraries they are made with instantiated (the standard library's and
# nlohmann-json's templates).

# morvik_export_namespace(<shared library> <namespace> [C symbol patterns...])
function(morvik_export_namespace target namespace)
  list(JOIN ARGN ";\n    " c_symbols)
  if(c_symbols)
    string(APPEND c_symbols ";")
  endif()
  string(LENGTH ${namespace} length)
  set(mangled "N${length}${namespace}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  file(WRITE ${script} "{
  global:
    extern \"C++\" {
      ${namespace}::*;
    };
    _ZTV${mangled}*;
    _ZTT${mangled}*;
    _ZTC${mangled}*;
    _ZTI${mangled}*;
    _ZTS${mangled}*;
    _ZTh*_${mangled}*;
    _ZTv*_${mangled}*;
    _ZTc*_${mangled}*;
    _ZGV*${mangled}*;
    ${c_symbols}
  local:
    *;
};
")
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
