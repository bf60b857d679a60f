#pragma once

// Owning pointers for the OpenSSL objects the Security stand-in and the
// network layer create. Internal: not part of the platform's API.

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>

namespace platform::openssl {

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};

using X509Pointer = std::unique_ptr<X509, Deleter<X509_free>>;
using X509StorePointer = std::unique_ptr<X509_STORE, Deleter<X509_STORE_free>>;
using X509StoreContextPointer = std::unique_ptr<X509_STORE_CTX, Deleter<X509_STORE_CTX_free>>;
using BioPointer = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

// A STACK_OF(X509) that owns its entries.
struct X509StackDeleter {
  void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};
using X509StackPointer = std::unique_ptr<STACK_OF(X509), X509StackDeleter>;

}  // namespace platform::openssl
