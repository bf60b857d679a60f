/*
 * Wraps a libcurl share handle that shares only cookie data. The lock callbacks give libcurl one
 * mutex for each lock-data kind.
 */
#include "platform/foundation/urlsession/transport/CookieJar.h"

namespace platform::transport {

CookieJar::CookieJar() : share_(curl_share_init()) {
  if (share_ != nullptr) {
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieJar::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieJar::unlock);
    // The jar itself is the callbacks' user data, so it must outlive every easy handle attached to
    // the share.
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
}

CookieJar::~CookieJar() {
  if (share_ != nullptr) {
    curl_share_cleanup(share_);
  }
}

void CookieJar::lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  // Each data kind has its own mutex, so locking cookies never blocks another kind.
  static_cast<CookieJar*>(self)->mutexes_.at(data).lock();
}

void CookieJar::unlock(CURL*, curl_lock_data data, void* self) {
  static_cast<CookieJar*>(self)->mutexes_.at(data).unlock();
}

}  // namespace platform::transport
