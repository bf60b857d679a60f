#pragma once

#include <memory>
#include <string>

#include "cabinet/api/MVKAnalyticEventHandler.h"

namespace morvik {

// Opens a second cabinet page, loaded from a native link, in a panel over
// the key window. Main thread only.
class PCNativeUrlOpenerProtocol {
public:
  virtual ~PCNativeUrlOpenerProtocol() = default;
  // `handler` is what the page's own taps tell; held weakly.
  virtual void open(const std::string& nativeUrl, const std::shared_ptr<MVKAnalyticEventHandler>& handler) = 0;
};

}  // namespace morvik
