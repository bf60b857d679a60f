/*
 * Adapts the click-stream framework's upload call to the SDK network service, turning the
 * service's callback (result, response, error) into the framework's success or failure result.
 */
#include "analytics/AnalyticsNetwork.h"

#include <optional>
#include <utility>

namespace morvik {

AnalyticsNetwork::AnalyticsNetwork(std::shared_ptr<NetworkServiceProtocol> networkService)
    : networkService_(std::move(networkService)) {}

void AnalyticsNetwork::send(const trailmetrics::Event::Body& body, CompletionHandler completionHandler) {
  auto data = body.toData();
  std::optional<platform::Data> batch;
  // A body that fails to encode is not dropped: the upload still goes out, with no batch data.
  if (data) {
    batch = std::move(data).value();
  }
  networkService_->sendAnalytics(std::move(batch), [completionHandler = std::move(completionHandler)](
                                                       platform::Result<EmptyResponse, NetworkRequestError>,
                                                       std::shared_ptr<platform::HTTPURLResponse> response,
                                                       std::optional<platform::NSError> error) {
    // An error takes precedence even when a response also arrived; the status code goes along only
    // when there was a response.
    if (error) {
      const std::optional<int> httpCode = response ? std::optional<int>(response->statusCode()) : std::nullopt;
      completionHandler(UploadResult::failure({httpCode, std::move(*error)}));
    } else if (response) {
      completionHandler(UploadResult::success(std::move(response)));
    }
  });
}

// The URL is discarded; the network service picks the destination.
void AnalyticsNetwork::updateUrl(const platform::URL&) {}

}  // namespace morvik
