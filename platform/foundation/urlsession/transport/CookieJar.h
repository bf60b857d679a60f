#pragma once

#include <curl/curl.h>

#include <array>
#include <mutex>

namespace platform::transport {

// A libcurl cookie store that transfers on any thread share under its lock
// callbacks: an engine's own, or one several sessions name (their
// HTTPCookieStorage). Held by std::shared_ptr by whoever sends with it, so
// it outlives every transfer that uses it. Thread-safe.
class CookieJar {
public:
  CookieJar();
  ~CookieJar();
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;

  // Nil when libcurl could not make the share: cookies are then not kept.
  CURLSH* handle() const { return share_; }

private:
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self);
  static void unlock(CURL*, curl_lock_data data, void* self);

  std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
  CURLSH* share_;
};

}  // namespace platform::transport
