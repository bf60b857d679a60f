#include "platform/webkit/WKWebsiteDataStore.h"

namespace platform {

const std::shared_ptr<WKWebsiteDataStore>& WKWebsiteDataStore::defaultDataStore() {
  // Left alive to the end: sessions on worker threads may still use its cookies.
  static const auto* const store = new std::shared_ptr<WKWebsiteDataStore>(make<WKWebsiteDataStore>());
  return *store;
}

}  // namespace platform
