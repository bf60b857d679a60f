#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/webkit/WKNavigationAction.h"

namespace platform {

class WKWebView;
class WKWebViewConfiguration;

// What a web view asks of the interface around it, on the main thread.
class MORVIK_PLATFORM_EXPORT WKUIDelegate {
public:
  virtual ~WKUIDelegate() = default;

  // A link asks for a new window: the web view to show it in, made with the
  // given configuration, or nil (the base) for none: the navigation ends.
  virtual std::shared_ptr<WKWebView> createWebViewWith(WKWebView&, const std::shared_ptr<WKWebViewConfiguration>&,
                                                       const std::shared_ptr<WKNavigationAction>&,
                                                       const WKWindowFeatures&) {
    return nullptr;
  }
};

}  // namespace platform
