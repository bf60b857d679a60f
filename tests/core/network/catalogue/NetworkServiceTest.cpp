/*
 * Checks the network service's catalogue of requests against the stand's fixture server. It covers
 * the method, host, target, body and header fields each operation sends, and how each decodes or
 * rejects its answer. Paths without an answer of their own get a 200 with an empty object, so a
 * row can wait for its request without arranging a reply. Completions go through Received records,
 * and waitFor pumps the virtual clock until one arrives and asserts it came once and on the main
 * thread. Other tests cover unusable links, session and token answers, token-exchange redirects,
 * images, analytics uploads, and how a fetched configuration is cached and put in force.
 */
#include "core/network/NetworkService.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/network/catalogue/PCLoadRequest.h"
#include "core/settings/StaticStorageService.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/uikit/render/RenderedImage.h"
#include "tests/core/network/NetworkTesting.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::Received;
using testing::RecordedRequest;

// What a cabinet screen decodes; the cabinet's own models come with it.
struct CabinetPage {
  std::string title;

  // Fails with a decoding error when title is missing or not a string.
  static platform::Result<CabinetPage, platform::DecodingError> decode(const platform::Decoder& decoder) {
    platform::KeyedReader reader(decoder);
    CabinetPage page{.title = reader.required<std::string>("title")};
    return std::move(reader).result(std::move(page));
  }
};

// The fields the platform adds to every request, left out of the comparisons.
const std::set<std::string> kTransportFields = {"Host", "User-Agent", "Accept-Encoding", "Content-Length"};

// Drops the fields the platform adds and sorts the rest by name, then by value, so the comparisons
// ignore order and transport details.
std::vector<std::pair<std::string, std::string>> ownFields(const RecordedRequest& request) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& field : request.headers) {
    if (!kTransportFields.contains(field.first)) {
      fields.push_back(field);
    }
  }
  std::ranges::sort(fields);
  return fields;
}

bool isUuid(const std::string& text) {
  // Only uppercase hex digits in 8-4-4-4-12 groups match, so a lowercase identifier would fail.
  static const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  return std::regex_match(text, uuid);
}

class NetworkServiceTest : public testing::StandNetworkTest {
protected:
  NetworkServiceTest() {
    // Any path without its own answer gets a 200 with an empty object, so rows that only inspect
    // the outgoing request still complete.
    server().setFallbackHandler([](const RecordedRequest&) { return FixtureAnswer::json(200, "{}"); });
  }

  // Runs the main loop until the server has received `count` requests in all.
  void waitForRequests(std::size_t count) {
    // Counts every request received in this test so far, so callers pass a running total.
    clock.pumpUntil([&] { return server().requests().size() >= count; });
  }

  template <typename Success>
  std::shared_ptr<Received<Success>> received() {
    return std::make_shared<Received<Success>>();
  }
  template <typename Success>
  void waitFor(const std::shared_ptr<Received<Success>>& record) {
    // Also asserts that the completion arrived exactly once and on the main thread.
    clock.pumpUntil([&] { return record->calls > 0; });
    clock.runReady();
    EXPECT_EQ(record->calls, 1);
    EXPECT_TRUE(record->onMain);
  }

  std::shared_ptr<NetworkService> service =
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                       std::make_shared<StaticStorageService>(), NetworkClient::make());
  StaticStorageService settings;
};

