# Installs the libraries (platform, click-stream framework, SDK) with their
# headers, an exported CMake package (find_package(MorvikIdSDK)) and a
# pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS MorvikPlatform TrailMetrics MorvikIdSDK
  EXPORT MorvikIdSDKTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Headers keep their path in the tree.
foreach(folder IN ITEMS platform trailmetrics LISTS morvik_sdk_layer_folders)
  install(DIRECTORY ${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/MorvikIdSDK
    FILES_MATCHING PATTERN "*.h")
endforeach()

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

configure_file(cmake/morvikidsdk.pc.in ${CMAKE_CURRENT_BINARY_DIR}/morvikidsdk.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/morvikidsdk.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
