#pragma once

#include <string>

namespace morvik {

// What a partner implements to hear which address a cabinet tap opened
// outside the cabinet: a partner page with single sign-on, a deep link or a
// browser link (a second cabinet page is not told). The cabinet holds it
// weakly: give it a std::shared_ptr the partner keeps. Called on the main
// thread, after the address was opened.
class MVKAnalyticEventHandler {
public:
  virtual ~MVKAnalyticEventHandler() = default;
  virtual void handleOpeningEventWithUrl(const std::string& url) = 0;
};

}  // namespace morvik
