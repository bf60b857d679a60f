#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"
#include "core/network/response/EmptyResponse.h"
#include "core/network/response/NetworkRequestError.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLRequest.h"
#include "platform/foundation/urlsession/URLResponse.h"
#include "platform/swift/Result.h"

namespace morvik {

// What a request's caller hears, exactly once, on the main thread: the model
// or the error, the HTTP answer when there was one, and the transport error
// as it came.
template <typename Response>
using NetworkCompletion =
    std::function<void(platform::Result<Response, NetworkRequestError> result,
                       std::shared_ptr<platform::HTTPURLResponse> response, std::optional<platform::NSError> error)>;

// Sends request models on the SDK's shared URL session and turns each answer
// into the expected model or a NetworkRequestError:
//  - a transport error: backendError when an HTTP answer with an ErrorModel
//    body came with it, unknown for another body, else internetConnectionError;
//  - 2xx: the model decoded from the body (decodingFailed when it does not
//    decode); an empty body is an EmptyResponse, and raw bytes (Data) are
//    handed over as they came;
//  - 400, 401, 403: invalidRequest;
//  - any other status: backendError with the ErrorModel body, else unknown;
//    a redirect (3xx) is such an answer too: it is never followed;
//  - no HTTP answer or no body, and no transport error: unknown;
//  - before any of these, a body longer than kMaximumBodyLength: responseTooLarge.
// A model without a base URL is not sent: invalidRequest. A request whose
// client is gone before the answer arrives completes with unknown.
//
// Each owner makes its own client (and so its own decoder); sends start from
// the main thread. Held by std::shared_ptr; a running request holds it weakly.
class NetworkClient : public std::enable_shared_from_this<NetworkClient> {
public:
  // The longest body an answer may have (8 MiB): the SDK's answers are small
  // JSON documents and images, and a larger one would be held whole in
  // memory. The shared session stops reading an answer once it is longer.
  static constexpr std::size_t kMaximumBodyLength = 8 * 1024 * 1024;

  static std::shared_ptr<NetworkClient> make() { return std::shared_ptr<NetworkClient>(new NetworkClient()); }

  // Builds, logs and starts the model's request; `completion` runs once, on main.
  template <typename Response>
  void send(const RequestModelProtocol& model, NetworkCompletion<Response> completion);

  // The decoder of every answer: ISO 8601 dates, made on first use.
  const platform::JSONDecoder& decoder();

  // The model from the bytes, or decodingFailed (after composing a
  // diagnostic that says what did not fit).
  template <typename Model>
  platform::Result<Model, NetworkRequestError> decode(const platform::Data& data);

private:
  using AnswerHandler =
      std::function<void(std::optional<platform::Data> data, std::shared_ptr<platform::HTTPURLResponse> response,
                         std::optional<platform::NSError> error, const std::shared_ptr<NetworkClient>& client)>;
  // A 2xx body to decode, or the error the answer gives.
  using Screened = platform::Result<platform::Data, NetworkRequestError>;

  NetworkClient() = default;

  // Starts `request` on the shared session; `answered` runs once, on main, with
  // the answer and this client (null once it is gone).
  void start(const platform::URLRequest& request, AnswerHandler answered);
  // Runs the completion of a request that could not be formed, later, on main.
  static void refuse(std::function<void()> completeInvalid);
  // Every rule above but decoding the model, logging the answer on the way.
  Screened screen(const platform::URLRequest& request, const std::optional<platform::Data>& data,
                  const std::shared_ptr<platform::HTTPURLResponse>& response,
                  const std::optional<platform::NSError>& error);
  static void logDecodingFailure(const platform::DecodingError& failure);

  template <typename Response>
  platform::Result<Response, NetworkRequestError> model(Screened screened);

  std::optional<platform::JSONDecoder> decoder_;
};

template <typename Response>
void NetworkClient::send(const RequestModelProtocol& model, NetworkCompletion<Response> completion) {
  std::optional<platform::URLRequest> request = makeURLRequest(model);
  if (!request) {
    refuse([completion = std::move(completion)] {
      completion(platform::Result<Response, NetworkRequestError>::failure(NetworkRequestError::invalidRequest()),
                 nullptr, std::nullopt);
    });
    return;
  }
  start(*request, [request = *request, completion = std::move(completion)](
                      std::optional<platform::Data> data, std::shared_ptr<platform::HTTPURLResponse> response,
                      std::optional<platform::NSError> error, const std::shared_ptr<NetworkClient>& client) {
    platform::Result<Response, NetworkRequestError> result =
        client ? client->model<Response>(client->screen(request, data, response, error))
               : platform::Result<Response, NetworkRequestError>::failure(NetworkRequestError::unknown());
    completion(std::move(result), std::move(response), std::move(error));
  });
}

template <typename Model>
platform::Result<Model, NetworkRequestError> NetworkClient::decode(const platform::Data& data) {
  auto decoded = decoder().decode<Model>(data);
  if (!decoded) {
    logDecodingFailure(decoded.error());
    return platform::Result<Model, NetworkRequestError>::failure(NetworkRequestError::decodingFailed());
  }
  return platform::Result<Model, NetworkRequestError>::success(std::move(decoded).value());
}

template <typename Response>
platform::Result<Response, NetworkRequestError> NetworkClient::model(Screened screened) {
  using Outcome = platform::Result<Response, NetworkRequestError>;
  if (!screened) {
    return Outcome::failure(std::move(screened).error());
  }
  platform::Data body = std::move(screened).value();
  if constexpr (std::is_same_v<Response, platform::Data>) {
    return Outcome::success(std::move(body));
  } else {
    if constexpr (std::is_same_v<Response, EmptyResponse>) {
      if (body.isEmpty()) {
        return Outcome::success(EmptyResponse{});
      }
    }
    return decode<Response>(body);
  }
}

}  // namespace morvik
