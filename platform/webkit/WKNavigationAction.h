#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/URLRequest.h"
#include "platform/objc/NSObject.h"

namespace platform {

// A navigation a web view has begun, as its delegate calls name it. An
// identity only: one token lasts from the first policy question to the
// finish or failure, redirects included.
class MORVIK_PLATFORM_EXPORT WKNavigation : public NSObject {};

// What set a navigation off; the raw values are the platform's.
enum class WKNavigationType {
  linkActivated = 0,
  formSubmitted = 1,
  backForward = 2,
  reload = 3,
  formResubmitted = 4,
  other = -1
};

enum class WKNavigationActionPolicy { cancel = 0, allow = 1 };

// A frame of a page: here always the main frame, with the request it shows.
class MORVIK_PLATFORM_EXPORT WKFrameInfo : public NSObject {
public:
  explicit WKFrameInfo(URLRequest request) : request_(std::move(request)) {}

  bool isMainFrame() const { return true; }
  const URLRequest& request() const { return request_; }

private:
  URLRequest request_;
};

// The navigation a web view asks its delegate about: the request, what set
// it off, the frame it is for (nil: a link that asks for a new window) and
// the frame it came from (nil when it came from outside the page: a load, a
// redirect, the history). Immutable.
class MORVIK_PLATFORM_EXPORT WKNavigationAction : public NSObject {
public:
  WKNavigationAction(URLRequest request, WKNavigationType navigationType, std::shared_ptr<WKFrameInfo> targetFrame,
                     std::shared_ptr<WKFrameInfo> sourceFrame)
      : request_(std::move(request)),
        navigationType_(navigationType),
        targetFrame_(std::move(targetFrame)),
        sourceFrame_(std::move(sourceFrame)) {}

  const URLRequest& request() const { return request_; }
  WKNavigationType navigationType() const { return navigationType_; }
  const std::shared_ptr<WKFrameInfo>& targetFrame() const { return targetFrame_; }
  const std::shared_ptr<WKFrameInfo>& sourceFrame() const { return sourceFrame_; }

private:
  URLRequest request_;
  WKNavigationType navigationType_;
  std::shared_ptr<WKFrameInfo> targetFrame_;
  std::shared_ptr<WKFrameInfo> sourceFrame_;
};

// The features a page asks of a new window; none are modelled.
class MORVIK_PLATFORM_EXPORT WKWindowFeatures : public NSObject {};

}  // namespace platform
