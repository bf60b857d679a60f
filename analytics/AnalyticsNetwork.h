#pragma once

#include <memory>

#include "core/network/NetworkServiceProtocol.h"
#include "trailmetrics/AnalyticsNetworking.h"

namespace morvik {

// The click-stream framework's transport over the SDK's own network layer:
// each batch goes out as the request catalogue's analytics upload, to the
// collector of the stand in force when it is sent, on the shared pinned
// session. Main thread only; shared by the analytics service and its
// framework client.
class AnalyticsNetwork final : public trailmetrics::AnalyticsNetworking {
public:
  explicit AnalyticsNetwork(std::shared_ptr<NetworkServiceProtocol> networkService);

  // Reports once: a transport error as a failure carrying the status code of
  // any answer that came with it; otherwise the answer, whatever its status
  // (the framework keeps a batch that was not answered with a 2xx). Without
  // either the handler is let go unanswered, which the framework also counts
  // as not delivered. A batch that cannot be written goes without a body.
  void send(const trailmetrics::Event::Body& body, CompletionHandler completionHandler) override;

  // Ignored: uploads go where the request catalogue says.
  void updateUrl(const platform::URL& url) override;

private:
  std::shared_ptr<NetworkServiceProtocol> networkService_;
};

}  // namespace morvik
