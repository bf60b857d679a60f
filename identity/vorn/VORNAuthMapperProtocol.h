#pragma once

#include <functional>

#include "core/vorn/VORNAppInfo.h"

namespace morvik {

// Opens a banking application with the authorization deep link.
// Main thread only.
class VORNAuthMapperProtocol {
public:
  using Completion = std::function<void(bool applicationOpened)>;

  virtual ~VORNAuthMapperProtocol() = default;

  virtual void authorize(const VORNAppInfo& app, Completion completion) = 0;
};

}  // namespace morvik
