/*
 * Implements the identity server's handlers and binds them in identityRoutes. Each handler parses
 * the body with jsonObjectBody and answers 400 through badRequest when a required field is missing
 * or has the wrong type. Only after that does it call the shared TokenBook, whose result decides
 * between success and a 401 or 400. The token handlers get the TokenBook as a plain reference
 * through withTokens, which keeps the shared_ptr alive inside each route. The session routes hold
 * no state; ended sessions are recovered later from the server's recorded requests.
 */
#include "tools/stand/IdentityServer.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tools/stand/JsonAnswers.h"
#include "tools/stand/RemoteConfigDocument.h"

namespace morvik::stand {
namespace {

using nlohmann::json;

using testing::FixtureAnswer;
using testing::RecordedRequest;

// Seconds a session lives after each update.
constexpr int kSessionLifetime = 600;
// Seconds an exchanged access token is valid.
constexpr int kAccessTokenLifetime = 300;

// The string under `key`, which the caller checked is there.
const std::string& text(const json& object, const char* key) { return object[key].get_ref<const std::string&>(); }

// Every refusal of a malformed body uses the same error code, so only the description tells the
// cases apart.
FixtureAnswer badRequest(const std::string& description) { return errorAnswer(400, "invalid_request", description); }

// A banking application asks for an app token of its signed-in user for a
// partner client: {"user", "clientId"}.
FixtureAnswer issueAppToken(TokenBook& tokens, const RecordedRequest& request) {
  const auto body = jsonObjectBody(request);
  // User and client id must be non-empty strings; an empty one is refused here, before the
  // TokenBook sees it.
  if (!body || !hasString(*body, "user", true) || !hasString(*body, "clientId", true)) {
    return badRequest("the body needs \"user\" and \"clientId\"");
  }
  return jsonAnswer(200, {{"appToken", tokens.issueAppToken(text(*body, "user"), text(*body, "clientId"))}});
}

FixtureAnswer updateAppToken(TokenBook& tokens, const RecordedRequest& request) {
  const auto body = jsonObjectBody(request);
  // Here the strings may be empty; only their presence and type are checked.
  if (!body || !hasString(*body, "token") || !hasString(*body, "osVersion")) {
    return badRequest("the body needs \"token\" and \"osVersion\"");
  }
  const auto parameters = body->find("oidcParam");
  // All five OpenID parameters must be strings, though only clientId and state are used below; a
  // missing or non-object oidcParam gets the same 400.
  if (parameters == body->end() || !parameters->is_object() ||
      !std::ranges::all_of(std::initializer_list<const char*>{"scope", "clientId", "state", "nonce", "redirectUri"},
                           [&](const char* key) { return hasString(*parameters, key); })) {
    return badRequest("\"oidcParam\" needs \"scope\", \"clientId\", \"state\", \"nonce\" and \"redirectUri\"");
  }
  // The client comes from oidcParam, so a token issued to another client yields no replacement and
  // the 401 below.
  const auto replacement = tokens.refreshAppToken(text(*body, "token"), text(*parameters, "clientId"));
  if (!replacement) {
    return errorAnswer(401, "invalid_token", "the app token is not one the stand issued to this client");
  }
  // state is echoed as the request sent it, so the SDK can match the answer to its request.
  const json data = {{"token", *replacement}, {"state", (*parameters)["state"]}, {"code", randomToken()}};
  return jsonAnswer(200, {{"success", true}, {"data", data}});
}

FixtureAnswer exchangeToken(TokenBook& tokens, const RecordedRequest& request) {
  const auto body = jsonObjectBody(request);
  if (!body || !hasString(*body, "subject_token", true) || !hasString(*body, "resource") ||
      !hasString(*body, "resource_client_id")) {
    return badRequest("the body needs \"subject_token\", \"resource\" and \"resource_client_id\"");
  }
  // Checked after the required fields, so a body lacking subject_token gets the field message, not
  // this one. An absent grant_type reads as "" and fails the comparison.
  if (body->value("grant_type", "") != "urn:ietf:params:oauth:grant-type:token-exchange" ||
      body->value("subject_token_type", "") != "MORVIKID_APP_TOKEN") {
    return badRequest("only an app token is exchanged here");
  }
  const auto accessToken =
      tokens.exchangeAppToken(text(*body, "subject_token"), text(*body, "resource"), text(*body, "resource_client_id"));
  if (!accessToken) {
    return badRequest("the subject token is not an app token the stand issued");
  }
  return jsonAnswer(200, {{"scope", nlohmann::json::array({nlohmann::json::object({{"type", "openid"}})})},
                          {"access_token", *accessToken},
                          {"token_type", "Bearer"},
                          {"expires_in", kAccessTokenLifetime}});
}

// The session identifier of a session request's body, when it is one the
// SDK would send: 8-4-4-4-12 hexadecimal digits.
std::optional<std::string> sessionIdentifier(const RecordedRequest& request) {
  // The pattern is compiled once, on first use. regex_match needs the whole id to fit, and icase
  // admits upper-case digits, so "0F8FAD5B-D9CB-469F-A165-70867728950E" passes while 32 digits
  // without hyphens fail.
  static const std::regex form("[a-f0-9]{8}-([a-f0-9]{4}-){3}[a-f0-9]{12}", std::regex::icase);
  const auto body = jsonObjectBody(request);
  if (!body || !hasString(*body, "id")) {
    return std::nullopt;
  }
  const auto& identifier = (*body)["id"].get_ref<const std::string&>();
  return std::regex_match(identifier, form) ? std::optional(identifier) : std::nullopt;
}

FixtureAnswer updateSession(const RecordedRequest& request) {
  const auto identifier = sessionIdentifier(request);
  if (!identifier) {
    return badRequest("the body needs a session \"id\"");
  }
  // mapSessionIDExpired carries kSessionLifetime, and the id is echoed unchanged.
  return jsonAnswer(200, {{"mapSessionIDExpired", kSessionLifetime}, {"id", *identifier}});
}

FixtureAnswer endSession(const RecordedRequest& request) {
  if (!sessionIdentifier(request)) {
    return badRequest("the body needs a session \"id\"");
  }
  return jsonAnswer(200, nlohmann::json::object());
}

bool isSessionEnd(const RecordedRequest& request) {
  return request.method == "POST" && request.path() == "/session/searchSessionId";
}

// The identifiers of the sessions ended so far, a line each.
std::string endedSessions(const std::vector<RecordedRequest>& requests) {
  std::string lines;
  for (const RecordedRequest& request : requests) {
    // A malformed session end was answered 400, and sessionIdentifier rejects it again here, so it
    // is skipped; repeated ends of one session give repeated lines.
    if (const auto identifier = isSessionEnd(request) ? sessionIdentifier(request) : std::nullopt) {
      lines += *identifier + "\n";
    }
  }
  return lines;
}

}  // namespace

RouteTable identityRoutes(const StandOptions& options, const testing::HttpsFixtureServer& server,
                          std::shared_ptr<TokenBook> tokens) {
  RouteTable routes;
  // Turns a TokenBook handler into a route handler. All the copies of tokens share one book, so an
  // app token issued on one route is seen by the others.
  const auto withTokens = [tokens](FixtureAnswer (*handler)(TokenBook&, const RecordedRequest&)) {
    return [tokens, handler](const RecordedRequest& request) { return handler(*tokens, request); };
  };
  const FixtureAnswer configuration = jsonAnswer(200, remoteConfigDocument(options));
  routes.add("GET", "/mobile/config.json", [configuration](const RecordedRequest&) { return configuration; });
  routes.add("POST", "/stand/app-tokens", withTokens(issueAppToken));
  routes.add("POST", "/DravoFront/oauth/mobile-authorize", withTokens(updateAppToken));
  routes.add("POST", "/token-exchange", withTokens(exchangeToken));
  routes.add("GET", "/session/update", updateSession);
  routes.add("POST", "/session/searchSessionId", endSession);
  // server is captured by reference, which is why the caller must keep it alive; the list is
  // rebuilt from server.requests() on every GET.
  routes.add("GET", "/stand/ended-sessions",
             [&server](const RecordedRequest&) { return FixtureAnswer::text(200, endedSessions(server.requests())); });
  return routes;
}

}  // namespace morvik::stand