TEST_F(NetworkServiceTest, EveryRequestOfTheCatalogueGoesOutExactlyAsSpecified) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // Both token operations must send exactly these five fields and the body as given, with no field
  // added or changed.
  const HTTPHeaders tokenHeaders = {{"LogUid", "0a1b"},
                                    {"RqUID", "2c3d"},
                                    {"Process-ID", "0a1b"},
                                    {"accept", "application/json"},
                                    {"Content-Type", "application/json"}};
  const Fields tokenFields(tokenHeaders.begin(), tokenHeaders.end());
  const std::string tokenBody = R"({"redirectUri":"app://callback/path","token":"t"})";
  const Fields contentTypeOnly = {{"Accept", "*/*"}, {"Content-Type", "application/json"}};
  // Session requests carry an empty LogUid and a fresh uppercase UUID as RqUID. The UUID is
  // replaced by a placeholder before comparing.
  const Fields sessionFields = {
      {"Content-Type", "application/json"}, {"LogUid", ""}, {"RqUID", "<uuid>"}, {"accept", "application/json"}};
  // The client id names the cabinet file. The user id becomes the widget's bearer value, and the
  // partner profile link gives the widget's host and path.
  settings.setClientId("Client-7");
  settings.setUserId("user-1");
  settings.setPartnerProfileUrl(std::string("https://") + kCabinetHost + "/partner/profile");

  // Each row sends one operation and lists what the server must receive. The slash in sid/1
  // reaches the JSON body unescaped, and even the session update, a GET, carries that body. The
  // cabinet target ends in the client id plus .json, and the widget load posts the widget link in
  // its body to the partner profile path.
  const struct {
    const char* name;
    std::function<void()> send;
    std::string method;
    std::string serverName;
    std::string target;
    Fields fields;
    std::string body;
  } rows[] = {
      {"remote configuration", [&] { service->fetchRemoteConfig([](auto) {}); }, "GET", kIdentityHost,
       "/mobile/config.json", contentTypeOnly, ""},
      {"session update", [&] { service->updateSessionId("sid/1", [](auto) {}); }, "GET", kIdentityHost,
       "/session/update", sessionFields, R"({"id":"sid/1"})"},
      {"session end", [&] { service->terminateSessionId("sid/1", [](auto) {}); }, "POST", kIdentityHost,
       "/session/searchSessionId", sessionFields, R"({"id":"sid/1"})"},
      {"app-token update",
       [&] { service->updateAppToken(platform::Data::fromString(tokenBody), tokenHeaders, [](auto) {}); }, "POST",
       kIdentityHost, "/DravoFront/oauth/mobile-authorize", tokenFields, tokenBody},
      {"token exchange",
       [&] { service->exchangeToken(platform::Data::fromString(tokenBody), tokenHeaders, [](auto) {}); }, "POST",
       kIdentityHost, "/token-exchange", tokenFields, tokenBody},
      {"analytics upload",
       [&] { service->sendAnalytics(platform::Data::fromString("batch\n\x01"), [](auto, auto, auto) {}); },
       "POST",
       kAnalyticsHost,
       "/metrics/inner-partners/morvik-id",
       {{"Accept", "*/*"}},
       "batch\n\x01"},
      {"personal-cabinet load", [&] { service->loadPersonalCabinet<CabinetPage>([](auto) {}); }, "GET", kCabinetHost,
       "/external_partners/kyv/Client-7.json", contentTypeOnly, ""},
      {"widget load",
       [&] {
         // Sent through the client directly. The target comes from the partner profile setting,
         // while the widget link only appears in the body.
         service->networkClient()->send<CabinetPage>(PCLoadRequest("https://widgets.example/w/1?x=1"),
                                                     [](auto, auto, auto) {});
       },
       "POST",
       kCabinetHost,
       "/partner/profile",
       {{"Authorization", "Bearer user-1"}, {"Content-Type", "application/json"}, {"accept", "application/json"}},
       R"({"url":"https://widgets.example/w/1?x=1"})"},
      {"image load",
       [&] { service->loadImage(std::string("https://") + kCabinetHost + "/avatars/7.png?size=2", 5.0, [](auto) {}); },
       "GET", kCabinetHost, "/avatars/7.png?size=2", contentTypeOnly, ""},
      {"native-URL page load",
       [&] {
         service->loadNativePage<CabinetPage>(std::string("https://") + kCabinetHost + "/pages/native", [](auto) {});
       },
       "GET", kCabinetHost, "/pages/native", contentTypeOnly, ""},
  };
  std::size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.send();
    // Requests go out one at a time and are awaited by running count, so back() is this row's
    // request.
    waitForRequests(++sent);
    const RecordedRequest request = server().requests().back();
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ(request.serverName, row.serverName);
    EXPECT_EQ(request.target, row.target);
    EXPECT_EQ(request.body, row.body);
    Fields fields = ownFields(request);
    // Only session rows have a random RqUID. It is checked as a UUID and masked, so the rest
    // compares exactly.
    for (auto& [name, value] : fields) {
      if (name == "RqUID" && row.fields == sessionFields) {
        EXPECT_TRUE(isUuid(value)) << value;
        value = "<uuid>";
      }
    }
    EXPECT_EQ(fields, row.fields);
  }
}

TEST_F(NetworkServiceTest, ACabinetLoadWithoutAClientIdentifierAsksForNil) {
  // With no client id set, nil stands in its place in the target.
  service->loadPersonalCabinet<CabinetPage>([](auto) {});
  waitForRequests(1);
  EXPECT_EQ(server().requests().back().target, "/external_partners/kyv/nil.json");
}

