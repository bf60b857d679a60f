#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/network/NetworkServiceMaker.h"
#include "core/network/response/NetworkRequestError.h"
#include "platform/swift/Result.h"
#include "platform/uikit/image/UIImage.h"

namespace morvik {

// Every picture the SDK's screens load by address goes through one network
// service, made on first use by the maker the composition installs, and kept
// for the process. Main thread only.
class SharedImageLoading {
public:
  using ImageResult = platform::Result<std::shared_ptr<platform::UIImage>, NetworkRequestError>;
  using Completion = std::function<void(ImageResult result)>;

  // Replaces the maker an earlier installation gave; the service already made stays.
  static void installServiceMaker(NetworkServiceMaker maker);
  // Nil while no maker is installed.
  static const std::shared_ptr<NetworkServiceProtocol>& sharedImageNetworkService();
  // For tests that run many cases in one process: the next use makes a new
  // service. With nothing in flight.
  static void resetForTesting();

  // A GET of the address with the time-out; the completion runs on a later
  // turn of the main queue, with the picture (nil when the bytes are none)
  // or the failure, which is noted with the address. With no maker installed
  // nothing is sent and the load fails as an invalid request.
  static void loadImage(const std::string& url, double timeout, Completion completion);
  // The step every answer passes: to the main queue, the failure noted,
  // then the completion.
  static void completeImageLoad(ImageResult result, Completion completion, const std::string& url);
};

}  // namespace morvik
