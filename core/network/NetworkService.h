#pragma once

#include <memory>

#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "core/network/NetworkServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"

namespace morvik {

// The request layer every other part of the SDK talks to. Each owner makes
// its own, over its own NetworkClient; instances share only the process-wide
// URL session and settings. A request in flight holds neither the service
// nor its client: one whose client is released first completes with
// `unknown`. Main thread only; held by std::shared_ptr.
class NetworkService final : public NetworkServiceProtocol {
public:
  NetworkService(std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService,
                 std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                 std::shared_ptr<NetworkClient> networkClient);

  // The standard user defaults with the current date.
  static std::shared_ptr<UserDefaultsServiceProtocol> makeDefaultUserDefaultsService();

  const std::shared_ptr<StaticStorageServiceProtocol>& staticStorageService() const { return staticStorageService_; }
  void setStaticStorageService(std::shared_ptr<StaticStorageServiceProtocol> service) {
    staticStorageService_ = std::move(service);
  }
  const std::shared_ptr<UserDefaultsServiceProtocol>& userDefaultsService() const { return userDefaultsService_; }
  const std::shared_ptr<NetworkClient>& networkClient() const override { return networkClient_; }

  void fetchRemoteConfig(Completion<RemoteConfig> completion) override;
  void storeRemoteConfig(platform::Result<RemoteConfig, NetworkRequestError> result,
                         Completion<RemoteConfig> completion) override;
  void updateSessionId(std::string sessionId, Completion<SessionIdUpdate> completion) override;
  void terminateSessionId(std::string sessionId, Completion<EmptyResponse> completion) override;
  void updateAppToken(std::optional<platform::Data> body, HTTPHeaders headers,
                      Completion<AppTokenUpdate> completion) override;
  void exchangeToken(platform::Data body, HTTPHeaders headers, Completion<std::string> completion) override;
  void sendAnalytics(std::optional<platform::Data> batch, NetworkCompletion<EmptyResponse> completion) override;
  void loadImage(std::optional<std::string> link, double timeout,
                 Completion<std::shared_ptr<platform::UIImage>> completion) override;

private:
  std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  std::shared_ptr<NetworkClient> networkClient_;
};

}  // namespace morvik