TEST_F(NetworkServiceTest, RequestsWithoutAUsableLinkAreNotSentAndFailAsInvalid) {
  // The links are absent, empty, not a link, missing a scheme, or using an ftp scheme.
  const std::optional<std::string> unusable[] = {std::nullopt, "", "not a link", "cabinet.ift.stand.test/avatar.png",
                                                 "ftp://cabinet.ift.stand.test/a.png"};
  for (const auto& link : unusable) {
    SCOPED_TRACE(link.value_or("(none)"));
    const auto image = received<std::shared_ptr<platform::UIImage>>();
    service->loadImage(link, 5.0, image->completion());
    waitFor(image);
    EXPECT_EQ(image->error(), NetworkRequestError::invalidRequest());

    const auto page = received<CabinetPage>();
    service->loadNativePage<CabinetPage>(link, page->completion());
    waitFor(page);
    EXPECT_EQ(page->error(), NetworkRequestError::invalidRequest());

    // The same links are tried as the partner profile link that the widget request is built from.
    settings.setPartnerProfileUrl(link);
    settings.setUserId("user-1");
    auto widget = std::make_shared<testing::CompletionRecord<CabinetPage>>();
    service->networkClient()->send<CabinetPage>(PCLoadRequest("https://widgets.example/w/1"), widget->completion());
    widget->waitFor(clock);
    EXPECT_EQ(widget->calls, 1);
    EXPECT_EQ(widget->result->error(), NetworkRequestError::invalidRequest());
  }
  // None of the fifteen attempts, three for each of the five links, reached the server.
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(NetworkServiceTest, ASessionUpdateDeliversTheCallersIdentifierAndTheExpiryFromReceipt) {
  // The answer's id differs from the one sent, and the result must keep the caller's id.
  server().answer("/session/update", FixtureAnswer::json(200, R"({"mapSessionIDExpired":600,"id":"other"})"));
  const auto update = received<SessionIdUpdate>();
  // The expected expiry is this instant plus the 600 seconds from the answer.
  const platform::Date sent = clock.now();
  service->updateSessionId("sid-1", update->completion());
  waitFor(update);
  ASSERT_TRUE(*update->result);
  EXPECT_EQ(update->value(), (SessionIdUpdate{.sessionId = "sid-1", .expirationDate = sent.addingTimeInterval(600)}));

  server().answer("/session/update", FixtureAnswer::json(200, R"({"id":"sid-1"})"));
  const auto withoutLifetime = received<SessionIdUpdate>();
  service->updateSessionId("sid-1", withoutLifetime->completion());
  waitFor(withoutLifetime);
  // Without mapSessionIDExpired the answer does not decode.
  EXPECT_EQ(withoutLifetime->error(), NetworkRequestError::decodingFailed());
}

TEST_F(NetworkServiceTest, AnAppTokenUpdateDeliversTheTokenWhateverItsSuccessFlagWithTheLastLoginRoute) {
  // success is false, yet the token, state and code from data are still delivered. The error field
  // is not part of the result.
  server().answer(
      "/DravoFront/oauth/mobile-authorize",
      FixtureAnswer::json(200, R"({"success":false,"data":{"token":"t2","state":"s","code":"c","error":"e"}})"));
  // The stored login route is copied into the result, so it must be saved before the update.
  service->userDefaultsService()->saveLoginAuthType(LoginAuthType::app2web);
  const auto update = received<AppTokenUpdate>();
  // A missing body is sent as an empty one, as the check on the recorded body shows.
  service->updateAppToken(std::nullopt, {}, update->completion());
  waitFor(update);
  ASSERT_TRUE(*update->result);
  EXPECT_EQ(update->value(), (AppTokenUpdate{.token = "t2",
                                             .state = "s",
                                             .code = "c",
                                             .dateOfReceiving = clock.now(),
                                             .authType = LoginAuthType::app2web}));
  EXPECT_EQ(server().requests().back().body, "");

  server().answer("/DravoFront/oauth/mobile-authorize", FixtureAnswer::json(401, R"({"code":"expired"})"));
  const auto refused = received<AppTokenUpdate>();
  service->updateAppToken(std::nullopt, {}, refused->completion());
  waitFor(refused);
  EXPECT_EQ(refused->error(), NetworkRequestError::invalidRequest());
}

TEST_F(NetworkServiceTest, ATokenExchangeDeliversTheAccessTokenOfABearerAnswerOnly) {
  // Only a token_type of exactly Bearer succeeds. The lowercase form fails as a decoding error.
  const auto exchange = [&](const std::string& tokenType) {
    server().answer("/token-exchange",
                    FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"at","token_type":")" +
                                                 tokenType + R"(","expires_in":3600})"));
    const auto record = received<std::string>();
    service->exchangeToken(platform::Data(), {}, record->completion());
    waitFor(record);
    return *record->result;
  };
  EXPECT_EQ(exchange("Bearer"), (platform::Result<std::string, NetworkRequestError>::success("at")));
  EXPECT_EQ(exchange("bearer"),
            (platform::Result<std::string, NetworkRequestError>::failure(NetworkRequestError::decodingFailed())));
}

