/*
 * Keeps a process-wide application object. It holds installed URL handlers keyed by lowercased
 * scheme, the schemes declared as queried, a log of opened URLs, the connected scenes and a weakly
 * held delegate, all guarded by one mutex. open logs the URL, resolves a handler through
 * handlerFor, and runs that handler and the completion on the main queue. canOpenURL needs a
 * handler and, for schemes other than http and https, a queried declaration.
 */
#include "platform/uikit/UIApplication.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/swift/String.h"

namespace platform {
namespace {

bool isWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

// The shared_ptr itself is never destroyed, so the returned reference stays valid until the
// process ends.
const std::shared_ptr<UIApplication>& UIApplication::shared() {
  // Leaked on purpose: it lives to the end of the process.
  static const auto* application = new std::shared_ptr<UIApplication>(new UIApplication());
  return *application;
}

void UIApplication::installApplication(std::string_view scheme, URLHandler handler) {
  std::lock_guard lock(mutex_);
  // Schemes are lowercased both here and at lookup, which makes matching case-insensitive;
  // installing a scheme again replaces its handler.
  applications_[lowercased(scheme)] = std::move(handler);
}

void UIApplication::uninstallApplication(std::string_view scheme) {
  std::lock_guard lock(mutex_);
  applications_.erase(lowercased(scheme));
}

void UIApplication::uninstallAllApplications() {
  std::lock_guard lock(mutex_);
  applications_.clear();
}

void UIApplication::setQueriedSchemes(const std::vector<std::string>& schemes) {
  std::lock_guard lock(mutex_);
  // Each call replaces the whole queried list rather than adding to it.
  queriedSchemes_.clear();
  for (const auto& scheme : schemes) {
    queriedSchemes_.push_back(lowercased(scheme));
  }
}

std::vector<UIApplication::OpenedURL> UIApplication::openedURLs() const {
  std::lock_guard lock(mutex_);
  return openedURLs_;
}

void UIApplication::clearOpenedURLs() {
  std::lock_guard lock(mutex_);
  openedURLs_.clear();
}

std::vector<std::shared_ptr<UIWindowScene>> UIApplication::connectedScenes() const {
  std::lock_guard lock(mutex_);
  return connectedScenes_;
}

void UIApplication::connectScene(const std::shared_ptr<UIWindowScene>& scene) {
  std::lock_guard lock(mutex_);
  // Connecting a scene that is already connected does nothing, so the list holds no duplicates.
  if (std::ranges::find(connectedScenes_, scene) == connectedScenes_.end()) {
    connectedScenes_.push_back(scene);
  }
}

void UIApplication::disconnectScene(const std::shared_ptr<UIWindowScene>& scene) {
  std::lock_guard lock(mutex_);
  std::erase(connectedScenes_, scene);
}

std::shared_ptr<UIApplicationDelegate> UIApplication::delegate() const {
  std::lock_guard lock(mutex_);
  // The delegate is held weakly, so this returns null once its owner has released it.
  return delegate_.lock();
}

void UIApplication::setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = delegate;
}

// Lookup order: an installed handler wins, even for http and https. Otherwise web schemes get a
// handler that reports success, and every other scheme gets none.
UIApplication::URLHandler UIApplication::handlerFor(const URL& url) const {
  const auto scheme = url.scheme();
  if (!scheme) {
    return nullptr;
  }
  const std::string key = lowercased(*scheme);
  std::lock_guard lock(mutex_);
  if (const auto found = applications_.find(key); found != applications_.end()) {
    return found->second;
  }
  if (isWebScheme(key)) {
    return [](const URL&) { return true; };  // the system browser
  }
  return nullptr;
}

bool UIApplication::canOpenURL(const URL& url) const {
  const auto scheme = url.scheme();
  // handlerFor takes the mutex itself, so it must run before this method locks; std::mutex is not
  // recursive.
  if (!scheme || !handlerFor(url)) {
    return false;
  }
  const std::string key = lowercased(*scheme);
  std::lock_guard lock(mutex_);
  // A scheme with an installed handler but missing from the queried list gives false here,
  // although open would still reach its handler.
  return isWebScheme(key) || std::ranges::find(queriedSchemes_, key) != queriedSchemes_.end();
}

void UIApplication::open(const URL& url, const UIApplicationOpenExternalURLOptions& options,
                         std::function<void(bool success)> completion) {
  {
    std::lock_guard lock(mutex_);
    // Every call is logged, even when no handler exists for the URL.
    openedURLs_.push_back({url, options});
  }
  // The handler is resolved now, after the lock is released, so later installs do not change it.
  // The handler and completion run later on the main queue, and completion gets false when there
  // is no handler.
  DispatchQueue::main()->async([handler = handlerFor(url), url, completion = std::move(completion)] {
    const bool taken = handler && handler(url);
    if (completion) {
      completion(taken);
    }
  });
}

}  // namespace platform
