#include "platform/foundation/urlsession/transport/CurlGlobal.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <csignal>
#include <mutex>

namespace platform::transport {
namespace {

// OpenSSL frees its tables in an exit handler of its own, which would run
// under a worker still checking a server's certificate when the process
// ends. Asked before any other use of OpenSSL in the process (this runs as
// the library loads), it registers none.
[[maybe_unused]] const bool kOpenSslKeptUntilExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

}  // namespace

void ensureCurlInitialized() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

}  // namespace platform::transport
