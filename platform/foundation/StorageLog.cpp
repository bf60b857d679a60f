#include "platform/foundation/StorageLog.h"

#include <cstdio>

namespace platform {

void logStorageFault(std::string_view category, std::string_view message) {
  std::fprintf(stderr, "platform.%.*s: %.*s\n", static_cast<int>(category.size()), category.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace platform
