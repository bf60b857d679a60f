/*
 * Reads the callback URL's query into a name-to-value map and takes the stored state and nonce out
 * of the settings store, clearing them. It then decides success and the error text from the code
 * and the state comparison before building the response.
 */
#include "identity/callback/CallbackParser.h"

#include <map>
#include <utility>
#include <vector>

#include "core/logging/Logger.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/url/URLComponents.h"

namespace morvik {
namespace {

using Items = std::map<std::string, std::string>;

// Items that carry a value, the last of each name.
Items valuedItems(const platform::URLComponents& components) {
  const std::vector<platform::URLQueryItem> queryItems =
      components.queryItems().value_or(std::vector<platform::URLQueryItem>{});
  Items items;
  for (const platform::URLQueryItem& item : queryItems) {
    // An item written without "=" has no value and is dropped, so a bare "?code" counts as no
    // code.
    if (item.value) {
      items[item.name] = *item.value;
    }
  }
  return items;
}

std::optional<std::string> itemNamed(const Items& items, const std::string& name) {
  const auto found = items.find(name);
  return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> errorText(bool hasCode, bool stateMatches, std::optional<std::string> callbackError) {
  // The checks run in this order, so a callback with neither a code nor a matching state reports
  // the missing code.
  if (!hasCode) {
    return StringTable::text(StringTable::Plain::errorsAuthManagerInternalError);
  }
  if (!stateMatches) {
    return StringTable::text(StringTable::Plain::errorsAuthManagerInvalidState);
  }
  return callbackError;
}

}  // namespace

std::shared_ptr<MVKAuthResponse> parseCallback(const platform::URL& url, StaticStorageServiceProtocol& store) {
  const platform::URLComponents components = platform::URLComponents::fromURL(url, true);
  Logger::logDeeplink(url);

  // Read before the clearing below, which would otherwise leave the response with an empty nonce.
  const std::string nonce = store.nonce().value_or("");
  const Items items = valuedItems(components);
  std::optional<std::string> state = itemNamed(items, "state");
  std::optional<std::string> code = itemNamed(items, "code");
  const std::optional<std::string> storedState = store.state();
  // Cleared before the comparison, so a second delivery of the same callback finds no state and
  // fails.
  store.setState(std::nullopt);
  store.setNonce(std::nullopt);

  const bool hasCode = code && !code->empty();
  // An empty stored state is no state: it would match a callback's bare "state=".
  const bool stateMatches = storedState && !storedState->empty() && state == storedState;
  std::optional<std::string> error = errorText(hasCode, stateMatches, itemNamed(items, "error"));
  // A callback "error" item does not by itself spoil success: a code with a matching state still
  // gives a successful response that carries that error text.
  return platform::make<MVKAuthResponse>(hasCode && stateMatches, nonce, std::move(state), std::move(code),
                                         itemNamed(items, "app_token"), std::move(error));
}

std::optional<std::string> appTokenToSave(const MVKAuthResponse& response) {
  return response.isSuccess() ? response.appToken() : std::nullopt;
}

}  // namespace morvik
