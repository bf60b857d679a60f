#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/HTTPCookieStorage.h"
#include "platform/objc/NSObject.h"

namespace platform {

// Where web views keep their data: here their cookies, in one jar that
// every web view of the store shares, kept in memory for the process's
// life. The default store is process-wide, as the platform's is; a
// non-persistent one belongs to the web views given it.
class MORVIK_PLATFORM_EXPORT WKWebsiteDataStore : public NSObject {
public:
  static const std::shared_ptr<WKWebsiteDataStore>& defaultDataStore();
  // A new store of its own, empty.
  static std::shared_ptr<WKWebsiteDataStore> nonPersistent() { return make<WKWebsiteDataStore>(); }

  const std::shared_ptr<HTTPCookieStorage>& httpCookieStorage() const { return cookies_; }

private:
  std::shared_ptr<HTTPCookieStorage> cookies_ = std::make_shared<HTTPCookieStorage>();
};

}  // namespace platform
