/*
 * Computes SHA-256 with OpenSSL's one-shot SHA256 into the caller's buffer.
 */
#include "platform/commoncrypto/CommonDigest.h"

#include <openssl/sha.h>

namespace platform {

unsigned char* CC_SHA256(const void* data, CC_LONG length, unsigned char* digest) {
  return SHA256(static_cast<const unsigned char*>(data), length, digest);
}

}  // namespace platform
