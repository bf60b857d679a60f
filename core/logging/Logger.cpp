/*
 * Formats network and deeplink events into framed text blocks and passes them to the diagnostic
 * sink. Each block is a line of 64 dashes, a title, tab-indented label and value fields, and
 * another dash line; absent values print as "None". The public log functions check
 * hasDiagnosticSink first, so the block builders run only when a sink will receive the text.
 */
#include "core/logging/Logger.h"

#include <map>

#include "core/logging/Diagnostics.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/StringDescribing.h"

namespace morvik {
namespace {

const std::string kFrame(64, '-');
constexpr std::string_view kNone = "None";

std::string framed(std::string_view title, std::string_view fields) {
  return kFrame + "\n" + std::string(title) + std::string(fields) + "\n" + kFrame;
}

std::string field(std::string_view label, std::string_view value) {
  return "\n\t" + std::string(label) + std::string(value);
}

std::string urlText(const std::optional<platform::URL>& url) {
  return url ? url->absoluteString() : std::string(kNone);
}

std::string bodyText(const std::optional<platform::Data>& data) {
  if (!data) {
    return std::string(kNone);
  }
  // A body that does not parse as JSON also prints as "None", so raw non-JSON bytes never appear
  // in the block.
  return Logger::prettyJSON(*data).value_or(std::string(kNone));
}

}  // namespace

std::optional<std::string> Logger::prettyJSON(const platform::Data& data) {
  // Pretty-printing works by parsing the data and serialising it again. Failure at either step
  // gives nullopt, which bodyText shows as "None".
  const auto object = platform::JSONSerialization::jsonObject(data);
  if (!object) {
    return std::nullopt;
  }
  const auto pretty =
      platform::JSONSerialization::data(object.value(), {.prettyPrinted = true, .withoutEscapingSlashes = true});
  if (!pretty) {
    return std::nullopt;
  }
  return std::string(pretty.value().stringView());
}

std::string Logger::requestBlock(const platform::URLRequest& request) {
  // Missing headers print as an empty map.
  const auto headers = request.allHTTPHeaderFields().value_or(std::map<std::string, std::string>{});
  return framed("🆔🌐⏱ Request in progress", field("URL: ", request.url().absoluteString()) +
                                               field("HTTP Headers: ", platform::describing(headers)) +
                                               field("HTTP Method: ", request.httpMethod()) +
                                               field("HTTP Body: ", bodyText(request.httpBody())));
}

std::string Logger::responseBlock(const std::optional<platform::URL>& url, const platform::HTTPURLResponse* response,
                                  const std::optional<platform::Data>& data) {
  // A null response, such as one with no HTTP reply, prints its status as "None".
  const std::string status = response ? std::to_string(response->statusCode()) : std::string(kNone);
  return framed("🆔🌐✅ Request completed",
                field("URL: ", urlText(url)) + field("HTTP Status Code: ", status) + field("Body: ", bodyText(data)));
}

std::string Logger::errorBlock(const std::optional<platform::URL>& url, const platform::NSError& error) {
  return framed("🆔🌐🚧 Error while executing request",
                field("URL: ", urlText(url)) + field("Error: ", error.localizedDescription()));
}

std::string Logger::deeplinkBlock(const platform::URL& url) {
  // A repeated name keeps its last value rather than failing the block.
  std::map<std::string, std::optional<std::string>> items;
  // Parses the URL without resolving it against a base. A URL with no query gives an empty map.
  const auto queryItems = platform::URLComponents::fromURL(url, false).queryItems();
  for (const auto& item : queryItems.value_or(std::vector<platform::URLQueryItem>{})) {
    // An item without a value is kept as nullopt. The map also lists the names in sorted order,
    // not in query order.
    items[item.name] = item.value;
  }
  return framed("🆔🔗✅ Deeplink handled",
                field("URL: ", url.absoluteString()) + field("QueryItems: ", platform::describing(items)));
}

// Without a sink the blocks would be composed only to be dropped.

void Logger::logRequest(const platform::URLRequest& request) {
  if (hasDiagnosticSink()) {
    diagnostic(requestBlock(request));
  }
}

void Logger::logResponse(const std::optional<platform::URL>& url, const platform::HTTPURLResponse* response,
                         const std::optional<platform::Data>& data) {
  if (hasDiagnosticSink()) {
    diagnostic(responseBlock(url, response, data));
  }
}

void Logger::logError(const std::optional<platform::URL>& url, const platform::NSError& error) {
  if (hasDiagnosticSink()) {
    diagnostic(errorBlock(url, error));
  }
}

void Logger::logDeeplink(const platform::URL& url) {
  if (hasDiagnosticSink()) {
    diagnostic(deeplinkBlock(url));
  }
}

}  // namespace morvik
