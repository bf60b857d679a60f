#pragma once

#include <functional>
#include <string_view>

#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIApplication.h"

namespace morvik {

// Opens URLs outside the application: the banking application, the browser.
class AppMethodsWrapperProtocol {
public:
  using Completion = std::function<void(bool success)>;

  virtual ~AppMethodsWrapperProtocol() = default;
  // The completion, if any, learns whether an application took the URL.
  virtual void openURL(const platform::URL& url, const platform::UIApplicationOpenExternalURLOptions& options,
                       Completion completion) = 0;
  // A text that does not form a URL completes at once with false.
  virtual void openURL(std::string_view urlString, const platform::UIApplicationOpenExternalURLOptions& options,
                       Completion completion) = 0;
};

// Stateless; main thread only.
class AppMethodsWrapper final : public AppMethodsWrapperProtocol {
public:
  void openURL(const platform::URL& url, const platform::UIApplicationOpenExternalURLOptions& options,
               Completion completion) override;
  void openURL(std::string_view urlString, const platform::UIApplicationOpenExternalURLOptions& options,
               Completion completion) override;
};

}  // namespace morvik
