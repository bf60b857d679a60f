/*
 * Loads the system's trusted root certificates from one PEM file or a folder of PEM files, and
 * caches the list per location. current() works out the location on every call (the test hook's
 * path, else OpenSSL's default file when it exists, else its default directory). Under a mutex, it
 * reloads only when nothing is cached or the location differs from the last load. Read failures
 * are not reported: a missing file or folder gives an empty list.
 */
#include "platform/security/SystemAnchors.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/security/OpenSslPointers.h"
#include "platform/security/SecurityTestHooks.h"

namespace platform {
namespace {

// Every certificate of a PEM file; other blocks and unreadable files give none.
void appendPemFile(const std::filesystem::path& file, SystemAnchors::List& anchors) {
  const openssl::BioPointer bio(BIO_new_file(file.c_str(), "r"));
  if (!bio) {
    return;
  }
  while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    if (auto anchor = SecCertificate::fromNative(certificate)) {
      anchors.push_back(std::move(anchor));
    }
    // Every certificate read is freed here, whether or not fromNative produced an anchor from it.
    X509_free(certificate);
  }
  ERR_clear_error();  // the end of the file reads as an error
}

SystemAnchors::List load(const std::filesystem::path& location) {
  SystemAnchors::List anchors;
  std::error_code error;
  if (std::filesystem::is_directory(location, error)) {
    // A directory error ends the walk and keeps the anchors found so far; subfolders are not
    // entered, since directory_iterator is not recursive.
    for (std::filesystem::directory_iterator entry(location, error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->is_regular_file(error)) {
        appendPemFile(entry->path(), anchors);
      }
    }
  } else {
    appendPemFile(location, anchors);
  }
  return anchors;
}

std::filesystem::path defaultLocation() {
  const std::filesystem::path file = X509_get_default_cert_file();
  std::error_code error;
  return std::filesystem::exists(file, error) ? file : std::filesystem::path(X509_get_default_cert_dir());
}

}  // namespace

std::shared_ptr<const SystemAnchors::List> SystemAnchors::current() {
  static std::mutex mutex;
  // Leaked on purpose, so the cache outlives static destruction order.
  static auto* loadedFrom = new std::filesystem::path;
  static auto* cached = new std::shared_ptr<const List>;

  // Resolved before the lock on each call, so a changed test path is seen on the next call.
  std::filesystem::path location = SecurityTestHooks::systemAnchorsPath();
  if (location.empty()) {
    location = defaultLocation();
  }
  std::lock_guard lock(mutex);
  // Example: path A is set and loaded; after path B is set, the next call loads B and replaces the
  // cache. Callers still holding the A list keep it through their shared_ptr.
  if (!*cached || *loadedFrom != location) {
    *cached = std::make_shared<const List>(load(location));
    *loadedFrom = location;
  }
  return *cached;
}

}  // namespace platform
