#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"
#include "platform/webkit/WKWebsiteDataStore.h"

namespace platform {

// How a web view is set up: here only where it keeps its data (the
// process-wide default store unless set).
class MORVIK_PLATFORM_EXPORT WKWebViewConfiguration : public NSObject {
public:
  const std::shared_ptr<WKWebsiteDataStore>& websiteDataStore() const { return websiteDataStore_; }
  void setWebsiteDataStore(std::shared_ptr<WKWebsiteDataStore> store) { websiteDataStore_ = std::move(store); }

private:
  std::shared_ptr<WKWebsiteDataStore> websiteDataStore_ = WKWebsiteDataStore::defaultDataStore();
};

}  // namespace platform
