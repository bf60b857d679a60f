# Installs the libraries (platform, click-stream framework, SDK), the public
# headers and what they include, an exported CMake package
# (find_package(MorvikIdSDK)) and a pkg-config file (morvikidsdk).
include(CMakePackageConfigHelpers)

# Each library finds the others beside itself, wherever the prefix is.
set_target_properties(MorvikPlatform TrailMetrics MorvikIdSDK PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS MorvikPlatform TrailMetrics MorvikIdSDK
  EXPORT MorvikIdSDKTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(CODE "
  set(MORVIK_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(MORVIK_INCLUDE_DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/MorvikIdSDK\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallPublicHeaders.cmake\")
")

install(EXPORT MorvikIdSDKTargets
  NAMESPACE MorvikIdSDK::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MorvikIdSDK)

configure_package_config_file(cmake/MorvikIdSDKConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikIdSDKConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MorvikIdSDK)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MorvikIdSDKConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikIdSDKConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikIdSDKConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MorvikIdSDK)

# The pkg-config file finds the prefix from where it lies, so it is right for
# whatever prefix `cmake --install --prefix` is given.
file(RELATIVE_PATH MORVIK_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(cmake/morvikidsdk.pc.in ${CMAKE_CURRENT_BINARY_DIR}/morvikidsdk.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/morvikidsdk.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