// A redirect would carry the app token in the body to wherever it points.
TEST_F(NetworkServiceTest, ARedirectedTokenExchangeIsAnAnswerThatGoesNowhereElse) {
  const std::string elsewhere = std::string("https://") + kCabinetHost + "/elsewhere";
  // A 307 to another stand host and a 308 to a non-https location both end as unknown without
  // being followed. A 308 with an error body becomes a backend error.
  const struct {
    FixtureAnswer answer;
    NetworkRequestError expected;
  } rows[] = {
      {FixtureAnswer::redirect(307, elsewhere), NetworkRequestError::unknown()},
      {FixtureAnswer::redirect(308, "http://127.0.0.1/elsewhere"), NetworkRequestError::unknown()},
      {[&] {
         FixtureAnswer answer = FixtureAnswer::redirect(308, elsewhere);
         answer.body = R"({"code":"moved"})";
         return answer;
       }(),
       NetworkRequestError::backendError({.httpCode = std::nullopt, .code = "moved", .description = std::nullopt})},
  };
  // The redirect target answers with a token, so a followed redirect would show up as a success
  // carrying it.
  server().answer(
      "/elsewhere",
      FixtureAnswer::json(200, R"({"scope":[],"access_token":"stolen","token_type":"Bearer","expires_in":1})"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer.status);
    server().answer("/token-exchange", row.answer);
    // Exactly one more request, to the exchange path, shows that the redirect was not followed.
    const auto before = server().requests().size();
    const auto record = received<std::string>();

    service->exchangeToken(platform::Data::fromString(R"({"subject_token":"app-token-1"})"), {}, record->completion());
    waitFor(record);

    ASSERT_TRUE(record->result->isFailure()) << "followed, and answered " << record->value();
    EXPECT_EQ(record->error(), row.expected);
    ASSERT_EQ(server().requests().size(), before + 1);
    EXPECT_EQ(server().requests().back().path(), "/token-exchange");
  }
}

TEST_F(NetworkServiceTest, AnImageAnswerIsASuccessWithOrWithoutAPicture) {
  // Renders a 2 by 2 image to PNG, so the answer holds a real picture.
  const platform::Data png =
      platform::RenderedImage(2, 2, 1, std::vector<std::uint32_t>(4, 0xFF0000FFU)).pngData().value();
  server().answer("/avatar.png", FixtureAnswer::text(200, std::string(png.stringView()), "image/png"));
  server().answer("/not-an-image", FixtureAnswer::text(200, "<html></html>", "text/html"));
  const std::string base = std::string("https://") + kCabinetHost;

  const auto picture = received<std::shared_ptr<platform::UIImage>>();
  service->loadImage(base + "/avatar.png", 5.0, picture->completion());
  waitFor(picture);
  ASSERT_TRUE(*picture->result);
  ASSERT_NE(picture->value(), nullptr);
  EXPECT_EQ(picture->value()->size(), (platform::CGSize{2, 2}));

  // A body that is not an image still succeeds, with a null image rather than an error.
  const auto noPicture = received<std::shared_ptr<platform::UIImage>>();
  service->loadImage(base + "/not-an-image", 5.0, noPicture->completion());
  waitFor(noPicture);
  ASSERT_TRUE(*noPicture->result);
  EXPECT_EQ(noPicture->value(), nullptr);
}

TEST_F(NetworkServiceTest, AnAnalyticsUploadHandsOnTheAnswerAndTheTransportError) {
  // A failing status reaches the completion with the response and no transport error.
  server().answer("/metrics/inner-partners/morvik-id", FixtureAnswer::text(500, "down"));
  auto upload = std::make_shared<testing::CompletionRecord<EmptyResponse>>();
  service->sendAnalytics(platform::Data::fromString("[]"), upload->completion());
  upload->waitFor(clock);
  EXPECT_EQ(upload->result->error(), NetworkRequestError::unknown());
  ASSERT_NE(upload->response, nullptr);
  EXPECT_EQ(upload->response->statusCode(), 500);
  EXPECT_FALSE(upload->error);

  // Once the server is stopped, the same upload fails to connect: no response, a transport error
  // and internetConnectionError.
  network.server().stop();
  auto refused = std::make_shared<testing::CompletionRecord<EmptyResponse>>();
  service->sendAnalytics(platform::Data::fromString("[]"), refused->completion());
  refused->waitFor(clock);
  EXPECT_EQ(refused->result->error(), NetworkRequestError::internetConnectionError());
  EXPECT_EQ(refused->response, nullptr);
  EXPECT_TRUE(refused->error);
}

