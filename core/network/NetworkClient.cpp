/*
 * Implements the untemplated half of the client. It starts a data task on the shared session with
 * a delegate that declines redirects, screens each answer into a 2xx body or a
 * NetworkRequestError, and composes diagnostics for bodies that do not decode. start wraps the
 * caller's handler so that it receives the response cast to HTTPURLResponse and the client locked
 * from a weak pointer; send then calls screen and model on that client. The decoder is built once
 * and kept in decoder_, so screen's ErrorModel reads and decode use the same ISO 8601 settings.
 */
#include "core/network/NetworkClient.h"

#include "core/logging/Diagnostics.h"
#include "core/logging/Logger.h"
#include "core/network/session/URLSessionProvider.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/json/CodingKey.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionDataTask.h"
#include "platform/foundation/urlsession/URLSessionTaskDelegate.h"

namespace morvik {
namespace {

// The prefix of both the oversized-body diagnostic and every decoding diagnostic.
constexpr std::string_view kDecodingMarker = "🆔🌐❌ ";

// A 3xx is the server's answer, read by the status rules like any other:
// following it would re-send the request's body and headers (an app token,
// say) to wherever the Location points.
class RedirectsAsAnswers final : public platform::URLSessionTaskDelegate {
public:
  void willPerformHTTPRedirection(platform::URLSessionDataTask&, const platform::HTTPURLResponse&,
                                  const platform::URLRequest&,
                                  std::function<void(std::optional<platform::URLRequest>)> completionHandler) override {
    // Passing no new request declines the redirect, so the task completes with the 3xx answer
    // itself, and screen reads its status like any other.
    completionHandler(std::nullopt);
  }
};

// A function-local static is initialised once, even with concurrent callers, so every task gets
// the same delegate instance.
const std::shared_ptr<platform::URLSessionTaskDelegate>& redirectsAsAnswers() {
  // Leaked: tasks on worker threads may still hold it at exit.
  static const auto* delegate =
      new std::shared_ptr<platform::URLSessionTaskDelegate>(std::make_shared<RedirectsAsAnswers>());
  return *delegate;
}

}  // namespace

const platform::JSONDecoder& NetworkClient::decoder() {
  // Only the first call builds the decoder; later calls return the same object, so the strategy is
  // set once.
  if (!decoder_) {
    decoder_.emplace();
    decoder_->dateDecodingStrategy = platform::JSONDecoder::DateDecodingStrategy::iso8601;
  }
  return *decoder_;
}

void NetworkClient::start(const platform::URLRequest& request, AnswerHandler answered) {
  Logger::logRequest(request);
  // The handler captures the client weakly: a pending task does not keep it alive, and lock()
  // yields null once it is released. A non-HTTP or missing response casts to null, which screen
  // treats as no answer.
  const auto task = URLSessionProvider::sharedSession()->dataTask(
      request, [weakClient = weak_from_this(), answered = std::move(answered)](
                   std::optional<platform::Data> data, std::shared_ptr<platform::URLResponse> response,
                   std::optional<platform::NSError> error) {
        answered(std::move(data), std::dynamic_pointer_cast<platform::HTTPURLResponse>(response), std::move(error),
                 weakClient.lock());
      });
  // Set before resume so that even the first redirect meets the delegate.
  task->setDelegate(redirectsAsAnswers());
  task->resume();
}

void NetworkClient::refuse(std::function<void()> completeInvalid) {
  // Posting asynchronously means the completion runs after send has returned, never inside the
  // caller's own frame.
  platform::DispatchQueue::main()->async(std::move(completeInvalid));
}

NetworkClient::Screened NetworkClient::screen(const platform::URLRequest& request,
                                              const std::optional<platform::Data>& data,
                                              const std::shared_ptr<platform::HTTPURLResponse>& response,
                                              const std::optional<platform::NSError>& error) {
  // Reads the body with the decoder directly rather than decode(), so a body that is not an
  // ErrorModel falls back silently, with no decoding diagnostic.
  const auto backendErrorOr = [this](const platform::Data& body, NetworkRequestError otherwise) {
    auto model = decoder().decode<ErrorModel>(body);
    return model ? NetworkRequestError::backendError(std::move(model).value()) : otherwise;
  };
  // Checked before the generic error branch, so a body cut at the limit yields responseTooLarge
  // rather than an error built from a partial body. With the limit of 8 * 1024 * 1024, the text
  // names 8388608 bytes.
  if (error && error->domain() == platform::NSURLErrorDomain &&
      error->code() == platform::NSURLErrorDataLengthExceedsMaximum) {
    diagnostic(std::string(kDecodingMarker) + "The answer of " + request.url().absoluteString() +
               " is longer than the " + std::to_string(kMaximumBodyLength) + " bytes an answer may have");
    return Screened::failure(NetworkRequestError::responseTooLarge());
  }
  if (error) {
    // A transport error that brings both an HTTP answer and a body may still carry an ErrorModel;
    // without either of them it counts as lost connectivity.
    const NetworkRequestError failure = response && data ? backendErrorOr(*data, NetworkRequestError::unknown())
                                                         : NetworkRequestError::internetConnectionError();
    Logger::logError(request.url(), *error);
    return Screened::failure(failure);
  }
  // Reached only without a transport error; this case is not logged.
  if (!response || !data) {
    return Screened::failure(NetworkRequestError::unknown());
  }
  Logger::logResponse(request.url(), response.get(), data);
  const int status = response->statusCode();
  // Inclusive bounds: a 204 with an empty body succeeds here, and model turns it into an
  // EmptyResponse.
  if (status >= 200 && status <= 299) {
    return Screened::success(*data);
  }
  // These statuses never read the body, so an ErrorModel sent with a 401 is dropped.
  if (status == 400 || status == 401 || status == 403) {
    return Screened::failure(NetworkRequestError::invalidRequest());
  }
  // For example 302, 404 or 500: backendError when the body decodes as an ErrorModel, otherwise
  // unknown.
  return Screened::failure(backendErrorOr(*data, NetworkRequestError::unknown()));
}

void NetworkClient::logDecodingFailure(const platform::DecodingError& failure) {
  const std::string path = platform::codingPathDescription(failure.codingPath);
  std::string text(kDecodingMarker);
  // Only typeMismatch and dataCorrupted append the coding path; keyNotFound prints an empty name
  // when the error carries no key.
  switch (failure.kind) {
    case platform::DecodingError::Kind::typeMismatch:
      text += "Type mismatch for type " + failure.typeName + " in JSON: " + failure.debugDescription + ", " + path;
      break;
    case platform::DecodingError::Kind::valueNotFound:
      text += "Could not find type " + failure.typeName + " in JSON: " + failure.debugDescription;
      break;
    case platform::DecodingError::Kind::keyNotFound:
      text += "Could not find key " + (failure.key ? failure.key->stringValue : std::string()) +
              " in JSON: " + failure.debugDescription;
      break;
    case platform::DecodingError::Kind::dataCorrupted:
      text += "Data found to be corrupted in JSON: " + failure.debugDescription + ", " + path;
      break;
  }
  diagnostic(text);
}

}  // namespace morvik
