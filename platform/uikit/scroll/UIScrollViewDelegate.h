#pragma once

#include "platform/PlatformExport.h"

namespace platform {

class UIScrollView;

// What a scroll view tells its delegate; every call is optional (the base does nothing).
class MORVIK_PLATFORM_EXPORT UIScrollViewDelegate {
public:
  virtual ~UIScrollViewDelegate() = default;

  virtual void scrollViewDidScroll(UIScrollView&) {}
  virtual void scrollViewWillBeginDragging(UIScrollView&) {}
  virtual void scrollViewDidEndDragging(UIScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewDidEndDecelerating(UIScrollView&) {}
};

}  // namespace platform
