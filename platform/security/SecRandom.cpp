/*
 * Fills a buffer from OpenSSL's RAND_bytes, after checking the arguments and a test hook that can
 * force failure.
 */
#include "platform/security/SecRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "platform/security/SecurityTestHooks.h"

namespace platform {

OSStatus SecRandomCopyBytes(SecRandomRef generator, std::size_t count, void* bytes) {
  // RAND_bytes takes an int count, so larger requests are rejected rather than truncated.
  if (generator != kSecRandomDefault || (bytes == nullptr && count > 0) || count > INT_MAX) {
    return errSecParam;
  }
  if (SecurityTestHooks::isRandomFailing()) {
    return errSecInternalComponent;
  }
  // A zero count succeeds without calling the generator, even when bytes is null.
  if (count > 0 && RAND_bytes(static_cast<unsigned char*>(bytes), static_cast<int>(count)) != 1) {
    return errSecInternalComponent;
  }
  return errSecSuccess;
}

}  // namespace platform
