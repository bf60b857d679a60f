#include "kit/SharedImageLoading.h"

#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/settings/StaticStorageService.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {
namespace {

// Leaked on purpose, like every process-wide value of the SDK.
std::shared_ptr<NetworkService>& sharedService() {
  static auto* service = new std::shared_ptr<NetworkService>();
  return *service;
}

}  // namespace

const std::shared_ptr<NetworkService>& SharedImageLoading::sharedImageNetworkService() {
  auto& service = sharedService();
  if (!service) {
    service = std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                               std::make_shared<StaticStorageService>(), NetworkClient::make());
  }
  return service;
}

void SharedImageLoading::resetForTesting() { sharedService().reset(); }

void SharedImageLoading::loadImage(const std::string& url, double timeout, Completion completion) {
  sharedImageNetworkService()->loadImage(url, timeout,
                                         [completion = std::move(completion), url](ImageResult result) mutable {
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
