// What the SDK's fuzz targets share: they run as a host does, with the SDK's
// resource bundle in the main bundle (the build folder), since the SDK stops
// without it.
#include "platform/foundation/bundle/Bundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Bundle::setMainBundlePath(MORVIK_MAIN_BUNDLE_DIR);
  return 0;
}
