/*
 * Serves the partner's offers page. routes captures the shared TokenBook in its one handler.
 * offers takes the token from the query with accessToken, asks the book for its grant and picks
 * one of three pages, each put into the same HTML shell and style sheet by page.
 */
#include "tools/stand/PartnerSite.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/url/URLComponents.h"
#include "platform/webkit/page/BoundedMarkup.h"

namespace morvik::stand {
namespace {

constexpr const char* kStyle = R"(
body { margin: 0; padding: 24px 16px; background-color: #fff5ec; color: #080808; font-family: sans-serif;
  font-size: 15px; }
.card { margin: 0; padding: 24px 20px; background-color: #ffffff; border-radius: 16px; }
.brand { margin: 0; color: #fe6d1e; font-size: 13px; font-weight: bold; letter-spacing: 1px; }
h1 { margin: 8px 0 16px 0; font-size: 26px; font-weight: bold; }
p { margin: 0 0 12px 0; color: #404040; }
.token { padding: 10px 12px; border-radius: 10px; background-color: #f7f8fa; color: #080808; font-size: 13px; }
.offer { padding: 12px 0; border-top: 1px solid #eeeeee; }
)";

// `body` is HTML already.
testing::FixtureAnswer page(int status, const std::string& title, const std::string& body) {
  // The title is escaped into both the title tag and the heading. body goes in as it is, so
  // callers must escape any request data in it, as offers does for the user and the token.
  return testing::FixtureAnswer::text(
      status,
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
          platform::htmlEscaped(title) + "</title><style>" + kStyle + "</style></head><body><div class=\"card\">" +
          "<p class=\"brand\">PARTNER OFFERS</p><h1>" + platform::htmlEscaped(title) + "</h1>" + body +
          "</div></body></html>\n",
      "text/html; charset=utf-8");
}

// The query's "token", when the target has one.
std::optional<std::string> accessToken(const testing::RecordedRequest& request) {
  // The target is only a path and query, so a placeholder scheme and host make it parse as a full
  // URL; only its query is read.
  const auto components = platform::URLComponents::fromString("https://partner" + request.target);
  if (!components) {
    return std::nullopt;
  }
  for (const platform::URLQueryItem& item : components->queryItems().value_or(std::vector<platform::URLQueryItem>{})) {
    // The first "token" that has a value wins: "?token&token=abc" gives "abc".
    if (item.name == "token" && item.value) {
      return item.value;
    }
  }
  return std::nullopt;
}

testing::FixtureAnswer offers(const TokenBook& tokens, const testing::RecordedRequest& request) {
  const std::optional<std::string> token = accessToken(request);
  if (!token) {
    return page(200, "Partner offers", "<p>Sign in with your Morvik ID to see the offers made for you.</p>");
  }
  const auto grant = tokens.accessGrant(*token);
  // A token the book does not know and a token exchanged for another client both get the 401 page.
  if (!grant || grant->partnerClientId != PartnerSite::clientId) {
    return page(401, "Sign-in failed", "<p>The Morvik ID sign-in did not go through: its token is not valid here.</p>");
  }
  return page(200, "Your offers",
              "<p class=\"signed-in\">Signed in with Morvik ID as " + platform::htmlEscaped(grant->user) +
                  "</p><p>The token this page received:</p><p class=\"token\">" + platform::htmlEscaped(*token) +
                  "</p><p class=\"offer\">Free delivery on your next order</p>"
                  "<p class=\"offer\">Double points this month</p>");
}

}  // namespace

RouteTable PartnerSite::routes(std::shared_ptr<const TokenBook> tokens) {
  RouteTable routes;
  routes.add("GET", offersPath, [tokens = std::move(tokens)](const testing::RecordedRequest& request) {
    return offers(*tokens, request);
  });
  return routes;
}

}  // namespace morvik::stand
