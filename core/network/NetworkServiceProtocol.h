#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/configuration/RemoteConfig.h"
#include "core/network/NetworkClient.h"
#include "core/network/catalogue/AppTokenUpdate.h"
#include "core/network/catalogue/LinkLoadRequest.h"
#include "core/network/catalogue/PersonalCabinetRequest.h"
#include "core/network/catalogue/SessionIdUpdate.h"
#include "platform/foundation/Data.h"
#include "platform/uikit/image/UIImage.h"

namespace morvik {

// The SDK's requests, one operation per request of the catalogue. Each
// builds its request, sends it through the service's NetworkClient and hands
// on the result, transformed as the operation says; every completion runs
// exactly once, on the main thread, and a failure is passed on as the
// client reported it.
//
// Operations start on the main thread.
class NetworkServiceProtocol {
public:
  template <typename Success>
  using Completion = std::function<void(platform::Result<Success, NetworkRequestError> result)>;

  virtual ~NetworkServiceProtocol() = default;

  virtual const std::shared_ptr<NetworkClient>& networkClient() const = 0;

  // GET the remote configuration from the identity server, then store it (below).
  virtual void fetchRemoteConfig(Completion<RemoteConfig> completion) = 0;
  // A fetched configuration is cached in user defaults with today's date,
  // then put in force in the settings store, then handed on; a failure is
  // handed on alone, leaving the cache and the settings store as they were.
  virtual void storeRemoteConfig(platform::Result<RemoteConfig, NetworkRequestError> result,
                                 Completion<RemoteConfig> completion) = 0;

  // Keeps the session alive: its expiry is the time the answer arrived plus
  // the lifetime the server gives.
  virtual void updateSessionId(std::string sessionId, Completion<SessionIdUpdate> completion) = 0;
  virtual void terminateSessionId(std::string sessionId, Completion<EmptyResponse> completion) = 0;

  // The app-token requests, with the JSON body and header set the app-token
  // service makes (no body when its encoding failed).
  virtual void updateAppToken(std::optional<platform::Data> body, HTTPHeaders headers,
                              Completion<AppTokenUpdate> completion) = 0;
  // Hands on the access token alone.
  virtual void exchangeToken(platform::Data body, HTTPHeaders headers, Completion<std::string> completion) = 0;

  // One batch of click-stream events; the HTTP answer and the transport error
  // are handed on beside the result.
  virtual void sendAnalytics(std::optional<platform::Data> batch, NetworkCompletion<EmptyResponse> completion) = 0;

  // The picture at the link; a success without an image when the bytes are
  // not one.
  virtual void loadImage(std::optional<std::string> link, double timeout,
                         Completion<std::shared_ptr<platform::UIImage>> completion) = 0;

  // The personal cabinet's JSON, decoded as the cabinet's model.
  template <typename CabinetModel>
  void loadPersonalCabinet(Completion<CabinetModel> completion) {
    networkClient()->send<CabinetModel>(PersonalCabinetRequest(), handingOn(std::move(completion)));
  }
  // A cabinet page at its native link, decoded as the cabinet's model.
  template <typename CabinetModel>
  void loadNativePage(std::optional<std::string> link, Completion<CabinetModel> completion) {
    networkClient()->send<CabinetModel>(LinkLoadRequest(std::move(link), 15.0), handingOn(std::move(completion)));
  }

protected:
  // Hands the result on and drops the HTTP answer and the transport error.
  template <typename Success>
  static NetworkCompletion<Success> handingOn(Completion<Success> completion) {
    return [completion = std::move(completion)](platform::Result<Success, NetworkRequestError> result,
                                                std::shared_ptr<platform::HTTPURLResponse>,
                                                std::optional<platform::NSError>) { completion(std::move(result)); };
  }
};

}  // namespace morvik
