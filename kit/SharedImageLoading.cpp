/*
 * Keeps one lazily made network service for image loads and routes every answer through
 * completeImageLoad. That step moves the answer to the main queue, logs a failure with its
 * address, then calls the completion. The service and the maker live in process-wide statics that
 * are never destroyed.
 */
#include "kit/SharedImageLoading.h"

#include <utility>

#include "core/logging/Diagnostics.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {
namespace {

// Leaked on purpose, like every process-wide value of the SDK.
std::shared_ptr<NetworkServiceProtocol>& sharedService() {
  static auto* service = new std::shared_ptr<NetworkServiceProtocol>();
  return *service;
}

NetworkServiceMaker& installedMaker() {
  static auto* maker = new NetworkServiceMaker();
  return *maker;
}

}  // namespace

void SharedImageLoading::installServiceMaker(NetworkServiceMaker maker) { installedMaker() = std::move(maker); }

const std::shared_ptr<NetworkServiceProtocol>& SharedImageLoading::sharedImageNetworkService() {
  auto& service = sharedService();
  // With no maker installed the service stays nil and each call checks again, so a maker installed
  // later is still picked up.
  if (!service && installedMaker()) {
    service = installedMaker()();
  }
  return service;
}

void SharedImageLoading::resetForTesting() { sharedService().reset(); }

void SharedImageLoading::loadImage(const std::string& url, double timeout, Completion completion) {
  const auto& service = sharedImageNetworkService();
  if (!service) {
    completeImageLoad(ImageResult::failure(NetworkRequestError::invalidRequest()), std::move(completion), url);
    return;
  }
  // The address is captured by value because the caller's string may be gone by the time the
  // answer arrives.
  service->loadImage(url, timeout, [completion = std::move(completion), url](ImageResult result) mutable {
    completeImageLoad(std::move(result), std::move(completion), url);
  });
}

void SharedImageLoading::completeImageLoad(ImageResult result, Completion completion, const std::string& url) {
  platform::DispatchQueue::main()->async(
      [result = std::move(result), completion = std::move(completion), url]() mutable {
        if (!result) {
          diagnostic("🆔❌🔗 Ошибка загрузки изображения (URL: " + url + ")");
        }
        if (completion) {
          completion(std::move(result));
        }
      });
}

}  // namespace morvik
