#pragma once

// The network layer's engine speaks in these plain values, so it depends on
// neither the URL type nor the dispatch queues: URLSession translates.
// Internal: not part of the platform's API.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSError.h"
#include "platform/security/SecTrust.h"
#include "platform/swift/Result.h"

namespace platform::transport {

class CookieJar;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct TransportRequest {
  std::string url;   // absolute http(s) URL, as written
  std::string host;  // as written in the URL: what trust and the host map see
  std::uint16_t port = 443;
  std::string method = "GET";
  HeaderList headers;         // sent in this order; an empty value is sent empty
  std::optional<Data> body;   // sent with any method, GET included
  TimeInterval timeout = 60;  // idle, and to connect
  bool cookies = false;       // send and keep cookies: in `cookieJar`, else the engine's own store
  std::shared_ptr<CookieJar> cookieJar;
  // Past this many body bytes the answer is read no further: it fails with
  // NSURLErrorDataLengthExceedsMaximum.
  std::optional<std::size_t> maximumBodyLength;
};

// The engine never follows a redirect itself: the session decides each hop,
// so the host map, the loopback rule and the trust challenge see every host.
struct TransportResponse {
  long statusCode = 0;
  HeaderList headers;  // in order
  Data body;           // decoded when the server compressed it
  // For a 3xx with a Location: where it points, resolved against the request's URL.
  std::optional<std::string> redirectURL;
};

using TransportResult = Result<TransportResponse, NSError>;

// How the delegate settled a server-trust question.
enum class TrustVerdict {
  accept,             // the delegate vouched for the chain
  evaluateByDefault,  // check against the system's roots and the host
  cancel,             // fail the request with NSURLErrorCancelled
};

// Asked on the worker when a new TLS connection presents its chain; calls
// `answer` once, from any thread, now or later. The handshake waits for it.
using TrustQuestion = std::function<void(SecTrustRef trust, std::function<void(TrustVerdict)> answer)>;
// Receives the outcome once, on the worker thread.
using TransportCompletion = std::function<void(TransportResult result)>;

}  // namespace platform::transport
