/*
 * Implements each operation as a request model sent through the service's NetworkClient with an
 * adapter around the caller's completion. transforming maps a decoded answer to the operation's
 * success type, handingOn passes it on unchanged, and sendAnalytics gives the client's completion
 * straight through. Remote-config results pass through store, which writes to both stores before
 * calling back. Completions capture the stores or plain values, never the service, so a result can
 * arrive after the service is gone.
 */
#include "core/network/NetworkService.h"

#include <utility>

#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/network/catalogue/AnalyticsRequest.h"
#include "core/network/catalogue/AppTokenResponse.h"
#include "core/network/catalogue/ExchangeTokenResponse.h"
#include "core/network/catalogue/RemoteConfigRequest.h"
#include "core/network/catalogue/SessionIdRequests.h"
#include "core/network/catalogue/SessionIdResponse.h"
#include "core/network/catalogue/TokenRequests.h"
#include "platform/foundation/defaults/UserDefaults.h"

namespace morvik {
namespace {

template <typename Success>
using Outcome = platform::Result<Success, NetworkRequestError>;

// The client's completion for an operation whose success is `transform` of
// the decoded answer; a failure goes on unchanged.
template <typename Response, typename Success, typename Transform>
NetworkCompletion<Response> transforming(NetworkServiceProtocol::Completion<Success> completion, Transform transform) {
  // The HTTP answer and the transport error are dropped. A failure is rewrapped with the same
  // error, and transform runs only on success, its return value becoming the success.
  return [completion = std::move(completion), transform = std::move(transform)](
             Outcome<Response> result, std::shared_ptr<platform::HTTPURLResponse>, std::optional<platform::NSError>) {
    if (!result) {
      completion(Outcome<Success>::failure(std::move(result).error()));
      return;
    }
    completion(Outcome<Success>::success(transform(std::move(result).value())));
  };
}

// User defaults are written before the settings store, and both before the completion, so the
// caller already sees the new configuration in force. A failure writes neither.
void store(UserDefaultsServiceProtocol& userDefaults, StaticStorageServiceProtocol& settings,
           Outcome<RemoteConfig> result, const NetworkServiceProtocol::Completion<RemoteConfig>& completion) {
  if (result) {
    userDefaults.saveRemoteConfig(result.value());
    settings.setRemoteConfig(result.value());
  }
  completion(std::move(result));
}

}  // namespace

// The operations dereference all three pointers without a check, so each must be non-null.
NetworkService::NetworkService(std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService,
                               std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                               std::shared_ptr<NetworkClient> networkClient)
    : userDefaultsService_(std::move(userDefaultsService)),
      staticStorageService_(std::move(staticStorageService)),
      networkClient_(std::move(networkClient)) {}

// Each call builds a fresh service over the standard defaults with a new DateProvider.
std::shared_ptr<UserDefaultsServiceProtocol> NetworkService::makeDefaultUserDefaultsService() {
  return std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
}

// When the client is released before the answer arrives, the result is an unknown failure, so
// nothing is stored.
void NetworkService::fetchRemoteConfig(Completion<RemoteConfig> completion) {
  // The stores, not the service: a configuration that arrives is kept even
  // when its fetcher is gone.
  networkClient_->send<RemoteConfig>(
      RemoteConfigRequest(),
      [userDefaults = userDefaultsService_, settings = staticStorageService_, completion = std::move(completion)](
          Outcome<RemoteConfig> result, std::shared_ptr<platform::HTTPURLResponse>, std::optional<platform::NSError>) {
        store(*userDefaults, *settings, std::move(result), completion);
      });
}

// Applies the same rules to a result obtained elsewhere, with the stores the service holds now. A
// fetch already in flight keeps the settings store it captured at start, even after
// setStaticStorageService.
void NetworkService::storeRemoteConfig(Outcome<RemoteConfig> result, Completion<RemoteConfig> completion) {
  store(*userDefaultsService_, *staticStorageService_, std::move(result), completion);
}

void NetworkService::updateSessionId(std::string sessionId, Completion<SessionIdUpdate> completion) {
  // sessionId is not moved here because the transform captures it afterwards.
  const SessionIdUpdateRequest request(sessionId);
  networkClient_->send<SessionIdResponse>(
      request, transforming<SessionIdResponse>(std::move(completion), [sessionId](const SessionIdResponse& answer) {
        // The date is taken when the answer arrives. If the server gives 1800, the expiry is 1800
        // seconds after the completion runs.
        return SessionIdUpdate{.sessionId = sessionId,
                               .expirationDate = platform::Date().addingTimeInterval(answer.mapSessionIDExpired)};
      }));
}

// The identifier is moved, since only the request needs it. An empty 2xx body counts as success.
void NetworkService::terminateSessionId(std::string sessionId, Completion<EmptyResponse> completion) {
  networkClient_->send<EmptyResponse>(SessionIdTerminateRequest(std::move(sessionId)),
                                      handingOn(std::move(completion)));
}

void NetworkService::updateAppToken(std::optional<platform::Data> body, HTTPHeaders headers,
                                    Completion<AppTokenUpdate> completion) {
  networkClient_->send<AppTokenResponse>(
      AppTokenUpdateRequest(std::move(body), std::move(headers)),
      transforming<AppTokenResponse>(std::move(completion),
                                     [userDefaults = userDefaultsService_](const AppTokenResponse& answer) {
                                       // Both dateOfReceiving and authType are read when the
                                       // answer arrives, not when the request is sent.
                                       return AppTokenUpdate{.token = answer.data.token,
                                                             .state = answer.data.state,
                                                             .code = answer.data.code,
                                                             .dateOfReceiving = platform::Date(),
                                                             .authType = userDefaults->loginAuthType()};
                                     }));
}

void NetworkService::exchangeToken(platform::Data body, HTTPHeaders headers, Completion<std::string> completion) {
  networkClient_->send<ExchangeTokenResponse>(
      ExchangeTokenRequest(std::move(body), std::move(headers)),
      transforming<ExchangeTokenResponse>(std::move(completion),
                                          [](ExchangeTokenResponse answer) { return std::move(answer.accessToken); }));
}

void NetworkService::sendAnalytics(std::optional<platform::Data> batch, NetworkCompletion<EmptyResponse> completion) {
  // The client's completion goes straight through, so the caller also sees the HTTP answer and the
  // transport error. A missing batch still sends a request.
  networkClient_->send<EmptyResponse>(AnalyticsRequest(std::move(batch)), std::move(completion));
}

void NetworkService::loadImage(std::optional<std::string> link, double timeout,
                               Completion<std::shared_ptr<platform::UIImage>> completion) {
  // Asking for raw Data makes the client skip JSON decoding. Whatever fromData returns becomes the
  // success.
  networkClient_->send<platform::Data>(
      LinkLoadRequest(std::move(link), timeout),
      transforming<platform::Data>(std::move(completion),
                                   [](const platform::Data& bytes) { return platform::UIImage::fromData(bytes); }));
}

}  // namespace morvik
