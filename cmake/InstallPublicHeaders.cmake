# Run by `cmake --install`: installs the headers a partner's application
# includes, and every header of the project they include in turn, under
# MORVIK_INCLUDE_DESTINATION with their paths in the tree. Nothing else of
# the tree is installed, so the package needs only what these headers need.
cmake_policy(VERSION 3.25)

# The SDK's public API, and what a host application uses of the platform:
# its bundle, main loop, application and windows, URLs, defaults and keychain.
file(GLOB roots RELATIVE ${MORVIK_SOURCE_DIR} ${MORVIK_SOURCE_DIR}/identity/api/MVK*.h
     ${MORVIK_SOURCE_DIR}/cabinet/api/MVK*.h)
list(APPEND roots
  identity/api/MorvikIdSDKVersion.h
  core/logging/Diagnostics.h
  login-ui/button/MVKLoginButton.h
  login-ui/screens/WebScenePresenter.h
  login-ui/screens/InstalledWebScenePresenter.h
  login-ui/screens/MVKSafariViewControllerDelegate.h
  platform/dispatch/MainLoop.h
  platform/foundation/UUID.h
  platform/foundation/bundle/Bundle.h
  platform/foundation/bundle/StringsFile.h
  platform/foundation/defaults/UserDefaults.h
  platform/foundation/json/Json.h
  platform/foundation/url/URL.h
  platform/foundation/url/URLComponents.h
  platform/security/keychain/Keychain.h
  platform/swift/Result.h
  platform/uikit/UIApplication.h
  platform/uikit/UIViewController.h)

set(pending ${roots})
set(headers "")
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST headers)
    continue()
  endif()
  list(APPEND headers ${header})
  file(STRINGS ${MORVIK_SOURCE_DIR}/${header} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(EXISTS ${MORVIK_SOURCE_DIR}/${included})
      list(APPEND pending ${included})
    endif()
  endforeach()
endwhile()

list(SORT headers)
foreach(header IN LISTS headers)
  get_filename_component(folder ${header} DIRECTORY)
  file(INSTALL ${MORVIK_SOURCE_DIR}/${header} DESTINATION ${MORVIK_INCLUDE_DESTINATION}/${folder})
endforeach()
