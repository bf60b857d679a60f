#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/network/NetworkService.h"
#include "platform/swift/Result.h"
#include "platform/uikit/image/UIImage.h"

namespace morvik {

// Every picture the SDK's screens load by address goes through one network
// service, made on first use and kept for the process. Main thread only.
class SharedImageLoading {
public:
  using ImageResult = platform::Result<std::shared_ptr<platform::UIImage>, NetworkRequestError>;
  using Completion = std::function<void(ImageResult result)>;

  static const std::shared_ptr<NetworkService>& sharedImageNetworkService();
  // For tests that run many cases in one process: the next use makes a new
  // service. With nothing in flight.
  static void resetForTesting();

  // A GET of the address with the time-out; the completion runs on a later
  // turn of the main queue, with the picture (nil when the bytes are none)
  // or the failure, which is noted with the address.
  static void loadImage(const std::string& url, double timeout, Completion completion);
  // The step every answer passes: to the main queue, the failure noted,
  // then the completion.
  static void completeImageLoad(ImageResult result, Completion completion, const std::string& url);
};

}  // namespace morvik
