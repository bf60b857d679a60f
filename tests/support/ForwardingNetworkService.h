/*
 * Passes each NetworkServiceProtocol call straight to a wrapped NetworkService, moving the
 * arguments and the completion along unchanged. A test subclass overrides only the calls it wants
 * to watch, delay or answer itself, and the real service handles the rest. The wrapped service is
 * held through a shared pointer, so the test may keep its own pointer to the same service and
 * inspect it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/network/NetworkService.h"

namespace morvik::testing {

// Hands every request to the SDK's own network service; a test derives from
// it and overrides the requests it watches or holds back.
class ForwardingNetworkService : public NetworkServiceProtocol {
public:
  // Every forwarding method dereferences the service without a check, so it must not be null.
  explicit ForwardingNetworkService(std::shared_ptr<NetworkService> service) : service_(std::move(service)) {}

  // Hands back the reference that the wrapped service returns, so it is valid only while that
  // service lives.
  const std::shared_ptr<NetworkClient>& networkClient() const override { return service_->networkClient(); }
  void fetchRemoteConfig(Completion<RemoteConfig> completion) override {
    service_->fetchRemoteConfig(std::move(completion));
  }
  void storeRemoteConfig(platform::Result<RemoteConfig, NetworkRequestError> result,
                         Completion<RemoteConfig> completion) override {
    service_->storeRemoteConfig(std::move(result), std::move(completion));
  }
  void updateSessionId(std::string sessionId, Completion<SessionIdUpdate> completion) override {
    service_->updateSessionId(std::move(sessionId), std::move(completion));
  }
  void terminateSessionId(std::string sessionId, Completion<EmptyResponse> completion) override {
    service_->terminateSessionId(std::move(sessionId), std::move(completion));
  }
  void updateAppToken(std::optional<platform::Data> body, HTTPHeaders headers,
                      Completion<AppTokenUpdate> completion) override {
    service_->updateAppToken(std::move(body), std::move(headers), std::move(completion));
  }
  void exchangeToken(platform::Data body, HTTPHeaders headers, Completion<std::string> completion) override {
    service_->exchangeToken(std::move(body), std::move(headers), std::move(completion));
  }
  void sendAnalytics(std::optional<platform::Data> batch, NetworkCompletion<EmptyResponse> completion) override {
    service_->sendAnalytics(std::move(batch), std::move(completion));
  }
  void loadImage(std::optional<std::string> link, double timeout,
                 Completion<std::shared_ptr<platform::UIImage>> completion) override {
    service_->loadImage(std::move(link), timeout, std::move(completion));
  }

private:
  std::shared_ptr<NetworkService> service_;
};

}  // namespace morvik::testing
