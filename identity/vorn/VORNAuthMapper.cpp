/*
 * Drives the authorization deep link for a banking application. authorize chooses the path from
 * the app's type: a stable entry opens its single scheme directly, and an unstable one starts
 * probe at index zero. Each try goes through openDeepLink, which has the authorization service
 * build the URL and open it. appIsOpened_ holds the last outcome, and probe checks it before each
 * step.
 */
#include "identity/vorn/VORNAuthMapper.h"

#include <utility>
#include <variant>

#include "platform/dispatch/DispatchQueue.h"

namespace morvik {

void VORNAuthMapper::authorize(const VORNAppInfo& app, Completion completion) {
  if (const auto* stable = std::get_if<VORNAppInfo::Stable>(&app.type)) {
    openDeepLink(stable->scheme, [weak = weak_from_this(), completion = std::move(completion)](bool opened) {
      if (auto self = weak.lock()) {
        // The result is recorded only while the mapper still lives, but the completion runs either
        // way.
        self->appIsOpened_ = opened;
      }
      completion(opened);
    });
    return;
  }
  const auto& unstable = std::get<VORNAppInfo::Unstable>(app.type);
  probe(std::make_shared<const std::vector<std::string>>(unstable.schemes), 0, std::move(completion));
}

void VORNAuthMapper::probe(std::shared_ptr<const std::vector<std::string>> schemes, std::size_t next,
                           Completion completion) {
  const auto& main = platform::DispatchQueue::main();
  // Stops at the first success or after the last scheme. An empty list reports the current
  // appIsOpened_ at once, for example false after an earlier failed try.
  if (appIsOpened_ || next == schemes->size()) {
    main->async([completion = std::move(completion), opened = appIsOpened_] { completion(opened); });
    return;
  }
  main->async([weak = weak_from_this(), schemes = std::move(schemes), next, completion = std::move(completion)] {
    auto self = weak.lock();
    if (!self) {
      completion(false);
      return;
    }
    const auto& scheme = (*schemes)[next];
    self->openDeepLink(scheme, [weak, schemes, next, completion](bool opened) {
      auto mapper = weak.lock();
      if (!mapper) {
        completion(false);
        return;
      }
      mapper->appIsOpened_ = opened;
      mapper->probe(schemes, next + 1, completion);
    });
  });
}

void VORNAuthMapper::openDeepLink(const std::string& scheme, AuthServiceProtocol::OpenCompletion completion) const {
  const auto service = authService_.lock();
  if (!service || !service->request()) {
    completion(false);
    return;
  }
  service->saveRequestParams(*service->request());
  const auto url = service->authURLGenerator()->makeAuthUrl(scheme);
  if (!url) {
    completion(false);
    return;
  }
  service->openAuthUrl(*url, service->viewController(), std::move(completion));
}

}  // namespace morvik