TEST_F(NetworkServiceTest, AFetchedConfigurationIsCachedThenPutInForceThenHandedOn) {
  server().answer("/mobile/config.json",
                  FixtureAnswer::json(200, R"({"openIn":"webview","hostWhiteList":["partner.example"]})"));
  std::optional<RemoteConfig> inForceWhenHandedOn;
  std::optional<RemoteConfig> cachedWhenHandedOn;
  const auto fetched = received<RemoteConfig>();
  // Wraps the completion to capture, at the moment it runs, the configuration in force and the
  // cached one. Both must already hold the fetched configuration.
  service->fetchRemoteConfig([&, completion = fetched->completion()](auto result) {
    inForceWhenHandedOn = settings.remoteConfig();
    cachedWhenHandedOn = service->userDefaultsService()->loadRemoteConfig();
    completion(std::move(result));
  });
  waitFor(fetched);

  ASSERT_TRUE(*fetched->result);
  EXPECT_EQ(fetched->value().openInType, MVKOpenInType::webView);
  EXPECT_EQ(fetched->value().hostsWhiteList, std::vector<std::string>{"partner.example"});
  EXPECT_EQ(inForceWhenHandedOn, fetched->value());
  EXPECT_EQ(cachedWhenHandedOn, fetched->value());
}

TEST_F(NetworkServiceTest, AFailedFetchLeavesTheStoredConfigurationAndTheOneInForce) {
  // The configuration before any fetch. It is compared at the end to show the cached one really
  // changed.
  const RemoteConfig previous = settings.remoteConfig();
  server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"openIn":"webview"})"));
  const auto first = received<RemoteConfig>();
  service->fetchRemoteConfig(first->completion());
  waitFor(first);
  ASSERT_TRUE(*first->result);
  const RemoteConfig cached = first->value();
  ASSERT_EQ(service->userDefaultsService()->loadRemoteConfig(), cached);

  // The failures are an error status with an object body, a forbidden answer, a body that is not
  // JSON, and a configuration just over the cap, since the JSON around a cap-length string adds
  // bytes.
  const struct {
    const char* name;
    FixtureAnswer answer;
    NetworkRequestError expected;
  } failures[] = {
      {"an error status", FixtureAnswer::json(500, R"({"code":"down"})"),
       NetworkRequestError::backendError({.httpCode = std::nullopt, .code = "down", .description = std::nullopt})},
      {"a forbidden answer", FixtureAnswer::json(403, "{}"), NetworkRequestError::invalidRequest()},
      {"a body that is not JSON", FixtureAnswer::text(200, "<html></html>"), NetworkRequestError::decodingFailed()},
      {"a configuration longer than an answer may be",
       FixtureAnswer::json(200,
                           R"({"hostWhiteList":[")" + std::string(NetworkClient::kMaximumBodyLength, 'a') + R"("]})"),
       NetworkRequestError::responseTooLarge()},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    server().answer("/mobile/config.json", failure.answer);
    const auto fetched = received<RemoteConfig>();
    service->fetchRemoteConfig(fetched->completion());
    waitFor(fetched);
    EXPECT_EQ(fetched->error(), failure.expected);
    EXPECT_EQ(service->userDefaultsService()->loadRemoteConfig(), cached);
    EXPECT_EQ(settings.remoteConfig(), cached);
  }
  // Without this check, the comparisons above could pass even if nothing had been cached.
  EXPECT_NE(cached, previous);
}

TEST_F(NetworkServiceTest, AConfigurationArrivingAfterItsFetcherIsGoneIsStillKept) {
  server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"openIn":"webview"})"));
  auto client = NetworkClient::make();
  // The service is released right after sending, while the client is still held by this test.
  auto fetcher = std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                                  std::make_shared<StaticStorageService>(), client);
  const auto fetched = received<RemoteConfig>();
  fetcher->fetchRemoteConfig(fetched->completion());
  fetcher.reset();
  waitFor(fetched);
  // The client lives on with its owner here; only the service went.
  ASSERT_TRUE(*fetched->result);
  // The configuration was still put in force after the service was released.
  EXPECT_EQ(settings.remoteConfig().openInType, MVKOpenInType::webView);
}

}  // namespace
}  // namespace morvik
