#include "platform/uikit/UIApplication.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/swift/String.h"

namespace platform {

const std::shared_ptr<UIApplication>& UIApplication::shared() {
  // Leaked on purpose: it lives to the end of the process.
  static const auto* application = new std::shared_ptr<UIApplication>(new UIApplication());
  return *application;
}

void UIApplication::installApplication(std::string_view scheme, URLHandler handler) {
  std::lock_guard lock(mutex_);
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

std::vector<std::shared_ptr<UIWindowScene>> UIApplication::connectedScenes() const {
  std::lock_guard lock(mutex_);
  return connectedScenes_;
}

void UIApplication::connectScene(const std::shared_ptr<UIWindowScene>& scene) {
  std::lock_guard lock(mutex_);
  if (std::ranges::find(connectedScenes_, scene) == connectedScenes_.end()) {
    connectedScenes_.push_back(scene);
  }
}

void UIApplication::disconnectScene(const std::shared_ptr<UIWindowScene>& scene) {
  std::lock_guard lock(mutex_);
  std::erase(connectedScenes_, scene);
}

UIApplication::URLHandler UIApplication::handlerFor(const URL& url) const {
  const auto scheme = url.scheme();
  if (!scheme) {
    return nullptr;
  }
  std::lock_guard lock(mutex_);
  const auto found = applications_.find(lowercased(*scheme));
  return found == applications_.end() ? nullptr : found->second;
}

bool UIApplication::canOpenURL(const URL& url) const { return handlerFor(url) != nullptr; }

void UIApplication::open(const URL& url, const UIApplicationOpenExternalURLOptions& /*options*/,
                         std::function<void(bool success)> completion) {
  DispatchQueue::main()->async([handler = handlerFor(url), url, completion = std::move(completion)] {
    const bool taken = handler && handler(url);
    if (completion) {
      completion(taken);
    }
  });
}

}  // namespace platform
