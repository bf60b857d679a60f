#include "platform/foundation/urlsession/transport/CurlGlobal.h"

#include <curl/curl.h>

#include <csignal>
#include <mutex>

namespace platform::transport {

void ensureCurlInitialized() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

}  // namespace platform::transport
