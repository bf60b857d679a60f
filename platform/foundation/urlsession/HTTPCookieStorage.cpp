/*
 * Gives each storage a cookie jar of its own, shared with the transport.
 */
#include "platform/foundation/urlsession/HTTPCookieStorage.h"

#include "platform/foundation/urlsession/transport/CookieJar.h"

namespace platform {

HTTPCookieStorage::HTTPCookieStorage() : jar_(std::make_shared<transport::CookieJar>()) {}

}  // namespace platform
